/*
 * Gathers what the bot may know: the mission's state from the game's shared instances, and
 * soldiers and cameras from what the view or the minimap shows. Update runs first each frame: it
 * takes the view, tests each living enemy against it, refreshes the contacts and then prunes those
 * not seen. The later queries read that stored view, the contacts and the ears that Update
 * attached. The static queries keep nothing and look up the live objects on each call.
 */
#include "content/bot/BotSenses.h"

#include "game/hazards/BombAction.h"
#include "game/hazards/CCTVCamera.h"
#include "game/hazards/EscapePoint.h"
#include "game/hud/MinimapView.h"
#include "game/mission/GameController.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/ObjectivePoint.h"
#include "game/mission/TimeController.h"
#include "game/mission/TypingStyle.h"
#include "game/mission/UiManager.h"
#include "game/shooting/LocationDamage.h"
#include "game/shooting/autoshoot.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/HitBoxRelay.h"
#include "kit/characters/NpcAgent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Selectable.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The player's side: characters of this faction follow the player and are not shot.
constexpr int kPlayerFaction = 1;

// Depth first, starting with the root itself; the first object of that name wins if several share
// it.
const platform::Object* FindDescendant(const platform::Object& root, std::string_view name) {
    if (root.name == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (const platform::Object* found = FindDescendant(*root.GetChild(i), name)) return found;
    return nullptr;
}

// Climbs the parents, so an object counts as inside its own hierarchy and a null one as outside.
bool InHierarchyOf(const platform::Object* o, const platform::Object& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

// A scene without the mission UI reads as being played.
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
    // currentLevel indexes the table directly, so it is checked at both ends; a level without an
    // entry has a target of 0.
    if (!objectives || objectives->currentLevel < 0 ||
        objectives->currentLevel >= static_cast<int>(objectives->TotalKillCount.size()))
        return 0;
    return objectives->TotalKillCount[static_cast<std::size_t>(objectives->currentLevel)];
}

float BotSenses::TimeLeft() {
    const TimeController* timer = TimeController::Instance.get();
    // A scene without a timer gives a large value, so it does not read as time having run out.
    return timer ? timer->timeLeft() : 86400.0f;
}

bool BotSenses::OnLastObjective() {
    const ObjectiveHandler* objectives = ObjectiveHandler::instance.get();
    if (!objectives || objectives->currentLevel < 0 ||
        objectives->currentLevel >= static_cast<int>(objectives->AllObjectives.size()))
        return true;
    const Level& level = objectives->AllObjectives[static_cast<std::size_t>(objectives->currentLevel)];
    // Progress counts from 0: with three objectives, Progress 2 is the last. With no handler or no
    // such level the answer above is true as well.
    return objectives->Progress + 1 >= static_cast<int>(level.All.size());
}

platform::Object* BotSenses::BriefingOkButton() {
    TypingStyle* briefing = TypingStyle::instace.get();
    if (!briefing) return nullptr;
    platform::Object* ok = briefing->okbtn.get();
    if (!ok || !ok->activeInHierarchy()) return nullptr;
    const platform::ui::Selectable* button = ok->GetComponent<platform::ui::Selectable>();
    // An object without a Selectable is still returned; only one that is switched off is held
    // back.
    if (button && !button->interactable) return nullptr;
    return ok;
}

platform::Object* BotSenses::AutoShootOffButton() {
    autoshoot* aid = autoshoot::instance.get();
    // There is nothing to press unless the aid is on, even if its button exists.
    if (!aid || !aid->autoshot) return nullptr;
    platform::Object* off = aid->AutoOff.get();
    return off && off->activeInHierarchy() ? off : nullptr;
}

bool BotSenses::BriefingShown() {
    const TypingStyle* briefing = TypingStyle::instace.get();
    const platform::Object* panel = briefing ? briefing->tutorialpenel.get() : nullptr;
    return panel && panel->activeInHierarchy();
}

namespace {

// Degrees in one radian; angles in degrees are divided by it before std::tan.
constexpr float kDegrees = 57.29577951308232f;

// The world centre of the hit collider on `part` (its own collider), or of the part itself.
std::optional<glm::vec3> PartCentre(const platform::Object& root, const char* partName) {
    const platform::Object* part = FindDescendant(root, partName);
    if (!part) return std::nullopt;
    if (const platform::Collider* collider = part->GetComponent<platform::Collider>())
        return part->transform().TransformPoint(collider->center);
    return part->transform().position();
}

// The damage multiplier of the hit box on `part`; 1 without one.
float PartFactor(const platform::Object& root, const char* partName) {
    const platform::Object* part = FindDescendant(root, partName);
    if (!part) return 1.0f;
    // A mission soldier's parts are the game's body parts; the kit's relays serve elsewhere.
    if (const auto* located = part->GetComponent<LocationDamage>()) return located->damageMultiplier;
    const HitBoxRelay* relay = part->GetComponent<HitBoxRelay>();
    return relay ? relay->damageMultiplier : 1.0f;
}

// The enabled, living health component is required, but an agent is not: a tagged character
// without one counts as an enemy. An agent only rules out the player's own side.
bool LivingEnemy(const platform::Object& o) {
    if (!o.activeInHierarchy() || !o.CompareTag("NPC") || o.isDestroying()) return false;
    const HealthComponent* health = o.GetComponent<HealthComponent>();
    if (!health || !health->enabled() || health->IsDead()) return false;
    const NpcAgent* agent = NpcAgent::Of(o);
    return !agent || agent->Faction() != kPlayerFaction;
}

} // namespace

// Tests the point against the view's pyramid, whose half height grows with depth. At 10 m and a 60
// degree field of view it is 10 * tan(30), about 5.8 m, and the half width is that times the
// aspect.
bool BotView::Contains(glm::vec3 point) const {
    const glm::vec3 to = point - eye;
    const float depth = glm::dot(to, forward);
    // Depth is measured along the view and range in a straight line. Points behind the eye must go
    // here, as their negative depth makes no sense below.
    if (depth <= 0.05f || glm::length(to) > range) return false;
    // `up` must not be parallel to `forward`, or the cross product is zero and cannot be
    // normalised; CurrentView picks it with that in mind.
    const glm::vec3 right = glm::normalize(glm::cross(forward, up));
    const glm::vec3 trueUp = glm::cross(right, forward);
    const float halfHeight = depth * std::tan(verticalFov * 0.5f / kDegrees);
    return std::abs(glm::dot(to, trueUp)) <= halfHeight && std::abs(glm::dot(to, right)) <= halfHeight * aspect;
}

BotView BotSenses::CurrentView() {
    BotView v;
    const CameraController* camera = Camera();
    // Without a camera the view keeps its default values.
    if (!camera) return v;
    v.eye = camera->EyePosition();
    v.forward = camera->AimDirection();
    if (glm::length(v.forward) < 1e-4f) v.forward = {0.0f, 0.0f, 1.0f};
    v.forward = glm::normalize(v.forward);
    // Looking almost straight up or down, world up would be nearly parallel to the view, so +Z
    // takes its place.
    v.up = std::abs(v.forward.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
    if (const platform::Camera* lens = camera->GetComponent<platform::Camera>()) {
        v.verticalFov = lens->fieldOfView;
        const float aspect = lens->aspect();
        // A ratio outside these limits, such as from a window with almost no height, leaves the
        // default in place.
        if (aspect > 0.3f && aspect < 4.0f) v.aspect = aspect;
        v.range = std::min(v.range, lens->farClipPlane);
    }
    return v;
}

// Looks at the first thing the ray meets that is not the shooter: the line is clear only if that
// belongs to the target. This relies on the hits being ordered nearest first.
bool BotSenses::ClearLine(glm::vec3 eye, glm::vec3 point, const platform::Object& target, std::uint32_t mask,
                          const platform::Object* shooter) {
    const glm::vec3 to = point - eye;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return true;
    // Kept between calls to reuse its memory, so the contents last only until the next call and
    // the function must not run on two threads at once.
    static std::vector<platform::RaycastHit> hits;
    // The ray goes half a metre past the point, so a surface on or just behind it is still met.
    platform::Physics::RaycastAll(eye, to / distance, distance + 0.5f, mask, hits);
    for (const platform::RaycastHit& h : hits) {
        const platform::Object* o = h.object();
        if (!o || (shooter && InHierarchyOf(o, *shooter))) continue;
        return InHierarchyOf(o, target);
    }
    // Meeting nothing is no proof of sight: the target's own collider has to be hit.
    return false;
}

// Finds the soldier's contact or adds one, so each soldier has a single entry. Use the reference
// only until contacts_ next changes.
BotContact& BotSenses::ContactOf(platform::Object& soldier) {
    for (BotContact& c : contacts_)
        if (c.body.get() == &soldier) return c;
    BotContact& c = contacts_.emplace_back();
    c.body = &soldier;
    return c;
}

void BotSenses::SeeSoldier(platform::Object& soldier, float now, const platform::Object* self, bool mapShown,
                           glm::vec3 mapEye, glm::vec3 mapForward, float mapHalfHeight, float mapHalfWidth) {
    const std::optional<glm::vec3> head = PartCentre(soldier, "NeckHead");
    const std::optional<glm::vec3> chest = PartCentre(soldier, "Spine3");
    const std::uint32_t mask = platform::kDefaultQueryMask;
    // The cheap view test runs before the ray, so soldiers outside the view cost no physics query.
    const bool headVisible = head && view_.Contains(*head) && ClearLine(view_.eye, *head, soldier, mask, self);
    const bool chestVisible = chest && view_.Contains(*chest) && ClearLine(view_.eye, *chest, soldier, mask, self);
    bool onMap = false;
    if (mapShown && head) {
        // The minimap looks straight down from above the player, turned with the player's heading.
        const glm::vec3 rel = *head - glm::vec3(mapEye.x, 0.0f, mapEye.z);
        // A quarter turn of the flat heading: forward +Z (0, 0, 1) gives right +X (1, 0, 0).
        const glm::vec3 right(mapForward.z, 0.0f, -mapForward.x);
        const float depth = mapEye.y - head->y;
        // The half sizes are per metre of depth: 30 m above a head with a half height of 0.577,
        // the map reaches about 17 m ahead. Both axes are flat, so the height left in `rel` does
        // not count.
        onMap = depth > 1.0f && std::abs(glm::dot(rel, mapForward)) <= depth * mapHalfHeight &&
                std::abs(glm::dot(rel, right)) <= depth * mapHalfWidth && ClearLine(mapEye, *head, soldier, mask, self);
    }
    // Leaving before ContactOf means an unseen soldier gets no entry, and an old entry is left for
    // Update to age.
    if (!headVisible && !chestVisible && !onMap) return;
    BotContact& c = ContactOf(soldier);
    const bool inView = headVisible || chestVisible;
    // A new sighting starts only after more than a second out of view; a soldier hidden by a post
    // for 0.4 s keeps his first time. This must read lastInView before the next line overwrites
    // it.
    if (inView && !c.inView && now - c.lastInView > 1.0f) c.firstSeen = now;
    if (inView) c.lastInView = now;
    c.inView = inView;
    c.headVisible = headVisible;
    c.chestVisible = chestVisible;
    c.onMinimap = onMap;
    c.lastSeen = now;
    c.position = soldier.transform().position();
    c.head = head;
    c.chest = chest;
    c.headFactor = PartFactor(soldier, "NeckHead");
    c.chestFactor = PartFactor(soldier, "Spine3");
    // Tells the pruning in Update that this contact is fresh.
    updated_.push_back(&soldier);
}

// Unlike ClearLine there is no target to hit: the spot is seen when nothing but the player lies on
// the way. It is tested 1.2 m above the given position, clear of the ground.
bool BotSenses::SeesSpot(glm::vec3 spot, float within) const {
    const PlayerAvatar* player = Player();
    const platform::Object* self = player ? &player->object() : nullptr;
    const glm::vec3 at = spot + glm::vec3(0.0f, 1.2f, 0.0f);
    const glm::vec3 to = at - view_.eye;
    const float distance = glm::length(to);
    if (distance > within || !view_.Contains(at)) return false;
    if (distance < 1.0f) return true;
    static std::vector<platform::RaycastHit> hits;
    // Stopping 0.6 m short keeps what stands at the spot from blocking it. The 1 m check above
    // leaves the ray at least 0.4 m long.
    platform::Physics::RaycastAll(view_.eye, to / distance, distance - 0.6f, platform::kDefaultQueryMask, hits);
    for (const platform::RaycastHit& h : hits) {
        const platform::Object* o = h.object();
        if (o && !(self && InHierarchyOf(o, *self))) return false;
    }
    return true;
}

void BotSenses::Update(float now) {
    // Comes first, because the soldier, camera and empty-spot tests below all use view_.
    view_ = CurrentView();
    // Until this has run, Heard and TakeShotsSeen return empty lists and alarmsHeard returns 0.
    if (!ears_) ears_ = &BotEars::Of();
    // The search is done once even if it finds nothing, and the last minimap found is kept.
    if (!minimapLooked_) {
        minimapLooked_ = true;
        for (MinimapView* map : platform::FindObjectsOfType<MinimapView>()) minimap_ = &map->object();
    }
    const PlayerAvatar* player = Player();
    const platform::Object* self = player ? &player->object() : nullptr;
    const CameraController* camera = Camera();
    // The minimap, while it is on the HUD.
    bool mapShown = false;
    glm::vec3 mapEye(0.0f), mapForward(0.0f, 0.0f, 1.0f);
    float mapHalfHeight = 0.0f, mapHalfWidth = 0.0f;
    if (const MinimapView* map = minimap_ ? minimap_->GetComponent<MinimapView>() : nullptr;
        map && self && map->viewRect && map->viewRect->object().activeInHierarchy()) {
        mapShown = true;
        mapEye = self->transform().position() + glm::vec3(0.0f, map->height, 0.0f);
        glm::vec3 f = self->transform().forward();
        // Only the heading turns the map; with a player facing straight up or down nothing is left
        // of it, and +Z is used.
        f.y = 0.0f;
        mapForward = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0.0f, 0.0f, 1.0f);
        const float fov = map->viewCamera ? map->viewCamera->fieldOfView : 60.0f;
        mapHalfHeight = std::tan(fov * 0.5f / kDegrees);
        const platform::ui::UiRect r = map->viewRect->screenRect();
        // A 200 by 100 rectangle doubles the width; one of no real height is taken as square to
        // avoid dividing by zero.
        mapHalfWidth = mapHalfHeight * (r.height > 1.0f ? r.width / r.height : 1.0f);
    }
    // Entries left from the last frame would make contacts no longer seen look fresh.
    updated_.clear();
    cameras_.clear();
    // Without a camera or player nothing new is seen, but the pruning below still ages the old
    // contacts.
    if (camera && self) {
        platform::ForEachObject([&](platform::Object& o) {
            if (LivingEnemy(o)) SeeSoldier(o, now, self, mapShown, mapEye, mapForward, mapHalfHeight, mapHalfWidth);
            if (const CCTVCamera* cctv = o.GetComponent<CCTVCamera>();
                cctv && cctv->isActiveAndEnabled() && !cctv->isDetonated() && cctv->hitPoints > 0.0f) {
                const platform::Collider* box = o.GetComponent<platform::Collider>();
                const glm::vec3 point = box ? o.transform().TransformPoint(box->center) : o.transform().position();
                // A camera is listed only while in view with a clear line; unlike soldiers, it is
                // not remembered.
                if (view_.Contains(point) && ClearLine(view_.eye, point, o, platform::kDefaultQueryMask, self))
                    cameras_.push_back({&o, point});
            }
        });
    }
    // Memory: what was not seen now stays where it was last seen, until that spot is seen empty
    // (it moved away, or lies dead there) or it is old.
    std::erase_if(contacts_, [&](BotContact& c) {
        // A contact whose body is gone is not in the list of soldiers just seen, so it falls
        // through to the checks below.
        if (std::find(updated_.begin(), updated_.end(), c.body.get()) != updated_.end()) return false;
        const bool fellInView = c.inView; // in view last frame and gone now: seen falling
        // The flags are cleared only after inView was read above; otherwise a fall in plain view
        // would go unnoticed.
        c.inView = c.headVisible = c.chestVisible = c.onMinimap = false;
        if (fellInView && (!c.body || !LivingEnemy(*c.body))) return true;
        // The age test comes first, so an expired contact needs no ray.
        return now - c.lastSeen > memorySeconds || SeesSpot(c.position, checkWithin);
    });
}

// Walks the list backwards, so the newest comes first, and leaves it as it is. Entries stamped
// later than `now` are skipped.
std::vector<BotHeard> BotSenses::Heard(float now, float within) const {
    std::vector<BotHeard> out;
    if (const BotEars* ears = ears_.get())
        for (auto it = ears->heard.rbegin(); it != ears->heard.rend(); ++it)
            if (now - it->time <= within && now >= it->time) out.push_back(*it);
    return out;
}

// Reading empties the list, so each shot is handed out once; a second caller in the same frame
// would get none.
std::vector<BotShotSeen> BotSenses::TakeShotsSeen() {
    std::vector<BotShotSeen> out;
    if (BotEars* ears = ears_.get()) {
        out.assign(ears->shots.begin(), ears->shots.end());
        ears->shots.clear();
    }
    return out;
}

int BotSenses::alarmsHeard() const { return ears_ ? ears_->alarmsRaised : 0; }

ObjectivePoint* BotSenses::CurrentObjectivePoint() {
    const ObjectiveHandler* objectives = ObjectiveHandler::instance.get();
    if (!objectives) return nullptr;
    // A point counts only for the objective in progress; points of later or earlier ones are
    // passed over.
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

// An outro on screen counts only once all targets are destroyed; a point without an outro is
// passed over.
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

// The arsenal is reached through the camera's weapon object, not the player, so it is null when
// any link is absent.
PlayerArsenal* BotSenses::Arsenal() {
    CameraController* camera = Camera();
    platform::Object* weapons = camera ? camera->weaponObj.get() : nullptr;
    return weapons ? weapons->GetComponent<PlayerArsenal>() : nullptr;
}

Firearm* BotSenses::Gun() {
    if (PlayerArsenal* arsenal = Arsenal())
        if (Firearm* gun = arsenal->CurrentFirearm()) return gun;
    // Used when there is no arsenal or it has no firearm in hand; this may be null too.
    return Firearm::current.get();
}
