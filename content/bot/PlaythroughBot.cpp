/*
 * Turns what the senses report into one frame of stick, view and button input. Think clears move_
 * and look_, takes the first course of action that applies from a fixed order (shoot, close in,
 * hunt, follow a sound, objective, bomb, escape, search, wait), and writes the axes at the end.
 * Most courses go through Fight or Walk, which fill those two vectors and work the buttons through
 * Hold and Tap. The set held_ mirrors which buttons are down, so repeated requests cost nothing.
 * Shots seen landing are credited to the way of shooting stored at the last trigger pull, so they
 * must be read before a new pull overwrites it.
 */
#include "content/bot/PlaythroughBot.h"

#include "game/hazards/BombAction.h"
#include "game/hazards/EscapePoint.h"
#include "game/mission/ObjectivePoint.h"
#include "game/mission/UiManager.h"
#include "game/saved/SavedKeys.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/UiEvents.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::InputState;

namespace {

// Rounds to whole metres, so 12.6 gives "13 m"; snprintf cuts an overlong number short instead of
// running past the buffer.
std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f m", m);
    return text;
}

std::string Where(glm::vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

// A frame time of zero, as before the clock has advanced, is replaced by a thirtieth of a second,
// so the step handed to the aim is positive.
float FrameSeconds() {
    const float dt = platform::Time::deltaTime();
    return dt > 0.0f ? dt : 1.0f / 30.0f;
}

// The result is not unit length, and it is zero for a straight up or down vector, so it needs a
// length check before it is normalized.
glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// Carried weapon positions in the order the number keys pick them (the first weapon, then the
// others in list order), as the weapon set counts them.
std::vector<int> CarriedOrder(const PlayerArsenal& arsenal) {
    // The place in this list plus one is the number key. With firstWeapon 2 and weapons 0, 2 and 3
    // carried, the order is 2, 0, 3, so weapon 0 is on key 2.
    std::vector<int> order;
    if (arsenal.IsCarried(arsenal.firstWeapon)) order.push_back(arsenal.firstWeapon);
    for (int i = 0; i < static_cast<int>(arsenal.weaponOrder.size()); ++i)
        if (i != arsenal.firstWeapon && arsenal.IsCarried(i)) order.push_back(i);
    return order;
}

// Grenades do not count even when carried; a blade counts without rounds, and a gun with an empty
// magazine counts while it has a reserve to reload from.
bool CanShoot(const Firearm& gun) { return !gun.IsGrenade() && (gun.IsMelee() || gun.ammo > 0 || gun.reserveAmmo > 0); }

}  // namespace

// The lowest bit of the first draw decides the navigator's first side, 1 or -1, so a given seed
// starts on the same side in each run.
PlaythroughBot::PlaythroughBot(unsigned long long seed) : random_(seed) {
    navigator_.firstSide = (random_() & 1u) ? 1.0f : -1.0f;
}

// Safe to call every frame with the wanted state: only a change reaches InputState. Pressing past
// this function would leave held_ out of step, and LetGo would then not release that button.
void PlaythroughBot::Hold(std::string_view action, bool on) {
    auto at = held_.find(action);
    const bool held = at != held_.end();
    if (on == held) return;
    if (on) {
        InputState::Main().Press(action);
        held_.emplace(action);
    } else {
        InputState::Main().Release(action);
        held_.erase(at);
    }
}

// Leaves the action up even if it was being held, and forgets it in held_, so a later Hold sends a
// new press.
void PlaythroughBot::Tap(std::string_view action) {
    // A press and a release before one frame are both seen: the action went down this frame.
    InputState::Main().Press(action);
    InputState::Main().Release(action);
    // Erasing by key takes the set's own string type, unlike the find in Hold; erasing an action
    // that was not held does nothing.
    held_.erase(std::string(action));
}

// Releases just the buttons recorded in held_, then writes zero to the axes itself, because Think
// returns right after calling it and does not reach its own axis writes.
void PlaythroughBot::LetGo() {
    for (const std::string& action : held_) InputState::Main().Release(action);
    held_.clear();
    for (std::string_view axis : {InputState::kMoveX, InputState::kMoveY, InputState::kLookYaw, InputState::kLookPitch})
        InputState::Main().SetAxis(axis, 0.0f);
    move_ = look_ = glm::vec2(0.0f);
}

