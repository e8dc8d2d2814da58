/*
 * Builds the helicopter template once, on the first call, and hands out the same object
 * afterwards. The root carries the flight state and its driver, while the model hangs below it in
 * the "Airframe" child. The two rotors are pivot objects inside the airframe, so they can spin on
 * their own while the airframe carries them along.
 */
#include "content/prefabs/HelicopterPrefab.h"

#include "content/prefabs/PrefabParts.h"
#include "game/mission/HeliFlight.h"
#include "platform/anim/AnimationController.h"

#include <memory>

namespace prefabs {

using platform::Color;
using platform::Object;
using platform::PrimitiveType;

const Object& Helicopter() {
    static const std::unique_ptr<Object> heli = [] {
        auto root = Object::CreateDetached("Helicopter");
        static const auto olive = Paint(Color(0.33f, 0.37f, 0.22f)), darkOlive = Paint(Color(0.24f, 0.27f, 0.16f));
        static const auto metal = Paint(Color(0.16f, 0.17f, 0.18f)), glass = Paint(Color(0.12f, 0.2f, 0.27f));
        static const auto warn = Paint(Color(0.85f, 0.78f, 0.2f)), lamp = Paint(Color(1.0f, 0.2f, 0.15f),
                                                                              Color(1.0f, 0.2f, 0.1f), "Unlit/Color");

        auto& anim = root->AddComponent<platform::AnimationController>();
        anim.ikPass = false;
        // The state lasts as long as the header's constant, so changing the outro's length there
        // changes it here too. The controller is then switched off, and the flight waits until
        // something enables it.
        anim.machine().AddState({"Flight", kHeliFlightSeconds, false, 1.0f});
        anim.SetEnabled(false);
        root->AddComponent<HeliFlight>();

        // Everything above the skids hangs from "Airframe", 1.5 units up.
        Object& frame = root->CreateChild("Airframe");
        frame.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        Part(frame, "Body", PrimitiveType::Sphere, olive, {0, 0, 0}, {2.5f, 2.1f, 5.0f});
        Part(frame, "Belly", PrimitiveType::Box, darkOlive, {0, -0.55f, -0.2f}, {1.9f, 0.6f, 3.6f});
        Part(frame, "Cockpit", PrimitiveType::Sphere, glass, {0, 0.25f, 1.55f}, {1.95f, 1.45f, 2.2f});
        Part(frame, "Engine", PrimitiveType::Box, darkOlive, {0, 1.0f, -0.5f}, {1.2f, 0.55f, 2.2f});
        Part(frame, "Mast", PrimitiveType::Cylinder, metal, {0, 1.45f, 0}, {0.28f, 0.25f, 0.28f});
        // Turned by -80 degrees, the 5.2 long cylinder lies almost flat and climbs to the rear,
        // from about y 0 at z -2.0 to y 0.9 at z -7.2, where the fin stands.
        Part(frame, "TailBoom", PrimitiveType::Cylinder, olive, {0, 0.45f, -4.6f}, {0.55f, 2.6f, 0.55f}, {-80, 0, 0});
        Part(frame, "TailFin", PrimitiveType::Box, darkOlive, {0, 1.2f, -7.1f}, {0.14f, 1.7f, 0.9f}, {-20, 0, 0});
        Part(frame, "Stabiliser", PrimitiveType::Box, darkOlive, {0, 0.7f, -6.5f}, {2.2f, 0.1f, 0.55f});
        Part(frame, "FinStripe", PrimitiveType::Box, warn, {0, 1.75f, -7.3f}, {0.16f, 0.3f, 0.92f}, {-20, 0, 0});
        Part(frame, "Beacon", PrimitiveType::Sphere, lamp, {0, 2.1f, -7.5f}, glm::vec3(0.18f), {}, false);
        // `side` mirrors the x offsets and the strut lean, -1 for left and 1 for right.
        for (float side : {-1.0f, 1.0f}) {
            Part(frame, side < 0 ? "DoorLeft" : "DoorRight", PrimitiveType::Box, darkOlive, {side * 1.18f, -0.05f, -0.2f},
                 {0.1f, 1.1f, 1.6f});
            const char* skid = side < 0 ? "SkidLeft" : "SkidRight";
            // The skid's underside is at 1.5 - 1.42 - 0.07 = 0.01 above the root, so changing the
            // airframe's height or this offset lifts or sinks the landed helicopter.
            Part(frame, skid, PrimitiveType::Cylinder, metal, {side * 1.25f, -1.42f, 0.2f}, {0.14f, 2.3f, 0.14f},
                 {90, 0, 0});
            // The 20 degree lean takes each strut's foot outwards, from x 1.08 to about 1.20, onto
            // the skid at 1.25.
            for (float z : {-1.0f, 1.2f})
                Part(frame, "Strut", PrimitiveType::Box, metal, {side * 1.08f, -1.1f, z}, {0.1f, 0.7f, 0.1f},
                     {0, 0, side * 20.0f});
        }

        // The main rotor's local z points up, so the outro's spin about z turns it flat.
        Object& rotor = frame.CreateChild("Rotor");
        rotor.transform().SetLocalPosition({0.0f, 1.75f, 0.0f});
        rotor.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        Part(rotor, "Hub", PrimitiveType::Sphere, metal, {0, 0, 0}, {0.5f, 0.5f, 0.3f});
        // Two crossed boxes through the hub make the four blades. They are thin along z, the spin
        // axis.
        Part(rotor, "BladeA", PrimitiveType::Box, metal, {0, 0, 0}, {11.5f, 0.38f, 0.05f});
        Part(rotor, "BladeB", PrimitiveType::Box, metal, {0, 0, 0}, {0.38f, 11.5f, 0.05f});

        // The tail rotor turns about its local x, across the boom.
        Object& back = frame.CreateChild("BackRotor");
        // The x offset of 0.22 clears the fin, which is 0.07 thick to either side.
        back.transform().SetLocalPosition({0.22f, 1.2f, -7.3f});
        Part(back, "Hub", PrimitiveType::Sphere, metal, {0, 0, 0}, glm::vec3(0.22f));
        Part(back, "BladeA", PrimitiveType::Box, metal, {0, 0, 0}, {0.04f, 2.3f, 0.2f});
        Part(back, "BladeB", PrimitiveType::Box, metal, {0, 0, 0}, {0.04f, 0.2f, 2.3f});
        return root;
    }();
    return *heli;
}

}  // namespace prefabs
