#pragma once
// The shooter kit's events. Kit components publish them through the loaded scene's channels
// (platform/scene/SceneEvents.h); the game and other kit components subscribe. Each is dispatched at
// once, so pointers in an event are valid while its handlers run; keep a Ref to hold on to one.
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

class HealthComponent;
class Firearm;

// A hit on a living character (an NPC's HealthComponent or the player's PlayerAvatar), published
// before its damage is subtracted; the hit points drop by the value of `damage` left after the last
// handler. Handlers may change it, but none in the game does: the melee blow from behind is
// multiplied by HealthComponent before publishing, blasts on the player by PlayerAvatar. Heard by
// the player's DamageIndicator and the test bot's ears (where a hit on the player came from).
struct DamageEvent {
    platform::Object* target = nullptr; // the object that was hit
    HealthComponent* health = nullptr;  // the NPC's hit points; null when the player was hit
    bool targetIsPlayer = false;
    mutable float damage = 0.0f;              // hit points about to be taken
    glm::vec3 attackDir{0.0f};                // direction the hit travelled
    glm::vec3 attackerPos{0.0f};              // world position of the attacker
    platform::Ref<platform::Object> attacker; // null when unknown
    bool byPlayer = false;                    // caused by the player
    bool isExplosion = false;                 // blast damage
};

// A character's hit points fell to 0 or below; published once per death, after it is marked dead.
// Heard by the mission: ObjectiveHandler (an NPC's kill accounting and pay), UiManager (the
// failure panel) and FailureReason (its line) on the player's death.
struct DeathEvent {
    platform::Object* victim = nullptr; // the dead character
    HealthComponent* health = nullptr;  // the NPC's hit points; null when the player died
    bool victimIsPlayer = false;
    platform::Ref<platform::Object> attacker; // the killer; null when unknown
    bool byPlayer = false;                    // killed by the player
    bool isExplosion = false;                 // killed by a blast
    glm::vec3 attackDir{0.0f};
    glm::vec3 attackerPos{0.0f};
};

// A shot that characters may hear: the player's unsilenced ones (Firearm) and the NPCs' (NpcWeapon).
// Heard by FactionRegistry, which keeps the time of the player's last unsilenced shot (a soldier
// within his own `listenRange` of the player takes a shot in the last 2 seconds as heard), and by
// the test bot's ears (content/bot/BotEars), which hear an NPC's shot within `loudness` metres of
// `position`.
struct NoiseEvent {
    glm::vec3 position{0.0f};
    float loudness = 0.0f;                  // radius in metres within which it is heard
    bool silenced = false;                  // a suppressed weapon
    platform::Ref<platform::Object> source; // who or what made it; null when unknown
    bool fromPlayer = false;
};

// Where one bullet (or pellet) of a gun ended, as the shooter sees it: the tracer's end, the mark
// or the puff. `point` is the end of the range when it met nothing. Published while the shot is
// cast, before the recoil turns the view, so the shooter's view still shows where it was aimed.
struct ShotLandedEvent {
    glm::vec3 origin{0.0f};
    glm::vec3 point{0.0f};
    bool hitSomething = false;
    bool fromPlayer = false;
};

// A grenade burst: damage falls off within `radius` metres of `position`. Published for observers
// just before Blast::Apply deals that damage; nothing in the game listens (the damage, the effect
// and the sound go through direct calls).
struct ExplosionEvent {
    glm::vec3 position{0.0f};
    float radius = 0.0f;                    // metres
    float damage = 0.0f;                    // hit points at the centre
    platform::Ref<platform::Object> source; // the grenade, barrel or mine; null when unknown
    bool fromPlayer = false;
};

// A weapon became the current one (it was enabled); GameController shows its picture on the HUD.
struct WeaponEnabledEvent {
    Firearm* weapon = nullptr;
};
