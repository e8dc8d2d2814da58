#pragma once
// Everything the playthrough bot's decisions may know of the mission, and nothing more: what a
// player gets from the screen and the speakers. Soldiers count as seen only inside the camera's
// view and with a clear line from the eye to the head or the body; the minimap shows those near
// the player that nothing hides from above; the speakers and the hit markers give the direction of
// shots; a memory keeps where each soldier was last seen until that spot is seen empty or the
// memory grows old. The HUD gives the outcome, kills, time, health and ammunition, and the map and
// objective arrows the objective points, bomb sites and escape points. The scene is walked only
// here, to draw that picture; the bot's decision code reads the picture, never the scene's lists.
// Only reads: nothing here changes the scene (but for the listener it hangs up, BotEars).
#include "content/bot/BotEars.h"
#include "game/mission/MissionState.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class BombAction;
class CameraController;
class EscapePoint;
class Firearm;
class ObjectivePoint;
class PlayerArsenal;
class PlayerAvatar;
class PlayerMotor;

// A soldier as the bot knows it: seen now, shown on the minimap now, or remembered.
struct BotContact {
    platform::Ref<platform::Object> body; // who it is (soldiers are told apart by sight)
    glm::vec3 position{0.0f};             // where it stands, or stood when last seen
    std::optional<glm::vec3> head;        // centre of the head's hit box, as last seen
    std::optional<glm::vec3> chest;       // centre of the upper body's hit box, as last seen
    float headFactor = 1.0f;              // what a hit there is worth (head shots count more)
    float chestFactor = 1.0f;
    bool inView = false; // in the camera's view with a clear line now
    bool headVisible = false, chestVisible = false;
    bool onMinimap = false; // on the minimap now
    float firstSeen = 0.0f; // game time it came into view this time
    float lastSeen = 0.0f;  // game time it was last seen or shown
    float lastInView = -1e9f;
};

// A security camera in view with a clear line to its head.
struct BotCameraSighting {
    platform::Ref<platform::Object> head;
    glm::vec3 point{0.0f};
};

// The camera's view as a frustum test.
struct BotView {
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float verticalFov = 62.0f; // degrees
    float aspect = 16.0f / 9.0f;
    float range = 150.0f; // metres: farther is too small to pick out

    // `point` lies inside the view (in front, within both half-angles and the range).
    bool Contains(glm::vec3 point) const;
};

class BotSenses {
public:
    // Hit-box radii the bot aims within (metres), a little inside the boxes.
    static constexpr float kHeadRadius = 0.11f;
    static constexpr float kChestRadius = 0.18f;

    float memorySeconds = 90.0f; // a soldier not seen for this long is forgotten
    float checkWithin = 18.0f;   // metres: a remembered spot this near in clear view is checked

    // Draws this frame's picture: the view, the minimap, the ears and the memory.
    void Update(float now);

    const std::vector<BotContact>& contacts() const { return contacts_; }
    const std::vector<BotCameraSighting>& cameras() const { return cameras_; }
    // Shots and hit markers of the last `within` seconds, newest first.
    std::vector<BotHeard> Heard(float now, float within) const;
    // The bot's own shots seen land since the last call (taken out).
    std::vector<BotShotSeen> TakeShotsSeen();
    int alarmsHeard() const;
    // A spot on the ground within `within` metres in clear view now (nothing stands between the
    // eye and a point at chest height above it).
    bool SeesSpot(glm::vec3 spot, float within) const;
    // The camera's view this frame.
    const BotView& view() const { return view_; }

    // ---- the HUD ----
    // The outcome (Playing while the mission has no results controller, or after it is gone).
    static MissionState State();
    // The kill counter: kills counted toward this mission's objectives.
    static int CountedKills();
    // Kills the current Kill objective still needs (0 for other objectives).
    static int KillsLeft();
    // The level's kill target (0 without a tracker).
    static int KillTarget();
    // The timer: seconds left for the level (a day without a timer).
    static float TimeLeft();
    // The current objective is the level's last (the briefing lists them).
    static bool OnLastObjective();
    // The briefing's OK button while it can be pressed; null otherwise.
    static platform::Object* BriefingOkButton();
    // The HUD button that switches the auto-shoot aid off, while the aid is on; null otherwise.
    static platform::Object* AutoShootOffButton();
    // The briefing panel is on the screen (the level's characters wait while it types).
    static bool BriefingShown();

    // ---- the map and the objective arrows ----
    // The place that completes the current Secure or Rescue objective when reached; null for none.
    static ObjectivePoint* CurrentObjectivePoint();
    // Bomb sites that still wait for a bomb (active, set up, not planted).
    static std::vector<BombAction*> OpenBombSites();
    // Active escape points.
    static std::vector<EscapePoint*> EscapePoints();
    // Every target is done (the escape point lets the player out).
    static bool AllTargetsDone();
    // The player got out at an escape point with every target done: the departure is under way.
    static bool Escaped();

    // ---- the player's own body and hands ----
    static PlayerAvatar* Player();
    static CameraController* Camera();
    static PlayerMotor* Motor();
    static PlayerArsenal* Arsenal();
    static Firearm* Gun();

    // True when a ray from `eye` to `point` over `mask`, passing through `shooter`'s own colliders,
    // first hits something of `target`'s hierarchy.
    static bool ClearLine(glm::vec3 eye, glm::vec3 point, const platform::Object& target, std::uint32_t mask,
                          const platform::Object* shooter);
    // The view of the player's camera now.
    static BotView CurrentView();

private:
    void SeeSoldier(platform::Object& soldier, float now, const platform::Object* self, bool mapShown, glm::vec3 mapEye,
                    glm::vec3 mapForward, float mapHalfHeight, float mapHalfWidth);
    BotContact& ContactOf(platform::Object& soldier);

    BotView view_;
    std::vector<BotContact> contacts_;
    std::vector<BotCameraSighting> cameras_;
    std::vector<const platform::Object*> updated_;
    platform::Ref<BotEars> ears_;
    platform::Ref<platform::Object> minimap_; // the HUD's minimap (MinimapView), found once
    bool minimapLooked_ = false;
};
