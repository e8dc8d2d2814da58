#include "game/mission/Typing.h"

#include "game/mission/Utf8Prefix.h"
#include "platform/anim/ScaleTween.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

using platform::Routine;

BL_DEFINE_COMPONENT(Typing, platform::Component)

void Typing::Describe(platform::Describer<Typing>& d) {
    d.Field("message", &Typing::message);
    d.Field("textComp", &Typing::textComp);
    d.Field("startdelay", &Typing::startdelay);
    d.Field("typingDelay", &Typing::typingDelay);
    d.Field("audioSource", &Typing::audioSource);
    d.Field("disableTime", &Typing::disableTime);
    d.Op("Typer", &Typing::Typer);
    d.Op("Disable", &Typing::Disable);
    d.Op("ClearData", &Typing::ClearData);
}

void Typing::OnEnable() {
    if (textComp) textComp->text.clear();
    platform::ScaleTween::ScaleX(object(), 1.0f, openSeconds);
    if (audioSource) audioSource->Play();
    Invoke("Typer", typeAfterSeconds);
}

void Typing::OnDisable() {
    // Delayed calls outlive a deactivation; a closed dialog must not type or close the next message.
    CancelInvoke();
}

void Typing::Typer() { StartRoutine("TypeMessage", TypeMessage()); }

void Typing::Disable() {
    transform().SetLocalScale({0.0f, 1.0f, 0.0f});
    object().SetActive(false);
}

void Typing::ClearData() { StartRoutine("ClearText", ClearText()); }

Routine Typing::TypeMessage() {
    const std::size_t length = Utf8Length(message);
    // Characters are due on a fixed schedule, so a delay shorter than a frame types several
    // characters in one frame instead of stretching the message.
    double due = platform::Time::timeExact();
    for (std::size_t i = 0; i <= length; ++i) {
        if (textComp) textComp->text = Utf8Prefix(message, i);
        due += typingDelay;
        const double wait = due - platform::Time::timeExact();
        if (wait > 0.0) co_await platform::WaitSeconds(static_cast<float>(wait));
    }
    Invoke("Disable", disableTime);
}

Routine Typing::ClearText() {
    StopRoutine("TypeMessage");
    co_await platform::NextFrame();
    if (textComp) textComp->text.clear();
}
