#pragma once
// The auto-shoot aid on the HUD. While it is on, a ray of 80 units is cast every frame from its
// object (under the player's view) along its forward: resting on an enemy's hit box it switches
// the crosshair to its on-target look and pulls the current weapon's trigger; anything else gives
// the normal crosshair. The same ray keeps the head mark `Once`: true after it last crossed a head
// part, false after it last crossed one of the listed body parts (set before the frame's trigger
// pull); the objectives tracker reads it (through SharedFlags) to score a kill as a head or a body shot. Two HUD buttons switch the aid off and on.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string_view>
#include <vector>

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

class autoshoot : public platform::Component {
    BL_COMPONENT(autoshoot)
public:
    static constexpr float kRayLength = 80.0f;
    static constexpr std::string_view kHitBoxTag = "HitBox";
    static constexpr std::string_view kHeadPart = "NeckHead";
    static constexpr std::string_view kBodyParts[] = {"LLegUpper", "RLegUpper", "Spine3", "LArmCollarbone",
                                                      "RArmCollarbone"};

    // The single instance, set when it first runs; null when the scene has none.
    static platform::Ref<autoshoot> instance;

    platform::Ref<platform::Object> Hitmarkred;
    std::vector<platform::Ref<platform::Object>> croshier;  // 0: on target, 1: normal; each with an Image
    bool autoshot = false;
    bool Once = false;
    platform::Ref<platform::ui::Image> autoimg;
    platform::Ref<platform::Object> btnauto;
    platform::Ref<platform::ui::Image> Greenimg;
    std::vector<platform::Ref<platform::Object>> controls;  // shown again when the aid is switched off
    platform::Ref<platform::Object> AutoOn;
    platform::Ref<platform::Object> AutoOff;
    platform::Ref<platform::ui::Text> BodyDetectiontext;

    void OnStart() override;
    void OnUpdate() override;

    void AutoShotBtn();
    void AutoShootOff();

    // The head mark as the objectives tracker reads it: false when there is no auto-shoot.
    static bool HeadMark();

private:
    // Shows crosshair `look` (0 or 1) and hides the other's image.
    void ShowCrosshair(std::size_t look);
};
