#include "content/bot/BotSenses.h"

#include "game/hazards/BombAction.h"
#include "game/hazards/EscapePoint.h"
#include "game/mission/GameController.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/ObjectivePoint.h"
#include "game/mission/TypingStyle.h"
#include "game/mission/UiManager.h"
#include "game/shooting/autoshoot.h"
#include "kit/characters/HealthComponent.h"
#include "game/shooting/LocationDamage.h"
#include "kit/characters/HitBoxRelay.h"
#include "kit/characters/NpcAgent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Selectable.h"

#include <glm/geometric.hpp>

namespace {

// The player's side: characters of this faction follow the player and are not shot.
constexpr int kPlayerFaction = 1;

const platform::Object* FindDescendant(const platform::Object& root, std::string_view name) {
    if (root.name == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (const platform::Object* found = FindDescendant(*root.GetChild(i), name)) return found;
    return nullptr;
}

bool InHierarchyOf(const platform::Object* o, const platform::Object& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

MissionState BotSenses::State() {
    return UiManager::instance ? UiManager::State() : MissionState::Playing;
}

int BotSenses::CountedKills() { return UiManager::killlevelwise; }

int BotSenses::KillsLeft() {
    const ObjectiveHandler* objectives = ObjectiveHandler::instance.get();
    return objectives ? std::max(objectives->Enemies, 0) : 0;
}

int BotSenses::KillTarget() {
    const ObjectiveHandler* objectives = ObjectiveHandler::instance.get();
    if (!objectives || objectives->currentLevel < 0 ||
        objectives->currentLevel >= static_cast<int>(objectives->TotalKillCount.size()))
        return 0;
    return objectives->TotalKillCount[static_cast<std::size_t>(objectives->currentLevel)];
}

platform::Object* BotSenses::BriefingOkButton() {
    TypingStyle* briefing = TypingStyle::instace.get();
    if (!briefing) return nullptr;
    platform::Object* ok = briefing->okbtn.get();
    if (!ok || !ok->activeInHierarchy()) return nullptr;
    const platform::ui::Selectable* button = ok->GetComponent<platform::ui::Selectable>();
    if (button && !button->interactable) return nullptr;
    return ok;
}

platform::Object* BotSenses::AutoShootOffButton() {
    autoshoot* aid = autoshoot::instance.get();
    if (!aid || !aid->autoshot) return nullptr;
    platform::Object* off = aid->AutoOff.get();
    return off && off->activeInHierarchy() ? off : nullptr;
}

bool BotSenses::BriefingShown() {
    const TypingStyle* briefing = TypingStyle::instace.get();
    const platform::Object* panel = briefing ? briefing->tutorialpenel.get() : nullptr;
    return panel && panel->activeInHierarchy();
}

std::optional<glm::vec3> BotSenses::PartCentre(const platform::Object& root, const char* partName) {
    const platform::Object* part = FindDescendant(root, partName);
    if (!part) return std::nullopt;
    if (const platform::Collider* collider = part->GetComponent<platform::Collider>())
        return part->transform().TransformPoint(collider->center);
    return part->transform().position();
}

float BotSenses::PartFactor(const platform::Object& root, const char* partName) {
    const platform::Object* part = FindDescendant(root, partName);
    if (!part) return 1.0f;
    // A mission soldier's parts are the game's body parts; the kit's relays serve elsewhere.
    if (const auto* located = part->GetComponent<LocationDamage>()) return located->damageMultiplier;
    const HitBoxRelay* relay = part->GetComponent<HitBoxRelay>();
    return relay ? relay->damageMultiplier : 1.0f;
}

std::vector<BotEnemy> BotSenses::Enemies() {
    std::vector<BotEnemy> out;
    platform::ForEachObject([&](platform::Object& o) {
        if (!o.activeInHierarchy() || !o.CompareTag("NPC") || o.isDestroying()) return;
        const HealthComponent* health = o.GetComponent<HealthComponent>();
        if (!health || !health->enabled() || health->IsDead()) return;
        if (NpcAgent* agent = NpcAgent::Of(o); agent && agent->Faction() == kPlayerFaction) return;
        BotEnemy e;
        e.body = &o;
        e.position = o.transform().position();
        e.head = PartCentre(o, "NeckHead");
        e.chest = PartCentre(o, "Spine3");
        e.headFactor = PartFactor(o, "NeckHead");
        e.chestFactor = PartFactor(o, "Spine3");
        out.push_back(e);
    });
    return out;
}

bool BotSenses::ClearShot(glm::vec3 eye, glm::vec3 point, const platform::Object& target, std::uint32_t mask,
                          const platform::Object* shooter) {
    const glm::vec3 to = point - eye;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return true;
    static std::vector<platform::RaycastHit> hits;
    platform::Physics::RaycastAll(eye, to / distance, distance + 0.5f, mask, hits);
    for (const platform::RaycastHit& h : hits) {
        const platform::Object* o = h.object();
        if (!o || (shooter && InHierarchyOf(o, *shooter))) continue;
        return InHierarchyOf(o, target);
    }
    return false;
}

ObjectivePoint* BotSenses::CurrentObjectivePoint() {
    const ObjectiveHandler* objectives = ObjectiveHandler::instance.get();
    if (!objectives) return nullptr;
    for (ObjectivePoint* point : platform::FindObjectsOfType<ObjectivePoint>())
        if (point->isActiveAndEnabled() && !point->reached && point->objective == objectives->Progress) return point;
    return nullptr;
}

std::vector<BombAction*> BotSenses::OpenBombSites() {
    std::vector<BombAction*> out;
    for (BombAction* site : platform::FindObjectsOfType<BombAction>())
        if (site->isActiveAndEnabled() && !site->bombPlantedDone && !site->inert()) out.push_back(site);
    return out;
}

std::vector<EscapePoint*> BotSenses::EscapePoints() {
    std::vector<EscapePoint*> out;
    for (EscapePoint* point : platform::FindObjectsOfType<EscapePoint>())
        if (point->isActiveAndEnabled()) out.push_back(point);
    return out;
}

bool BotSenses::AllTargetsDone() {
    GameController* game = GameController::Instance.get();
    return game && game->IsAllTargetDestroyed();
}

bool BotSenses::Escaped() {
    if (!AllTargetsDone()) return false;
    for (EscapePoint* point : platform::FindObjectsOfType<EscapePoint>(true))
        if (const platform::Object* outro = point->missionOutro.get(); outro && outro->activeInHierarchy()) return true;
    return false;
}

PlayerAvatar* BotSenses::Player() { return PlayerAvatar::instance.get(); }

CameraController* BotSenses::Camera() { return CameraController::Main(); }

PlayerMotor* BotSenses::Motor() {
    PlayerAvatar* player = Player();
    return player ? player->GetComponent<PlayerMotor>() : nullptr;
}

PlayerArsenal* BotSenses::Arsenal() {
    CameraController* camera = Camera();
    platform::Object* weapons = camera ? camera->weaponObj.get() : nullptr;
    return weapons ? weapons->GetComponent<PlayerArsenal>() : nullptr;
}

Firearm* BotSenses::Gun() {
    if (PlayerArsenal* arsenal = Arsenal())
        if (Firearm* gun = arsenal->CurrentFirearm()) return gun;
    return Firearm::current.get();
}
