#pragma once
// The failure panel's line that says why the mission was lost: who killed the player and from how
// far ("Killed by a rifleman at 18 m"), a blast, or "Out of time". It listens to the player's
// DeathEvent and to the mission's outcome (MissionResultEvent), so it lives on an object that is
// active from the start (the panel itself is off until the failure) and writes the panel's text.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

namespace platform::ui {
class Text;
}
struct DeathEvent;

class FailureReason : public platform::Component {
    BL_COMPONENT(FailureReason)
public:
    platform::Ref<platform::ui::Text> reasonText; // on the failure panel

    static constexpr const char* kOutOfTime = "Out of time";

    void OnCreate() override;

    // The line for the player's death.
    static std::string DeathLine(const DeathEvent& death);
    // What the line says now; empty while the mission is not lost.
    const std::string& reason() const { return reason_; }

private:
    std::string ReasonText() const { return reason_; }
    void Show(std::string line);
    std::string death_; // the line of the player's last death
    std::string reason_;
};
