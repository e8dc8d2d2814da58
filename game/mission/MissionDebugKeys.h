#pragma once
// Debug help for playing a mission by hand: the "debug kill" action (a key in the window build)
// kills the first living enemy as a player shot would. The same helpers serve the scenario
// commands that kill characters.
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

class HealthComponent;

class MissionDebugKeys : public platform::Component {
    BL_COMPONENT(MissionDebugKeys)
public:
    static constexpr std::string_view kKillAction = "debug kill";

    void OnUpdate() override;

    // Kills the first living enemy; false when there is none.
    bool KillFirstEnemy();

    // Enemies that can still be killed: active objects tagged "NPC" whose enabled HealthComponent
    // is alive, in hierarchy order.
    static std::vector<HealthComponent*> LivingEnemies();
    // Lethal damage from the player (the PlayerAvatar's object as the attacker when there is one).
    static void KillAsPlayer(HealthComponent& health);
};
