/*
 * Builds a small menu scene and drives it as a player or a script would: layout, hit testing,
 * clicks, button bindings, the draw list and scenario commands. BuildMenu makes the scene for the
 * Ui fixture, and MenuProbe records the calls that buttons make into it, so tests compare a list
 * of strings. Expected rectangles and pointer positions are in screen pixels with y running down
 * from the top. Several tests build on the state left by their earlier steps, so the order of
 * statements within them matters.
 */
#include "platform/core/Log.h"
#include "platform/scenario/ScenarioRun.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

// A screen component with operations for buttons to call.
class MenuProbe : public Component {
    BL_COMPONENT(MenuProbe)
public:
    // Calls in the order they arrived, with their argument, so a test can check both sequence and
    // values.
    std::vector<std::string> calls;
    void Play() { calls.push_back("Play"); }
    void LoadLevel(int n) { calls.push_back("LoadLevel " + std::to_string(n)); }
    void OnVolume(float v) { calls.push_back("Volume " + Value(v).ToString()); }
    void OnName(std::string s) { calls.push_back("Name " + s); }
};
BL_DEFINE_COMPONENT(MenuProbe, platform::Component)
void MenuProbe::Describe(Describer<MenuProbe>& d) {
    // Bindings and scene data look operations up by these strings, so each must match the name
    // used in AddBinding.
    d.Op("Play", &MenuProbe::Play);
    d.Op("LoadLevel", &MenuProbe::LoadLevel);
    d.Op("OnVolume", &MenuProbe::OnVolume);
    d.Op("OnName", &MenuProbe::OnName);
}

namespace {

// Offsets have y pointing up, unlike screen positions: pos {0, -120} puts Locked below Play.
// Siblings are drawn in creation order, so the order of calls in BuildMenu decides what covers
// what.
Object& Widget(Scene& s, Object& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0}) {
    Object& o = s.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place(anchor, size, pos);
    return o;
}

// 1280 x 720 canvas at scale 1:
//   Canvas/Background          full-screen image
//   Canvas/Play                button 200 x 80 at the centre, with a child label
//   Canvas/Locked              button 200 x 80 below it, not interactable
//   Canvas/Popup (inactive)    full-screen image drawn after the buttons, with Popup/Close
//   Canvas/Menu                MenuProbe
void BuildMenu(Scene& s) {
    Object& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Gets no RectTransform and still fills the canvas; Popup below relies on the same behaviour.
    Object& bg = s.CreateObject("Background", &canvas);
    bg.AddComponent<Image>().color = {0.1f, 0.1f, 0.1f, 1.0f};
    Object& play = Widget(s, canvas, "Play", {0.5f, 0.5f}, {200, 80});
    play.AddComponent<Image>();
    play.AddComponent<Button>();
    // 180 x 60 inside the 200 x 80 button leaves a rim of 10 pixels on each side where a pointer
    // meets the button but not the label.
    Object& label = Widget(s, play, "Label", {0.5f, 0.5f}, {180, 60});
    label.AddComponent<Text>().text = "PLAY";
    Object& locked = Widget(s, canvas, "Locked", {0.5f, 0.5f}, {200, 80}, {0, -120});
    locked.AddComponent<Image>();
    locked.AddComponent<Button>().interactable = false;
    Object& popup = s.CreateObject("Popup", &canvas);
    popup.AddComponent<Image>().color = {0, 0, 0, 0.5f};
    Object& close = Widget(s, popup, "Close", {1, 1}, {60, 60}, {-10, -10});
    close.AddComponent<Image>();
    close.AddComponent<Button>();
    // Starts closed so that the buttons below it can be reached; tests open it when they need a
    // cover.
    popup.SetActive(false);
    // Has no graphic, so it does not appear in the expected draw lists.
    s.CreateObject("Menu", &canvas).AddComponent<MenuProbe>();
}

class Ui : public platform::ui::testing::UiSceneTest {
public:
    Ui() : UiSceneTest("Menu", BuildMenu) {}
    // The component is dereferenced unchecked, so the path must lead to an object that has a
    // Button.
    Button& ButtonAt(const char* path) { return *Get(path).GetComponent<Button>(); }
    MenuProbe& Menu() { return *Get("Canvas/Menu").GetComponent<MenuProbe>(); }
};

