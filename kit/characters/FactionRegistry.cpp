/*
 * Keeps the scene's agents and picks a target for one of them on request. Register resolves an
 * agent once into entries_; FindClosestTarget then searches those entries through a ground grid
 * that RebuildGrid fills on the first query of a frame, weighs the nearest hostile agent against
 * the player, and writes the winner into the asking agent. The grid holds indices into entries_,
 * so the two must stay in step. MoveOrder walks the same entries to send the player's allies to a
 * place.
 */
#include "kit/characters/FactionRegistry.h"

#include "kit/KitEvents.h"
#include "kit/characters/PlayerSenses.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

BL_DEFINE_COMPONENT(FactionRegistry, platform::Component)

void FactionRegistry::Describe(platform::Describer<FactionRegistry>& d) {
    d.Field("Npcs", &FactionRegistry::Npcs);
    d.Field("playerObj", &FactionRegistry::playerObj);
    d.Field("lastPlayerNoiseTime", &FactionRegistry::lastPlayerNoiseTime);
    d.Op("MoveOrder", &FactionRegistry::MoveOrder);
}

void FactionRegistry::OnCreate() {
    platform::SceneEvents::Subscribe<NoiseEvent>(*this, [this](const NoiseEvent& noise) {
        // Only unsilenced noise made by the player moves the time stamp; everything else leaves
        // the old value.
        if (noise.fromPlayer && !noise.silenced) lastPlayerNoiseTime = platform::Time::time();
    });
}

FactionRegistry* FactionRegistry::Find() {
    if (platform::Object* manager = platform::Find(kObjectName))
        if (auto* registry = manager->GetComponent<FactionRegistry>()) return registry;
    // The flag is static to the function, so the error is logged once per process, even if several
    // scenes lack the registry.
    static bool told = false;
    if (!told) platform::Log::Error(std::string("no \"") + kObjectName + "\" object with a FactionRegistry in the scene");
    told = true;
    return nullptr;
}

void FactionRegistry::Register(NpcAgent& agent) {
    platform::Component* c = &agent.AgentComponent();
    // A second registration of the same agent returns here, so it adds no entry and leaves the
    // grid as it is.
    for (const auto& r : Npcs)
        if (r.get() == c) return;
    // Reuse the slot of an agent that is gone, so the list does not grow with every wave.
    bool reused = false;
    for (auto& r : Npcs)
        if (!r) {
            r = c;
            reused = true;
            break;
        }
    if (!reused) Npcs.emplace_back(c);
    gridFrame_ = -1; // the newcomer joins the grid at the next query
    // A dead entry is overwritten in place, so entries_ never shrinks and an index taken from it
    // stays in bounds.
    for (auto& e : entries_)
        if (!e.component) {
            e = {c, &agent};
            return;
        }
    entries_.push_back({c, &agent});
}

bool FactionRegistry::IsHostile(int attacker, int other) {
    switch (attacker) {
    case 1: return other == 2 || other == 3;
    case 2: return other == 1 || other == 3;
    // The table is not symmetric for factions outside 1 to 3: faction 3 attacks faction 7, but 7
    // falls to the default and attacks nobody.
    case 3: return other != 3;
    default: return false;
    }
}

platform::Object* FactionRegistry::Player() {
    if (!playerObj) playerObj = PlayerSenses::FindPlayer();
    // The motor and arsenal are fetched only when the player object differs from the one last
    // seen, which spares the lookup on each query.
    if (playerObj.get() != seenPlayer_.get()) {
        seenPlayer_ = playerObj;
        playerMotor_ = PlayerSenses::MotorOf(playerObj.get());
        playerArsenal_ = PlayerSenses::ArsenalOf(playerObj.get());
    }
    return playerObj.get();
}

std::vector<NpcAgent*> FactionRegistry::Agents() const {
    std::vector<NpcAgent*> out;
    for (const Entry& e : entries_)
        if (e.component) out.push_back(e.agent);
    return out;
}

