#pragma once
// Every character's agent in the scene, by faction, on the object named "NPC Manager". Agents add
// themselves when they first run. Answers the closest-target query of a character and sends the
// player's followers to a position (the move order).
//
// Factions: 1 on the player's side, 2 enemies, 3 hostile to everybody.
#include "kit/characters/NpcAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include <vector>

class PlayerArsenal;
class PlayerMotor;

class FactionRegistry : public platform::Component {
    BL_COMPONENT(FactionRegistry)
public:
    static constexpr const char* kObjectName = "NPC Manager";

    std::vector<platform::Ref<platform::Component>> Npcs;  // registered agents, in order of joining
    platform::Ref<platform::Object> playerObj;             // found by tag "Player" when unset
    float lastPlayerNoiseTime = -16.0f;                    // game time of the player's last unsilenced noise (a shot)

    void OnCreate() override;

    // The registry of the loaded scene: the one on "NPC Manager"; null (logged once) without it.
    static FactionRegistry* Find();

    void Register(NpcAgent& agent);
    // Whether faction `attacker` fights characters of faction `other`.
    static bool IsHostile(int attacker, int other);

    // Looks for the nearest target of `agent` standing at `position` within `range` and sets it on
    // the agent: the player (not for faction 1) when closer than every hostile character and inside
    // the player's notice range (smaller while crouched or prone, unless the agent heard the
    // player), or the agent is hunting; else the nearest hostile character; else nothing changes.
    void FindClosestTarget(platform::Object& caller, NpcAgent& agent, glm::vec3 position, float range, int faction);

    // Sends every faction-1 character that follows the player or is already under a move order
    // (leaders excepted) running to `position`; the first one says so.
    void MoveOrder(glm::vec3 position);

    // Live agents, for tools and tests.
    std::vector<NpcAgent*> Agents() const;

private:
    platform::Object* Player();
    // The player's movement and weapons, looked up again when the player object changes.
    platform::Ref<platform::Object> seenPlayer_;
    platform::Ref<PlayerMotor> playerMotor_;
    platform::Ref<PlayerArsenal> playerArsenal_;
    // The agents behind Npcs, resolved once when they join (the list is walked on every query).
    struct Entry {
        platform::Ref<platform::Component> component;
        NpcAgent* agent = nullptr;
    };
    std::vector<Entry> entries_;
    // The live agents bucketed by ground cell, rebuilt at most once a frame, so a query looks only at
    // the cells its range reaches.
    static constexpr float kCellSize = 16.0f;
    static constexpr int kMaxCellsPerSide = 128;
    void RebuildGrid();
    std::vector<std::vector<int>> cells_; // entry indices, row-major
    glm::vec2 gridOrigin_{0.0f};
    int gridWidth_ = 0, gridHeight_ = 0;
    std::int64_t gridFrame_ = -1;
};
