/*
 * Looks up the kit's player, input and effects afresh on each call and keeps no references of its
 * own, so callers must be ready for null results. PlayerObject is the base: PlayerImpactEffects
 * starts from it and asks the player's avatar first. The pool helpers still switch objects off
 * when the scene has no ObjectPool.
 */
#include "game/shooting/KitLink.h"

#include "game/mission/GameController.h"
#include "kit/effects/FadingDecal.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ObjectPool.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerInput.h"
#include "kit/player/PlayerMotor.h"
#include "platform/scene/Scene.h"

namespace kitlink {

platform::Object* PlayerObject() {
    if (GameController* game = GameController::Instance.get())
        if (platform::Object* camera = game->mainCamera.get()) {
            // A controller that names no player doesn't end the search: the walk up the parents
            // below still runs.
            if (auto* controller = camera->GetComponent<CameraController>())
                if (platform::Object* player = controller->playerObj.get()) return player;
            for (platform::Object* o = camera; o; o = o->parent())
                if (o->tag == "Player") return o;
        }
    return platform::FindWithTag("Player");
}

PlayerInput* InputOf(platform::Object* player) {
    if (player)
        if (auto* input = player->GetComponent<PlayerInput>()) return input;
    // Reached for a null player and also for a player without a PlayerInput.
    return PlayerInput::Find();
}

void SetPlanting(platform::Object& player, bool planting) {
    if (auto* motor = player.GetComponent<PlayerMotor>()) motor->planting = planting;
}

ImpactEffects* PlayerImpactEffects() {
    platform::Object* player = PlayerObject();
    if (auto* avatar = player ? player->GetComponent<PlayerAvatar>() : nullptr)
        if (avatar->impactEffects) return avatar->impactEffects.get();
    return ImpactEffects::instance.get();
}

void RecycleToPool(int poolIndex, platform::Object& object) {
    if (ObjectPool* pool = ObjectPool::instance.get()) pool->RecycleObj(poolIndex, object);
    else object.SetActive(false);
}

void ClearBulletMarks(platform::Object& object) {
    ObjectPool* pool = ObjectPool::instance.get();
    for (FadingDecal* decal : object.GetComponentsInChildren<FadingDecal>(true)) {
        if (platform::Object* anchor = decal->anchor.get()) {
            // Without a pool the anchor keeps its parent and is still switched off.
            if (pool) anchor->SetParent(&pool->object(), true);
            anchor->SetActive(false);
        }
        decal->object().SetActive(false);
    }
}

}  // namespace kitlink
