#include "content/mission/MissionBuild.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace missionbuild {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

platform::Object& Point(platform::Object& parent, const std::string& name, glm::vec3 position, float yaw) {
    platform::Object& p = parent.CreateChild(name);
    p.transform().SetPosition(position);
    p.transform().SetRotation(Yaw(yaw));
    return p;
}

void Ground(platform::Scene& scene, platform::Object& parent, const std::string& name, glm::vec3 centre,
            glm::vec3 halfExtents, platform::Color colour) {
    platform::Object& g = parent.CreateChild(name);
    g.transform().SetPosition(centre);
    g.AddComponent<platform::BoxCollider>().size = halfExtents * 2.0f;
    // The primitive plane is 10 x 10 units.
    platform::Object& look = platform::CreatePrimitive(scene, platform::PrimitiveType::Plane, "Surface", colour, &g);
    look.transform().SetLocalPosition({0.0f, halfExtents.y, 0.0f});
    look.transform().SetLocalScale({halfExtents.x / 5.0f, 1.0f, halfExtents.z / 5.0f});
}

} // namespace missionbuild
