// Scenario commands of the player: teleport, aim, the controls and the weapon in hand.
#include "content/scenario/PlayerCommands.h"

#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/core/ParseNumber.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scenario/ScenarioCommands.h"
#include "platform/scenario/ScenarioRun.h"
#include "platform/scenario/ScenarioTarget.h"
#include "platform/scene/Object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

using platform::InputState;
using platform::ScenarioArgs;
using platform::ScenarioRun;
using R = platform::ScenarioResult;

namespace content {
namespace {

// Refuses infinities and NaN as well as text that is no number, so they cannot reach a position,
// an angle, a stick axis or a frame count. The output may already have been written when this
// returns false, so use it only after true.
bool ParseFloat(const std::string& s, float& out) { return platform::ParseNumber(s, out) && std::isfinite(out); }

// The active player's parts, or why a command cannot drive it.
struct Player {
    PlayerAvatar* avatar = nullptr;
    PlayerMotor* motor = nullptr;
    CameraController* camera = nullptr;
    // Empty means that avatar and camera are both set. The motor may still be null even then, so a
    // command that uses it has to check.
    std::string why;
};

// Reports the first obstacle it meets: no avatar, then an avatar that is switched off, then no
// camera. The first two return early and leave the motor null, so test why before using the other
// fields.
Player FindPlayer() {
    Player p;
    p.camera = CameraController::Main();
    p.avatar = PlayerAvatar::instance.get();
    if (!p.avatar) {
        p.why = "no player in this scene";
        return p;
    }
    if (!p.avatar->object().activeInHierarchy()) {
        p.why = "the player is not in play yet (switched off)";
        return p;
    }
    p.motor = p.avatar->GetComponent<PlayerMotor>();
    if (!p.camera) p.why = "no camera controller on the object tagged \"MainCamera\"";
    return p;
}

// The middle of what can be hit of an object: its collider (or its children's), else its position.
glm::vec3 CentreOf(const platform::Object& o) {
    // The object's own collider goes before its children's, so aiming at a body part with a hit
    // box does not end up on something attached below it.
    const platform::Collider* c = o.GetComponent<platform::Collider>();
    if (!c) c = o.GetComponentInChildren<platform::Collider>();
    if (!c) return o.transform().position();
    // The centre is local to the collider, so it goes through the transform of the object holding
    // the collider, which may be a child of o. With no rotation or scale, a centre of (0, 0.9, 0)
    // on a collider at (5, 0, 2) gives (5, 0.9, 2).
    return c->transform().TransformPoint(c->center);
}

R Teleport(ScenarioRun& run, ScenarioArgs a) {
    if (a.size() != 3 && a.size() != 4) return R::Unrunnable("expected: teleport X Y Z [YAW]");
    // Four slots are enough because the size check has let through only three or four words. The
    // last one is read as a yaw only if it was given.
    float v[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!ParseFloat(a[i], v[i])) return R::Unrunnable("not a number: \"" + a[i] + "\"");
    Player p = FindPlayer();
    if (!p.why.empty()) return R::Unrunnable(p.why);
    // With three words the player keeps the yaw the camera has now; the pitch is kept in either
    // case.
    const float yaw = a.size() == 4 ? v[3] : p.camera->yaw;
    if (p.motor)
        p.motor->Teleport({v[0], v[1], v[2]}, yaw);
    else
        p.avatar->transform().SetPosition({v[0], v[1], v[2]});
    // The camera is turned here even when the motor was given the yaw too, which also covers a
    // player that has no motor.
    p.camera->SetLook(yaw, p.camera->pitch);
    return run.StepFrames(1);
}

// PATH, or OBJECT/PART naming a part anywhere below the object ("EnemySoldier(Clone)/NeckHead").
platform::Object* ResolveAimTarget(const std::string& path, std::string& why) {
    // The full path is tried first; the search for a part starts only when that finds nothing.
    if (platform::Object* o = platform::ScenarioTarget::ResolveObject(path, why)) return o;
    // Splits at the last slash, so "EnemySoldier(Clone)/NeckHead" becomes the owner
    // "EnemySoldier(Clone)" and the part "NeckHead". Without a slash, or with nothing after it,
    // there is no part to look for, and why still holds the message about the full path.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 >= path.size()) return nullptr;
    // The owner's own error is dropped, so that the script reads about the path it wrote and not
    // about a shortened one.
    std::string ignored;
    platform::Object* owner = platform::ScenarioTarget::ResolveObject(path.substr(0, slash), ignored);
    if (!owner) return nullptr;
    const std::string part = path.substr(slash + 1);
    platform::Object* found = nullptr;
    owner->ForEachInHierarchy([&](platform::Object& o) {
        // The walk visits the whole hierarchy, so the test on found keeps the first match from
        // being replaced by a later one. The owner is left out, so "Guard/Guard" cannot return the
        // guard itself.
        if (!found && &o != owner && o.name == part) found = &o;
    });
    // The failed first attempt may have left its message in why; a part found after all must not
    // come back with an error.
    if (found) why.clear();
    return found;
}

R Aim(ScenarioRun&, ScenarioArgs a) {
    if (a.size() != 1) return R::Unrunnable("expected: aim PATH");
    std::string why;
    platform::Object* target = ResolveAimTarget(a[0], why);
    if (!target) return R::Unrunnable(why);
    Player p = FindPlayer();
    if (!p.why.empty()) return R::Unrunnable(p.why);
    // The centre is worked out once, at this moment, and no frame is stepped. A script has to aim
    // again after the target has moved.
    p.camera->LookAtPoint(CentreOf(*target));
    return R::Ok();
}

R InputMove(ScenarioRun&, ScenarioArgs a) {
    float x = 0, y = 0;
    if (a.size() != 2 || !ParseFloat(a[0], x) || !ParseFloat(a[1], y))
        return R::Unrunnable("expected: input move X Y (each -1..1)");
    // Values outside the range are pulled to its ends and not refused: "input move 2 0" sets x to
    // 1. Nothing here puts the axes back, so a script ends the movement with "input move 0 0".
    InputState::Main().SetAxis(InputState::kMoveX, std::clamp(x, -1.0f, 1.0f));
    InputState::Main().SetAxis(InputState::kMoveY, std::clamp(y, -1.0f, 1.0f));
    return R::Ok();
}

R InputLook(ScenarioRun&, ScenarioArgs a) {
    float yaw = 0, pitch = 0;
    if (a.size() != 2 || !ParseFloat(a[0], yaw) || !ParseFloat(a[1], pitch))
        return R::Unrunnable("expected: input look YAW PITCH (degrees)");
    Player p = FindPlayer();
    if (!p.why.empty()) return R::Unrunnable(p.why);
    p.camera->SetLook(yaw, pitch);
    return R::Ok();
}

// down | up | hold SECONDS for one action.
R Drive(ScenarioRun& run, const std::string& action, ScenarioArgs a) {
    InputState& in = InputState::Main();
    if (a.size() == 1 && a[0] == "down") {
        in.Press(action);
        return R::Ok();
    }
    if (a.size() == 1 && a[0] == "up") {
        in.Release(action);
        return R::Ok();
    }
    float seconds = 0;
    if (a.size() == 2 && a[0] == "hold" && ParseFloat(a[1], seconds) && seconds >= 0) {
        // Rounds up to whole frames; the small subtraction keeps a quotient just above a whole
        // number from costing one frame more. At 0.02 s a frame, 0.5 s is 25 frames even if the
        // division gives 25.0000001, and 0.51 s is 25.5, so 26.
        const auto frames = static_cast<std::int64_t>(std::ceil(seconds / run.FrameTime() - 1e-6));
        // Checked before the press, so a hold that is refused leaves the control as it was.
        if (frames > ScenarioRun::kMaxFramesPerCommand)
            return R::Unrunnable("more than " + std::to_string(ScenarioRun::kMaxFramesPerCommand) + " frames");
        in.Press(action);
        // "hold 0" comes to 0 frames and is raised to 1, so that a frame runs between press and
        // release. The result is kept until after the release, so the control goes up even if the
        // frames report a failure.
        R r = run.StepFrames(std::max<std::int64_t>(frames, 1));
        in.Release(action);
        return r;
    }
    return R::Unrunnable("expected: down, up or hold SECONDS");
}

// The 14 fixed names and the pointer leave 9 places for the weapon slots. The index is not checked
// against the size, so another action or more slots needs a larger array. Places left over stay
// empty, and InputAction skips them.
std::array<std::string, 24> NamedActions() {
    std::array<std::string, 24> names{};
    const std::string_view fixed[] = {InputState::kUse,        InputState::kFire,          InputState::kJump,
                                      InputState::kCrouch,     InputState::kProne,         InputState::kSprint,
                                      InputState::kLeanLeft,   InputState::kLeanRight,     InputState::kReload,
                                      InputState::kGrenade,    InputState::kZoom,          InputState::kPause,
                                      InputState::kWeaponNext, InputState::kWeaponPrevious};
    std::size_t i = 0;
    for (std::string_view f : fixed) names[i++] = std::string(f);
    for (int n = 1; n <= InputState::kWeaponSlots; ++n) names[i++] = InputState::WeaponSlotAction(n);
    names[i++] = std::string(InputState::kPointer);
    return names;
}

R InputAction(ScenarioRun& run, ScenarioArgs a) {
    // The action's words come first ("lean left"), then down, up or hold SECONDS.
    std::size_t verb = 0;
    while (verb < a.size() && a[verb] != "down" && a[verb] != "up" && a[verb] != "hold") ++verb;
    // Refuses a verb with no action before it as well as an action with no verb after it.
    if (verb == 0 || verb == a.size()) return R::Unrunnable("expected: input ACTION down|up|hold SECONDS");
    std::string action = a[0];
    // For "lean left hold 2" the verb is at index 2: the action becomes "lean left", and Drive
    // gets "hold 2".
    for (std::size_t i = 1; i < verb; ++i) action += " " + a[i];
    bool known = false;
    std::string list;
    for (const std::string& name : NamedActions()) {
        if (name.empty()) continue;
        // The loop goes on after a match, because it also builds the list for the error message.
        known = known || name == action;
        list += (list.empty() ? "" : ", ") + name;
    }
    if (!known) return R::Unrunnable("no action \"" + action + "\"; the actions are: " + list);
    return Drive(run, action, a.subspan(verb));
}

R InputFire(ScenarioRun& run, ScenarioArgs a) { return Drive(run, std::string(InputState::kFire), a); }

R Weapon(ScenarioRun& run, ScenarioArgs a) {
    int position = 0;
    if (a.size() != 1 || !platform::ParseNumber(a[0], position)) return R::Unrunnable("expected: weapon N (a weapon list position)");
    Player p = FindPlayer();
    if (!p.why.empty()) return R::Unrunnable(p.why);
    // The weapon set sits on the camera's weapon object and not on the player, and that object may
    // be unset.
    PlayerArsenal* arsenal = p.camera->weaponObj ? p.camera->weaponObj->GetComponent<PlayerArsenal>() : nullptr;
    if (!arsenal) return R::Unrunnable("the player has no weapon set");
    // The weapon is given before it is selected; if giving it fails, the selection is not tried.
    if (!arsenal->GiveWeapon(position) || !arsenal->SelectWeapon(position))
        return R::Unrunnable("no weapon at list position " + std::to_string(position) + " (the list has " +
                             std::to_string(arsenal->weaponOrder.size()) + ")");
    return run.StepFrames(1);
}

} // namespace

void RegisterPlayerCommands(platform::ScenarioCommands& commands) {
    commands.Register("teleport", "teleport X Y Z [YAW]            put the player there, facing YAW degrees", Teleport);
    commands.Register(
        "aim", "aim PATH                        turn the view onto the object's centre (PATH/NeckHead: a head)", Aim);
    commands.Register("input move",
                      "input move X Y                  hold the movement stick (x right, y forward) until changed",
                      InputMove);
    commands.Register("input look", "input look YAW PITCH            turn the view to these degrees (absolute)",
                      InputLook);
    // Ends in Drive just as the named actions do, so the same rules for down, up and hold apply to
    // the trigger.
    commands.Register("input fire", "input fire down|up | input fire hold SECONDS   the trigger", InputFire);
    commands.Register("input",
                      "input ACTION down|up | input ACTION hold SECONDS   any named action (jump, crouch, "
                      "prone, sprint, lean left, lean right, reload, grenade, zoom, pause, weapon 1..9, next weapon, "
                      "previous weapon)",
                      InputAction);
    commands.Register("weapon", "weapon N                        put weapon list position N in the player's hands",
                      Weapon);
}

} // namespace content
