#pragma once
// Typewriter of the in-mission message dialog: each time the dialog object is enabled it pops open
// sideways, types `message`, lets it stand for `disableTime` seconds and closes itself.
// Every wait is in scaled game time.
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <string>

namespace platform {
class AudioSource;
}

class Typing : public platform::Component {
    BL_COMPONENT(Typing)
public:
    static constexpr float openSeconds = 0.35f;   // X-scale pop-open
    static constexpr float typeAfterSeconds = 0.4f;

    std::string message = "Hello World";
    platform::Ref<platform::ui::Text> textComp;
    float startdelay = 2.0f;     // not used by any operation
    float typingDelay = 0.01f;   // seconds after each character
    platform::Ref<platform::AudioSource> audioSource; // opening sound
    float disableTime = 1.0f;    // seconds the full text stays

    void OnEnable() override;
    void OnDisable() override;

    void Typer();
    // Collapses the dialog sideways (ready for the next opening) and switches it off.
    void Disable();
    void ClearData();

private:
    platform::Routine TypeMessage();
    platform::Routine ClearText();
};