TEST_F(Ui, RectanglesFollowAnchorsPivotSizeAndScale) {
    Object& play = Get("Canvas/Play");
    auto& rt = *play.GetComponent<RectTransform>();
    // Centred on 1280 x 720: (1280 - 200) / 2 = 540 and (720 - 80) / 2 = 320.
    EXPECT_EQ(rt.screenRect(), (UiRect{540, 320, 200, 80}));
    EXPECT_FLOAT_EQ(rt.width(), 200.0f);

    // Corner anchoring with an inward offset: 10 units from the top-right corner.
    EXPECT_EQ(Get("Canvas/Popup/Close").GetComponent<RectTransform>()->screenRect(), (UiRect{1210, 10, 60, 60}));

    // Stretched with a fixed inset, and a plain child object stretching over it.
    Object& frame = Engine::Get().activeScene().CreateObject("Frame", &Get("Canvas"));
    frame.AddComponent<RectTransform>().Stretch(20);
    Object& inner = Engine::Get().activeScene().CreateObject("Inner", &frame);
    // An inset of 20 on both sides leaves 1280 - 40 by 720 - 40, and Inner, without a
    // RectTransform, takes its parent's rectangle.
    EXPECT_EQ(RectTransform::GeometryOf(inner).ScreenRect(), (UiRect{20, 20, 1240, 680}));
    // A deep nest of frames, each one unit in from its parent.
    Object* deep = &inner;
    for (int i = 0; i < 40; ++i) {
        deep = &Engine::Get().activeScene().CreateObject("Nest", deep);
        deep->AddComponent<RectTransform>().Stretch(1);
    }
    // Forty insets of 1 on top of the first 20 put the corner at 60; the width shrinks by 80 to
    // 1160 and the height to 600.
    EXPECT_EQ(deep->GetComponent<RectTransform>()->screenRect(), (UiRect{60, 60, 1160, 600}));

    // Collapsing the X scale around a centred pivot; children collapse with it.
    play.transform().SetLocalScale({0, 1, 0});
    EXPECT_TRUE(rt.screenRect().IsDegenerate());
    // The label's own scale is untouched, so this checks that geometry is taken through the
    // parent.
    EXPECT_TRUE(RectTransform::GeometryOf(Get("Canvas/Play/Label")).ScreenRect().IsDegenerate());
    play.transform().SetLocalScale({0.5f, 1, 1});
    // Half the width around the centre at 640: from 590 to 690.
    EXPECT_EQ(rt.screenRect(), (UiRect{590, 320, 100, 80}));

    // A left pivot keeps the left edge while scaling.
    rt.pivot = {0, 0.5f};
    EXPECT_EQ(rt.screenRect(), (UiRect{640, 320, 100, 80}));

    // The canvas scales with the screen: twice the reference size doubles every rectangle.
    play.transform().SetLocalScale({1, 1, 1});
    rt.pivot = {0.5f, 0.5f};
    Canvas::SetScreenSize(2560, 1440);
    EXPECT_FLOAT_EQ(Get("Canvas").GetComponent<Canvas>()->scaleFactor(), 2.0f);
    EXPECT_EQ(rt.screenRect(), (UiRect{1080, 640, 400, 160}));
    // A wider screen of the same height, matched half way between width and height.
    Canvas::SetScreenSize(2560, 720);
    // The ratios are 2 by width and 1 by height. Half way is their geometric mean, the square root
    // of 2; an arithmetic mean would give 1.5.
    EXPECT_NEAR(Get("Canvas").GetComponent<Canvas>()->scaleFactor(), 1.41421f, 1e-4f);
    // Expand takes the smaller ratio: the canvas covers the reference size both ways.
    Canvas& canvas = *Get("Canvas").GetComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::Expand;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);  // wider: by height
    Canvas::SetScreenSize(1024, 768);
    // 1024 / 1280 = 0.8 against 768 / 720, about 1.07. Dividing the screen by 0.8 gives the canvas
    // size of 1280 x 960 checked next.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.8f);  // narrower: by width
    EXPECT_EQ(canvas.size(), glm::vec2(1280, 960));
}

