// The agent's scene data, the helpers its concerns share, its read-outs and the faction interface;
// the behaviour itself is in the AI*.cpp files beside this one (AI.h lists them).
#include "game/ai/AI.h"

#include "kit/characters/ClipField.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/NpcSpawner.h"
#include "kit/characters/NpcWeapon.h"
#include "kit/characters/WaypointRoute.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

using platform::Object;
using platform::Ref;
using platform::Routine;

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
    d.Property("alertMode", &AI::AlertModeText, {});

    d.Op("SpawnNPC", &AI::SpawnNPC);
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

// --- the alert in one word ---

AlertMode AI::CurrentAlertMode() const {
    AlertSigns s;
    s.hasTarget = static_cast<bool>(target);
    s.targetVisible = targetVisible;
    s.heardPlayer = heardPlayer;
    s.heardTarget = heardTarget;
    s.huntPlayer = huntPlayer;
    s.damaged = damaged;
    s.pursueTarget = pursueTarget;
    s.timeout = timeout;
    s.now = Now();
    s.patrolling = IsRoutineRunning("Patrol");
    return AlertModeOf(s);
}

std::string AI::AlertModeText() const { return std::string(AlertModeName(CurrentAlertMode())); }
