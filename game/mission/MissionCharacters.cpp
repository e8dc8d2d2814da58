/*
 * Picks out the enemies still alive and kills one through the ordinary damage call. A pointer from
 * LivingEnemies can go straight to KillAsPlayer, which makes up a hit from the player's position.
 */
#include "game/mission/MissionCharacters.h"

#include "kit/characters/HealthComponent.h"
#include "kit/characters/NpcAgent.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

namespace missioncharacters {

std::vector<HealthComponent*> LivingEnemies() {
    std::vector<HealthComponent*> living;
    platform::ForEachObject([&](platform::Object& o) {
        if (!o.activeInHierarchy() || !o.CompareTag("NPC")) return;
        // An NPC without an NpcAgent gets past this test and counts as an enemy.
        if (const NpcAgent* agent = NpcAgent::Of(o); agent && agent->Faction() == 1) return;  // the player's side
        if (HealthComponent* h = o.GetComponent<HealthComponent>(); h && h->enabled() && !h->IsDead())
            living.push_back(h);
    });
    return living;
}

void KillAsPlayer(HealthComponent& health) {
    platform::Ref<platform::Object> attacker;
    const glm::vec3 to = health.transform().position();
    // With no player in the scene the hit comes from one unit behind along z, so its direction is
    // (0, 0, 1).
    glm::vec3 from = to - glm::vec3(0.0f, 0.0f, 1.0f);
    if (PlayerAvatar* player = PlayerAvatar::instance.get()) {
        attacker = &player->object();
        from = player->transform().position();
    }
    // Normalizing a zero vector gives no usable direction, hence the fixed one when both positions
    // coincide.
    const glm::vec3 dir = to == from ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(to - from);
    health.ApplyDamage(health.hitPoints + 1.0f, dir, from, attacker, true, false);
}

} // namespace missioncharacters
