#include "game/hazards/FullMapHandler.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

BL_DEFINE_COMPONENT(FullMapHandler, platform::Component)

void FullMapHandler::Describe(platform::Describer<FullMapHandler>& d) {
    d.Field("fpsCamera", &FullMapHandler::fpsCamera);
    d.Field("controls", &FullMapHandler::controls);
    d.Op("Open", &FullMapHandler::Open);
    d.Op("Close", &FullMapHandler::Close);
}

void FullMapHandler::OnEnable() {
    if (fpsCamera) fpsCamera->SetEnabled(false);
    if (controls) controls->SetActive(false);
    platform::TouchControls& touch = platform::RenderSystem::Get().input().Touch();
    // Remembered so that closing the map does not turn on touch controls that were off before.
    touchWasOn = touch.enabled;
    // Lets go of held touches before the controls stop, so that none stays pressed under the map.
    touch.ReleaseAll();
    touch.enabled = false;
}

void FullMapHandler::OnUpdate() {
    // A resume from the pause panel under the map brings the controls back; the map keeps them off.
    if (controls && controls->activeSelf()) controls->SetActive(false);
}

void FullMapHandler::OnDisable() {
    if (fpsCamera) fpsCamera->SetEnabled(true);
    // Closed over a frozen game, the panel that froze it has the say: a resume brings the controls
    // back, a results panel keeps them off.
    if (controls && platform::Time::timeScale() > 0.0f) controls->SetActive(true);
    if (touchWasOn) platform::RenderSystem::Get().input().Touch().enabled = true;
}

void FullMapHandler::Open() { object().SetActive(true); }
void FullMapHandler::Close() { object().SetActive(false); }
