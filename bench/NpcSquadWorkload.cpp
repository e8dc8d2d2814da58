/*
 * Runs soldiers that patrol until they see the player or hear a shot, then chase, turn and fire
 * until the alert runs out. RunNpcSquad resets the shared tally and squad list, builds the world
 * with one SquadSoldier per agent, and moves the player before each frame. During the frame each
 * soldier reads that player point, and a shot reaches the others through the squad list. The
 * counters grow only while measuring is on and are read into the result after the last frame.
 */
#include "NpcSquadWorkload.h"

#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "NpcCrowdWorld.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace {

using namespace npc_crowd;

constexpr float kPlayerHeight = 1.5f;
constexpr float kPlayerSpeed = 3.0f;     // units/s around the square
constexpr float kSquareHalf = 40.0f;
constexpr float kTurnRate = 2.0f * 3.14159265f; // radians/s: 360 degrees
constexpr float kCloseEnough = 12.0f;    // horizontal: stand and fight inside this
constexpr float kChaseSpeed = 4.0f;
constexpr float kRepathMove = 2.0f;      // lastSeen must move this far for a new path
constexpr float kAimTolerance = 10.0f * 3.14159265f / 180.0f;
constexpr float kShotInterval = 1.0f;
constexpr float kAlertSeconds = 5.0f;
constexpr float kHearingRange = 30.0f;

// The player walks (-40,-40) -> (40,-40) -> (40,40) -> (-40,40) -> back, at 3 units/s from frame 0.
glm::vec3 PlayerAt(double seconds) {
    const double side = 2.0 * kSquareHalf;
    // Wraps at the 320-unit perimeter, then splits into side and offset: 40 s gives d = 120, so
    // leg 1 with offset 40, which is (40, 1.5, 0).
    double d = std::fmod(seconds * kPlayerSpeed, 4.0 * side);
    const int leg = static_cast<int>(d / side);
    const float t = static_cast<float>(d - leg * side);
    const float h = kSquareHalf;
    switch (leg) {
    case 0: return {-h + t, kPlayerHeight, -h};
    case 1: return {h, kPlayerHeight, -h + t};
    case 2: return {h - t, kPlayerHeight, h};
    default: return {-h, kPlayerHeight, h - t};
    }
}

struct Tally {
    bool measuring = false;
    long perceptionRays = 0, shotRays = 0, hits = 0, heard = 0;
    std::vector<char> everInCombat;
};
Tally tally;
glm::vec3 player{0.0f};

class SquadSoldier;
// Raw pointers to components of the loaded scene: filled while the scene is built, and not to be
// used after the engine is reset.
std::vector<SquadSoldier*> squad; // by index, for hearing

// A two-state machine run once per update: perceive if due, drop an expired alert, then either
// patrol or fight. Sight and hearing both lead into Combat through EnterCombat; BackToPatrol is
// the way out.
class SquadSoldier : public platform::Component {
    BL_COMPONENT(SquadSoldier)
public:
    enum class State { Patrol, Combat };
    int index = 0;
    PatrolLoop patrol;

    void OnStart() override {
        agent_ = GetComponent<platform::NavMeshAgent>();
        if (agent_) patrol.Head(*agent_, 1);
    }

    void OnUpdate() override {
        platform::NavMeshAgent* agent = agent_.get();
        if (!agent) return;
        const glm::vec3 pos = transform().position();
        const float now = platform::Time::time();
        const float dt = platform::Time::deltaTime();
        // The index offsets the nine-update cycle to spread the ray casts over frames: soldier 0
        // looks at updates 0, 9, 18 and soldier 4 at 5, 14, 23.
        if ((frame_++ + index) % kThinkEvery == 0) Perceive(pos, now);
        // Checked after Perceive, so a sighting in this same update renews the alert before it can
        // expire.
        if (state_ == State::Combat && now > alertUntil_) BackToPatrol();
        if (state_ == State::Patrol) patrol.Step(*agent, pos, dt);
        else Fight(pos, now, dt);
        if (tally.measuring && state_ == State::Combat) tally.everInCombat[index] = 1;
    }

