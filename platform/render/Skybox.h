#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"
#include "platform/scene/Describe.h"

namespace platform {

// A sky drawn behind everything: a vertical gradient with a sun disc, or an equirectangular
// panorama (longitude across, latitude down) when a texture is given.
struct Skybox {
    std::string name;
    Color top{0.28f, 0.45f, 0.75f};
    Color horizon{0.72f, 0.80f, 0.88f};
    Color ground{0.36f, 0.34f, 0.30f};
    float sunSize = 0.03f;         // angular radius of the sun disc, radians; 0 hides it
    Color sunColor{1.0f, 0.95f, 0.8f};
    std::shared_ptr<Texture> panorama;
    Color tint = Color::White();   // multiplies the panorama
};

// Scene data and scripts see a sky (a list of skies in a component, say) as its name, colours as
// (r, g, b, a) and sun size; the panorama texture is not part of it.
template <>
struct RecordDescription<Skybox> {
    static void Describe(RecordDescriber<Skybox>& d) {
        d.Field("name", &Skybox::name);
        auto colour = [&d](const char* name, Color Skybox::*member) {
            d.Property<glm::vec4>(
                name,
                [member](const Skybox& s) {
                    const Color& c = s.*member;
                    return glm::vec4(c.r, c.g, c.b, c.a);
                },
                [member](Skybox& s, glm::vec4 v) { s.*member = Color(v.r, v.g, v.b, v.a); });
        };
        colour("top", &Skybox::top);
        colour("horizon", &Skybox::horizon);
        colour("ground", &Skybox::ground);
        d.Field("sunSize", &Skybox::sunSize);
        colour("sunColor", &Skybox::sunColor);
        colour("tint", &Skybox::tint);
    }
};

} // namespace platform
