#pragma once
// What the kit's character pieces (faction registry, health, NPC weapon, spawner, move trigger)
// need of a character's thinking component. The game's agent implements it; the kit never sees
// the game's type. Every call reads or writes the agent's own fields, nothing more.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <memory>

namespace platform {
class AudioSource;
class Component;
}  // namespace platform
class WaypointRoute;
class NpcSpawner;

class NpcAgent {
public:
    virtual ~NpcAgent() = default;

    // The component behind this interface (for Refs and enabled checks).
    virtual platform::Component& AgentComponent() = 0;
    bool AgentEnabled();

    // --- identity ---
    virtual int Faction() const = 0;
    virtual float EyeHeight() const = 0;

    // --- targeting (faction registry query, health retaliation, weapon) ---
    virtual bool HeardPlayer() const = 0;
    virtual bool HuntsPlayer() const = 0;
    virtual float SneakRangeMod() const = 0;
    virtual platform::Object* Target() const = 0;
    virtual NpcAgent* TargetAgent() const = 0;
    virtual float TargetEyeHeight() const = 0;
    virtual bool TargetVisible() const = 0;
    virtual glm::vec3 LastVisibleTargetPosition() const = 0;
    // Sets the target, its agent (null for the player) and the height aimed at above it.
    virtual void SetTarget(platform::Object* target, NpcAgent* targetAgent, float targetEyeHeight) = 0;
    virtual void SetLastVisibleTargetPosition(glm::vec3 position) = 0;

    // --- health ---
    virtual bool Damaged() const = 0;
    virtual bool IgnoreFriendlyFire() const = 0;
    virtual bool PlayerIsBehind() const = 0;
    virtual void SetAttackedTime(float time) = 0;
    // A hit made the character retarget: sets damaged, and playerAttacked when the player did it.
    virtual void MarkDamaged(bool byPlayer) = 0;
    // The voice source; null before the first enable.
    virtual platform::AudioSource* Voice() const = 0;

    // --- orders ---
    virtual bool LeadsPlayer() const = 0;
    virtual bool FollowsPlayer() const = 0;
    virtual bool OrderedMove() const = 0;
    virtual void SetFollowPlayer(bool follow) = 0;
    virtual std::shared_ptr<const platform::AudioClip> MoveToClip(int which) const = 0;  // 1 or 2
    virtual void GoToPosition(glm::vec3 position, bool runToPos) = 0;
    virtual void TurnTowards(glm::vec3 position, float rotationSpeed, float turnTimer) = 0;

    // --- characters made by a spawner ---
    struct SpawnSetup {
        NpcSpawner* spawner = nullptr;
        bool huntPlayer = false;
        WaypointRoute* waypointRoute = nullptr;
        int firstWaypoint = 1;
    };
    // Writes what a spawner sets (spawned, route, no watch, running on patrol) and starts spawning.
    virtual void SpawnFrom(const SpawnSetup& setup) = 0;

    // The agent of an object (one of its components), or null.
    static NpcAgent* Of(const platform::Object& object);
};