    // Another soldier's shot within earshot.
    void Hear(const glm::vec3& shooterLastSeen, float now) {
        // A soldier already fighting ignores the noise, so hearing never prolongs an alert. A
        // newly alerted one turns and chases, but seen_ stays false and it cannot fire until its
        // own Perceive sees the player.
        if (state_ != State::Patrol) return;
        EnterCombat();
        lastSeen_ = shooterLastSeen;
        alertUntil_ = now + kAlertSeconds;
        if (tally.measuring) ++tally.heard;
    }

    bool InPatrol() const { return state_ == State::Patrol; }

private:
    glm::vec3 Facing() const {
        glm::vec3 f = transform().forward();
        f.y = 0.0f;
        const float len = glm::length(f);
        // A forward vector that is almost vertical has no usable heading, so +z stands in and the
        // division by zero is avoided.
        return len > 1e-6f ? f / len : glm::vec3(0, 0, 1);
    }

    void Perceive(glm::vec3 pos, float now) {
        const glm::vec3 eye = pos + glm::vec3(0.0f, kEyeHeight, 0.0f);
        const glm::vec3 toPlayer = player - eye;
        const float dist = glm::length(toPlayer);
        const bool inRange = dist <= kViewRange;
        // In Combat the view cone is dropped, so only range and a clear line count. The dist test
        // keeps the division from running on zero.
        const bool inCone = state_ == State::Combat || (dist > 0.0f && glm::dot(Facing(), toPlayer / dist) >= kViewCosine);
        // Cast even when range or cone already fails, so each look costs exactly one ray.
        const bool clear = !platform::Physics::Linecast(eye, player);
        if (tally.measuring) ++tally.perceptionRays;
        seen_ = inRange && inCone && clear;
        if (!seen_) return;
        EnterCombat();
        lastSeen_ = player;
        alertUntil_ = now + kAlertSeconds;
    }

    void EnterCombat() {
        // Repeated sightings must not reset the path of a chase in progress.
        if (state_ == State::Combat) return;
        state_ = State::Combat;
        agent_->updateRotation = false; // the soldier turns towards what it fights
        agent_->speed = kChaseSpeed;
        agent_->ResetPath();
        chasing_ = false;
    }

    void BackToPatrol() {
        state_ = State::Patrol;
        seen_ = false;
        agent_->updateRotation = true;
        agent_->speed = kWalkSpeed;
        agent_->Resume();
        // Heads for the waypoint that was the target when combat began, so the loop continues
        // where it was broken off.
        patrol.Head(*agent_, patrol.target);
    }

    void Fight(glm::vec3 pos, float now, float dt) {
        platform::NavMeshAgent& agent = *agent_;
        // Turn towards lastSeen, horizontally, at up to 360 degrees a second.
        const glm::vec3 toSeen{lastSeen_.x - pos.x, 0.0f, lastSeen_.z - pos.z};
        if (glm::length(toSeen) > 1e-4f) {
            const glm::vec3 f = Facing();
            float yaw = std::atan2(f.x, f.z);
            // The remainder brings the difference into -180 to 180 degrees, so the turn takes the
            // short way: from 170 to -170 the raw -340 becomes +20. At 12 degrees per 1/30 s frame
            // that takes two frames, 12 and then 8.
            float delta = std::remainder(std::atan2(toSeen.x, toSeen.z) - yaw, 2.0f * 3.14159265f);
            const float step = kTurnRate * dt;
            yaw += std::fabs(delta) <= step ? delta : std::copysign(step, delta);
            transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        }
        if (Flat(pos, lastSeen_) > kCloseEnough) {
            const bool pathDone = !agent.hasPath() || Flat(pos, agent.destination()) <= kWaypointReach;
            // A new path is requested only when a chase starts, the old path is finished, or
            // lastSeen_ has moved more than 2 units since the last request. With the player
            // walking straight at 3 units/s and looks 0.3 s apart, lastSeen_ moves 0.9 per look,
            // so every third look triggers one.
            if (!chasing_ || pathDone || glm::distance(lastSeen_, requested_) > kRepathMove) {
                agent.Resume();
                agent.SetDestination(lastSeen_);
                requested_ = lastSeen_;
                chasing_ = true;
            }
        } else if (chasing_) {
            agent.ResetPath(); // close enough: stand
            chasing_ = false;
        }

        if (!seen_ || now < nextShot_) return;
        const glm::vec3 eye = pos + glm::vec3(0.0f, kEyeHeight, 0.0f);
        const glm::vec3 toPlayer{player.x - eye.x, 0.0f, player.z - eye.z};
        const float len = glm::length(toPlayer);
        // Both vectors are horizontal, so a height difference does not spoil the aim. Returning
        // here leaves nextShot_ alone, and the soldier fires as soon as it has turned far enough.
        if (len > 1e-4f && glm::dot(Facing(), toPlayer / len) < std::cos(kAimTolerance)) return;
        // seen_ can be several updates old while both sides move, so the shot casts its own ray;
        // no obstruction means a hit.
        const bool hit = !platform::Physics::Linecast(eye, player);
        nextShot_ = now + kShotInterval;
        if (tally.measuring) {
            ++tally.shotRays;
            tally.hits += hit;
        }
        // Each shot scans the whole squad, hit or miss. Hear switches a listener to Combat at
        // once, so a second shot in the same frame skips it and it is counted once.
        for (SquadSoldier* other : squad) {
            if (other == this || !other->InPatrol()) continue;
            if (glm::distance(other->transform().position(), pos) <= kHearingRange) other->Hear(lastSeen_, now);
        }
    }

