#pragma once
// The full-screen map: while its object is enabled the first-person camera stops drawing and the
// on-screen controls are hidden (the HUD's and the phone's touch controls); closing it brings them
// back, unless a panel froze the game meanwhile (it decides about the controls then). The map's own
// view (LevelMap) sits on the same object.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Camera;
}

class FullMapHandler : public platform::Component {
    BL_COMPONENT(FullMapHandler)
public:
    platform::Ref<platform::Camera> fpsCamera;
    platform::Ref<platform::Object> controls;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    // For the HUD's map and close buttons: switch the map object on and off.
    void Open();
    void Close();

private:
    bool touchWasOn = false;
};