// Splits a world direction into the player's own right and forward parts, since the move axes are
// relative to the body. A way straight to the right at speed 0.3 gives (0.3, 0). The vector is
// cleared first, so a missing motor, zero speed or tiny direction leaves the player standing.
void PlaythroughBot::SetMove(glm::vec3 worldDirection, float speed) {
    move_ = glm::vec2(0.0f);
    PlayerMotor* motor = BotSenses::Motor();
    if (!motor || speed <= 0.0f || glm::length(worldDirection) < 1e-4f) return;
    glm::vec3 forward = Flat(motor->transform().forward()), right = Flat(motor->transform().right());
    if (glm::length(forward) < 1e-4f || glm::length(right) < 1e-4f) return;
    forward = glm::normalize(forward);
    right = glm::normalize(right);
    const glm::vec3 d = glm::normalize(Flat(worldDirection));
    move_ = glm::vec2(glm::dot(d, right), glm::dot(d, forward)) * std::clamp(speed, 0.0f, 1.0f);
}

void PlaythroughBot::SetLook(glm::vec3 wantedDirection) {
    look_ = glm::vec2(0.0f);
    CameraController* camera = BotSenses::Camera();
    if (!camera || glm::length(wantedDirection) < 1e-4f) return;
    // The camera scales the look axes by its sensitivity, and by the zoom while zoomed.
    float gain = camera->sensitivity;
    // With sensitivity 2, a zoomed view of 20 and a normal one of 60, the gain is 2 * 20 / 60,
    // about 0.67. The lower bound of 1 keeps a zero normal view from dividing by zero.
    if (camera->zoomed) gain *= camera->zoomFov / std::max(camera->normalFov, 1.0f);
    look_ = aim_.LookAxes(camera->AimDirection(), wantedDirection, FrameSeconds(), gain);
}

// Returns true for as long as the button is there, pressed this frame or not, which keeps Think
// from playing on behind the briefing.
bool PlaythroughBot::PressBriefing(float now) {
    platform::Object* ok = BotSenses::BriefingOkButton();
    if (!ok) return false;
    // The second test allows a press when game time has fallen below the stored time, which would
    // otherwise block presses until the clock caught up.
    if (now - lastBriefingPress_ >= briefingPressDelay || now < lastBriefingPress_) {
        lastBriefingPress_ = now;
        if (platform::ui::Click(*ok)) ++briefingPresses_;
    }
    return true;
}

// No button means nothing to switch off. Otherwise it is clicked at most once a second, with the
// same allowance for a clock that has gone back.
void PlaythroughBot::SwitchAutoShootOff(float now) {
    platform::Object* off = BotSenses::AutoShootOffButton();
    if (!off || (now - lastAidPress_ < 1.0f && now >= lastAidPress_)) return;
    lastAidPress_ = now;
    platform::ui::Click(*off);
}

void PlaythroughBot::Heal(float now) {
    const PlayerAvatar* player = BotSenses::Player();
    UiManager* ui = UiManager::instance.get();
    // The kit count the HUD button spends is the saved one.
    const int kits = platform::Prefs::GetInt(SavedKeys::MediaKitsReset);
    // Hit points equal to healBelow do not count as hurt: with the limit at 40, healing starts
    // below 40. The one-second gap keeps successive frames from spending several kits on one
    // wound.
    if (!player || !ui || player->hitPoints >= healBelow || kits <= 0 || now - lastHeal_ < 1.0f) return;
    platform::Object* controls = ui->PlayerControl.get();
    platform::Object* button = controls ? controls->FindChild("MedKitButton") : nullptr;
    if (!button || !button->activeInHierarchy()) return;
    // Stamped only once an active button is found, so a hidden HUD button is tried again on the
    // next frame without waiting.
    lastHeal_ = now;
    platform::ui::Click(*button);
}

