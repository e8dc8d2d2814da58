/*
 * Types the level briefing into a Text while the level is held still. OnStart records and switches
 * off the NPCs and hides the controls, Typer stores the message and starts TypeBriefing, and that
 * hands over to CloseBriefing, which restores everything after a further wait. OkBtn restores the
 * NPCs and controls early but leaves the routines running, so CloseBriefing later sets the same
 * states again.
 */
#include "game/mission/TypingStyle.h"

#include "game/mission/UiManager.h"
#include "game/mission/Utf8Prefix.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using platform::Routine;

BL_DEFINE_COMPONENT(TypingStyle, platform::Component)

void TypingStyle::Describe(platform::Describer<TypingStyle>& d) {
    d.Field("message", &TypingStyle::message);
    d.Field("textComp", &TypingStyle::textComp);
    d.Field("startdelay", &TypingStyle::startdelay);
    d.Field("typingDelay", &TypingStyle::typingDelay);
    d.Field("source", &TypingStyle::source);
    d.Field("tutorialpenel", &TypingStyle::tutorialpenel);
    d.Field("temporary", &TypingStyle::temporary);
    d.Field("okbtn", &TypingStyle::okbtn);
    d.Field("parenttutorial", &TypingStyle::parenttutorial);
    d.Property("gosound", &TypingStyle::GoSound, &TypingStyle::SetGoSound);
    d.Op("Typer", &TypingStyle::Typer);
    d.Op("OkBtn", &TypingStyle::OkBtn);
}

void TypingStyle::OnCreate() { textComp = GetComponent<platform::ui::Text>(); }

void TypingStyle::OnStart() {
    instace = this;
    gosound = false;
    source = GetComponent<platform::AudioSource>();
    temporary.clear();
    for (platform::Object* npc : platform::FindObjectsWithTag("NPC")) {
        // The list is what OkBtn and CloseBriefing use to bring the NPCs back, so each one is
        // recorded as it is switched off.
        temporary.emplace_back(npc);
        npc->SetActive(false);
    }
    // This does nothing while UiManager::instance is unset, so the UiManager has to be created
    // before this component starts.
    SetControlsActive(false);
}

void TypingStyle::Typer(std::string msg, float startTime) {
    message = std::move(msg);
    startdelay = startTime;
    StartRoutine("TypeBriefing", TypeBriefing());
}

void TypingStyle::OkBtn() {
    gosound = true;
    for (auto& npc : temporary)
        if (npc) npc->SetActive(true);
    if (okbtn) okbtn->SetActive(false);
    if (tutorialpenel) tutorialpenel->SetActive(false);
    SetControlsActive(true);
}

void TypingStyle::SetControlsActive(bool active) {
    UiManager* ui = UiManager::instance.get();
    if (!ui) return;
    for (auto& control : ui->arracontrols)
        if (control) control->SetActive(active);
}

Routine TypingStyle::TypeBriefing() {
    if (startdelay > 0.0f) co_await platform::WaitSeconds(startdelay);
    const std::size_t length = Utf8Length(message);
    // On a fixed schedule, so a delay shorter than a frame does not stretch the briefing.
    double due = platform::Time::timeExact();
    // The loop runs length + 1 times, since i = 0 shows the empty text. With 19 characters and 0.1
    // s per step it takes 2.0 s.
    for (std::size_t i = 0; i <= length; ++i) {
        if (textComp) textComp->text = Utf8Prefix(message, i);
        // A briefing under 30 characters never reaches this. Testing for equality switches the
        // button on once, so later characters do not bring it back after OkBtn has hidden it.
        if (i == okButtonAtCharacters && okbtn) okbtn->SetActive(true);
        if (source) source->Play();
        due += typingDelay;
        const double wait = due - platform::Time::timeExact();
        if (wait > 0.0) co_await platform::WaitSeconds(static_cast<float>(wait));
    }
    StartRoutine("CloseBriefing", CloseBriefing());
}

Routine TypingStyle::CloseBriefing() {
    gosound = true;
    co_await platform::WaitSeconds(closeAfterSeconds);
    // No wait follows, so the NPCs, the controls and the text change in the same step in which the
    // panel closes.
    if (parenttutorial) parenttutorial->SetActive(false);
    for (auto& npc : temporary) {
        if (!npc) continue;
        npc->SetActive(true);
        platform::Log::Debug("On1");
    }
    SetControlsActive(true);
    if (textComp) textComp->text.clear();
}
