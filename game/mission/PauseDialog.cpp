/*
 * Freezes the game when the panel is enabled and offers three ways out. Each sets the time scale
 * itself, because disabling the panel does not restore it. Restart and home also switch off the
 * NPCs and request a scene, while resume just closes the panel.
 */
#include "game/mission/PauseDialog.h"

#include "game/mission/CustomAnalytics.h"
#include "game/mission/ObjectiveHandler.h"
#include "kit/player/CameraController.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

BL_DEFINE_COMPONENT(PauseDialog, platform::Component)

void PauseDialog::Describe(platform::Describer<PauseDialog>& d) {
    d.Field("control", &PauseDialog::control);
    d.Op("ResumeGame", &PauseDialog::ResumeGame);
    d.Op("RestartGame", &PauseDialog::RestartGame);
    d.Op("Home", &PauseDialog::Home);
}

void PauseDialog::OnEnable() {
    platform::Time::SetTimeScale(0.0f);
    // The view lets go of the pointer at its next step, so it still holds it now.
    lookHeldPointer_ = platform::RenderSystem::Get().pointerCaptured();
}

void PauseDialog::ResumeGame() {
    // Resuming gives normal speed, whatever scale ran before the panel opened.
    platform::Time::SetTimeScale(1.0f);
    object().SetActive(false);
    CustomAnalytics::logLevelStarted("_Resume", "");
    // A pointer that was already free when the panel opened stays free.
    if (CameraController* view = lookHeldPointer_ ? CameraController::Main() : nullptr) view->HoldPointer();
}

void PauseDialog::RestartGame() {
    platform::Time::SetTimeScale(1.0f);
    if (control) control->SetActive(false);
    CustomAnalytics::logLevelStarted("_Restart", "");
    SwitchOffNpcs();
    platform::Engine::Get().LoadScene("Mission1");
    object().SetActive(false);
}

void PauseDialog::Home() {
    platform::Time::SetTimeScale(1.0f);
    if (control) control->SetActive(false);
    SwitchOffNpcs();
    platform::Engine::Get().LoadScene("MainMenu");
    object().SetActive(false);
}

// Covers NPCs found by tag and then, through the parent held by the objectives tracker, those
// beneath it whatever their tag.
void PauseDialog::SwitchOffNpcs() {
    for (platform::Object* npc : platform::FindObjectsWithTag("NPC")) npc->SetActive(false);
    if (ObjectiveHandler* objectives = ObjectiveHandler::instance.get())
        if (objectives->npcParent) objectives->npcParent->SetActive(false);
}
