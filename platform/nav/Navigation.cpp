/*
 * Forwards each query to the mesh held by the NavSystem singleton, so the answers follow whichever
 * mesh it holds at the time of the call.
 */
#include "platform/nav/Navigation.h"

#include "platform/nav/NavSystem.h"

namespace platform {

bool Navigation::HasMesh() { return !NavSystem::Get().mesh().Empty(); }

std::optional<glm::vec3> Navigation::FindNearest(glm::vec3 point, glm::vec3 halfExtents) {
    return NavSystem::Get().mesh().FindNearest(point, halfExtents);
}

NavPath Navigation::FindPath(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents) {
    return NavSystem::Get().mesh().FindPath(from, to, halfExtents);
}

} // namespace platform
