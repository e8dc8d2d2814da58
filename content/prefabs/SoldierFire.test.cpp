// A soldier's fire as the player meets it, on the firing range: the muzzle flashes, a tracer flies
// from the muzzle, blood or a bullet mark is left where the shot ends (all from the effects' pool),
// the report plays from the soldier, the HUD shows which way the hit came from, and in a fight the
// rifle is pointed at the player.
#include "content/prefabs/SoldierPrefab.h"
#include "content/scenes/AiRangeScene.h"

#include "kit/characters/NpcAgent.h"
#include "kit/characters/NpcAim.h"
#include "kit/characters/NpcWeapon.h"
#include "kit/effects/FadingDecal.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ParticleBurst.h"
#include "kit/effects/Tracer.h"
#include "kit/player/CameraController.h"
#include "kit/player/DamageIndicator.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <cmath>

using platform::Object;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) platform::Engine::Get().Frame(kFrame);
}

template <class T>
int ActiveCount(const Object& root) {
    int n = 0;
    for (T* c : root.GetComponentsInChildren<T>(true)) n += c->object().activeInHierarchy() ? 1 : 0;
    return n;
}

// Distance from p to the segment a-b.
float ToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

struct SoldierFireTest : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    Object* guard = nullptr;
    Object* player = nullptr;
    NpcWeapon* weapon = nullptr;
    NpcAgent* agent = nullptr;
    ImpactEffects* effects = nullptr;

    SoldierFireTest() {
        platform::Engine::Get().SetBuildList({{scenes::kAiRangeSceneName, scenes::BuildAiRangeScene}});
        platform::Engine::Get().LoadSceneNow(0);
        guard = platform::Find("Guard");
        player = platform::Find("Player");
        weapon = guard->GetComponent<NpcWeapon>();
        agent = NpcAgent::Of(*guard);
        effects = ImpactEffects::instance.get();
        // In the open to the guard's left (its right, seen from the player), in plain sight.
        player->transform().SetPosition({5.0f, 1.0f, 13.0f});
        for (int i = 0; i < 150 && !(agent->Target() == player && agent->TargetVisible()); ++i) Frames(1);
    }
    glm::vec3 Muzzle() const { return guard->FindChild("Model/Hips/Spine3/Rifle/Muzzle")->transform().position(); }
    // The live particle bursts and their distance to a point.
    float NearestBurst(glm::vec3 p) const {
        float best = 1e9f;
        for (ParticleBurst* b : effects->object().GetComponentsInChildren<ParticleBurst>(true))
            if (b->object().activeInHierarchy() && b->LiveCount() > 0)
                best = std::min(best, glm::distance(b->transform().position(), p));
        return best;
    }
};

TEST_F(SoldierFireTest, AShotFlashesTracesLeavesItsMarkFromThePoolAndIsHeard) {
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(agent->Target(), player);
    auto effectObjects = [] {
        return platform::FindObjectsOfType<Tracer>(true).size() +
               platform::FindObjectsOfType<FadingDecal>(true).size() +
               platform::FindObjectsOfType<ParticleBurst>(true).size();
    };
    const std::size_t pooled = effectObjects();

    // A hit: blood on the player where the tracer from the muzzle ends.
    weapon->closeHitChance = weapon->farHitChance = 1.0f;
    const float hitPoints = player->GetComponent<PlayerAvatar>()->hitPoints;
    const int tracers = ActiveCount<Tracer>(effects->object());
    const glm::vec3 muzzle = Muzzle(), aim = weapon->AimPoint(*player);
    weapon->Fire();
    EXPECT_LT(player->GetComponent<PlayerAvatar>()->hitPoints, hitPoints);
    EXPECT_TRUE(guard->FindChild("Model/Hips/Spine3/Rifle/Muzzle/MuzzleFlash")->activeSelf());
    EXPECT_EQ(ActiveCount<Tracer>(effects->object()), tracers + 1);
    for (Tracer* t : effects->object().GetComponentsInChildren<Tracer>(true)) {
        if (t->object().activeInHierarchy()) {
            EXPECT_LT(ToSegment(t->transform().position(), muzzle, aim), 0.05f);
        }
    }
    EXPECT_LT(NearestBurst(aim), 0.4f);
    // The report: the soldier's own positional source.
    const platform::AudioSource* report = guard->GetComponent<platform::AudioSource>();
    for (const platform::AudioSource* s : guard->GetComponents<platform::AudioSource>())
        if (s->IsPlaying()) report = s;
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->IsPlaying());
    EXPECT_FLOAT_EQ(report->spatialBlend, 1.0f);
    EXPECT_GT(report->maxDistance, 50.0f);

    // A miss: the player is untouched, the tracer passes it and the mark lands behind, on the range.
    Frames(20);
    weapon->closeHitChance = weapon->farHitChance = 0.0f;
    const float afterHit = player->GetComponent<PlayerAvatar>()->hitPoints;
    const int marks = static_cast<int>(platform::FindObjectsOfType<FadingDecal>().size());
    weapon->Fire();
    EXPECT_EQ(player->GetComponent<PlayerAvatar>()->hitPoints, afterHit);
    EXPECT_EQ(ActiveCount<Tracer>(effects->object()), 1);
    EXPECT_GT(NearestBurst(weapon->AimPoint(*player)), 1.0f);
    EXPECT_LT(NearestBurst(weapon->AimPoint(*player)), 1e8f); // dust where it landed
    EXPECT_EQ(static_cast<int>(platform::FindObjectsOfType<FadingDecal>().size()), marks + 1);
    // Nothing was made for them: every effect came out of the pool.
    EXPECT_EQ(effectObjects(), pooled);
}