// Does the shot counting first, before any early return, then at most one weapon action: change,
// reload or nothing. Callers that are only walking ignore the result and use it to keep the weapon
// loaded.
bool PlaythroughBot::ReadyWeapon(float now, bool fighting) {
    Firearm* gun = BotSenses::Gun();
    PlayerArsenal* arsenal = BotSenses::Arsenal();
    // A fall from 30 to 28 rounds in the same gun adds 2. A reload raises the number and adds
    // nothing, and a different gun only sets a new starting count.
    if (gun && gun == countedGun_ && gun->ammo < countedAmmo_ && !gun->IsMelee())
        shotsFired_ += countedAmmo_ - gun->ammo;
    countedGun_ = gun;
    countedAmmo_ = gun ? gun->ammo : 0;

    // A gun in the middle of a reload is not empty, or the bot would change weapon and lose the
    // reload. A grenade in hand counts as empty, so it is swapped for something that shoots.
    const bool empty = !gun || gun->IsGrenade() || (!gun->IsMelee() && gun->ammo <= 0 && gun->reserveAmmo <= 0 && !gun->reloading);
    if (empty) {
        // Another carried weapon with rounds left, by its number key.
        if (arsenal && now - lastWeaponChange_ > 0.4f) {
            const std::vector<int> order = CarriedOrder(*arsenal);
            // Both are key numbers counted from 1, so 0 means none found. The loop stops at the
            // first gun with rounds and keeps a blade as a fallback: for a knife then a loaded
            // rifle, melee is 1 and choice becomes 2.
            int choice = 0, melee = 0;
            for (std::size_t i = 0; i < order.size() && !choice; ++i)
                if (const Firearm* other = arsenal->FirearmAt(order[i]); other && other != gun && CanShoot(*other)) {
                    if (other->IsMelee()) {
                        if (!melee) melee = static_cast<int>(i) + 1;
                    } else {
                        choice = static_cast<int>(i) + 1;
                    }
                }
            if (!choice) choice = melee;
            if (choice && choice <= InputState::kWeaponSlots) {
                Tap(InputState::WeaponSlotAction(choice));
                lastWeaponChange_ = now;
            }
        }
        return false;
    }
    if (gun->IsMelee()) return true;
    if (gun->reloading) return false;
    const bool clipEmpty = gun->ammo <= 0;
    // Integer halves: a magazine of 30 is topped up from 14 rounds down, and a magazine of 1 never
    // is, since 1 / 2 is 0. In a fight only an empty magazine is worth the time a reload takes.
    const bool worthTopping = !fighting && gun->bulletsPerClip > 0 && gun->ammo < gun->bulletsPerClip / 2;
    // The half-second gap keeps the reload key from being pressed on every frame. Without a
    // reserve the remaining rounds are simply used up.
    if ((clipEmpty || worthTopping) && gun->reserveAmmo > 0 && now - lastReload_ > 0.5f) {
        Tap(InputState::kReload);
        lastReload_ = now;
        return false;
    }
    return !clipEmpty;
}

BotSpreadEstimate::Way PlaythroughBot::WayNow(const Firearm& gun, float now) const {
    const PlayerMotor* motor = BotSenses::Motor();
    const CameraController* camera = BotSenses::Camera();
    BotSpreadEstimate::Way way;
    // The gun's address is part of the key under which scatter is learned, so two guns of the same
    // kind are learned separately.
    way.weapon = &gun;
    way.zoomed = camera && camera->zoomed;
    // Prone counts as crouched here, so its shots share one tally with crouched ones.
    way.crouched = motor && motor->stance != PlayerMotor::Stance::Standing;
    // With restTime 0.4, a shot seen at 10.0 makes one at 10.3 a follow-up and one at 10.5 rested.
    way.followUp = now - lastShotAt_ < restTime;
    way.moving = motor && (motor->Speed() > 0.5f || !motor->grounded);
    return way;
}

// Followed-up and moving keep their false defaults. The zoom and crouch tests must match those in
// Fight, because Fight waits for WayNow to come close to this way.
BotSpreadEstimate::Way PlaythroughBot::RestedWay(const Firearm& gun, float distance) const {
    const CameraController* camera = BotSenses::Camera();
    BotSpreadEstimate::Way way;
    way.weapon = &gun;
    way.zoomed = camera && camera->zoomAllowed && distance > zoomBeyond;
    way.crouched = distance > crouchBeyond;
    return way;
}

// Uses lastWay_ rather than the current way, because the player may have moved, stood up or left
// the zoom since the pull. The max keeps shots reported out of order from turning lastShotAt_
// back.
void PlaythroughBot::WatchShots() {
    for (const BotShotSeen& shot : senses_.TakeShotsSeen()) {
        spread_.Add(lastWay_, BotAim::AngleBetween(shot.aimed, shot.landed));
        lastShotAt_ = std::max(lastShotAt_, shot.time);
    }
}