TEST_F(Ui, PointerReachesTheTopmostActiveWidget) {
    // The object hit and the widget that receives the event are listed apart, because a label is
    // hit while its button receives.
    struct Case {
        const char* what;
        std::function<void(Ui&)> arrange;
        glm::vec2 at;
        const char* expectHitObject; // nullptr: nothing
        const char* expectReceiver;  // nullptr: no widget
    };
    // Play spans 540..740 by 320..400 and its label 550..730 by 330..390, so {545, 325} meets the
    // rim alone. {640, 480} is the centre of Locked and {1240, 40} the centre of Close.
    const std::vector<Case> cases = {
        {"button outside its label", [](Ui&) {}, {545, 325}, "Play", "Play"},
        {"its label bubbles up to the button", [](Ui&) {}, {640, 360}, "Label", "Play"},
        {"the background outside the buttons", [](Ui&) {}, {100, 100}, "Background", nullptr},
        {"an open popup covers the button", [](Ui& t) { t.Get("Canvas/Popup").SetActive(true); }, {640, 360}, "Popup",
         nullptr},
        {"the popup's own button on top of it", [](Ui& t) { t.Get("Canvas/Popup").SetActive(true); }, {1240, 40},
         "Close", "Close"},
        {"a child of an inactive parent is not there", [](Ui&) {}, {1240, 40}, "Background", nullptr},
        {"a disabled image under the label catches nothing itself",
         [](Ui& t) {
             t.Get("Canvas/Play").GetComponent<Image>()->SetEnabled(false);
             t.Get("Canvas/Play/Label").GetComponent<Text>()->raycastTarget = false;
         },
         {640, 360}, "Play", "Play"},
        {"a collapsed button is not there", [](Ui& t) { t.Get("Canvas/Play").transform().SetLocalScale({0, 1, 1}); },
         {640, 360}, "Background", nullptr},
        {"the non-interactable button still catches the press", [](Ui&) {}, {640, 480}, "Locked", "Locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, or a popup opened by one would still cover the button in
        // the next.
        Engine::Get().LoadSceneNow(0);
        c.arrange(*this);
        UiHit hit = UiTree::HitTest(c.at);
        // ASSERT rather than EXPECT: the lines below read through the pointer, and a mismatch has
        // to end the test first.
        ASSERT_EQ(hit.object != nullptr, c.expectHitObject != nullptr);
        if (hit.object) {
            EXPECT_EQ(hit.object->name, c.expectHitObject);
        }
        ASSERT_EQ(hit.receiver != nullptr, c.expectReceiver != nullptr);
        if (hit.receiver) {
            EXPECT_EQ(hit.receiver->object().name, c.expectReceiver);
        }
    }
}

TEST_F(Ui, ClickRunsBindingsThenCallbacksAndRefusesUnreachableButtons) {
    Button& play = ButtonAt("Canvas/Play");
    MenuProbe& menu = Menu();
    ASSERT_TRUE(play.onClick.AddBinding(menu, "Play"));
    // The argument is stored with the binding and passed at each click.
    ASSERT_TRUE(play.onClick.AddBinding(menu, "LoadLevel", {Value(3)}));
    play.onClick.AddSetActiveBinding(Get("Canvas/Popup"), true);
    int callbacks = 0;
    // Added last and expected last; the test of a self-deactivating button below also leans on
    // callbacks running after bindings.
    play.onClick.AddListener([&] {
        ++callbacks;
        menu.calls.push_back("callback");
    });

    // The second Click is evaluated only when the assertion fails, to fetch a message; on success
    // the button is clicked once.
    ASSERT_TRUE(Click(Get("Canvas/Play"))) << Click(Get("Canvas/Play")).message;
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"Play", "LoadLevel 3", "callback"}));
    EXPECT_TRUE(Get("Canvas/Popup").activeSelf());

    // The popup now covers the button: a script click fails the same way a finger would.
    menu.calls.clear();
    UiResult covered = Click(Get("Canvas/Play"));
    EXPECT_FALSE(covered);
    EXPECT_NE(covered.message.find("covered by 'Canvas/Popup'"), std::string::npos) << covered.message;
    // The same point by pointer instead of by object: the popup must take this one as well.
    Tap({640, 360});
    EXPECT_TRUE(menu.calls.empty());

    struct Refusal {
        const char* path;
        std::function<void(Ui&)> arrange;
        const char* reason;
    };
    // The scene is not reloaded between these cases, so arrangements add up. Locked is tried while
    // the popup still covers it, and must report its own state rather than the cover. The second
    // case closes the popup for the rest. The last one still has Play's zero scale and must
    // nevertheless report "disabled".
    const std::vector<Refusal> refusals = {
        {"Canvas/Locked", [](Ui&) {}, "not interactable"},
        {"Canvas/Popup/Close", [](Ui& t) { t.Get("Canvas/Popup").SetActive(false); }, "a parent is inactive"},
        {"Canvas/Popup", [](Ui& t) { t.Get("Canvas/Popup").SetActive(false); }, "it is inactive"},
        {"Canvas/Background", [](Ui&) {}, "has no button"},
        {"Canvas/Play", [](Ui& t) { t.Get("Canvas/Play").transform().SetLocalScale({0, 1, 0}); }, "no area"},
        {"Canvas/Play", [](Ui& t) { t.ButtonAt("Canvas/Play").SetEnabled(false); }, "disabled"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.reason);
        r.arrange(*this);
        UiResult res = Click(Get(r.path));
        EXPECT_FALSE(res);
        EXPECT_NE(res.message.find(r.reason), std::string::npos) << res.message;
        // The message must name the object as well, so that a failing script can be traced to its
        // target.
        EXPECT_NE(res.message.find(r.path), std::string::npos) << res.message;
    }
    EXPECT_TRUE(menu.calls.empty());
    // Still 1 from the single successful click at the start.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(Ui, PressAndReleaseMustMeetOnTheSameInteractableWidget) {
    Button& play = ButtonAt("Canvas/Play");
    int clicks = 0;
    play.onClick.AddListener([&] { ++clicks; });

    // True means the UI took the press, not that a button did; the press on the background further
    // down returns true as well.
    EXPECT_TRUE(PointerDown({640, 360}));
    EXPECT_TRUE(play.isPressed());
    EXPECT_EQ(play.state(), SelectionState::Pressed);
    PointerUp({100, 100}); // released off the button: no click
    EXPECT_FALSE(play.isPressed());
    EXPECT_EQ(clicks, 0);

    EXPECT_TRUE(PointerDown({100, 100})); // on the background: caught by the UI, no widget
    EXPECT_EQ(UiEvents::Main().pressed(), nullptr);
    // The release is over Play, but the press began elsewhere, so it must not count.
    PointerUp({640, 360});
    EXPECT_EQ(clicks, 0);

    PointerDown({640, 360}); // made non-interactable while held: no click
    // Changed between press and release, so the state at release has to be looked at too.
    play.interactable = false;
    PointerUp({640, 360});
    EXPECT_EQ(clicks, 0);
    play.interactable = true;

    // Two fingers: one holds the button, the other taps it.
    PointerDown({640, 360}, 1);
    Tap({650, 370});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(play.isPressed());
    PointerUp({640, 360}, 1);
    EXPECT_EQ(clicks, 2);

    // A button deactivated by its own click is not pressed afterwards.
    play.onClick.AddSetActiveBinding(Get("Canvas/Play"), false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(Get("Canvas/Play").activeSelf());
    EXPECT_FALSE(play.isPressed());
}

