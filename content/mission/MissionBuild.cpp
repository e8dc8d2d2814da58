/*
 * Places named empty objects for the other mission builders, turned by a yaw in degrees about the
 * vertical axis.
 */
#include "content/mission/MissionBuild.h"

#include "platform/scene/Scene.h"

namespace missionbuild {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

platform::Object& Point(platform::Object& parent, const std::string& name, glm::vec3 position, float yaw) {
    platform::Object& p = parent.CreateChild(name);
    // World position, not an offset from the parent.
    p.transform().SetPosition(position);
    p.transform().SetRotation(Yaw(yaw));
    return p;
}

} // namespace missionbuild
