#pragma once
// Types the level briefing when a mission starts. While it types, the level's NPCs are switched off
// and the on-screen controls hidden; when the text is done (or OK is pressed from the 30th
// character on) they come back. Every wait is in scaled game time.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace platform {
class AudioSource;
}

class TypingStyle : public platform::Component {
    BL_COMPONENT(TypingStyle)
public:
    static constexpr std::size_t okButtonAtCharacters = 30;
    static constexpr float closeAfterSeconds = 2.0f;

    // The briefing typewriter of the loaded mission, set when it first runs.
    static inline platform::Ref<TypingStyle> instace;
    // Set when the briefing ends; nothing reads it.
    static inline bool gosound = false;

    std::string message = "Hello World";
    platform::Ref<platform::ui::Text> textComp;   // taken from this object when created
    float startdelay = 2.0f;                  // seconds before the first character
    float typingDelay = 0.1f;                 // seconds after each character
    platform::Ref<platform::Object> tutorialpenel;
    std::vector<platform::Ref<platform::Object>> temporary; // NPCs frozen during the briefing
    platform::Ref<platform::Object> okbtn;
    platform::Ref<platform::Object> parenttutorial;

    void OnCreate() override;
    void OnStart() override;

    // Types `msg` after `startTime` seconds.
    void Typer(std::string msg, float startTime);
    // Ends the freeze at once; the typing goes on to its end.
    void OkBtn();

private:
    platform::Routine TypeBriefing();
    platform::Routine CloseBriefing();
    static void SetControlsActive(bool active);
    // The process-wide flag as a described property.
    bool GoSound() const { return gosound; }
    void SetGoSound(bool v) { gosound = v; }

    platform::Ref<platform::AudioSource> source;
};
