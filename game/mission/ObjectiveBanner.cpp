/*
 * Times the banner: enabling the object starts a countdown, and Shown ends it by hiding the object
 * and handing over to the tracker.
 */
#include "game/mission/ObjectiveBanner.h"

#include "game/mission/ObjectiveHandler.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"

BL_DEFINE_COMPONENT(ObjectiveBanner, platform::Component)

void ObjectiveBanner::Describe(platform::Describer<ObjectiveBanner>& d) {
    d.Field("showSeconds", &ObjectiveBanner::showSeconds);
    d.Op("Shown", &ObjectiveBanner::Shown);
}

void ObjectiveBanner::OnEnable() {
    // A banner enabled again while a call is pending gets its full time instead of the rest of the
    // old countdown.
    CancelInvoke("Shown");
    Invoke("Shown", showSeconds);
}

void ObjectiveBanner::Shown() {
    object().SetActive(false);
    if (ObjectiveHandler* tracker = ObjectiveHandler::instance.get()) tracker->OutOfViewProcess();
}
