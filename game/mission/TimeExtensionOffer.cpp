/*
 * Keeps the button's active state equal to TimeController::isTimeOver and calls SetActive only
 * when the two differ, because Refresh runs every frame; an unset button is skipped.
 */
#include "game/mission/TimeExtensionOffer.h"

#include "game/mission/TimeController.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(TimeExtensionOffer, platform::Component)

void TimeExtensionOffer::Describe(platform::Describer<TimeExtensionOffer>& d) { d.Field("button", &TimeExtensionOffer::button); }

void TimeExtensionOffer::Refresh() {
    if (platform::Object* b = button.get(); b && b->activeSelf() != TimeController::isTimeOver)
        b->SetActive(TimeController::isTimeOver);
}
