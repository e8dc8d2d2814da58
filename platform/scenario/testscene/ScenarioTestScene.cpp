/*
 * Builds two small scenes for scenario scripts and defines the controller whose fields show what a
 * script caused. BuildScene makes the canvas tree first and the controller last, because the
 * controller stores references to the panel and the title, and the play button is bound to its
 * operation by name. A click then reaches Play, which leaves traces in the panel, title,
 * preferences, analytics and log.
 */
#include "platform/scenario/testscene/ScenarioTestScene.h"

#include "platform/analytics/Analytics.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace scenariotest {

BL_DEFINE_COMPONENT(TestPanel, Component)
void TestPanel::Describe(Describer<TestPanel>& d)
{
    // Counted up in OnEnable, so a script can tell a panel that was opened again from one that
    // merely stayed open.
    d.Field("opened", &TestPanel::opened);
}

BL_DEFINE_COMPONENT(TestController, Component)
void TestController::Describe(Describer<TestController>& d)
{
    d.Field("FailPannel", &TestController::FailPannel);
    d.Field("title", &TestController::title);
    d.Field("clicks", &TestController::clicks);
    d.Field("score", &TestController::score);
    d.Field("note", &TestController::note);
    d.Field("levels", &TestController::levels);
    d.Op("SetNote", &TestController::SetNote);
    d.Field("elapsed", &TestController::elapsed);
    d.Field("usedFrames", &TestController::usedFrames);
    // BuildScene binds the play button to this string, so renaming it here means renaming it
    // there.
    d.Op("Play", &TestController::Play);
    d.Op("AddScore", &TestController::AddScore);
    d.Op("Pause", &TestController::Pause);
    d.Op("Resume", &TestController::Resume);
    d.Op("Quit", &TestController::Quit);
}

void TestController::Play()
{
    // Raised first so that the title and the log line carry the number of this click: the first
    // one gives "Clicked 1". The pref grows from its own stored value and can differ from
    // `clicks`.
    ++clicks;
    if (FailPannel) FailPannel->SetActive(true);
    if (title) title->text = "Clicked " + std::to_string(clicks);
    Prefs::SetInt("clicks", Prefs::GetInt("clicks") + 1);
    Analytics::LogEvent("button_clicked");
    Log::Info("button clicked " + std::to_string(clicks));
}

void TestController::Pause()
{
    Time::SetTimeScale(0.0f);
}

void TestController::Resume()
{
    // Sets 1 whatever the scale was before Pause, as no earlier scale is remembered.
    Time::SetTimeScale(1.0f);
}

void TestController::Quit()
{
    App::Quit();
}

void TestController::OnUpdate()
{
    // Scaled time stands still at scale 0, so `elapsed` stops after Pause, while `usedFrames`
    // counts frames whatever the scale.
    elapsed += Time::deltaTime();
    if (InputState::Main().IsHeld(InputState::kUse)) ++usedFrames;
}

namespace {

Object& Widget(Scene& s, Object& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0})
{
    Object& o = s.CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().Place(anchor, size, pos);
    return o;
}

}  // namespace

void BuildScene(Scene& scene)
{
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    Object& title = Widget(scene, canvas, "Title", {0.5f, 1.0f}, {600, 80}, {0, -60});
    ui::Text& titleText = title.AddComponent<ui::Text>();
    titleText.text = "Main Menu";

    Object& play = Widget(scene, canvas, "PlayButton", {0.5f, 0.5f}, {200, 80});
    play.AddComponent<ui::Image>();
    ui::Button& playButton = play.AddComponent<ui::Button>();

    // Placed 120 units below the play button; both are 80 tall, which leaves a gap of 40, so a
    // click aimed at one cannot land on the other.
    Object& locked = Widget(scene, canvas, "LockedButton", {0.5f, 0.5f}, {200, 80}, {0, -120});
    locked.AddComponent<ui::Image>();
    locked.AddComponent<ui::Button>().interactable = false;

    Object& panel = scene.CreateObject("Panel", &canvas);
    panel.AddComponent<ui::RectTransform>().Stretch();
    panel.AddComponent<ui::Image>().color = {0, 0, 0, 0.8f};
    panel.AddComponent<TestPanel>();
    Widget(scene, panel, "Message", {0.5f, 0.5f}, {400, 60}).AddComponent<ui::Text>().text = "Welcome";
    // Anchored to the panel's top-right corner, with the negative offset moving it 10 units
    // inwards on both axes.
    Object& close = Widget(scene, panel, "CloseButton", {1, 1}, {60, 60}, {-10, -10});
    close.AddComponent<ui::Image>();
    close.AddComponent<ui::Button>().onClick.AddSetActiveBinding(panel, false);
    panel.SetActive(false);

    // A root object of its own, so closing the panel does not stop its OnUpdate.
    TestController& controller = scene.CreateObject("Controller").AddComponent<TestController>();
    controller.FailPannel = Ref<Object>(&panel);
    controller.title = Ref<ui::Text>(&titleText);
    playButton.onClick.AddBinding(controller, "Play");
}

void BuildNextScene(Scene& scene)
{
    scene.CreateObject("NextRoot");
}

}  // namespace scenariotest