TEST_F(Ui, BindingsAreCheckedWhenMadeAndDescribedForScenesAndCopies) {
    Button& play = ButtonAt("Canvas/Play");
    MenuProbe& menu = Menu();
    // Three refusals: an unknown operation, a missing argument and one too many. None may leave a
    // half-made binding behind, which the count of 0 confirms.
    EXPECT_FALSE(play.onClick.AddBinding(menu, "Missing"));
    EXPECT_FALSE(play.onClick.AddBinding(menu, "LoadLevel")); // needs its argument
    EXPECT_FALSE(play.onClick.AddBinding(menu, "Play", {Value(1)}));
    EXPECT_TRUE(Log::CapturedContains("no operation 'Missing'"));
    EXPECT_EQ(play.onClick.listenerCount(), 0);

    // Written through the description, as scene data does.
    const FieldInfo* f = play.type().FindField("onClick");
    ASSERT_NE(f, nullptr);
    // The outer list holds the bindings; each is a list of target, operation name and a list of
    // arguments. Here that is one binding calling LoadLevel with 7.
    ASSERT_TRUE(f->set(play, Value(ValueList{Value(ValueList{Value(Ref<Component>(&menu)), Value("LoadLevel"),
                                                             Value(ValueList{Value(7)})})})));
    EXPECT_EQ(play.onClick.bindings.size(), 1u);
    // The label reads object, component type, operation and arguments.
    EXPECT_EQ(play.onClick.bindings[0].Label(), "Menu.MenuProbe.LoadLevel(7)");

    // A copy keeps the bindings, remapped into the copy when they point inside it; run-time
    // callbacks stay with the original.
    Object& tmpl = Get("Canvas/Play");
    play.onClick.AddSetActiveBinding(Get("Canvas/Play/Label"), false);
    int callbacks = 0;
    play.onClick.AddListener([&] { ++callbacks; });
    Object& copy = Instantiate(tmpl, &Get("Canvas"));
    Button& cb = *copy.GetComponent<Button>();
    // The LoadLevel binding set through the field and the set-active binding; the callback is not
    // among them.
    ASSERT_EQ(cb.onClick.bindings.size(), 2u);
    // Menu lies outside the copied button, so the reference stays on the original, while the Label
    // binding below must move to the copy's own child.
    EXPECT_EQ(cb.onClick.bindings[0].component.get(), &menu);
    EXPECT_EQ(cb.onClick.bindings[1].object.get(), copy.FindChild("Label"));
    EXPECT_EQ(cb.onClick.listenerCount(), 2);
    // Invoked directly, without pointer routing, so what covers the copy plays no part.
    cb.onClick.Invoke();
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"LoadLevel 7"}));
    EXPECT_FALSE(copy.FindChild("Label")->activeSelf());
    EXPECT_TRUE(Get("Canvas/Play/Label").activeSelf());
    // Shows that clicking the copy does not reach the original's listener.
    EXPECT_EQ(callbacks, 0);

    // A binding whose target is gone is skipped with a warning.
    Destroy(menu);
    cb.onClick.Invoke();
    EXPECT_TRUE(Log::CapturedContains("target is gone"));
}