TEST_F(SoldierFireTest, TheHitFlashShowsTheShootersDirection) {
    weapon->closeHitChance = weapon->farHitChance = 1.0f;
    Object* flash = platform::Engine::Get().activeScene().FindPath("PlayerHud/HurtOverlay");
    Object* indicator = platform::Engine::Get().activeScene().FindPath("PlayerHud/DamageIndicator");
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(indicator, nullptr);
    auto lit = [&] {
        std::vector<Object*> on;
        for (int i = 0; i < indicator->childCount(); ++i)
            if (indicator->GetChild(i)->activeSelf()) on.push_back(indicator->GetChild(i));
        return on;
    };
    // Where the marker stands on its ring, as a bearing: 0 up, 90 to the right.
    auto markerBearing = [](Object* m) {
        const glm::vec2 p = m->GetComponent<platform::ui::RectTransform>()->anchoredPosition();
        return glm::degrees(std::atan2(p.x, p.y));
    };
    CameraController* camera = CameraController::Main();
    ASSERT_NE(camera, nullptr);
    agent->AgentComponent().SetEnabled(false); // only the shots fired here
    for (float look : {0.0f, 120.0f}) {
        SCOPED_TRACE(look);
        camera->SetLook(look, 0.0f);
        Frames(1);
        weapon->Fire();
        Frames(1);
        EXPECT_TRUE(flash->activeSelf()); // the full-screen flash as before
        const std::vector<Object*> on = lit();
        ASSERT_EQ(on.size(), 1u); // the same shooter keeps one marker
        const float expected =
            DamageIndicator::Bearing(camera->EyePosition(), camera->AimDirection(), guard->transform().position());
        EXPECT_NEAR(markerBearing(on[0]), expected, 1.0f);
        // Seen from the player at (5, 13) the guard at (0, 20) is ahead and to the left, and behind
        // on the left once the view has turned 120 degrees to the right.
        EXPECT_LT(expected, look == 0.0f ? -10.0f : -90.0f);
        EXPECT_GT(expected, look == 0.0f ? -90.0f : -180.0f);
    }
    Frames(static_cast<int>(2.0f / kFrame));
    EXPECT_TRUE(lit().empty());
    // A hit from nowhere in particular flashes the screen but points nowhere.
    player->GetComponent<PlayerAvatar>()->ApplyDamage(1.0f);
    Frames(1);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_TRUE(lit().empty());
}

TEST_F(SoldierFireTest, InAFightTheGuardsRifleIsPointedAtThePlayer) {
    // The guard fights on its own; whenever its rifle is up and not kicking from a shot, the bore
    // runs through the point it shoots at.
    player->transform().SetPosition({3.0f, 1.0f, 7.0f});
    Object* model = guard->FindChild("Model");
    auto* anim = model->GetComponent<platform::AnimationController>();
    const NpcAim* aim = model->GetComponent<NpcAim>();
    Object* rifle = guard->FindChild("Model/Hips/Spine3/Rifle");
    int aimedFrames = 0;
    float worst = 0.0f;
    const int shots = weapon->shotsFired;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (aim->aimWeight < 1.0f || anim->GetFloat("Recoil") > 0.0f || agent->Target() != player) continue;
        ++aimedFrames;
        const glm::vec3 to = weapon->AimPoint(*player) - Muzzle();
        worst = std::max(worst, glm::degrees(std::acos(std::clamp(
                                    glm::dot(glm::normalize(to), rifle->transform().forward()), -1.0f, 1.0f))));
    }
    EXPECT_GT(weapon->shotsFired, shots);
    EXPECT_GT(aimedFrames, 30);
    EXPECT_LT(worst, 3.0f);
}

} // namespace
