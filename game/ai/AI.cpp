/*
 * Drives an NPC through named routines that share its fields. SpawnNPC places it on the nav mesh
 * and then starts Patrol, StandWatch or, for a hunter, AttackTarget. The two watch loops call
 * Look, which runs CanSeeTarget and waits for AttackTarget while there is something to fight; that
 * loop approaches, turns and waits for Shoot. attackFinished locks movement during a shot,
 * attackTime delays the return to normal movement, and timeout holds how long a target is
 * remembered. Set speedAmt before calling TravelToPoint, which hands it to the agent.
 */
#include "game/ai/AI.h"

#include "game/mission/GameController.h"
#include "game/mission/MGameManager.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/saved/SavedKeys.h"
#include "kit/weapons/Firearm.h"
#include "kit/characters/HealthComponent.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/PlayerArsenal.h"
#include "kit/characters/ClipField.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/characters/NpcSpawner.h"
#include "kit/characters/NpcWeapon.h"
#include "kit/characters/WaypointRoute.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

using platform::NextFrame;
using platform::Object;
using platform::Ref;
using platform::Routine;
using platform::WaitSeconds;

BL_DEFINE_COMPONENT(AI, platform::Component)

void AI::Describe(platform::Describer<AI>& d) {
    d.Field("spawned", &AI::spawned);
    d.Field("playerObj", &AI::playerObj);
    d.Field("playerTransform", &AI::playerTransform);
    d.Field("NPCMgrObj", &AI::NPCMgrObj);
    d.Field("weaponObj", &AI::weaponObj);
    d.Field("FPSWalker", &AI::FPSWalker);
    d.Field("NpcWeaponComponent", &AI::NpcWeaponComponent);
    d.Field("PlayerArsenalComponent", &AI::PlayerArsenalComponent);
    d.Field("FirearmComponent", &AI::FirearmComponent);
    d.Field("TargetHealthComponent", &AI::TargetHealthComponent);
    d.Field("CharacterHealthComponent", &AI::CharacterHealthComponent);
    d.Field("SpawnerComponent", &AI::SpawnerComponent);
    d.Field("FactionRegistryComponent", &AI::FactionRegistryComponent);
    d.Field("TargetAIComponent", &AI::TargetAIComponent);
    d.Field("agent", &AI::agent);
    d.Field("colliders", &AI::colliders);
    d.Field("collisionState", &AI::collisionState);
    d.Field("AnimationComponent", &AI::AnimationComponent);
    d.Field("AnimControllerComponent", &AI::AnimControllerComponent);
    d.Field("animSpeed", &AI::animSpeed);
    d.Field("recycleNpcObjOnDeath", &AI::recycleNpcObjOnDeath);
    d.Field("objectWithAnims", &AI::objectWithAnims);
    d.Field("randomSpawnChance", &AI::randomSpawnChance);
    d.Field("runSpeed", &AI::runSpeed);
    d.Field("walkSpeed", &AI::walkSpeed);
    d.Field("walkAnimSpeed", &AI::walkAnimSpeed);
    d.Field("runAnimSpeed", &AI::runAnimSpeed);
    d.Field("speedAmt", &AI::speedAmt);
    d.Field("lastRunTime", &AI::lastRunTime);
    d.Field("idleYaw", &AI::idleYaw);
    d.Field("movingYaw", &AI::movingYaw);
    d.Field("yawAmt", &AI::yawAmt);
    d.Field("factionNum", &AI::factionNum);
    d.Field("ignoreFriendlyFire", &AI::ignoreFriendlyFire);
    d.Field("playerAttacked", &AI::playerAttacked);
    d.Field("attackedTime", &AI::attackedTime);
    d.Field("myTransform", &AI::myTransform);
    d.Field("upVec", &AI::upVec);
    d.Field("huntPlayer", &AI::huntPlayer);
    d.Field("patrolOnce", &AI::patrolOnce);
    d.Field("walkOnPatrol", &AI::walkOnPatrol);
    d.Field("curWayPoint", &AI::curWayPoint);
    d.Field("waypointRoute", &AI::waypointRoute);
    d.Field("waypointpath", &AI::waypointpath);
    d.Field("firstWaypoint", &AI::firstWaypoint);
    d.Field("standWatch", &AI::standWatch);
    d.Field("followPlayer", &AI::followPlayer);
    d.Field("followOnUse", &AI::followOnUse);
    d.Field("leadPlayer", &AI::leadPlayer);
    d.Field("orderedMove", &AI::orderedMove);
    d.Field("playerFollow", &AI::playerFollow);
    d.Field("animInit", &AI::animInit);
    d.Field("animInitialized", &AI::animInitialized);
    d.Field("commandedTime", &AI::commandedTime);
    d.Field("talkedTime", &AI::talkedTime);
    d.Field("countBackwards", &AI::countBackwards);
    d.Field("pickNextDestDist", &AI::pickNextDestDist);
    d.Field("startPosition", &AI::startPosition);
    d.Field("spawnTime", &AI::spawnTime);
    d.Field("vocalVol", &AI::vocalVol);
    d.Field("stayFx1", &AI::stayFx1);
    d.Field("stayFx2", &AI::stayFx2);
    d.Field("followFx1", &AI::followFx1);
    d.Field("followFx2", &AI::followFx2);
    d.Field("moveToFx1", &AI::moveToFx1);
    d.Field("moveToFx2", &AI::moveToFx2);
    d.Field("jokeFx", &AI::jokeFx);
    d.Field("jokeFx2", &AI::jokeFx2);
    d.Field("jokeActivate", &AI::jokeActivate);
    d.Field("jokePlaying", &AI::jokePlaying);
    d.Field("jokeCount", &AI::jokeCount);
    d.Field("tauntSnds", &AI::tauntSnds);
    d.Field("cancelAttackTaunt", &AI::cancelAttackTaunt);
    d.Field("lastTauntTime", &AI::lastTauntTime);
    d.Field("tauntDelay", &AI::tauntDelay);
    d.Field("tauntChance", &AI::tauntChance);
    d.Field("tauntVol", &AI::tauntVol);
    d.Field("alertSnds", &AI::alertSnds);
    d.Field("alertVol", &AI::alertVol);
    d.Field("alertTaunt", &AI::alertTaunt);
    d.Field("vocalFx", &AI::vocalFx);
    d.Field("footstepsFx", &AI::footstepsFx);
    d.Field("footSteps", &AI::footSteps);
    d.Field("footStepVol", &AI::footStepVol);
    d.Field("walkStepTime", &AI::walkStepTime);
    d.Field("runStepTime", &AI::runStepTime);
    d.Field("stepInterval", &AI::stepInterval);
    d.Field("stepTime", &AI::stepTime);
    d.Field("shootRange", &AI::shootRange);
    d.Field("attackRange", &AI::attackRange);
    d.Field("listenRange", &AI::listenRange);
    d.Field("shotDuration", &AI::shotDuration);
    d.Field("shootAnimSpeed", &AI::shootAnimSpeed);
    d.Field("attackRangeAmt", &AI::attackRangeAmt);
    d.Field("sneakRangeMod", &AI::sneakRangeMod);
    d.Field("shootAngle", &AI::shootAngle);
    d.Field("delayShootTime", &AI::delayShootTime);
    d.Field("randShotDelay", &AI::randShotDelay);
    d.Field("eyeHeight", &AI::eyeHeight);
    d.Field("drawDebugGizmos", &AI::drawDebugGizmos);
    d.Field("target", &AI::target);
    d.Field("targetVisible", &AI::targetVisible);
    d.Field("lastVisibleTime", &AI::lastVisibleTime);
    d.Field("targetPos", &AI::targetPos);
    d.Field("targetRadius", &AI::targetRadius);
    d.Field("attackTime", &AI::attackTime);
    d.Field("attackFinished", &AI::attackFinished);
    d.Field("turning", &AI::turning);
    d.Field("cancelRotate", &AI::cancelRotate);
    d.Field("followed", &AI::followed);
    d.Field("targetDistance", &AI::targetDistance);
    d.Field("targetDirection", &AI::targetDirection);
    // Scripts see the objects that were struck, not the raycast records themselves.
    d.Property("hits", &AI::HitObjects, {});
    d.Field("sightBlocked", &AI::sightBlocked);
    d.Field("playerIsBehind", &AI::playerIsBehind);
    d.Field("targetEyeHeight", &AI::targetEyeHeight);
    d.Field("pursueTarget", &AI::pursueTarget);
    d.Field("lastVisibleTargetPosition", &AI::lastVisibleTargetPosition);
    d.Field("timeout", &AI::timeout);
    d.Field("heardPlayer", &AI::heardPlayer);
    d.Field("heardTarget", &AI::heardTarget);
    d.Field("damaged", &AI::damaged);
    d.Field("damagedState", &AI::damagedState);
    d.Field("lastDamageTime", &AI::lastDamageTime);
    d.Field("searchMask", &AI::searchMask);
    d.Property("attackHit", &AI::AttackHitObject, {});
    d.Field("fieldOfVisision", &AI::fieldOfVisision);
    d.Field("activationDistance", &AI::activationDistance);
    d.Field("pathName", &AI::pathName);
    d.Field("activationFlag", &AI::activationFlag);
    d.Field("MoveWhileShootNewPosition", &AI::MoveWhileShootNewPosition);
    d.Field("randomRangeAiMovment", &AI::randomRangeAiMovment);

    d.Op("SpawnNPC", &AI::SpawnNPC);
    // Bound to StartRotate and not to the routine, so a turn begun by a script replaces the
    // running one as well.
    d.Op("RotateTowards", &AI::StartRotate);
    d.Op("CommandNPC", &AI::CommandNPC);
    d.Op("GoToPosition", &AI::GoToPosition);
    d.Op("ChangeFaction", &AI::ChangeFaction);
    d.Op("CanSeeTarget", &AI::CanSeeTarget);
    d.Op("TravelToPoint", &AI::TravelToPoint);
    d.Op("InitializeAnim", &AI::InitializeAnim);
    d.Op("SetSpeed", &AI::SetSpeed);
}

