/*
 * Runs a scene load behind a progress bar: a press sets the loading flag and starts a routine,
 * which each frame advances the bar, writes the percentage and decides whether the load may
 * activate. The fill is kept in the image itself, so the bar goes on from whatever fill it has.
 */
#include "game/frontend/Async_Loading.h"

#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <cmath>

BL_DEFINE_COMPONENT(Async_Loading, platform::Component)

void Async_Loading::Describe(platform::Describer<Async_Loading>& d) {
    d.Field("loadingSlider", &Async_Loading::loadingSlider);
    d.Field("loadingText", &Async_Loading::loadingText);
    d.Property("isLoading", &Async_Loading::isLoading, static_cast<void (Async_Loading::*)(bool)>(nullptr));
    d.Op("loadButton", &Async_Loading::loadButton);
}

std::string Async_Loading::PercentText(float fillAmount) {
    return "<size=120>" + std::to_string(std::lround(fillAmount * 100.0f)) + "%</size>";
}

void Async_Loading::loadButton() {
    // A second press while loading would start a second background load of the same scene.
    if (loading_) return;
    // Set before the routine starts, because the routine first waits a frame and a press during
    // that wait must already be refused.
    loading_ = true;
    StartRoutine("LoadRoutine", LoadRoutine());
}

platform::Routine Async_Loading::LoadRoutine() {
    co_await platform::NextFrame{};
    std::shared_ptr<platform::AsyncLoad> load = platform::Engine::Get().LoadSceneAsync(kSceneName);
    if (!load) {
        platform::Log::Error(std::string("Async_Loading: cannot load \"") + kSceneName + "\"");
        // Lets the button try again after a load that could not start.
        loading_ = false;
        co_return;
    }
    load->allowSceneActivation = false;
    while (!load->isDone) {
        if (loadingSlider)
            loadingSlider->SetFillAmount(loadingSlider->fillAmount() + kFillPerSecond * platform::Time::deltaTime());
        // Without a bar the fill counts as full, so only the load's progress holds the scene back.
        const float fill = loadingSlider ? loadingSlider->fillAmount() : 1.0f;
        if (loadingText) loadingText->text = PercentText(fill);
        // The exact comparison needs the image to stop its fill at 1; a fill beyond that would
        // never let the scene in.
        if (load->progress >= 0.9f && fill == 1.0f) load->allowSceneActivation = true;
        co_await platform::NextFrame{};
    }
}
