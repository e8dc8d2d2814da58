#include "platform/scenario/testscene/ScenarioTestScene.h"

#include "platform/analytics/Analytics.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace platform;

namespace scenariotest {

BL_DEFINE_COMPONENT(TestText, Component)
void TestText::Describe(Describer<TestText>& d)
{
    d.Field("text", &TestText::text);
}

BL_DEFINE_COMPONENT(TestPanel, Component)
void TestPanel::Describe(Describer<TestPanel>& d)
{
    d.Field("opened", &TestPanel::opened);
}

BL_DEFINE_COMPONENT(TestButton, Component)
void TestButton::Describe(Describer<TestButton>& d)
{
    d.Field("interactable", &TestButton::interactable);
    d.Field("panel", &TestButton::panel);
    d.Field("label", &TestButton::label);
    d.Field("clicks", &TestButton::clicks);
    d.Op("Click", &TestButton::Click);
}

void TestButton::Click()
{
    ++clicks;
    if (panel) panel->SetActive(true);
    if (label) label->text = "Clicked " + std::to_string(clicks);
    Prefs::SetInt("clicks", Prefs::GetInt("clicks") + 1);
    Analytics::LogEvent("button_clicked");
    Log::Info("button clicked " + std::to_string(clicks));
}

BL_DEFINE_COMPONENT(TestController, Component)
void TestController::Describe(Describer<TestController>& d)
{
    d.Field("FailPannel", &TestController::FailPannel);
    d.Field("score", &TestController::score);
    d.Field("elapsed", &TestController::elapsed);
    d.Field("usedFrames", &TestController::usedFrames);
    d.Op("AddScore", &TestController::AddScore);
    d.Op("Pause", &TestController::Pause);
    d.Op("Resume", &TestController::Resume);
    d.Op("Quit", &TestController::Quit);
}

void TestController::Pause()
{
    Time::SetTimeScale(0.0f);
}

void TestController::Resume()
{
    Time::SetTimeScale(1.0f);
}

void TestController::Quit()
{
    App::Quit();
}

void TestController::OnUpdate()
{
    elapsed += Time::deltaTime();
    if (InputState::Main().IsHeld(InputState::kUse)) ++usedFrames;
}

void BuildScene(Scene& scene)
{
    Object& canvas = scene.CreateObject("Canvas");
    Object& title = canvas.CreateChild("Title");
    TestText& titleText = title.AddComponent<TestText>();
    titleText.text = "Main Menu";

    Object& panel = canvas.CreateChild("Panel");
    panel.AddComponent<TestPanel>();
    panel.CreateChild("Message").AddComponent<TestText>().text = "Welcome";
    panel.SetActive(false);

    TestButton& play = canvas.CreateChild("PlayButton").AddComponent<TestButton>();
    play.panel = Ref<Object>(&panel);
    play.label = Ref<TestText>(&titleText);

    canvas.CreateChild("LockedButton").AddComponent<TestButton>().interactable = false;

    TestController& controller = scene.CreateObject("Controller").AddComponent<TestController>();
    controller.FailPannel = Ref<Object>(&panel);
}

void BuildNextScene(Scene& scene)
{
    scene.CreateObject("NextRoot");
}

}  // namespace scenariotest
