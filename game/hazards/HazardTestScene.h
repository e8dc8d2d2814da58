#pragma once
// A small mission scene for the hazard components' tests: the mission controller with its alarm
// sound and message dialog, the scene's effects, a player (avatar, input, motor and walking body)
// standing on a floor under a main camera, and an enemy template. Each test adds its hazard in `extra` and moves the player in and out of volumes.
// Header-only; used by tests alone.
#include "game/mission/GameController.h"
#include "game/mission/MissionEvents.h"
#include "game/mission/MissionTesting.h"
#include "game/mission/Typing.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ObjectPool.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerInput.h"
#include "kit/player/PlayerMotor.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"

#include <functional>
#include <memory>
#include <string>

namespace hazardtest {

using platform::Object;
using platform::Ref;

inline const Object& ReinforcementTemplate() {
    static std::unique_ptr<Object> enemy = [] {
        auto o = Object::CreateDetached("Reinforcement");
        o->tag = "NPC";
        return o;
    }();
    return *enemy;
}

inline int CountNamed(const std::string& name) {
    int n = 0;
    platform::ForEachObject([&](Object& o) { n += o.name == name ? 1 : 0; });
    return n;
}

// A trigger volume of `size` centred at `at`, as a root object.
inline Object& Volume(platform::Scene& s, const std::string& name, glm::vec3 at, glm::vec3 size) {
    Object& o = s.CreateObject(name);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return o;
}

class HazardTest : public MissionTest {
protected:
    static constexpr glm::vec3 kAway{0.0f, 0.0f, -60.0f};

    GameController* game = nullptr;
    Object* player = nullptr;
    Object* camera = nullptr;
    Typing* dialog = nullptr;
    PlayerMotor* motor = nullptr;
    ImpactEffects* effects = nullptr;
    std::vector<AlarmEvent> alarms;  // heard since the scene loaded
    std::function<void(platform::Scene&)> extra;

    void SetUp() override {
        MissionTest::SetUp();
        platform::SoundBank::AddSynthesised();
        platform::InputState::Main().Clear();
    }
    void TearDown() override {
        platform::InputState::Main().Clear();
        MissionTest::TearDown();
    }

    void Load() {
        LoadMission([this](platform::Scene& s) {
            Object& controller = s.CreateObject("GameController");
            auto& alarm = controller.AddComponent<platform::AudioSource>();
            alarm.SetClipName("AlarmSiren");
            alarm.loop = true;
            alarm.playOnAwake = false;
            Object& box = s.CreateObject("MessageDialog");
            auto& text = box.CreateChild("Text").AddComponent<platform::ui::Text>();
            dialog = &box.AddComponent<Typing>();
            dialog->textComp = &text;
            box.SetActive(false);
            Object& floor = s.CreateObject("Floor");
            floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
            floor.AddComponent<platform::BoxCollider>().size = {400.0f, 1.0f, 400.0f};
            effects = &s.CreateObject("Effects").AddComponent<ImpactEffects>();
            Object& p = s.CreateObject("Player");
            p.tag = "Player";
            p.transform().SetPosition(kAway);
            auto& body = p.AddComponent<platform::CharacterBody>();
            body.radius = 0.4f;
            body.height = 1.8f;
            body.center = {0.0f, 0.9f, 0.0f};
            p.AddComponent<PlayerInput>();
            motor = &p.AddComponent<PlayerMotor>();
            p.AddComponent<PlayerAvatar>().impactEffects = effects;
            Object& cam = p.CreateChild("Main Camera");
            cam.tag = "MainCamera";
            cam.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
            cam.AddComponent<platform::Camera>();
            player = &p;
            camera = &cam;
            auto& gc = controller.AddComponent<GameController>();
            gc.alarmAudioSource = &alarm;
            gc.mainCamera = &cam;
            gc.type().FindField("messageDialog")->set(gc, platform::Value(Ref<Object>(&box)));
            gc.type().FindField("typingText")->set(gc, platform::Value(Ref<platform::Component>(dialog)));
            game = &gc;
            alarms.clear();
            platform::SceneEvents::Subscribe<AlarmEvent>(gc, [this](const AlarmEvent& e) { alarms.push_back(e); });
            if (extra) extra(s);
        });
        Frames(1);
    }

    // Frames with the input's per-frame edges cleared after each, as the main loop does.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform::Engine::Get().Frame(frame);
            platform::InputState::Main().EndFrame();
        }
    }
    static void Seconds(double s) { Frames(static_cast<int>(s / frame + 0.5)); }
    // Moves the player (its body follows on the next physics step) and lets one frame run.
    void MoveTo(glm::vec3 at) {
        player->transform().SetPosition(at);
        Frames(1);
    }
    static void Use(bool down) {
        if (down) platform::InputState::Main().Press(platform::InputState::kUse);
        else platform::InputState::Main().Release(platform::InputState::kUse);
    }
    // Pooled effect objects out of the pool (bursts of an explosion, marks, tracers).
    int EffectsInUse() const {
        ObjectPool* pool = effects->GetComponent<ObjectPool>();
        int n = 0;
        for (int i = 1; i <= pool->PoolCount(); ++i) n += pool->InUse(i);
        return n;
    }
    bool AlarmSounds() const { return game->alarmAudioSource && game->alarmAudioSource->IsPlaying(); }
    std::string Message() const { return dialog->object().activeSelf() ? dialog->message : std::string(); }
};

}  // namespace hazardtest
