#pragma once
// What reaches the bot through the speakers and the HUD's hit markers, and what it sees of its own
// shots: the direction of gunfire it did not make, the direction a hit on the player came from
// (the damage indicator's wedge), where each of its bullets ended (tracer, mark or puff) against
// where the crosshair was when it fired, and the alarms it heard go off. A listener component the
// bot hangs on its own object of the loaded scene; it keeps a short history and changes nothing.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <deque>

// A sound or a hit marker: the way it came from (unit, from the player's eye), and when.
struct BotHeard {
    glm::vec3 direction{0.0f};
    float distanceGuess = 30.0f; // metres, as loud as it sounded
    float time = 0.0f;
    bool hitMe = false; // a hit marker, not only a report
};

// One of the player's own bullets: the crosshair's direction when it left and where it ended.
struct BotShotSeen {
    glm::vec3 aimed{0.0f};
    glm::vec3 landed{0.0f}; // unit direction from the eye to where it ended
    float time = 0.0f;
};

class BotEars : public platform::Component {
    BL_COMPONENT(BotEars)
public:
    static constexpr float kMemorySeconds = 6.0f;

    void OnCreate() override;

    std::deque<BotHeard> heard;    // newest last
    std::deque<BotShotSeen> shots; // taken by the bot as it reads them
    int alarmsRaised = 0;

    // The ears of the loaded scene, made on first use.
    static BotEars& Of();
};
