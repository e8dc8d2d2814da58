#pragma once
// A player that plays the loaded mission by itself through the player's own controls: each frame,
// before the engine steps, it reads the mission as the screen shows it (BotSenses) and sets the
// movement and view axes and the buttons in platform::InputState, nothing else. It presses the
// briefing's OK button, hunts the living enemies over the navmesh, aims at the head (the body when
// the head is hidden or far) and fires with a clear line, reloads, changes to a loaded weapon,
// walks to the point of a Secure or Rescue objective, uses a medical kit when hurt, plants bombs
// by holding "use" at a bomb site and walks to the escape point. It is deterministic: the same scene and seed give the same inputs.
#include "content/bot/BotAim.h"
#include "content/bot/BotNavigator.h"
#include "content/bot/BotSenses.h"

#include <glm/vec3.hpp>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

class Firearm;

class PlaythroughBot {
public:
    float engageRange = 90.0f;       // metres: closer visible enemies are fought from where it stands
    float zoomBeyond = 14.0f;        // metres: farther targets are shot zoomed
    float crouchBeyond = 20.0f;      // metres: farther targets are shot crouched (a narrower cone)
    float patience = 0.8f;           // fires when the chance to hit is this share of the best it can get
    float worthwhileChance = 0.2f;   // a reachable enemy with a worse chance per round is closed in on
    float sprintBeyond = 25.0f;      // metres of path left: sprint
    float healBelow = 40.0f;         // hit points: use a medical kit
    float watchWithin = 35.0f;       // metres: a hunted enemy this near is watched while walking
    float briefingPressDelay = 0.5f; // seconds between presses of a briefing OK that stays

    explicit PlaythroughBot(unsigned long long seed = 12345);

    // Reads the scene and sets this frame's controls. Call between frames, before Engine::Frame.
    void Think();
    // Lets go of every button and centres the axes.
    void LetGo();

    // What it was doing last, for a report ("hunting EnemySoldier(Clone) 40 m away", ...).
    const std::string& activity() const { return activity_; }
    // Where the player was last seen, and where it last got stuck.
    std::optional<glm::vec3> lastPosition() const { return lastPosition_; }
    std::optional<glm::vec3> stuckAt() const { return navigator_.stuckAt(); }
    // Rounds the guns in hand spent (as their magazines show).
    int shotsFired() const { return shotsFired_; }
    int briefingPresses() const { return briefingPresses_; }

private:
    enum class Goal { None, Enemy, Bomb, Escape };

    void Hold(std::string_view action, bool on);
    void Tap(std::string_view action);
    void SetMove(glm::vec3 worldDirection, float speed);
    void SetLook(glm::vec3 wantedDirection);

    bool PressBriefing(float now);
    // The auto-shoot aid pulls the trigger whenever the crosshair crosses an enemy, wide cone or
    // not: the bot shoots by hand, so it switches the aid off on the HUD as a careful player does.
    void SwitchAutoShootOff(float now);
    void Heal(float now);
    // The weapon work of this frame; false when no weapon can shoot now (empty or changing).
    bool ReadyWeapon(float now, bool fighting);
    // Picks the enemy to shoot now (the nearest visible one in range) and the part aimed at: the
    // one a shot harms most on average (the head's multiplier against the body's larger size).
    bool ChooseShot(const std::vector<BotEnemy>& enemies, BotEnemy& target, glm::vec3& point, float& radius);
    // The narrowest cone of the gun in hand at a target `distance` away, as the bot shoots it
    // (standing still, zoomed and crouched as Fight does), or as wide as it was seen settled in
    // the last moments (the cone also widens off the ground, on a slope the motor slides on).
    float BestSpread(const Firearm& gun, float distance) const;
    void SetStance(bool crouched);
    void Fight(const BotEnemy& target, glm::vec3 point, float radius, float now);
    // Walks toward `goal` over the navmesh; the view follows the way, or rests on `watch` (a near
    // enemy out of sight, so it is shot the moment it shows).
    void Walk(glm::vec3 goal, float now, float stopWithin, std::optional<glm::vec3> watch = std::nullopt);

    BotAim aim_;
    BotNavigator navigator_;
    std::mt19937_64 random_;
    std::set<std::string, std::less<>> held_;
    std::string activity_ = "starting";
    std::optional<glm::vec3> lastPosition_;
    glm::vec2 move_{0.0f}, look_{0.0f};
    float lastBriefingPress_ = -1e9f;
    float lastWeaponChange_ = -1e9f;
    float lastReload_ = -1e9f;
    float lastHeal_ = -1e9f;
    float lastAidPress_ = -1e9f;
    float settledSpread_ = 0.0f; // the cone seen when last settled (recovered, standing still)
    float settledAt_ = -1e9f;
    bool closingIn_ = false;           // the shot target is too far for the gun: walk nearer
    const void* countedGun_ = nullptr; // the gun whose magazine was read last frame
    int countedAmmo_ = 0;
    int shotsFired_ = 0;
    int briefingPresses_ = 0;
};
