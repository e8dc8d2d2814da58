#pragma once
// The low-poly model of each weapon of the catalogue, built from primitives: the first-person view
// model in the player's hands, the turntable model of the weapon shop and the weapon pickups all
// use it. Model space: the grip at the origin, barrel along +Z, up +Y, metres.
#include "kit/effects/LowPolyModel.h"
#include "platform/scene/Object.h"
#include "platform/ui/Sprite.h"

#include <glm/vec3.hpp>

#include <string_view>

class WeaponModel {
public:
    // The parts of weapon `id` (a catalogue id); an unknown id gives the service pistol's.
    static LowPolyModel Parts(std::string_view id);
    // Builds the model as a new child of `parent` named after the id; returns it.
    static platform::Object& Build(platform::Object& parent, std::string_view id, bool castShadows = true);
    // Where shots leave the barrel, model space.
    static glm::vec3 Muzzle(std::string_view id);
    // The HUD picture: a side view of the model, light on clear, 128 x 48 pixels.
    static platform::ui::Sprite Icon(std::string_view id);
};
