#pragma once
// Creates the mission's enemies at their spawn points when it first runs: every template on a fresh
// run, and on a saved run only those whose template name was not stored as killed.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class MissionHandler : public platform::Component {
    BL_COMPONENT(MissionHandler)
public:
    std::vector<platform::Ref<platform::Object>> enemies;     // enemy templates
    std::vector<platform::Ref<platform::Object>> spawnPoints; // element i places enemies[i]
    platform::Ref<platform::Object> npcParent;                // parent of every created enemy

    void OnStart() override;

private:
    // Copies the templates in order; `skipKilled` leaves out those stored under their own name.
    void CreateEnemies(bool skipKilled);
};
