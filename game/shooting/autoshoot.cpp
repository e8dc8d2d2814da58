/*
 * Casts the aid's ray each frame and turns its result into a head mark, a crosshair and a trigger
 * pull. OnStart publishes the instance, registers `Once` with SharedFlags and switches the aid on;
 * the two button methods then flip `autoshot`, which OnUpdate tests first. Switching off stops the
 * updates and leaves mark and crosshair as they were.
 */
#include "game/shooting/autoshoot.h"

#include "game/saved/SharedFlags.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/weapons/Firearm.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

platform::Ref<autoshoot> autoshoot::instance;

BL_DEFINE_COMPONENT(autoshoot, platform::Component)

void autoshoot::Describe(platform::Describer<autoshoot>& d) {
    d.Field("Hitmarkred", &autoshoot::Hitmarkred);
    d.Field("croshier", &autoshoot::croshier);
    d.Field("autoshot", &autoshoot::autoshot);
    d.Field("Once", &autoshoot::Once);
    d.Field("autoimg", &autoshoot::autoimg);
    d.Field("btnauto", &autoshoot::btnauto);
    d.Field("Greenimg", &autoshoot::Greenimg);
    d.Field("controls", &autoshoot::controls);
    d.Field("AutoOn", &autoshoot::AutoOn);
    d.Field("AutoOff", &autoshoot::AutoOff);
    d.Field("BodyDetectiontext", &autoshoot::BodyDetectiontext);
    d.Op("AutoShotBtn", &autoshoot::AutoShotBtn);
    d.Op("AutoShootOff", &autoshoot::AutoShootOff);
}

// Values the scene gave `autoshot` and `Once` do not survive: the mark starts false, and the
// closing AutoShotBtn() call turns the aid on.
void autoshoot::OnStart() {
    instance = this;
    SharedFlags::SetHeadMarkSource(*this, Once);
    autoshot = false;
    Once = false;
    if (btnauto) btnauto->SetActive(false);
    if (AutoOn) AutoOn->SetActive(false);
    AutoShotBtn();
}

void autoshoot::AutoShotBtn() {
    autoshot = true;
    if (AutoOn) AutoOn->SetActive(false);
    if (AutoOff) AutoOff->SetActive(true);
}

void autoshoot::AutoShootOff() {
    autoshot = false;
    if (AutoOn) AutoOn->SetActive(true);
    if (AutoOff) AutoOff->SetActive(false);
    for (const auto& c : controls)
        if (c) c->SetActive(true);
}

// `look` indexes the list unchecked, so it must be 0 or 1; a list shorter than two changes
// nothing.
void autoshoot::ShowCrosshair(std::size_t look) {
    if (croshier.size() < 2) return;
    if (PlayerAvatar* player = PlayerAvatar::instance.get()) player->crosshairObj = croshier[look];
    for (std::size_t i = 0; i < 2; ++i)
        if (croshier[i])
            if (auto* image = croshier[i]->GetComponent<platform::ui::Image>()) image->SetEnabled(i == look);
}

void autoshoot::OnUpdate() {
    if (!autoshot) return;
    platform::RaycastHit hit;
    // A miss returns before anything is set, so looking from a head to the sky keeps both the mark
    // and the on-target crosshair.
    if (!platform::Physics::Raycast(transform().position(), transform().forward(), hit, kRayLength)) return;
    platform::Object* target = hit.object();
    if (!target) return;
    // The mark first: a round this frame's pull fires may kill at once, and the kill is scored by
    // the mark, so it must already name the part the ray rests on.
    if (target->name == kHeadPart) {
        Once = true;
    } else if (std::find(std::begin(kBodyParts), std::end(kBodyParts), target->name) != std::end(kBodyParts)) {
        Once = false;
    }
    // The name decides the mark and the tag decides firing, independently: an untagged "Spine3"
    // clears the mark without a shot.
    if (target->tag == kHitBoxTag) {
        ShowCrosshair(0);
        if (Firearm* gun = Firearm::current.get()) gun->Fire();
    } else {
        ShowCrosshair(1);
    }
}

bool autoshoot::HeadMark() { return SharedFlags::HeadMark(); }