// Compares with the motor's real stance on each call, since a blind tap every frame would toggle
// the crouch on and off. From prone only the jump is tapped now; the crouch, if wanted, follows in
// a later frame.
void PlaythroughBot::SetStance(bool crouched) {
    const PlayerMotor* motor = BotSenses::Motor();
    if (!motor) return;
    const bool isCrouched = motor->stance == PlayerMotor::Stance::Crouching;
    // The crouch button toggles; prone is left by a jump press first.
    if (motor->stance == PlayerMotor::Stance::Prone)
        Tap(InputState::kJump);
    else if (crouched != isCrouched)
        Tap(InputState::kCrouch);
}

// Takes the nearest soldier with a visible head or chest, then the part with the greater expected
// harm. closingIn_ is cleared before any return, so it can be true only when this returns true;
// target and point are then filled in for the walk as well.
bool PlaythroughBot::ChooseShot(BotContact& target, glm::vec3& point, float& radius) {
    closingIn_ = false;
    const CameraController* camera = BotSenses::Camera();
    const PlayerAvatar* player = BotSenses::Player();
    const Firearm* gun = BotSenses::Gun();
    if (!camera || !player) return false;
    const glm::vec3 eye = camera->EyePosition();
    // A gun with range 60 fights out to 54 metres, a blade to 1.8. The comparison below allows one
    // metre more.
    const float range = gun ? std::min(engageRange, gun->IsMelee() ? 1.8f : gun->range * 0.9f) : engageRange;
    const BotContact* best = nullptr;
    for (const BotContact& c : senses_.contacts()) {
        if (!c.inView || (!c.headVisible && !c.chestVisible)) continue;
        const float distance = glm::length(c.position - eye);
        if (distance > range + 1.0f) continue;
        if (!best || distance < glm::length(best->position - eye)) best = &c;
    }
    if (!best) return false;
    const BotContact& e = *best;
    const float distance = glm::length(e.position - eye);
    float headWorth = 0.0f, chestWorth = 0.0f;
    if (gun && !gun->IsMelee()) {
        // Judged with the rested spread for this distance, not the current one, so the choice of
        // part does not flip while the cone settles. A head factor of 4 at chance 0.2 is worth 0.8
        // and beats a chest factor of 1 at chance 0.5.
        const float spread = spread_.Spread(RestedWay(*gun, distance));
        if (e.headVisible && e.head)
            headWorth =
                e.headFactor * BotAim::HitChance(BotAim::AngularRadius(BotSenses::kHeadRadius, distance), spread);
        if (e.chestVisible && e.chest)
            chestWorth =
                e.chestFactor * BotAim::HitChance(BotAim::AngularRadius(BotSenses::kChestRadius, distance), spread);
    } else {
        headWorth = e.headVisible ? 1.0f : 0.0f;
        chestWorth = e.chestVisible ? 2.0f : 0.0f; // a blade goes for the body
    }
    // A tie goes to the chest; the head is also taken when there is no chest point to aim at.
    const bool head = e.head && (headWorth > chestWorth || !e.chest);
    target = e;
    point = head ? *e.head : *e.chest;
    radius = head ? BotSenses::kHeadRadius : BotSenses::kChestRadius;
    // Too far for this gun to hit often: nearer, unless it cannot be walked to.
    const float worth = std::max(headWorth / std::max(e.headFactor, 1.0f), chestWorth / std::max(e.chestFactor, 1.0f));
    // Dividing by the harm factor above turns the worth back into a chance to hit. At 30 metres a
    // chance of 0.15 is under 0.2, so it walks nearer; within 8 metres it shoots whatever the
    // chance. The path is planned last, only when the cheaper tests pass.
    closingIn_ = gun && !gun->IsMelee() && worth < worthwhileChance && distance > 8.0f &&
                 BotNavigator::Plan(player->transform().position(), e.position).complete;
    return true;
}

