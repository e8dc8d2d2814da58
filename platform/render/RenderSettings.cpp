/*
 * Keeps one process-wide settings object, made on first use with a skybox; a reset assigns into
 * it, so references from Active() stay valid.
 */
#include "platform/render/RenderSettings.h"

namespace platform {

namespace {
RenderSettings& Storage() {
    static RenderSettings settings = [] {
        RenderSettings s;
        s.skybox = std::make_shared<Skybox>();
        return s;
    }();
    return settings;
}
} // namespace

RenderSettings& RenderSettings::Active() { return Storage(); }

void RenderSettings::ResetActive() {
    Storage() = RenderSettings();
    Storage().skybox = std::make_shared<Skybox>();
}

} // namespace platform
