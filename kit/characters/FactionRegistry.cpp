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

BL_DEFINE_COMPONENT(FactionRegistry, platform::Component)

void FactionRegistry::Describe(platform::Describer<FactionRegistry>& d) {
    d.Field("Npcs", &FactionRegistry::Npcs);
    d.Field("playerObj", &FactionRegistry::playerObj);
    d.Field("lastPlayerNoiseTime", &FactionRegistry::lastPlayerNoiseTime);
    d.Op("MoveOrder", &FactionRegistry::MoveOrder);
}

void FactionRegistry::OnCreate() {
    platform::SceneEvents::Subscribe<NoiseEvent>(*this, [this](const NoiseEvent& noise) {
        if (noise.fromPlayer && !noise.silenced) lastPlayerNoiseTime = platform::Time::time();
    });
}

FactionRegistry* FactionRegistry::Find() {
    if (platform::Object* manager = platform::Find(kObjectName))
        if (auto* registry = manager->GetComponent<FactionRegistry>()) return registry;
    static bool told = false;
    if (!told) platform::Log::Error(std::string("no \"") + kObjectName + "\" object with a FactionRegistry in the scene");
    told = true;
    return nullptr;
}

void FactionRegistry::Register(NpcAgent& agent) {
    platform::Component* c = &agent.AgentComponent();
    for (const auto& r : Npcs)
        if (r.get() == c) return;
    // Reuse the slot of an agent that is gone, so the list does not grow with every wave.
    for (auto& r : Npcs)
        if (!r) {
            r = c;
            return;
        }
    Npcs.emplace_back(c);
}

bool FactionRegistry::IsHostile(int attacker, int other) {
    switch (attacker) {
    case 1: return other == 2 || other == 3;
    case 2: return other == 1 || other == 3;
    case 3: return other != 3;
    default: return false;
    }
}

platform::Object* FactionRegistry::Player() {
    if (!playerObj) playerObj = PlayerSenses::FindPlayer();
    if (playerObj.get() != seenPlayer_.get()) {
        seenPlayer_ = playerObj;
        playerMotor_ = PlayerSenses::MotorOf(playerObj.get());
        playerArsenal_ = PlayerSenses::ArsenalOf(playerObj.get());
    }
    return playerObj.get();
}

std::vector<NpcAgent*> FactionRegistry::Agents() const {
    std::vector<NpcAgent*> out;
    for (const auto& r : Npcs)
        if (r)
            if (auto* a = dynamic_cast<NpcAgent*>(r.get())) out.push_back(a);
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
        if (!agent.HeardPlayer()) {
            if (senses.prone)
                noticeRange = 0.75f * agent.SneakRangeMod() * range;
            else if (senses.crouched)
                noticeRange = agent.SneakRangeMod() * range;
        }
    }

    NpcAgent* nearest = nullptr;
    float nearestDistance = range;
    for (const auto& r : Npcs) {
        platform::Component* c = r.get();
        if (!c || &c->object() == &caller || !c->isActiveAndEnabled()) continue;
        auto* other = dynamic_cast<NpcAgent*>(c);
        if (!other || other == &agent || !IsHostile(faction, other->Faction())) continue;
        const float d = glm::distance(position, c->transform().position());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = other;
        }
    }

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

void FactionRegistry::MoveOrder(glm::vec3 position) {
    bool spoken = false;
    for (NpcAgent* a : Agents()) {
        if (a->LeadsPlayer() || a->Faction() != 1 || !(a->FollowsPlayer() || a->OrderedMove())) continue;
        a->GoToPosition(position, true);
        a->SetFollowPlayer(false);
        if (spoken) continue;
        spoken = true;
        auto first = a->MoveToClip(1), second = a->MoveToClip(2);
        if (!first && !second) continue;
        auto clip = platform::Random::Value() > 0.5f ? first : second;
        if (!clip) clip = first ? first : second;
        if (platform::AudioSource* voice = a->Voice()) {
            voice->clip = clip;
            voice->pitch = platform::Random::Range(0.94f, 1.0f);
            voice->spatialBlend = 0.0f;
            voice->Play();
        }
    }
}