namespace {

// One switch shared by all NPCs, created on first use.
bool& ShowAllFlag() {
    static bool on = false;
    return on;
}

// Walks up the parents, so the root itself counts as inside. A null object is inside nothing.
bool InHierarchyOf(const Object* o, const Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

float Now() { return platform::Time::time(); }

}  // namespace

bool AI::ShowAllDebug() { return ShowAllFlag(); }
void AI::SetShowAllDebug(bool on) { ShowAllFlag() = on; }

std::vector<Ref<Object>> AI::HitObjects() const {
    std::vector<Ref<Object>> out;
    // Hits whose object no longer exists are left out, so the result can be shorter than hits.
    for (const auto& h : hits)
        if (Object* o = h.object()) out.emplace_back(o);
    return out;
}

Ref<Object> AI::AttackHitObject() const { return Ref<Object>(attackHit.object()); }

// --- helpers ---

PlayerSenses AI::Senses() const {
    return PlayerSenses::Of(playerObj.get(), FPSWalker.get(), PlayerArsenalComponent.get());
}

// The player is measured from the centre of the body and other objects from their origin.
// Distances and aim points go through here so that both kinds of target are handled alike.
glm::vec3 AI::PositionOf(const Object& o) const {
    if (&o == playerTransform.get()) return PlayerSenses::BodyCentre(o);
    return o.transform().position();
}

glm::vec3 AI::EyePoint() const { return transform().position() + upVec * eyeHeight; }

bool AI::TargetIsPlayerBody() const { return target && target.get() == playerTransform.get(); }

// The lean point is checked for null first, so a missing target and a missing lean point do not
// count as a match.
bool AI::TargetIsLeanPoint(const PlayerSenses& s) const { return target && s.leanPoint && target.get() == s.leanPoint; }

void AI::SetTargetToPlayer(const PlayerSenses& s) {
    // Target and eye height belong together: the height is added to the target's position to get
    // the aim point, so changing one alone would shift the aim.
    target = playerTransform;
    targetEyeHeight = s.ChestHeight();
}

NpcAgent* AI::TargetAgent() const { return TargetAIComponent.get(); }

void AI::SetTarget(Object* newTarget, NpcAgent* targetAgent, float newTargetEyeHeight) {
    target = newTarget;
    // An agent that is not an AI leaves this null. CanSeeTarget then reports the target as not
    // visible, unless it is the player or the lean point.
    TargetAIComponent = targetAgent ? dynamic_cast<AI*>(&targetAgent->AgentComponent()) : nullptr;
    targetEyeHeight = newTargetEyeHeight;
}

void AI::MarkDamaged(bool byPlayer) {
    damaged = true;
    // Nothing in the NPC's loops clears this again. From then on a faction 1 NPC goes through the
    // same player awareness as the other factions.
    if (byPlayer) playerAttacked = true;
}

platform::AudioSource* AI::Voice() const { return vocalFx.get(); }

void AI::RestartRoutine(const char* name, Routine routine) {
    // Stopping by name first keeps a repeated start from leaving two loops of the same kind
    // running.
    StopRoutine(name);
    StartRoutine(name, std::move(routine));
}

// --- enable and first run ---

void AI::OnEnable() {
    myTransform = &object();
    upVec = {0.0f, 1.0f, 0.0f};
    startPosition = transform().position();
    timeout = 0.0f;
    // Far enough back that the tests for "attacked within the last 6 seconds" fail even at time 0,
    // since -16 + 6 = -10.
    attackedTime = -16.0f;
    // Makes the joke count as finished from the start. With a clip of 3 seconds this is -6, and
    // the quiet test compares the time with -6 + 3 = -3.
    if (jokeFx) jokePlaying = -2.0f * static_cast<float>(jokeFx->Length());
    // The collider list is rebuilt below, so PlayerCollisions has to go over it again.
    collisionState = false;
    auto addSource = [&](float volume) {
        auto& s = object().AddComponent<platform::AudioSource>();
        s.spatialBlend = 1.0f;
        s.volume = volume;
        s.pitch = 1.0f;
        s.dopplerLevel = 0.0f;
        s.bypassEffects = s.bypassListenerEffects = s.bypassReverbZones = true;
        s.maxDistance = 10.0f;
        s.rolloffMode = platform::AudioRolloffMode::Linear;
        s.playOnAwake = false;
        return Ref<platform::AudioSource>(&s);
    };
    // Footsteps and voice get separate sources, because stopping or replacing a voice line must
    // not cut off the steps.
    footstepsFx = addSource(footStepVol);
    vocalFx = addSource(vocalVol);
    searchMask = kSearchMask;
    // Without a separate model the NPC's own object carries the animations, and SpawnNPC then
    // leaves out UpdateModelYaw.
    if (!objectWithAnims) objectWithAnims = &object();
    AnimControllerComponent = objectWithAnims->GetComponent<platform::AnimationController>();
    playerObj = PlayerSenses::FindPlayer();
    playerTransform = playerObj;
    PlayerArsenalComponent = PlayerSenses::ArsenalOf(playerObj.get());
    FPSWalker = PlayerSenses::MotorOf(playerObj.get());
    NpcWeaponComponent = GetComponent<NpcWeapon>();
    CharacterHealthComponent = GetComponent<HealthComponent>();
    colliders.clear();
    for (auto* c : object().GetComponentsInChildren<platform::Collider>(true)) colliders.emplace_back(c);
    // The working range starts at the plain one; NoticeRange widens it for a while after an
    // attack.
    attackRangeAmt = attackRange;
    if (auto* anim = AnimControllerComponent.get()) anim->SetInteger("AnimState", 0);
    // Once SpawnFrom has set the flag, starting the routine is left to that call.
    if (!spawned) {
        StopAllRoutines();
        StartRoutine("SpawnNPC", SpawnNPC());
    }
}

void AI::OnStart() {
    NPCMgrObj = platform::Find(FactionRegistry::kObjectName);
    FactionRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<FactionRegistry>() : nullptr;
    // Without a registry the NPC still runs, but Look cannot search for other NPCs and noises
    // recorded there go unheard.
    if (FactionRegistry* registry = FactionRegistryComponent.get())
        registry->Register(*this);
    else
        platform::Log::Error("AI " + object().path() + ": no \"NPC Manager\" object with a FactionRegistry");
    if (GameController* controller = GameController::Instance.get())
        if (Object* camera = controller->mainCamera.get())
            if (Object* player = PlayerSenses::PlayerOfCamera(*camera)) playerObj = player;
    agent = GetComponent<platform::NavMeshAgent>();
    // A chance of 0.25 keeps about one NPC in four; the others remove themselves here.
    if (platform::Random::Value() > randomSpawnChance) platform::Destroy(object());
    RouteFromObjective();
}

void AI::RouteFromObjective() {
    ObjectiveHandler* tracker = ObjectiveHandler::instance.get();
    if (!walkOnPatrol || !tracker) return;
    // Both indexes are checked before use, since the tracker may stand outside its lists. The
    // route set on the NPC then stays as it is.
    if (tracker->currentLevel < 0 || tracker->currentLevel >= static_cast<int>(tracker->AllObjectives.size())) return;
    const Level& level = tracker->AllObjectives[static_cast<std::size_t>(tracker->currentLevel)];
    if (tracker->Progress < 0 || tracker->Progress >= static_cast<int>(level.All.size())) return;
    const std::vector<AssociatedObject>& objects = level.All[static_cast<std::size_t>(tracker->Progress)].AsociatedObjects;
    if (objects.empty()) return;
    const AssociatedObject& last = objects.back();
    // If both settings are 1 the city route wins, because it is assigned second. With neither set
    // the existing route is kept.
    if (platform::Prefs::GetInt(SavedKeys::Desert) == 1) waypointRoute = last.waypointPath;
    if (platform::Prefs::GetInt(SavedKeys::City) == 1) waypointRoute = last.waypointPathCity;
}

void AI::OnDisable() {
    StopAllRoutines();
    // Makes UpdateModelYaw write the rotation once more after the next enable, even if the yaw has
    // not changed.
    yawApplied_ = false;
}

void AI::OnDestroy() {}

void AI::SpawnFrom(const SpawnSetup& setup) {
    SpawnerComponent = setup.spawner;
    // A set-up can turn hunting on but not off, so an NPC already marked as a hunter stays one.
    if (setup.huntPlayer) huntPlayer = true;
    spawned = true;
    waypointRoute = setup.waypointRoute;
    // The first leg is run, not walked; Patrol switches spawned NPCs to walking when they reach a
    // waypoint. Clearing standWatch lets SpawnNPC use the route.
    walkOnPatrol = false;
    standWatch = false;
    firstWaypoint = setup.firstWaypoint;
    // The spawn routine the agent began on its own enable only waited so far: start it afresh.
    StopAllRoutines();
    StartRoutine("SpawnNPC", SpawnNPC());
}

// --- spawning ---

Routine AI::SpawnNPC() {
    // The short wait leaves room for SpawnFrom to change the fields that are read below.
    co_await WaitSeconds(0.1f);
    agent = GetComponent<platform::NavMeshAgent>();
    platform::NavMeshAgent* nav = agent.get();
    if (!nav) {
        platform::Log::Debug(kNoNavmeshMessage);
        co_return;
    }
    nav->SetEnabled(false);
    nav->SetEnabled(true);
    nav->speed = runSpeed;
    nav->acceleration = 60.0f;
    // One more frame is granted to get onto the mesh. If that fails the routine ends without
    // starting a loop, so the NPC stays inactive.
    if (!nav->isOnNavMesh()) co_await NextFrame();
    // The agent is looked up again through its reference because it may have been destroyed during
    // the wait.
    if (!agent || !agent->isOnNavMesh()) {
        platform::Log::Debug(kNoNavmeshMessage);
        co_return;
    }
    spawnTime = Now();
    // A re-spawn (a watcher told to hunt) keeps one footstep and one yaw routine.
    RestartRoutine("PlayFootSteps", PlayFootSteps());
    // The yaw is written as a local rotation. On the NPC's own object it would overwrite the
    // heading that RotateTowards sets, so a separate model is required.
    if (objectWithAnims && objectWithAnims.get() != &object()) RestartRoutine("UpdateModelYaw", UpdateModelYaw());

    if (huntPlayer) {
        const PlayerSenses s = Senses();
        factionNum = 2;
        if (!playerTransform) co_return;
        SetTargetToPlayer(s);
        lastVisibleTargetPosition = PositionOf(*target) + target->transform().up() * targetEyeHeight;
        attackRange = 2048.0f;
        // A hunter runs the attack loop as a routine of its own, with no watch or patrol loop
        // beneath it to return to.
        RestartRoutine("AttackTarget", AttackTarget());
        speedAmt = runSpeed;
        const glm::vec3 playerPos = PositionOf(*playerTransform);
        TravelToPoint(playerPos);
        platform::Log::Debug("hunt");
        platform::Log::Debug("the distance is 2" + std::to_string(glm::distance(playerPos, transform().position())));
        co_return;
    }
    WaypointRoute* route = waypointRoute.get();
    if (!standWatch && route) {
        // firstWaypoint counts from 1: a route of 4 accepts 1 to 4 and reads entries 0 to 3.
        // Outside that range no loop is started.
        if (firstWaypoint < 1 || firstWaypoint > route->Count()) {
            platform::Log::Error("AI " + object().path() + ": firstWaypoint " + std::to_string(firstWaypoint) +
                                 " is outside the route's " + std::to_string(route->Count()) + " waypoints");
            co_return;
        }
        // An empty entry falls through to standing watch at the start position.
        if (Object* first = route->At(firstWaypoint - 1)) {
            curWayPoint = first;
            speedAmt = runSpeed;
            startPosition = first->transform().position();
            TravelToPoint(startPosition);
            StartRoutine("Patrol", Patrol());
            co_return;
        }
    }
    TravelToPoint(startPosition);
    StartRoutine("StandWatch", StandWatch());
}

// --- locomotion and animation ---

void AI::InitializeAnim() {
    // The first call sets both flags, the second clears animInit, and later calls leave it false.
    // While animInit is true the loops run once a frame instead of every 0.3 seconds.
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

void AI::SetSpeed(float speed) {
    platform::NavMeshAgent* nav = agent.get();
    // Walking and running need a path. A positive speed without one is treated like standing
    // still.
    const bool hasPath = nav && nav->hasPath();
    platform::AnimationController* anim = AnimControllerComponent.get();
    if (speed > walkSpeed && hasPath) {
        if (anim) anim->SetInteger("AnimState", 2);
        stepInterval = runStepTime;
    } else if (speed > 0.0f && hasPath) {
        if (anim) anim->SetInteger("AnimState", 1);
        stepInterval = walkStepTime;
    } else if (attackFinished && attackTime < Now()) {
        // Reached just when no shot is in progress and attackTime has passed, so a stop during a
        // shot does not replace the attack animation. The negative interval silences the footsteps
        // and selects the idle yaw.
        if (anim) anim->SetInteger("AnimState", 0);
        stepInterval = -1.0f;
    }
}

Routine AI::UpdateModelYaw() {
    for (;;) {
        const float goal = stepInterval > 0.0f ? movingYaw : idleYaw;
        // A yaw that has settled leaves the model (and everything below it) untouched.
        if (goal != yawAmt || !yawApplied_)
            if (Object* model = objectWithAnims.get()) {
                const float step = 180.0f * platform::Time::deltaTime();
                // Turns at 180 degrees a second, which is 3 degrees a frame at 60 frames. min and
                // max make the last step land exactly on the goal, so the comparison above becomes
                // false and the writing stops.
                yawAmt = goal > yawAmt ? std::min(goal, yawAmt + step) : std::max(goal, yawAmt - step);
                model->transform().SetLocalRotation(glm::angleAxis(glm::radians(yawAmt), glm::vec3(0, 1, 0)));
                yawApplied_ = true;
            }
        co_await NextFrame();
    }
}

void AI::TravelToPoint(glm::vec3 position) {
    // Refused during a shot: Shoot has stopped the agent, and a new destination would set it
    // moving again.
    if (!attackFinished) return;
    platform::NavMeshAgent* nav = agent.get();
    if (!nav) return;
    nav->SetDestination(position);
    nav->Resume();
    nav->speed = speedAmt;
    SetSpeed(speedAmt);
}

void AI::StopMoving() {
    // Callers must choose a new speedAmt before the next TravelToPoint, or the agent is sent off
    // with a speed of 0.
    speedAmt = 0.0f;
    if (platform::NavMeshAgent* nav = agent.get()) nav->Stop();
    SetSpeed(0.0f);
    if (attackFinished && attackTime < Now())
        if (auto* anim = AnimControllerComponent.get()) anim->SetInteger("AnimState", 0);
}

// --- activation by distance ---

void AI::UpdateActivation(float d) {
    // Just the first child is hidden. The NPC's own object stays active, so its routines go on
    // measuring the distance and can show the model again.
    Object* model = object().childCount() > 0 ? object().GetChild(0) : nullptr;
    if (MGameManager::Instance().isReady && d > activationDistance) {
        // The flag remembers that the model is hidden, so SetActive is called on a change and not
        // at each look.
        if (!activationFlag) {
            activationFlag = true;
            if (model) model->SetActive(false);
        }
    } else if (activationFlag) {
        activationFlag = false;
        if (model) model->SetActive(true);
    }
}

// --- perception ---

void AI::CanSeeTarget() {
    // The numbered steps depend on their order: each return leaves the later fields as the
    // previous look set them. During the first second after spawning nothing changes,
    // targetVisible included.
    const float now = Now();
    // 1. Spawn grace.
    if (now < spawnTime + 1.0f) return;
    // 2. Lost target.
    if ((TargetAIComponent && !TargetAIComponent->enabled()) || (target && !target->activeInHierarchy())) {
        // The flags go together with the target, otherwise Look would enter the attack loop for a
        // target that is gone.
        target.reset();
        TargetAIComponent.reset();
        targetVisible = false;
        heardTarget = false;
        return;
    }
    const PlayerSenses s = Senses();
    const glm::vec3 eye = EyePoint();
    // 3. Player awareness.
    if ((factionNum != 1 || playerAttacked) && s.bodyCapsule && playerObj) {
        const glm::vec3 chest = PlayerSenses::BodyCentre(*playerObj) + upVec * s.ChestHeight();
        const float d = glm::distance(eye, chest);
        UpdateActivation(d);
        // Someone already aware of the player skips the hearing test. A hunter is pointed at the
        // player again on each look, which replaces another target it may have been given.
        if (heardPlayer || huntPlayer) {
            if (huntPlayer) SetTargetToPlayer(s);
        } else {
            // Noise does not pull the NPC away from another target it is already fighting.
            const bool targetFits = !target || TargetIsPlayerBody() || TargetIsLeanPoint(s);
            if (now > s.dropTime + 2.5f && d < listenRange && targetFits && s.hasFirearm) {
                FirearmComponent = PlayerArsenalComponent ? PlayerArsenalComponent->CurrentFirearm() : nullptr;
                const FactionRegistry* registry = FactionRegistryComponent.get();
                // A shot that is not silent, or a noise in the registry, is heard for 2 seconds:
                // one at 10.0 counts until just before 12.0.
                const bool gunfire = (now < s.shotStartTime + 2.0f && !s.silentShots) ||
                                     (registry && now < registry->lastPlayerNoiseTime + 2.0f);
                if (gunfire) {
                    if (TargetIsLeanPoint(s)) {
                        // The lean point is itself the place to aim at, so no height is added to
                        // it.
                        targetEyeHeight = 0.0f;
                        pursueTarget = true;
                    } else {
                        SetTargetToPlayer(s);
                    }
                    timeout = now + 6.0f;
                    heardPlayer = true;
                    // Leaves before the visibility test. heardPlayer is enough for Look to start
                    // the attack loop, and timeout keeps the search going for 6 seconds.
                    return;
                }
            }
        }
        // Lean tracking, after either branch above.
        if (d < attackRangeAmt) {
            // The target moves to the lean point when the player leans more than 0.1 to either
            // side at more than 2 units, and back to the body when the lean falls below 0.1 or the
            // distance below 2.
            const float lean = std::fabs(s.leanAmount);
            if (d > 2.0f && lean > 0.1f && TargetIsPlayerBody() && s.leanPoint &&
                (now < attackedTime + 6.0f || heardPlayer)) {
                targetEyeHeight = 0.0f;
                target = s.leanPoint;
            }
            if ((d < 2.0f || lean < 0.1f) && TargetIsLeanPoint(s)) SetTargetToPlayer(s);
        }
    }
    // 4. Who can be seen.
    const bool agentTarget = TargetAIComponent && TargetAIComponent->enabled() && target;
    // A target that is neither the player nor an enabled AI cannot be seen, whatever stands
    // between.
    if (!(TargetIsPlayerBody() || TargetIsLeanPoint(s) || agentTarget)) {
        targetVisible = false;
        return;
    }
    // 5. Geometry.
    Object& t = *target;
    targetPos = PositionOf(t) + t.transform().up() * targetEyeHeight;
    targetDistance = glm::distance(eye, targetPos);
    // Divides by the length to get a unit vector, which the field-of-view test relies on. At
    // distance 0 the forward direction stands in, avoiding a division by zero.
    targetDirection = targetDistance > 0.0f ? (targetPos - eye) / targetDistance : transform().forward();
    // 6. Range.
    if (targetDistance > attackRangeAmt) {
        // Out of range counts as blocked, and the raycast is saved.
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    // 7. Ray.
    platform::Physics::RaycastAll(eye, targetDirection, targetDistance, static_cast<std::uint32_t>(searchMask), hits);
    sightBlocked = false;
    // 8. Field of view.
    if (!huntPlayer && timeout < now && now > attackedTime + 6.0f && TargetIsPlayerBody() && !heardPlayer &&
        !s.sprinting) {
        // Both vectors have length 1, so the product is the cosine of the angle between them: a
        // limit of 0.5 admits 60 degrees to either side. The test is left out after recent damage
        // or noise and for a sprinting player.
        if (glm::dot(targetDirection, transform().forward()) < fieldOfVisision) {
            sightBlocked = true;
            playerIsBehind = true;
            targetVisible = false;
            return;
        }
    }
    // 9. Line of sight.
    playerIsBehind = false;
    bool blocked = false;
    for (const platform::RaycastHit& hit : hits) {
        Object* o = hit.object();
        const bool inTarget = InHierarchyOf(o, &t);
        // Something that belongs neither to the target nor to the NPC blocks the view. Hits on the
        // NPC's own parts are passed over and the search goes on.
        if (!inTarget && !InHierarchyOf(o, &object())) {
            blocked = true;
            break;
        }
        // For an unprovoked faction 1 NPC the player's colliders are an obstacle even when they
        // belong to the target.
        if (factionNum == 1 && !playerAttacked && hit.collider &&
            (hit.collider.get() == s.bodyCapsule || hit.collider.get() == s.leanCollider)) {
            blocked = true;
            break;
        }
        if (inTarget) {
            attackHit = hit;
            break;
        }
    }
    // A ray that struck nothing also counts as a clear view.
    if (!blocked) {
        // 10. Seen.
        pursueTarget = TargetIsLeanPoint(s);
        targetVisible = true;
        return;
    }
    // 11. Blocked.
    sightBlocked = true;
    // Shoot sets attackTime 2 seconds ahead, so a hidden NPC can be heard for that long after its
    // shot, provided it is within listenRange.
    if (AI* other = TargetAIComponent.get(); other && !huntPlayer && now < other->attackTime &&
                                             glm::distance(transform().position(), PositionOf(t)) < listenRange) {
        timeout = now + 6.0f;
        heardTarget = true;
    }
    targetVisible = false;
}

// --- watch and patrol ---

void AI::NoticeRange() { attackRangeAmt = Now() < attackedTime + 6.0f ? 6.0f * attackRange : attackRange; }

void AI::PlayerCollisions() {
    // Returns without setting collisionState while there is no active player, so the watch loops
    // try again on their next pass.
    if (collisionState || !playerObj || !playerObj->activeInHierarchy()) return;
    const PlayerSenses s = Senses();
    if (!s.bodyCapsule) return;
    for (const auto& c : colliders)
        if (c) platform::Physics::IgnoreCollision(*c, *s.bodyCapsule, true);
    collisionState = true;
}

Routine AI::Look() {
    CanSeeTarget();
    if ((target && targetVisible) || heardPlayer || heardTarget) {
        // Waiting here holds up the calling watch or patrol loop until the fight is over, so the
        // two do not give the agent competing orders.
        co_await AttackTarget();
    } else if (FactionRegistry* registry = FactionRegistryComponent.get()) {
        // Runs just when there is nothing to fight; a target found is examined on the next look.
        registry->FindClosestTarget(object(), *this, transform().position(), attackRangeAmt, factionNum);
    }
}

void AI::FollowPlayerStep(bool patrolVariant) {
    Object* player = playerObj.get();
    if (!player) return;
    const glm::vec3 playerPos = PositionOf(*player);
    const float dP = glm::distance(playerPos, transform().position());
    // With a pickNextDestDist of 3 the NPC stops within 3 units and runs beyond 6. In between it
    // keeps its speed until 2 seconds after the last run and then walks, so it does not flip
    // between the two at the border.
    if (dP <= pickNextDestDist) {
        StopMoving();
        return;
    }
    const float now = Now();
    if (dP > 2.0f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now;
        platform::Log::Debug("go go follow");
    } else if (now > lastRunTime + 2.0f) {
        speedAmt = walkSpeed;
        platform::Log::Debug("go go follow4");
    }
    platform::Log::Debug((patrolVariant ? "the distance is" : "the distance is 3") + std::to_string(dP));
    if (!patrolVariant) InitializeAnim();
    TravelToPoint(playerPos);
}

Routine AI::Patrol() {
    for (;;) {
        // 1.
        if (huntPlayer) {
            // SpawnNPC holds the set-up for hunting, so the loop starts it again and ends itself.
            StartRoutine("SpawnNPC", SpawnNPC());
            co_return;
        }
        // 2.
        WaypointRoute* route = waypointRoute.get();
        if (!curWayPoint || !route) {
            StartRoutine("StandWatch", StandWatch());
            co_return;
        }
        // 3.
        const glm::vec3 p = curWayPoint->transform().position();
        const float dist = glm::distance(p, transform().position());
        const int i = route->IndexOf(curWayPoint.get());
        const int n = route->Count();
        bool handOver = false;
        // 4. Arrival.
        if (patrolOnce && i == n - 1) {
            // With patrolOnce the last waypoint ends the patrol instead of turning it round.
            if (dist < pickNextDestDist) handOver = true;
        } else if (dist < pickNextDestDist) {
            if (n == 1) {
                // A route of a single waypoint leads nowhere else, so arriving there means
                // standing watch.
                handOver = true;
            } else {
                // p still holds the waypoint just reached; the new one becomes the destination on
                // the next pass.
                curWayPoint = PickNextWaypoint(curWayPoint.get(), i);
                if (spawned) walkOnPatrol = true;
            }
        }
        if (!handOver) {
            // 5.
            NoticeRange();
            PlayerCollisions();
            // May take as long as a whole fight, which is why the time is read again afterwards.
            co_await Look();
            // 6-7.
            if (attackTime < Now()) {
                // Equal flags mean the route goes on. Following alone means staying near the
                // player, and an ordered move alone means running to startPosition and standing
                // watch there.
                if (orderedMove == followPlayer) {
                    speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                    TravelToPoint(p);
                } else if (followPlayer) {
                    FollowPlayerStep(true);
                } else if (glm::distance(startPosition, transform().position()) > pickNextDestDist) {
                    speedAmt = runSpeed;
                    TravelToPoint(startPosition);
                } else {
                    StopMoving();
                    StartRoutine("StandWatch", StandWatch());
                    co_return;
                }
            }
            // 8.
            co_await WaitSeconds(0.3f);
            continue;
        }
        // 9. Hand-over.
        speedAmt = 0.0f;
        // StandWatch returns to startPosition, so the last waypoint becomes the new post.
        startPosition = p;
        StartRoutine("StandWatch", StandWatch());
        co_return;
    }
}

Object* AI::PickNextWaypoint(Object* currentWaypoint, int curWaypointNumber) {
    (void)currentWaypoint;
    WaypointRoute* route = waypointRoute.get();
    if (!route) return nullptr;
    const int n = route->Count();
    const int i = curWaypointNumber;
    // The route is walked back and forth: three waypoints give 0, 1, 2, 1, 0, 1. At either end the
    // direction flips and the neighbour is returned, with the index clamped for routes too short
    // to have one.
    if (countBackwards) {
        if (i != 0) return route->At(i - 1);
        countBackwards = false;
        return route->At(std::min(1, n - 1));
    }
    if (i < n - 1) return route->At(i + 1);
    countBackwards = true;
    return route->At(std::max(0, i - 1));
}

Routine AI::StandWatch() {
    for (;;) {
        if (huntPlayer) {
            StartRoutine("SpawnNPC", SpawnNPC());
            co_return;
        }
        // For 6 seconds after attackedTime the NPC notices targets six times as far away, so an
        // attackRange of 20 becomes 120. It has to be set before Look, which uses it.
        NoticeRange();
        PlayerCollisions();
        co_await Look();
        if (attackTime < Now()) {
            if (followPlayer && !orderedMove) {
                Object* player = playerObj.get();
                // A missing player counts as distance 0, so the NPC stands still.
                const float dP = player ? glm::distance(PositionOf(*player), transform().position()) : 0.0f;
                if (player && dP > pickNextDestDist) {
                    FollowPlayerStep(false);
                } else {
                    StopMoving();
                }
            } else if (glm::distance(startPosition, transform().position()) > pickNextDestDist) {
                // Away from its post the NPC goes back there, running after an order and walking
                // otherwise.
                speedAmt = orderedMove ? runSpeed : walkSpeed;
                platform::Log::Debug(orderedMove ? "go go follow1" : "go go follow2");
                InitializeAnim();
                TravelToPoint(startPosition);
            } else {
                StopMoving();
            }
        }
        if (animInit)
            co_await NextFrame();
        else
            co_await WaitSeconds(0.3f);
    }
}

Routine AI::PlayFootSteps() {
    for (;;) {
        // stepInterval is negative while standing. Checking once a frame lets the first step sound
        // as soon as the NPC moves; a change of pace takes effect after the current wait.
        if (!footSteps.empty() && stepInterval > 0.0f) {
            if (platform::AudioSource* source = footstepsFx.get()) {
                source->pitch = 1.0f;
                source->volume = footStepVol;
                const Clip& clip = footSteps[static_cast<std::size_t>(
                    platform::Random::Range(0, static_cast<int>(footSteps.size())))];
                if (clip) source->PlayOneShot(clip, 1.0f);
            }
            co_await WaitSeconds(stepInterval);
        } else {
            co_await NextFrame();
        }
    }
}

// --- combat ---

void AI::PlayVoice(const Clip& clip, float volume) {
    platform::AudioSource* voice = vocalFx.get();
    // A null clip is left out here, so empty entries in the sound lists are allowed.
    if (!voice || !clip) return;
    voice->volume = volume;
    // A slightly different pitch each time keeps repeated lines from sounding the same.
    voice->pitch = platform::Random::Range(0.94f, 1.0f);
    voice->spatialBlend = 1.0f;
    voice->clip = clip;
    voice->Play();
}

Routine AI::AttackTarget() {
    for (;;) {
        // 1. Level-start pause.
        if (platform::Time::timeSinceLevelLoad() < 1.0f) co_await WaitSeconds(1.0f);
        // 2. Lost target.
        if (!target || (TargetAIComponent && !TargetAIComponent->enabled() && !huntPlayer)) {
            // The heard flags must be cleared before returning, or Look would enter this routine
            // again on its next pass with no target.
            damaged = heardPlayer = heardTarget = false;
            timeout = 0.0f;
            TargetAIComponent.reset();
            co_return;
        }
        const float now = Now();
        // 3. Taunt.
        if (now > lastTauntTime + tauntDelay) {
            const float r = platform::Random::Value();
            // The chance is drawn again on each pass once tauntDelay is over, and the delay
            // restarts when a taunt is played. As long as there are alert sounds, one of them has
            // to come first.
            if (r < tauntChance && (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
                PlayVoice(tauntSnds[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(tauntSnds.size())))],
                          tauntVol);
                lastTauntTime = now;
            }
        }
        // 4. Alert.
        if (!alertTaunt && !alertSnds.empty()) {
            PlayVoice(alertSnds[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(alertSnds.size())))],
                      alertVol);
            // Counts the alert as a taunt, so that a taunt does not follow directly and cut it
            // off.
            lastTauntTime = now;
            alertTaunt = true;
        }
        const PlayerSenses s = Senses();
        // 5.
        float dist = glm::distance(transform().position(), PositionOf(*target));
        // 6. Approach.
        if (huntPlayer) {
            // A hunter heads for the player on each pass without having to see or hear him.
            InitializeAnim();
            target = playerTransform;
            speedAmt = runSpeed;
            if (playerTransform) TravelToPoint(PositionOf(*playerTransform));
        } else {
            if (heardPlayer && (TargetIsPlayerBody() || TargetIsLeanPoint(s))) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(glm::vec3(0.0f));
            }
            if (heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(glm::vec3(0.0f));
            }
            if (dist > attackRangeAmt) {
                // Gives up beyond the range. The heard flags may still be set; the next entry then
                // finds no target and clears them.
                target.reset();
                speedAmt = walkSpeed;
                co_return;
            }
        }
        // A hunter without a player ends up here with no target.
        if (!target) co_return;
        // 7. Aim point.
        lastVisibleTargetPosition = pursueTarget && s.leanPoint
                                        ? s.leanPoint->transform().position()
                                        : PositionOf(*target) + target->transform().up() * targetEyeHeight;
        // 8. Look.
        CanSeeTarget();
        bool shot = false;
        // The target is tested again because CanSeeTarget may have dropped it.
        if (targetVisible && target) {
            // 9.
            timeout = Now() + 6.0f;
            if (dist <= shootRange) {
                // Within range the NPC stands and turns for at most 2 seconds. A turn in progress
                // is left alone, since it follows the target by itself.
                if (!turning) StartRotate(lastVisibleTargetPosition, 20.0f, 2.0f, true);
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (platform::NavMeshAgent* nav = agent.get()) nav->speed = 0.0f;
            } else if (!huntPlayer) {
                SearchTarget(glm::vec3(0.0f));
            }
            InitializeAnim();
            // Restores the running speed for the next move, since standing to aim has set it to 0.
            speedAmt = runSpeed;
            const glm::vec3 eye = transform().position() + transform().up() * eyeHeight;
            glm::vec3 toAim = lastVisibleTargetPosition - eye;
            // Without the height the angle is purely horizontal, so a target above or below can
            // still be in front.
            toAim.y = 0.0f;
            glm::vec3 forward = transform().forward();
            // Stays at 180 if the aim point lies straight above or below, where no horizontal
            // direction exists. The clamp further down keeps a rounding error past 1 from making
            // acos return NaN.
            float a = 180.0f;
            if (glm::length(toAim) > 1e-6f && glm::length(forward) > 1e-6f)
                a = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(toAim), glm::normalize(forward)), -1.0f, 1.0f)));
            // attackFinished is tested so that a second shot does not begin while one is still
            // running.
            if (dist < shootRange && a < shootAngle && attackFinished) {
                co_await Shoot();
                shot = true;
            }
        } else if (!huntPlayer && attackFinished) {
            // 10.
            if (timeout <= Now()) {
                // timeout was set 6 seconds ahead when the target was last seen or heard.
                // Resetting alertTaunt lets the next fight open with an alert again.
                heardPlayer = heardTarget = alertTaunt = false;
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (platform::NavMeshAgent* nav = agent.get()) nav->Stop();
                target.reset();
                co_return;
            }
            InitializeAnim();
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            // The target is out of sight but still remembered, so the NPC runs to where it is now.
            SearchTarget(glm::vec3(0.0f));
        }
        (void)shot;
        // 11.
        if (animInit)
            co_await NextFrame();
        else
            co_await WaitSeconds(0.3f);
    }
}