// During the reaction time look_ stays at the zero Think gave it, but zoom, stance and weapon are
// already being prepared. Aim, cone and rate of fire must then agree before the trigger is pulled.
void PlaythroughBot::Fight(const std::string& what, glm::vec3 point, float radius, bool reacted, float now) {
    CameraController* camera = BotSenses::Camera();
    Firearm* gun = BotSenses::Gun();
    if (!camera) return;
    const glm::vec3 eye = camera->EyePosition();
    const float distance = glm::length(point - eye);
    const bool melee = gun && gun->IsMelee();
    // Before it has reacted it has not turned yet; then the view turns at a hand's speed.
    if (reacted) SetLook(point - eye);
    // Standing still keeps the cone narrow; a knife closes in.
    if (melee && distance > 1.2f && reacted) SetMove(point - eye, 1.0f);
    Hold(InputState::kZoom, !melee && camera->zoomAllowed && distance > zoomBeyond);
    Hold(InputState::kSprint, false);
    SetStance(!melee && distance > crouchBeyond);

    const bool ready = ReadyWeapon(now, true);
    bool fire = false;
    if (ready && gun && reacted) {
        const float targetAngle = BotAim::AngularRadius(radius, distance);
        // Aimed well inside the target, so the scatter is what decides the hit.
        const bool onTarget = BotAim::OnTarget(eye, camera->AimDirection(), point, radius * 0.4f);
        // Wait while its shots scatter wider than they do rested in the stance it wants (after a
        // shot, a step, before the zoom or the crouch are in), as far as it has seen them land.
        bool tight = melee;
        if (!melee) {
            // If the rested chance is 0.5 and patience 0.8, it fires once the present chance
            // reaches 0.4. Both chances come from what was learned, so the wait shortens or
            // lengthens as shots are seen to land.
            const float best = BotAim::HitChance(targetAngle, spread_.Spread(RestedWay(*gun, distance)));
            tight = BotAim::HitChance(targetAngle, spread_.Spread(WayNow(*gun, now))) >= patience * best;
        }
        // A pull before the gun is ready again is lost: wait for its rate of fire.
        const bool due = now >= gun->shootStartTime + gun->fireInterval;
        // An automatic gun may keep the trigger down between rounds, so it does not wait for the
        // interval; other guns must, or the single tap would be spent too early.
        fire = onTarget && tight && (due || gun->automatic);
        if (fire && !melee) lastWay_ = WayNow(*gun, now);
    }
    if (fire && (gun->automatic || melee)) {
        Hold(InputState::kFire, true);
    } else if (fire) {
        // Lets up a trigger still held from an automatic gun or a blade, so that the tap is a real
        // new press.
        Hold(InputState::kFire, false);
        Tap(InputState::kFire);
    } else {
        Hold(InputState::kFire, false);
    }
    activity_ = "fighting " + what + " " + Metres(distance) + " away at " + Where(point);
}

void PlaythroughBot::Walk(glm::vec3 goal, float now, float stopWithin, std::optional<glm::vec3> watch, bool scan) {
    PlayerAvatar* player = BotSenses::Player();
    if (!player) return;
    const glm::vec3 position = player->transform().position();
    // Set before the goal and the steering, because the radius differs from caller to caller and
    // would otherwise be left from the last walk.
    navigator_.arriveRadius = stopWithin;
    navigator_.SetGoal(goal, position, now);
    const glm::vec3 direction = navigator_.Steer(position, now);
    // Held: a hop clears a low edge the mesh stepped over; the navigator steps aside as well.
    if (navigator_.WantsUnstick()) Tap(InputState::kJump);
    Hold(InputState::kZoom, false);
    Hold(InputState::kFire, false);
    SetStance(false);
    // No direction means there is nowhere to step this frame, so both axes stay zero and the view
    // rests too, even with something to watch.
    if (glm::length(direction) < 1e-4f) {
        Hold(InputState::kSprint, false);
        return;
    }
    glm::vec3 walk = direction;
    // Round a place that would end the level too soon, not through it.
    for (const auto& [centre, keepOut] : avoid_) {
        const glm::vec3 away = Flat(position - centre);
        const float d = glm::length(away);
        // Looks 1.5 metres ahead and leaves the way alone if that point is outside the circle.
        // Standing on the very centre is skipped, as there is no outward direction to divide out.
        if (d < 1e-3f || glm::length(Flat(position + walk * 1.5f - centre)) >= keepOut) continue;
        // A sideways step along the circle, flipped to the side nearer the wanted way. At (3, 0,
        // 0) from the centre, walking towards it with keepOut 2, the way becomes (0, 0, -1); with
        // keepOut 5 the player is already inside, and an outward push makes it about (0.71, 0,
        // -0.71).
        glm::vec3 tangent(away.z / d, 0.0f, -away.x / d);
        if (glm::dot(tangent, walk) < 0.0f) tangent = -tangent;
        walk = glm::normalize(tangent + (d < keepOut ? away / d : glm::vec3(0.0f)));
    }
    const CameraController* camera = BotSenses::Camera();
    if (watch && camera) {
        SetLook(*watch - camera->EyePosition());
    } else if (scan) {
        // Searching: the view sweeps from side to side of the way, as a player looks round.
        const float swing = glm::radians(55.0f) * std::sin(now * 1.7f);
        // Turns the way about the vertical by up to 55 degrees to either side, one full sweep
        // taking about 3.7 seconds of game time.
        const float c = std::cos(swing), s = std::sin(swing);
        SetLook(glm::vec3(walk.x * c + walk.z * s, 0.0f, -walk.x * s + walk.z * c));
    } else {
        // Face the way it walks, level, so the view turns round corners the way a player's does.
        SetLook(glm::vec3(walk.x, 0.0f, walk.z));
    }
    const float offAngle = camera ? BotAim::AngleBetween(Flat(camera->AimDirection()), walk) : 0.0f;
    // Facing more than 100 degrees off, it creeps while the view comes round. When watching
    // something the view is meant to differ from the way, so it keeps full speed.
    SetMove(walk, !watch && offAngle > 100.0f ? 0.3f : 1.0f);
    // The limit is wider while scanning because the sweep alone reaches 55 degrees and would keep
    // breaking the sprint at 30.
    Hold(InputState::kSprint,
         offAngle < (scan ? 70.0f : 30.0f) && navigator_.RemainingDistance(position) > sprintBeyond);
}

