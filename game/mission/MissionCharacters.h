#pragma once
// The mission's enemies as scripts, tests and benchmarks reach them without playing the shots:
// which are alive, and a lethal hit from the player.
#include <vector>

class HealthComponent;

namespace missioncharacters {

// Enemies that can still be killed: active objects tagged "NPC" whose enabled HealthComponent is
// alive, in hierarchy order.
std::vector<HealthComponent*> LivingEnemies();
// Lethal damage from the player (the PlayerAvatar's object as the attacker when there is one).
void KillAsPlayer(HealthComponent& health);

} // namespace missioncharacters
