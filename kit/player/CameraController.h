#pragma once
// The first-person camera on the object tagged "MainCamera". It names the player object and the
// weapon object (under which the player's weapon set hangs) for every component that needs the
// player; it turns the player with the look input (sensitivity, pitch limits), zooms, bobs the
// head with the pace, dips on landing and kicks up with recoil. A click into the game view holds the
// pointer in the window for mouse look until the game freezes, a panel with buttons shows
// (platform::ui::PointerPanel) or the player dies.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

class PlayerInput;
class PlayerMotor;

class CameraController : public platform::Component {
    BL_COMPONENT(CameraController)
public:
    platform::Ref<platform::Object> playerObj;    // the player (PlayerAvatar, PlayerMotor, PlayerInput)
    platform::Ref<platform::Object> weaponObj;    // holds the PlayerArsenal and the weapons
    platform::Ref<platform::Camera> viewCamera;   // draws the weapon in hand; hidden behind a scope
    platform::Ref<platform::Object> scopeOverlay; // shown while zoomed with a scoped weapon

    float sensitivity = 1.0f;      // multiplies the look input (degrees)
    float minPitch = -80.0f;       // degrees, looking down
    float maxPitch = 80.0f;        // looking up
    float yaw = 0.0f;              // degrees, of the player object
    float pitch = 0.0f;            // degrees up
    float normalFov = 62.0f;
    float zoomFov = 40.0f;         // the current weapon's, set by the weapon set
    bool zoomAllowed = true;       // the current weapon can zoom
    bool scopedZoom = false;       // the current weapon zooms through a scope
    float zoomSpeed = 10.0f;       // per second, toward the wanted field of view
    bool zoomed = false;           // zooming now (held zoom action, or the zoom button's toggle)
    bool zoomToggle = false;
    float bobAmount = 0.035f;      // metres at full pace
    float bobRate = 1.7f;          // steps per metre
    float dipPerSpeed = 0.02f;     // landing dip, metres per metre-per-second of fall
    float dipMax = 0.2f;
    float recoilRecovery = 9.0f;   // degrees per second back down
    float leanRoll = 9.0f;         // degrees at full lean

    float recoilPitch = 0.0f;      // current kick, degrees
    float recoilYaw = 0.0f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Absolute view: the player turns to `yawDegrees`, the camera to `pitchDegrees` (clamped).
    void SetLook(float yawDegrees, float pitchDegrees);
    // Turns the view onto a world point.
    void LookAtPoint(glm::vec3 point);
    void AddRecoil(float degrees, float sideways);
    void ToggleZoom();
    // Hands the pointer to the view at once, as a click into it would (back from the pause panel);
    // nothing while the game is frozen, a pointer panel is shown or the player has no control.
    void HoldPointer();
    // Where shots start and the direction they go (the view, recoil included).
    glm::vec3 EyePosition() const;
    glm::vec3 AimDirection() const;

    // The controller of the scene's "MainCamera"; null when there is none.
    static CameraController* Main();

private:
    // Counts the controllers in existence (enabled or not, in a scene or not), so Main() can
    // answer "none" without a search when there are none at all.
    struct LiveCount {
        static inline int live = 0;
        LiveCount() { ++live; }
        LiveCount(const LiveCount&) { ++live; }
        LiveCount& operator=(const LiveCount&) { return *this; }
        ~LiveCount() { --live; }
    };
    LiveCount liveCount_;

    static platform::Ref<CameraController> main_;
    static bool LookMayHoldPointer(const PlayerInput* input);
    void ApplyPose(const PlayerMotor* motor, float dt);

    float bobPhase_ = 0.0f;
    bool warned_ = false;
};