void PlaythroughBot::Think() {
    const float now = platform::Time::time();
    // Cleared every frame, so a course of action that sets no direction leaves the player still
    // instead of repeating the last input.
    move_ = look_ = glm::vec2(0.0f);
    if (BotSenses::State() != MissionState::Playing || BotSenses::Escaped()) {
        LetGo();
        activity_ = BotSenses::Escaped() ? std::string("done: escaped")
                                         : std::string("done: ") + std::string(MissionStateName(BotSenses::State()));
        return;
    }
    PlayerAvatar* player = BotSenses::Player();
    // Kept from the last frame the player was active, so a report still has a place after the
    // player is gone.
    if (player && player->object().activeInHierarchy()) lastPosition_ = player->transform().position();

    bool busy = false;
    if (PressBriefing(now)) {
        activity_ = "reading the briefing";
        busy = true;
    }
    // Everything below uses the player and the camera without testing them again, so this check
    // has to come first.
    if (!busy && (!player || !player->object().activeInHierarchy() || !BotSenses::Camera())) {
        activity_ = "waiting for the player";
        busy = true;
    }
    if (!busy) {
        senses_.Update(now);
        WatchShots();
        SwitchAutoShootOff(now);
        Heal(now);
        const glm::vec3 position = player->transform().position();
        explorer_.Visit(position);
        explorer_.Glance([this](glm::vec3 spot) { return senses_.SeesSpot(spot, 60.0f); }, 12);
        BotContact target;
        glm::vec3 point(0.0f);
        float radius = 0.0f;
        // Shots followed a while without a soldier showing: put aside for a while.
        std::vector<BotHeard> heard = now < deafUntil_ ? std::vector<BotHeard>() : senses_.Heard(now, heardFor);
        // heardSince_ below zero means no sound is being followed. Shots heard without a break
        // from 100 are dropped just after 115 and ignored for 10 seconds; the empty list then
        // resets the start time.
        if (heard.empty()) {
            heardSince_ = -1.0f;
        } else if (heardSince_ < 0.0f) {
            heardSince_ = now;
        } else if (now - heardSince_ > 15.0f) {
            deafUntil_ = now + 10.0f;
            heard.clear();
        }
        const BotCameraSighting* cctv = nullptr;
        for (const BotCameraSighting& c : senses_.cameras())
            if (glm::distance(c.point, position) < cameraRange &&
                (!cctv || glm::distance(c.point, position) < glm::distance(cctv->point, position)))
                cctv = &c;
        // The nearest soldier it knows of but cannot shoot now (on the minimap, or remembered).
        const BotContact* known = nullptr;
        // Expired entries go before the search below, so a soldier put aside can be chosen again
        // in the same frame his time runs out.
        std::erase_if(ignored_, [&](const auto& i) { return i.second <= now; });
        for (const BotContact& c : senses_.contacts())
            if (std::none_of(ignored_.begin(), ignored_.end(),
                             [&](const auto& i) { return i.first == c.body.get(); }) &&
                (!known || glm::length(c.position - position) < glm::length(known->position - position)))
                known = &c;
        const bool killsShort = BotSenses::CountedKills() < BotSenses::KillTarget();
        const std::string targetName = "a soldier";
        // Short of the kill target, the map is searched before the level is ended at an objective.
        const std::optional<glm::vec3> lookRound = explorer_.Next(position);
        // Until the time left is about what the way to the end takes at a run, with some to spare.
        float toEnd = 0.0f;
        if (const ObjectivePoint* point = BotSenses::CurrentObjectivePoint())
            toEnd = glm::length(point->transform().position() - position);
        for (const EscapePoint* exit : BotSenses::EscapePoints())
            toEnd = std::max(toEnd, glm::length(exit->transform().position() - position));
        // With the farthest of these places 70 metres off in a straight line, searching goes on
        // while more than 20 + 70 / 3.5 = 40 seconds are left.
        const bool searchFirst = killsShort && lookRound && BotSenses::TimeLeft() > 20.0f + toEnd / 3.5f;
        // Rebuilt every frame and left empty when not searching; otherwise Walk would steer round
        // the very objective or exit it is sent to.
        avoid_.clear();
        if (searchFirst) {
            if (const ObjectivePoint* point = BotSenses::CurrentObjectivePoint(); point && BotSenses::OnLastObjective())
                avoid_.emplace_back(point->transform().position(), point->radius + 1.0f);
            if (BotSenses::AllTargetsDone())
                for (const EscapePoint* exit : BotSenses::EscapePoints())
                    avoid_.emplace_back(exit->transform().position(), 5.0f);
        }
        if (lookRound)
            for (const auto& [centre, keepOut] : avoid_)
                if (glm::length(Flat(*lookRound - centre)) < keepOut + 2.0f) explorer_.DropCurrent();
        if (ChooseShot(target, point, radius) && !closingIn_) {
            const platform::Object* body = target.body.get();
            Fight(body ? body->name : targetName, point, radius, now - target.firstSeen >= reactionTime, now);
        } else if (closingIn_) {
            // Not in a firefight yet, so a magazine under half full may be topped up on the way.
            ReadyWeapon(now, false);
            Walk(target.position, now, 2.0f, point);
            const platform::Object* body = target.body.get();
            activity_ = "closing in on " + (body ? body->name : targetName) + " " +
                        Metres(glm::length(target.position - position)) + " away";
        } else if (cctv && BotSenses::Gun() && !BotSenses::Gun()->IsMelee()) {
            // A camera that sees the player raises the alarm: shot down first.
            Fight("a security camera", cctv->point, 0.12f, true, now);
        } else if (known) {
            ReadyWeapon(now, false);
            const float away = glm::length(known->position - position);
            std::optional<glm::vec3> watch;
            if (away < watchWithin) watch = known->chest ? *known->chest : known->position + glm::vec3(0, 1.3f, 0);
            Walk(known->position, now, 2.0f, watch);
            // There and still not in view (another floor, a roof): someone else for a while.
            if (navigator_.Arrived() && !known->inView) ignored_.emplace_back(known->body.get(), now + 20.0f);
            const platform::Object* body = known->body.get();
            activity_ = std::string(known->onMinimap ? "hunting " : "going to where it last saw ") +
                        (body ? body->name : targetName) + " " + Metres(away) + " away at " + Where(known->position) +
                        (navigator_.GoalUnreachable() ? " (no path to it)" : "");
        } else if (!heard.empty()) {
            // The way a shot came from: turn to it and go a stretch that way.
            ReadyWeapon(now, false);
            const BotHeard& h = heard.front();
            // Arrived and still nobody in sight: on the same way, a stretch farther.
            if (!heardGoal_ || now - h.time < 0.1f || navigator_.Arrived()) {
                const glm::vec3 guess = position + glm::vec3(h.direction.x, 0.0f, h.direction.z) * h.distanceGuess;
                // The last corner of the path replaces the raw guess, which may lie inside a wall
                // or off the walkable ground. The raw guess stays only when no path comes back.
                const platform::NavPath path = BotNavigator::Plan(position, guess);
                heardGoal_ = path.corners.empty() ? guess : path.corners.back();
            }
            Walk(*heardGoal_, now, 2.0f, BotSenses::Camera()->EyePosition() + h.direction * 10.0f);
            activity_ =
                std::string(h.hitMe ? "turning to a hit from " : "turning to a shot heard from ") + Where(*heardGoal_);
        } else if (const ObjectivePoint* objective =
                       !searchFirst || !BotSenses::OnLastObjective() ? BotSenses::CurrentObjectivePoint() : nullptr) {
            Hold(InputState::kUse, false);
            ReadyWeapon(now, false);
            const glm::vec3 at = objective->transform().position();
            // Stops at half the radius so the player ends well inside: 1 metre for a radius of 2,
            // and never less than 0.3.
            Walk(at, now, std::max(objective->radius * 0.5f, 0.3f));
            activity_ = "going to the objective point " + objective->object().name + " " +
                        Metres(glm::length(at - position)) + " away" +
                        (navigator_.GoalUnreachable() ? " (no path to it)" : "");
        } else if (const std::vector<BombAction*> sites = BotSenses::OpenBombSites(); !sites.empty()) {
            ReadyWeapon(now, false);
            BombAction* site = sites.front();
            for (BombAction* s : sites)
                if (glm::length(s->transform().position() - position) < glm::length(site->transform().position() - position))
                    site = s;
            const glm::vec3 at = site->transform().position();
            // Inside a site's volume the player is held still: that is where it plants. (The sites
            // share one progress bar, so its fill does not tell which site is being planted.)
            const PlayerMotor* motor = BotSenses::Motor();
            const bool there = (motor && motor->planting) || glm::length(Flat(at - position)) < 1.0f;
            if (there) {
                // The site holds the player still while it plants: hold use without a break.
                Hold(InputState::kSprint, false);
                Hold(InputState::kUse, true);
                activity_ = "planting a bomb at " + site->object().name;
            } else {
                Hold(InputState::kUse, false);
                Walk(at, now, 0.5f);
                activity_ = "going to the bomb site " + site->object().name + " " + Metres(glm::length(at - position)) +
                            " away" + (navigator_.GoalUnreachable() ? " (no path to it)" : "");
            }
        } else if (const std::vector<EscapePoint*> exits = BotSenses::EscapePoints();
                   !exits.empty() && BotSenses::AllTargetsDone() && !searchFirst) {
            Hold(InputState::kUse, false);
            ReadyWeapon(now, false);
            const glm::vec3 at = exits.front()->transform().position();
            Walk(at, now, 0.3f);
            activity_ = "going to the escape point " + Metres(glm::length(at - position)) + " away" +
                        (navigator_.GoalUnreachable() ? " (no path to it)" : "");
        } else if (const std::optional<glm::vec3> look = lookRound) {
            // Nobody known: look round the map for them.
            Hold(InputState::kUse, false);
            ReadyWeapon(now, false);
            Walk(*look, now, 2.0f, std::nullopt, true);
            if (navigator_.GoalUnreachable()) explorer_.DropCurrent();
            // A shot now and then draws the soldiers who hear it out of their corners.
            const Firearm* gun = BotSenses::Gun();
            if (killsShort && gun && !gun->IsMelee() && !gun->silentShots && gun->ammo > 0 &&
                gun->ammo + gun->reserveAmmo > 12 && now - lastLure_ >= lureEvery) {
                lastLure_ = now;
                Tap(InputState::kFire);
            }
            activity_ = "looking round at " + Where(*look) + " (" + std::to_string(BotSenses::KillsLeft()) +
                        " kills still needed)";
        } else {
            // Nothing to go for: reinforcements may be on their way.
            Hold(InputState::kUse, false);
            // Walk is not called here, so the buttons it would release are let go one by one.
            Hold(InputState::kFire, false);
            Hold(InputState::kSprint, false);
            Hold(InputState::kZoom, false);
            navigator_.ClearGoal();
            ReadyWeapon(now, false);
            activity_ = BotSenses::BriefingShown()
                            ? std::string("waiting for the briefing to end")
                            : "waiting: no soldier known, objective point, bomb site or escape point left (" +
                                  std::to_string(BotSenses::KillsLeft()) + " kills still needed)";
        }
        // Once nothing is being followed the old goal is forgotten, so the next shot heard plans
        // its own.
        if (heard.empty()) heardGoal_.reset();
    }
    // While busy no course of action ran, so buttons held from earlier frames are released here
    // and the axes below go out as zero.
    if (busy) {
        for (std::string_view a : {InputState::kFire, InputState::kUse, InputState::kSprint, InputState::kZoom}) Hold(a, false);
    }
    InputState& in = InputState::Main();
    in.SetAxis(InputState::kMoveX, move_.x);
    in.SetAxis(InputState::kMoveY, move_.y);
    in.SetAxis(InputState::kLookYaw, look_.x);
    in.SetAxis(InputState::kLookPitch, look_.y);
}
