/*
 * Keeps enabled lights in a list in the order they were enabled; Sun returns the front one, so
 * disabling it promotes the next.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(Light, Component)

void Light::Describe(Describer<Light>& d) {
    d.Field("color", &Light::color);
    d.Field("intensity", &Light::intensity);
    d.Field("shadows", &Light::shadows);
    d.Field("shadowStrength", &Light::shadowStrength);
}

namespace {
// Never destroyed, so a light disabled during exit still finds a live list.
std::vector<Light*>& Registry() {
    static auto* list = new std::vector<Light*>();
    return *list;
}
} // namespace

void Light::OnEnable() { Registry().push_back(this); }
void Light::OnDisable() { std::erase(Registry(), this); }

Light* Light::Sun() { return Registry().empty() ? nullptr : Registry().front(); }

} // namespace platform