TEST_F(Ui, DrawListFollowsSceneOrderWithStateTints) {
    Button& play = ButtonAt("Canvas/Play");
    Get("Canvas/Popup").SetActive(true);
    // Builds a new list at each call, so it reflects changes made to the scene in between.
    auto names = [] {
        std::vector<UiDrawItem> items;
        UiTree::BuildDrawList(items);
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i.object->name);
        return out;
    };
    // A parent comes before its children and siblings follow creation order; later entries lie on
    // top.
    EXPECT_EQ(names(), (std::vector<std::string>{"Background", "Play", "Label", "Locked", "Popup", "Close"}));

    // A second canvas with a higher sorting order draws above, whatever its place in the scene.
    Object& hud = Engine::Get().activeScene().CreateObject("Hud");
    hud.AddComponent<Canvas>().sortingOrder = 5;
    Engine::Get().activeScene().CreateObject("Bar", &hud).AddComponent<Image>();
    // Raising the first canvas above the Hud's 5 puts Bar first in the list, hence at the bottom,
    // although it was created last.
    Get("Canvas").GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(names(), (std::vector<std::string>{"Bar", "Background", "Play", "Label", "Locked", "Popup", "Close"}));

    Get("Canvas/Popup").SetActive(false);
    // Without the background, a press on empty screen is left to the game; a graphic that does
    // not catch the pointer is no obstacle.
    Get("Canvas/Background").SetActive(false);
    // Bar also fills the screen, so it would catch the press if it still took part in hit testing.
    hud.GetComponentInChildren<Image>()->raycastTarget = false;
    EXPECT_FALSE(UiEvents::Main().IsOverUi({100, 700}));
    EXPECT_FALSE(PointerDown({100, 700}));
    EXPECT_TRUE(UiEvents::Main().IsOverUi({640, 360}));
    Get("Canvas/Background").SetActive(true);
    std::vector<UiDrawItem> items;
    UiTree::BuildDrawList(items);
    // Captures items by reference, so it searches whatever the list holds at that moment. Without
    // a match it returns a default item, whose null object the check on the switched-off image
    // relies on.
    auto find = [&](const char* n) {
        for (const auto& i : items)
            if (i.object->name == std::string(n)) return i;
        return UiDrawItem{};
    };
    // Play's colours stand in for those of Locked, which works because BuildMenu leaves both
    // buttons at their defaults.
    EXPECT_EQ(find("Locked").color, play.disabledColor);
    EXPECT_EQ(find("Play").color, play.normalColor);
    EXPECT_EQ(find("Play").screenRect, (UiRect{540, 320, 200, 80}));
    EXPECT_EQ(find("Label").color, glm::vec4(1.0f)); // not the button's target graphic

    // A switched-off image is not drawn; its label still is.
    Get("Canvas/Play").GetComponent<Image>()->SetEnabled(false);
    // find() takes the first match by name, so items from the previous list must not stay in front
    // of the new ones.
    items.clear();
    UiTree::BuildDrawList(items);
    EXPECT_EQ(find("Play").object, nullptr);
    EXPECT_NE(find("Label").object, nullptr);
    // Back on, since the pressed look below is read from this image's draw item.
    Get("Canvas/Play").GetComponent<Image>()->SetEnabled(true);
    items.clear();
    UiTree::BuildDrawList(items);

    // Pressed look: tint, or a swapped sprite.
    PointerDown({640, 360});
    items.clear();
    UiTree::BuildDrawList(items);
    EXPECT_EQ(find("Play").color, play.pressedColor);
    // Released away from the button: the press ends without a click before the transition is
    // changed.
    PointerUp({0, 0});
    play.transition = Transition::SpriteSwap;
    play.pressedSprite = Sprite::FromTexture("ui/play_down");
    // The image needs a sprite of its own to return to, which the last check expects after
    // release.
    Get("Canvas/Play").GetComponent<Image>()->sprite = Sprite::FromTexture("ui/play");
    PointerDown({640, 360});
    items.clear();
    UiTree::BuildDrawList(items);
    ASSERT_NE(find("Play").sprite, nullptr);
    EXPECT_EQ(find("Play").sprite->name, "ui/play_down");
    // With sprites swapped the pressed tint must not be applied as well.
    EXPECT_EQ(find("Play").color, glm::vec4(1.0f));
    PointerUp({640, 360});
    items.clear();
    UiTree::BuildDrawList(items);
    EXPECT_EQ(find("Play").sprite->name, "ui/play");
}

