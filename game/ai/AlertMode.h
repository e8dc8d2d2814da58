#pragma once
// One word for what a soldier is doing about its enemies, derived from the agent's alert flags
// (`heardPlayer`, `heardTarget`, `huntPlayer`, `damaged`, `timeout`, `targetVisible`,
// `pursueTarget`) and its target. It stores nothing and changes nothing: the F3 overlay, a
// detection marker and tests read it instead of the seven flags.
#include <string_view>

enum class AlertMode {
    Idle,      // unaware of any enemy, standing watch (or spawning, or inert)
    Patrol,    // unaware of any enemy, walking its route
    Alerted,   // knows of an enemy it neither sees nor is searching for: hurt by it, hunting the
               // player, or a heard alert that has just run out
    Attacking, // sees its target: turns to it, closes in, shoots
    Searching, // lost sight of its target, or only heard it, while the alert (`timeout`) runs:
               // runs to where the target is
};

// The agent's alert flags at one moment.
struct AlertSigns {
    bool hasTarget = false; // `target` is set
    bool targetVisible = false;
    bool heardPlayer = false;
    bool heardTarget = false;
    bool huntPlayer = false;
    bool damaged = false;
    bool pursueTarget = false;
    float timeout = 0.0f; // the alert lasts while now < timeout
    float now = 0.0f;
    bool patrolling = false; // the patrol routine runs (tells Patrol from Idle)
};

// The first that holds: no target is Idle or Patrol (Alerted for a hunter); a visible target is
// Attacking; a running alert is Searching; any other alert flag is Alerted; else Idle or Patrol.
// A target without any alert flag is not noticed: the registry hands every agent its closest
// enemy in range whether or not it has been seen.
AlertMode AlertModeOf(const AlertSigns& s);

// "idle", "patrol", "alerted", "attacking", "searching".
std::string_view AlertModeName(AlertMode m);
