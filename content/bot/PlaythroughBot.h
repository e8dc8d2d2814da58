#pragma once
// A player that plays the loaded mission by itself through the player's own controls: each frame,
// before the engine steps, it takes in what a player would (BotSenses: the view, the minimap, the
// speakers, the HUD, the map) and sets the movement and view axes and the buttons in
// platform::InputState, nothing else. It presses the briefing's OK button, fights the soldiers it
// sees (after a player's reaction time, turning at a player's speed, shooting when its own estimate
// of its scatter, learned from where its shots land, gives a fair chance), shoots the security
// cameras it sees, goes after soldiers on the minimap or where it last saw them, turns toward shots
// it hears, walks to the objective points, bomb sites and escape points the map shows, and looks
// round the map when it knows of nobody. It reloads, changes to a loaded weapon and uses a medical
// kit when hurt. It is deterministic: the same scene and seed give the same inputs.
#include "content/bot/BotAim.h"
#include "content/bot/BotExplorer.h"
#include "content/bot/BotNavigator.h"
#include "content/bot/BotSenses.h"
#include "content/bot/BotSpreadEstimate.h"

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
    float reactionTime = 0.25f;      // seconds from a soldier coming into view to the first turn at it
    float restTime = 0.4f;           // seconds after a shot before the next counts as rested
    float heardFor = 4.0f;           // seconds a heard shot or hit marker is followed up
    float cameraRange = 45.0f;       // metres: a security camera seen this near is shot
    float lureEvery = 4.0f;          // seconds between shots that draw hidden soldiers out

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
    // Of them, the rounds it saw strike a soldier's head or body (its own shots' landings).
    const BotSenses& senses() const { return senses_; }
    const BotSpreadEstimate& spreadEstimate() const { return spread_; }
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
    // Picks what to shoot now (the nearest soldier in view in range) and the part aimed at: the
    // one a shot harms most on average (the head's multiplier against the body's larger size).
    bool ChooseShot(BotContact& target, glm::vec3& point, float& radius);
    // The way of shooting now, and the rested one the bot settles into at `distance`.
    BotSpreadEstimate::Way WayNow(const Firearm& gun, float now) const;
    BotSpreadEstimate::Way RestedWay(const Firearm& gun, float distance) const;
    // Learns from the shots seen landing since the last frame.
    void WatchShots();
    void SetStance(bool crouched);
    // Turns onto `point` and shoots when the chance is fair; `reacted` is false during the reaction
    // time (it stands and has not turned yet).
    void Fight(const std::string& what, glm::vec3 point, float radius, bool reacted, float now);
    // Walks toward `goal` over the navmesh; the view follows the way, or rests on `watch` (a near
    // enemy out of sight, so it is shot the moment it shows).
    // `scan`: the view sweeps from side to side of the way (searching).
    void Walk(glm::vec3 goal, float now, float stopWithin, std::optional<glm::vec3> watch = std::nullopt,
              bool scan = false);

    BotAim aim_;
    BotSenses senses_;
    BotSpreadEstimate spread_;
    BotExplorer explorer_;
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
    float lastLure_ = -1e9f;
    float heardSince_ = -1.0f;                       // game time it began to follow heard shots
    float deafUntil_ = -1e9f;                        // heard shots are not followed before then
    BotSpreadEstimate::Way lastWay_;                 // how it was shooting when it last pulled the trigger
    float lastShotAt_ = -1e9f;                       // game time its last shot was seen to leave
    std::optional<glm::vec3> heardGoal_;             // where a heard shot is followed to
    std::vector<std::pair<glm::vec3, float>> avoid_; // places not to walk into now (centre, metres)
    std::vector<std::pair<const platform::Object*, float>> ignored_; // soldiers put aside, until when
    bool closingIn_ = false;           // the shot target is too far for the gun: walk nearer
    const void* countedGun_ = nullptr; // the gun whose magazine was read last frame
    int countedAmmo_ = 0;
    int shotsFired_ = 0;
    int briefingPresses_ = 0;
};