    platform::Ref<platform::NavMeshAgent> agent_;
    State state_ = State::Patrol;
    glm::vec3 lastSeen_{0.0f};
    // The point last passed to SetDestination during a chase, kept to measure how far lastSeen_
    // has moved since.
    glm::vec3 requested_{0.0f};
    float alertUntil_ = 0.0f;
    float nextShot_ = 0.0f;
    bool seen_ = false;
    bool chasing_ = false;
    long frame_ = 0;
};

BL_DEFINE_COMPONENT(SquadSoldier, platform::Component)
void SquadSoldier::Describe(platform::Describer<SquadSoldier>& d) { d.Field("index", &SquadSoldier::index); }

// Exists for its initialiser, which registers the workload during static initialisation.
const bool registered = RegisterAiWorkload({
    "npc-squad",
    "npc-crowd patrols plus a moving player, perception, pursuit, shooting and hearing",
    {30, 100, 1000},
    {100, 1000},
    RunNpcSquad,
});

} // namespace

AiWorkloadResult RunNpcSquad(const NpcCrowdLayout& layout, int n) {
    using namespace platform;
    tally = Tally{};
    tally.everInCombat.assign(static_cast<std::size_t>(n), 0);
    // Sized before the scene is built, because the build callback writes its entries by index.
    squad.assign(static_cast<std::size_t>(n), nullptr);
    auto build = [&layout, n](Scene& s) {
        BuildWorld(s, layout, n, [&layout](Object& o, int i) {
            SquadSoldier& soldier = o.AddComponent<SquadSoldier>();
            soldier.index = i;
            soldier.patrol.waypoints = layout.agents[static_cast<std::size_t>(i)];
            squad[static_cast<std::size_t>(i)] = &soldier;
        });
    };
    // The position follows from the frame number, not from measured time, so each run sees the
    // same walk. Frame 659 is about 22 s and 66 units in, still on the first 80-unit side.
    auto movePlayer = [](int frame) { player = PlayerAt(frame * double(kFrameDt)); };
    const FrameTimes t = RunFrames(build, [](bool on) { tally.measuring = on; }, movePlayer);
    AiWorkloadResult r;
    r.medianMs = t.Median();
    r.p95Ms = t.P95();
    r.loadMs = t.loadMs;
    long everInCombat = 0;
    for (char c : tally.everInCombat) everInCombat += c;
    r.counts = {{"perception rays", tally.perceptionRays},
                {"shot rays", tally.shotRays},
                {"hits", tally.hits},
                {"alerted by hearing", tally.heard},
                {"ever in combat", everInCombat}};
    Engine::Get().Reset();
    squad.clear();
    return r;
}