void AI::SearchTarget(glm::vec3 position) {
    (void)position;
    if (!attackFinished) return;
    const PlayerSenses s = Senses();
    if (!TargetIsPlayerBody() && !TargetIsLeanPoint(s) && (!TargetAIComponent || !TargetAIComponent->enabled())) {
        // A target that cannot be fought gets no more time: with timeout at 0 the attack loop
        // gives up on its next pass without sight.
        timeout = 0.0f;
        damaged = false;
        return;
    }
    // Hunters are moved by the attack loop itself.
    if (huntPlayer || !target) return;
    speedAmt = runSpeed;
    TravelToPoint(PositionOf(*target));
}

Routine AI::Shoot() {
    // Must come first: it blocks TravelToPoint and keeps the SetSpeed call below from choosing the
    // idle animation.
    attackFinished = false;
    speedAmt = 0.0f;
    SetSpeed(0.0f);
    if (platform::NavMeshAgent* nav = agent.get()) nav->Stop();
    if (auto* anim = AnimControllerComponent.get()) {
        anim->SetInteger("AnimState", 3);
        anim->SetTrigger("Attack");
    }
    co_await WaitSeconds(delayShootTime);
    if (NpcWeapon* weapon = NpcWeaponComponent.get()) weapon->Fire();
    if (cancelAttackTaunt)
        if (platform::AudioSource* voice = vocalFx.get()) voice->Stop();
    // Keeps the watch loops from moving the NPC for 2 seconds and lets NPCs nearby hear it.
    attackTime = Now() + 2.0f;
    // With a delay of 0.35 and a shotDuration of 0.4 the weapon fires at 0.35 seconds, and the
    // shot ends between 1.10 and 1.85 seconds after it began.
    co_await WaitSeconds(delayShootTime + platform::Random::Range(shotDuration, shotDuration + 0.75f));
    attackFinished = true;
    // Set directly because SetSpeed waits for attackTime, which may still lie ahead.
    if (auto* anim = AnimControllerComponent.get()) anim->SetInteger("AnimState", 0);
}