void FactionRegistry::FindClosestTarget(platform::Object& caller, NpcAgent& agent, glm::vec3 position, float range,
                                        int faction) {
    platform::Object* player = Player();
    const PlayerSenses senses = PlayerSenses::Of(player, playerMotor_.get(), playerArsenal_.get());
    float playerDistance = 0.0f;
    float noticeRange = range;
    if (player) {
        playerDistance = glm::distance(position, player->transform().position());
        // An agent that heard the player keeps the full range. Otherwise, with range 30 and a
        // sneak modifier of 0.4, a crouched player is noticed within 12 and a prone one within 9.
        // Prone is tested first, so it wins when both are set.
        if (!agent.HeardPlayer()) {
            if (senses.prone)
                noticeRange = 0.75f * agent.SneakRangeMod() * range;
            else if (senses.crouched)
                noticeRange = agent.SneakRangeMod() * range;
        }
    }

    NpcAgent* nearest = nullptr;
    float nearestDistance = range;
    float nearestSquared = range * range;
    RebuildGrid();
    auto consider = [&](int index) {
        const Entry& e = entries_[static_cast<std::size_t>(index)];
        platform::Component* c = e.component.get();
        if (!c || e.agent == &agent || !IsHostile(faction, e.agent->Faction())) return;
        const glm::vec3 d = c->transform().position() - position;
        const float squared = glm::dot(d, d);
        // Distances are compared squared to avoid a root per agent. The limit starts at the range
        // and the test is strict, so an agent exactly at the range is left out and the first of
        // two equally near ones stays. Disabled agents are skipped, which drops the dead, since
        // HealthComponent disables the agent on death.
        if (squared >= nearestSquared || &c->object() == &caller || !c->isActiveAndEnabled()) return;
        nearestSquared = squared;
        nearest = e.agent;
    };
    // Cells the range reaches; ranges too wide for the grid (a hunter's) look at every agent.
    // One metre more than the range: agents move a little between the grid's rebuild and the query.
    const int reach = static_cast<int>(std::ceil((range + 1.0f) / kCellSize));
    // A range of 30 gives a reach of 2, from 31 / 16 rounded up, so at most 5 by 5 cells are
    // visited.
    if (gridWidth_ > 0 && reach <= kMaxCellsPerSide) {
        // A position outside the grid is moved to the nearest edge cell, which keeps the indices
        // valid and the search on the agents' side.
        const int cx =
            std::clamp(static_cast<int>(std::floor((position.x - gridOrigin_.x) / kCellSize)), 0, gridWidth_ - 1);
        const int cz =
            std::clamp(static_cast<int>(std::floor((position.z - gridOrigin_.y) / kCellSize)), 0, gridHeight_ - 1);
        for (int z = std::max(0, cz - reach); z <= std::min(gridHeight_ - 1, cz + reach); ++z)
            for (int x = std::max(0, cx - reach); x <= std::min(gridWidth_ - 1, cx + reach); ++x)
                for (int index : cells_[static_cast<std::size_t>(z * gridWidth_ + x)]) consider(index);
    } else {
        for (int i = 0; i < static_cast<int>(entries_.size()); ++i) consider(i);
    }
    if (nearest) nearestDistance = std::sqrt(nearestSquared);

    // Without a hostile agent nearestDistance is still the full range. Both tests are strict, so
    // on a tie the character is chosen over the player. A hunting agent skips the faction and
    // distance tests alike.
    if (player && ((faction != 1 && playerDistance < noticeRange && playerDistance < nearestDistance) ||
                   agent.HuntsPlayer())) {
        agent.SetTarget(player, nullptr, senses.ChestHeight());
        return;
    }
    if (nearest) {
        platform::Transform& t = nearest->AgentComponent().transform();
        agent.SetTarget(&t.object(), nearest, nearest->EyeHeight());
        agent.SetLastVisibleTargetPosition(t.position() + t.up() * nearest->EyeHeight());
    }
}

void FactionRegistry::RebuildGrid() {
    const std::int64_t frame = platform::Time::frameCount();
    if (frame == gridFrame_) return;
    gridFrame_ = frame;
    // The bounds start inverted; if no live agent widens them, lo.x stays above hi.x and the grid
    // is marked empty.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const Entry& e : entries_)
        if (const platform::Component* c = e.component.get()) {
            const glm::vec3 p = c->transform().position();
            lo = glm::min(lo, glm::vec2(p.x, p.z));
            hi = glm::max(hi, glm::vec2(p.x, p.z));
        }
    // Cells are emptied before the resize, because those that survive it would otherwise keep last
    // frame's indices.
    for (auto& cell : cells_) cell.clear();
    if (lo.x > hi.x) {
        gridWidth_ = gridHeight_ = 0;
        return;
    }
    // Agents beyond the largest grid share its edge cells, which the edge queries still reach.
    gridOrigin_ = lo;
    // The added 1 makes room for the agent on the far edge: a span of 40 gives 40 / 16 = 2, plus
    // 1, so 3 cells.
    gridWidth_ = std::min(kMaxCellsPerSide, static_cast<int>((hi.x - lo.x) / kCellSize) + 1);
    gridHeight_ = std::min(kMaxCellsPerSide, static_cast<int>((hi.y - lo.y) / kCellSize) + 1);
    cells_.resize(static_cast<std::size_t>(gridWidth_ * gridHeight_));
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
        if (const platform::Component* c = entries_[static_cast<std::size_t>(i)].component.get()) {
            const glm::vec3 p = c->transform().position();
            const int x = std::clamp(static_cast<int>((p.x - lo.x) / kCellSize), 0, gridWidth_ - 1);
            const int z = std::clamp(static_cast<int>((p.z - lo.y) / kCellSize), 0, gridHeight_ - 1);
            cells_[static_cast<std::size_t>(z * gridWidth_ + x)].push_back(i);
        }
}

void FactionRegistry::MoveOrder(glm::vec3 position) {
    bool spoken = false;
    for (NpcAgent* a : Agents()) {
        if (a->LeadsPlayer() || a->Faction() != 1 || !(a->FollowsPlayer() || a->OrderedMove())) continue;
        a->GoToPosition(position, true);
        a->SetFollowPlayer(false);
        if (spoken) continue;
        // Set before the clips are checked, so the first agent sent uses up the only chance to
        // speak, even when it has no clip or voice.
        spoken = true;
        auto first = a->MoveToClip(1), second = a->MoveToClip(2);
        if (!first && !second) continue;
        auto clip = platform::Random::Value() > 0.5f ? first : second;
        // If the drawn clip is missing, the other one is used; at least one exists here.
        if (!clip) clip = first ? first : second;
        if (platform::AudioSource* voice = a->Voice()) {
            voice->clip = clip;
            voice->pitch = platform::Random::Range(0.94f, 1.0f);
            voice->spatialBlend = 0.0f;
            voice->Play();
        }
    }
}
