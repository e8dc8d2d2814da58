#pragma once
// Building blocks of the low-poly prefabs: a paint (material) and a primitive part under a parent.
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <memory>

namespace prefabs {

std::shared_ptr<platform::Material> Paint(platform::Color c, platform::Color glow = platform::Color::Black(),
                                          const char* shader = "Standard");

// A child `name` of `parent` drawing primitive `type` at local `at`, scaled to `size`, turned by `euler`.
platform::Object& Part(platform::Object& parent, const char* name, platform::PrimitiveType type,
                       const std::shared_ptr<platform::Material>& paint, glm::vec3 at, glm::vec3 size,
                       glm::vec3 euler = glm::vec3(0.0f), bool shadows = true);

}  // namespace prefabs
