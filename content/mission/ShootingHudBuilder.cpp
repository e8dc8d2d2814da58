/*
 * Gives the auto-shoot aid under the player its HUD: two crosshair objects, an off and an on
 * button, and the fire control. Look reuses a crosshair from "PlayerHud" when one with an Image is
 * there, so that HUD has to be built first for the aid to share it; otherwise it draws a new one
 * on the mission canvas. Without the aid or the canvas nothing is built and an error is logged.
 */
#include "content/mission/ShootingHudBuilder.h"

#include "content/mission/MissionBuild.h"
#include "content/ui/UiBuild.h"
#include "game/shooting/autoshoot.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

using platform::Object;

namespace {

// A crosshair look of the player's HUD, else one of our own: four ticks around a dot.
Object& Look(MissionBuild& build, const char* name, glm::vec4 colour, bool shown) {
    // A reused crosshair keeps its own colour and visibility; colour and shown count only for a
    // new one.
    if (Object* hud = build.scene.FindPath("PlayerHud"))
        if (Object* own = hud->FindChild(name))
            if (own->GetComponent<platform::ui::Image>()) return *own;
    Object& root = uibuild::Panel(*build.canvas, name, missionbuild::kCentre, {40, 40}, {0, 0}, {0, 0, 0, 0}, shown);
    // A tick 10 long and centred 11 out reaches from 6 to 16, which leaves a gap around the 2 by 2
    // dot.
    const struct {
        const char* part;
        glm::vec2 size, at;
    } ticks[] = {{"Top", {2, 10}, {0, 11}}, {"Bottom", {2, 10}, {0, -11}}, {"Left", {10, 2}, {-11, 0}},
                 {"Right", {10, 2}, {11, 0}}, {"Dot", {2, 2}, {0, 0}}};
    for (const auto& t : ticks)
        if (auto* image = uibuild::Panel(root, t.part, missionbuild::kCentre, t.size, t.at, colour).GetComponent<platform::ui::Image>())
            image->raycastTarget = false;
    auto& image = root.GetComponent<platform::ui::Image>() ? *root.GetComponent<platform::ui::Image>()
                                                           : root.AddComponent<platform::ui::Image>();
    image.color = {0, 0, 0, 0};
    image.raycastTarget = false;
    return root;
}

}  // namespace

void BuildShootingHud(MissionBuild& build) {
    autoshoot* aid = build.player ? build.player->GetComponentInChildren<autoshoot>(true) : nullptr;
    if (!aid || !build.canvas) {
        platform::Log::Error("Shooting HUD: no auto-shoot under the player or no HUD canvas; the aid has no buttons");
        return;
    }
    aid->croshier = {&Look(build, "CrosshairOnTarget", {1.0f, 0.25f, 0.2f, 0.95f}, false),
                     &Look(build, "Crosshair", {1.0f, 1.0f, 1.0f, 0.85f}, true)};
    Object& canvas = *build.canvas;
    // Both buttons take the same spot, and each is labelled with the mode it ends, not the one it
    // leads to: pressing AUTO calls AutoShootOff.
    Object& off = uibuild::Button(canvas, ShootingHudNames::AutoOff, "AUTO", missionbuild::kBottomRight, {100, 50}, {-10, 290});
    if (auto* image = off.GetComponent<platform::ui::Image>()) {
        image->color = {0.12f, 0.45f, 0.2f, 0.9f};
        aid->Greenimg = image;
    }
    uibuild::Bind(off, *aid, "AutoShootOff");
    Object& on = uibuild::Button(canvas, ShootingHudNames::AutoOn, "MANUAL", missionbuild::kBottomRight, {100, 50}, {-10, 290});
    uibuild::Bind(on, *aid, "AutoShotBtn");
    aid->autoimg = on.GetComponent<platform::ui::Image>();
    aid->AutoOff = &off;
    aid->AutoOn = &on;
    if (Object* fire = canvas.FindChild("PlayerControl/Fire")) aid->controls = {fire};
}