TEST_F(Ui, ScriptClicksGoThroughTheSameRouting) {
    ButtonAt("Canvas/Play").onClick.AddSetActiveBinding(Get("Canvas/Popup"), true);
    ASSERT_TRUE(ButtonAt("Canvas/Play").onClick.AddBinding(Menu(), "Play"));
    // Parses and runs a script against the current scene, so effects carry over from one call to
    // the next.
    auto run = [&](const std::string& text) {
        std::string error;
        std::optional<ScenarioScript> script = ScenarioScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        return Execute(*script);
    };
    // One command per line. Close has no binding, so clicking it succeeds and leaves the popup
    // open, which the "covered by" case below depends on.
    ScenarioResult ok = run("click Canvas/Play\nexpect active Canvas/Popup\nclick Canvas/Popup/Close\n");
    EXPECT_TRUE(ok.ok()) << ok.message;
    EXPECT_EQ(Menu().calls, (std::vector<std::string>{"Play"}));

    struct Case {
        const char* script;
        ScenarioResult::Code code;
        const char* says;
    };
    // Failed is for a button that exists but refuses the click; CannotRun is for a path with no
    // object or no button to click. Locked is covered here too, yet its own state is the reason
    // expected.
    const std::vector<Case> cases = {
        {"click Canvas/Play\n", ScenarioResult::Failed, "covered by 'Canvas/Popup'"},
        {"click Canvas/Locked\n", ScenarioResult::Failed, "not interactable"},
        {"click Canvas/Nowhere\n", ScenarioResult::CannotRun, "Canvas/Nowhere"},
        {"click Canvas/Background\n", ScenarioResult::CannotRun, "no button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScenarioResult r = run(c.script);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
    // Still the one call from the first script, so none of the failing ones reached the menu.
    EXPECT_EQ(Menu().calls.size(), 1u);
}

} // namespace