void AI::StartRotate(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    // Stopped by its id: a search by name walks every routine of the scene, and the attack loop of
    // every soldier in a fight starts a turn about three times a second.
    if (IsRoutineRunning(rotateRoutine_)) StopRoutine(rotateRoutine_);
    rotateRoutine_ = StartRoutine("RotateTowards", RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

void AI::TurnTowards(glm::vec3 position, float rotationSpeed, float turnTimer) {
    // Clears a cancel left by GoToPosition, which would end the new turn before its first step.
    cancelRotate = false;
    StartRotate(position, rotationSpeed, turnTimer, false);
}

Routine AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float start = Now();
    SetSpeed(0.0f);
    if (platform::NavMeshAgent* nav = agent.get()) nav->Stop();
    while (Now() < start + turnTimer && !cancelRotate) {
        turning = true;
        glm::vec3 look;
        if (pursueTarget) {
            const PlayerSenses s = Senses();
            if (s.leanPoint) position = s.leanPoint->transform().position();
            look = lastVisibleTargetPosition;
        } else {
            // In an attack the turn follows the moving target; otherwise it goes to the fixed
            // point it was given.
            if (target && attacking && (TargetIsPlayerBody() || (TargetAIComponent && TargetAIComponent->enabled())))
                look = PositionOf(*target) + target->transform().up() * targetEyeHeight;
            else
                look = position;
            lastVisibleTargetPosition = look;
        }
        const glm::vec3 v = look - transform().position();
        if (v.x == 0.0f || v.z == 0.0f) break;
        const glm::quat current = transform().rotation();
        // Yaw is counted from +z, so an offset of 1 in x and 1 in z gives 45 degrees. The height
        // of the point is ignored.
        const glm::quat wanted =
            platform::Transform::EulerToQuat({0.0f, glm::degrees(std::atan2(v.x, v.z)), 0.0f});
        // Each frame covers a share of the angle that is left: speed 20 at 60 frames turns a third
        // of it, so the motion slows towards the end. The clamp keeps a long frame from
        // overshooting.
        const float f = std::clamp(rotationSpeed * platform::Time::deltaTime(), 0.0f, 1.0f);
        const glm::quat turned = glm::slerp(current, wanted, f);
        glm::vec3 euler = platform::Transform::QuatToEuler(turned);
        // Rebuilt from the yaw alone, so the NPC stays upright even if it was tilted before.
        transform().SetRotation(platform::Transform::EulerToQuat({0.0f, euler.y, 0.0f}));
        co_await NextFrame();
    }
    // A cancel applies to this turn alone and is used up here.
    cancelRotate = false;
    turning = false;
}

// --- orders ---

void AI::PlayLine(const Clip& a, const Clip& b) {
    const Clip& pick = platform::Random::Value() > 0.5f ? a : b;
    // Falls back to the other clip if the chosen one is missing, so a single recorded line is
    // enough. With neither nothing is played.
    const Clip& clip = pick ? pick : (a ? a : b);
    platform::AudioSource* voice = vocalFx.get();
    if (!voice || !clip) return;
    voice->clip = clip;
    voice->pitch = platform::Random::Range(0.94f, 1.0f);
    voice->spatialBlend = 1.0f;
    voice->Play();
}

void AI::CommandNPC() {
    const float now = Now();
    // Orders apply to faction 1 NPCs with followOnUse. The gap of half a second keeps one key
    // press from switching twice.
    if (factionNum == 1 && followOnUse && now > commandedTime + 0.5f) {
        orderedMove = false;
        cancelRotate = false;
        commandedTime = now;
        if (attackFinished && !turning && playerObj) StartRotate(PositionOf(*playerObj), 10.0f, 2.0f, false);
        // Replies wait until the joke has been told, because they share its audio source and would
        // cut it off.
        const bool jokeQuiet = !jokeFx || now > jokePlaying + static_cast<float>(jokeFx->Length());
        if (followPlayer) {
            if ((stayFx1 || stayFx2) && jokeQuiet) PlayLine(stayFx1, stayFx2);
            // Told to stay, the NPC takes the spot where it stands as its post; otherwise
            // StandWatch would walk it back to the old one.
            startPosition = transform().position();
            followPlayer = false;
            platform::Log::Debug("go go follow555");
        } else {
            if ((followFx1 || followFx2) && jokeQuiet) PlayLine(followFx1, followFx2);
            followPlayer = true;
            platform::Log::Debug("follow player");
        }
    }
    if (jokeFx && factionNum == 1 && followOnUse) {
        if (jokeCount == 0) talkedTime = now;
        // Counts uses that follow one another within half a second. With a jokeActivate of 2, the
        // first two return below and the third plays the joke. A slower use sets the count back to
        // 0.
        if (now < talkedTime + 0.5f) {
            talkedTime = now;
            ++jokeCount;
            if (jokeCount <= jokeActivate) return;
            if (jokeFx2)
                PlayLine(jokeFx, jokeFx2);
            else
                PlayLine(jokeFx, nullptr);
            // Starts the quiet period that jokeQuiet checks on later orders.
            jokePlaying = now;
            jokeCount = 0;
        } else {
            jokeCount = 0;
        }
    }
}

void AI::GoToPosition(glm::vec3 position, bool runToPos) {
    // Just moves the post; the running watch or patrol loop does the travelling on a later pass.
    // With runToPos set, StandWatch puts this order before following the player.
    startPosition = position;
    orderedMove = runToPos;
    cancelRotate = true;
}

void AI::ChangeFaction(int factionChange) {
    // Drops the current target, so the next search chooses one by the new faction.
    target.reset();
    factionNum = factionChange;
}
