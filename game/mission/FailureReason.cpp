/*
 * Turns a lost mission into one line of text. A player's death is worded at once and kept; the
 * mission's outcome then decides what is shown: that kept line, the out-of-time text, or nothing
 * when play goes on. Both event handlers end in the same writer, so the reported string and the
 * panel's text change together.
 */
#include "game/mission/FailureReason.h"

#include "game/mission/HudText.h"
#include "game/mission/MissionEvents.h"
#include "game/mission/UiManager.h"
#include "kit/KitEvents.h"
#include "kit/characters/NpcWeapon.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"
#include "platform/ui/Text.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

BL_DEFINE_COMPONENT(FailureReason, platform::Component)

void FailureReason::Describe(platform::Describer<FailureReason>& d) {
    d.Field("reasonText", &FailureReason::reasonText);
    d.Property<std::string>("reason", &FailureReason::ReasonText, nullptr);
}

namespace {

// Climbs from `a` through its parents until it meets `b`; a null on either side gives false.
bool SameOrWithin(const platform::Object* a, const platform::Object* b) {
    for (const platform::Object* o = a; o; o = o->parent())
        if (o == b) return true;
    return false;
}

} // namespace

std::string FailureReason::DeathLine(const DeathEvent& death) {
    const platform::Object* attacker = death.attacker.get();
    const platform::Object* victim = death.victim;
    if (death.isExplosion) {
        // Checked both ways because the attacker may be a child or a parent of the victim's
        // object.
        const bool own = attacker && victim && (SameOrWithin(attacker, victim) || SameOrWithin(victim, attacker));
        return own ? "Killed by your own grenade" : "Killed by a blast";
    }
    if (!attacker || (victim && SameOrWithin(attacker, victim))) return "Killed in action";
    // Feet to feet while the attacker stands; where the shot came from once it is gone.
    const glm::vec3 from = attacker->transform().position();
    const glm::vec3 at = victim ? victim->transform().position() : death.attackerPos;
    // Rounded to whole metres and never below 1: 18.2 gives 18, while 0.3 rounds to 0 and becomes
    // 1.
    const long metres = std::max(1L, std::lround(glm::distance(from, at)));
    const char* who = attacker->GetComponentInParent<NpcWeapon>() ? "a rifleman" : "an enemy";
    return std::string("Killed by ") + who + " at " + std::to_string(metres) + " m";
}

void FailureReason::OnCreate() {
    // Either event may come first: the results controller decides the failure inside the death's
    // own dispatch. Each writes what the outcome says now.
    platform::SceneEvents::Subscribe<DeathEvent>(*this, [this](const DeathEvent& death) {
        if (!death.victimIsPlayer) return;
        // Kept even when another outcome already stands, but shown only if the mission was lost by
        // death.
        death_ = DeathLine(death);
        if (UiManager::State() == MissionState::FailedByDeath) Show(death_);
    });
    platform::SceneEvents::Subscribe<MissionResultEvent>(*this, [this](const MissionResultEvent& result) {
        switch (result.state) {
            case MissionState::FailedByDeath: Show(death_); break;
            case MissionState::FailedByTime: Show(kOutOfTime); break;
            case MissionState::Playing: Show({}); break;
            // A win leaves the line as it was.
            case MissionState::Won: break;
        }
    });
}

void FailureReason::Show(std::string line) {
    reason_ = std::move(line);
    HudText::Show(reasonText, reason_);
}
