/*
 * Tests sliders, input fields and image fills by driving them with pointer, keyboard, code and
 * script, then checking the outcome. The widget tests share one fixture scene, act at fixed screen
 * points, and read results from the widgets, from listener vectors and from a probe that logs its
 * calls. The fill tests need no scene: they ask an Image for its triangles and measure them with
 * Area and Covers. The expected numbers follow from the layout in BuildSettings, so moving a
 * widget there means changing the points used in the tests.
 */
#include "platform/core/Log.h"
#include "platform/scenario/ScenarioRun.h"
#include "platform/scene/Describe.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

// Receives widget events through described operations.
class SettingsProbe : public Component {
    BL_COMPONENT(SettingsProbe)
public:
    // One entry per call, in call order, so a test can check the sequence as well as the
    // arguments.
    std::vector<std::string> calls;
    void OnSliderValueChanged() { calls.push_back("changed"); }
    void SetVolume(float v) { calls.push_back("volume " + Value(v).ToString()); }
    void SetName(std::string s) { calls.push_back("name " + s); }
};
BL_DEFINE_COMPONENT(SettingsProbe, platform::Component)
void SettingsProbe::Describe(Describer<SettingsProbe>& d) {
    // AddBinding finds operations by these strings, so renaming one here breaks the bindings in
    // the tests below.
    d.Op("OnSliderValueChanged", &SettingsProbe::OnSliderValueChanged);
    d.Op("SetVolume", &SettingsProbe::SetVolume);
    d.Op("SetName", &SettingsProbe::SetName);
}

namespace {

// 1280 x 720: a slider 400 x 40 at the centre (x 440..840), a name field 400 x 60 above it (screen
// y 200..260), and a button far left.
void BuildSettings(Scene& s) {
    Canvas& canvas = UiFactory::CreateCanvas(s);
    Object& root = canvas.object();
    UiFactory::CreateSlider(root, "Volume", {{0.5f, 0.5f}, {400, 40}}, 0.0f, 1.0f, 0.5f);
    // The offset of 130 points up while screen y points down: the centre is at 360 - 130 = 230,
    // and half the height of 60 either side gives 200..260.
    UiFactory::CreateInputField(root, "Name", {{0.5f, 0.5f}, {400, 60}, {0, 130}}, "Your name");
    UiFactory::CreateButton(root, "Back", {{0, 0.5f}, {100, 50}, {20, 0}}, "Back");
    // The probe sits outside the canvas, so its path is plain "Probe" while the widgets are found
    // under "Canvas/".
    s.CreateObject("Probe").AddComponent<SettingsProbe>();
}

class Widgets : public platform::ui::testing::UiSceneTest {
public:
    Widgets() : UiSceneTest("Settings", BuildSettings) {}
    // The result of GetComponent is dereferenced unchecked, so these paths must match the names
    // given in BuildSettings.
    Slider& Volume() { return *Get("Canvas/Volume").GetComponent<Slider>(); }
    InputField& Name() { return *Get("Canvas/Name").GetComponent<InputField>(); }
    SettingsProbe& Probe() { return *Get("Probe").GetComponent<SettingsProbe>(); }
};

TEST_F(Widgets, SliderValueClampsAndNotifiesOnlyOnChange) {
    Slider& s = Volume();
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // This operation takes no argument, so the binding has to drop the new value; the next one
    // passes it on.
    ASSERT_TRUE(s.onValueChanged.AddBinding(Probe(), "OnSliderValueChanged"));
    ASSERT_TRUE(s.onValueChanged.AddBinding(Probe(), "SetVolume")); // takes the new value

    s.SetValue(0.3f);
    s.SetValue(0.3f);  // unchanged: silent
    s.SetValue(7.0f);  // clamped to 1
    s.SetValue(-1.0f); // clamped to 0
    // Stores the value but reaches neither the listener nor the bindings, which is why 0.8 is
    // missing from both expected lists.
    s.SetValueWithoutNotify(0.8f);
    EXPECT_EQ(seen, (std::vector<float>{0.3f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(s.value(), 0.8f);
    // For each change the two bindings run in the order they were added, so "changed" comes before
    // its "volume" entry.
    EXPECT_EQ(Probe().calls, (std::vector<std::string>{"changed", "volume 0.3", "changed", "volume 1", "changed",
                                                       "volume 0"}));

    // Scripts and scene data set it through its description, with the same notification.
    const FieldInfo* f = s.type().FindField("value");
    ASSERT_NE(f, nullptr);
    // The value goes from 0.8 to 0.25, a real change, so the listener must have been called by the
    // next line.
    ASSERT_TRUE(f->set(s, Value::Parse("0.25")));
    EXPECT_FLOAT_EQ(seen.back(), 0.25f);
    EXPECT_TRUE(ValueMatches(f->get(s), "0.25"));

    // A range set in the scene, whole numbers only.
    s.minValue = 10;
    s.maxValue = 20;
    s.wholeNumbers = true;
    // 14.6 is rounded to 15, and the normalized value is (15 - 10) / (20 - 10) = 0.5.
    s.SetValue(14.6f);
    EXPECT_FLOAT_EQ(s.value(), 15.0f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
    // The fill and handle anchors follow the normalized value, not the raw 15, so they stay within
    // 0..1 whatever the range.
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.5f);
}

TEST_F(Widgets, SliderFollowsThePointerAlongItsDirection) {
    Slider& s = Volume();
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // (540 - 440) / 400 = 0.25. The press itself sets the value, before any movement.
    PointerDown({540, 360}); // a quarter along 440..840
    EXPECT_NEAR(s.value(), 0.25f, 1e-5f);
    // Only x counts for a horizontal slider: (740 - 440) / 400 = 0.75, although y 700 is far below
    // the slider's 340..380.
    PointerMove({740, 700}); // dragging keeps the slider even off its rectangle
    EXPECT_NEAR(s.value(), 0.75f, 1e-5f);
    // (2000 - 440) / 400 = 3.9, which is clamped to 1.
    PointerMove({2000, 360});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    PointerUp({2000, 360});
    PointerMove({540, 360}); // released: moving changes nothing
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    // The three changes are 0.25, 0.75 and 1; neither the release nor the move after it adds
    // another.
    EXPECT_EQ(seen.size(), 3u);
    // The fill covers the slider up to the value; the handle sits there.
    EXPECT_EQ(s.fillRect->screenRect(), (UiRect{440, 340, 400, 40}));

    s.direction = SliderDirection::RightToLeft;
    // Measured from the right edge now: (840 - 540) / 400 = 0.75. The fill therefore runs from x
    // 540 to 840.
    Tap({540, 360});
    EXPECT_NEAR(s.value(), 0.75f, 1e-5f);
    EXPECT_NEAR(s.fillRect->screenRect().x, 540.0f, 1e-3f);

    s.interactable = false;
    // With this direction the left edge would mean 1, so an unchanged 0.75 shows that the tap was
    // ignored.
    Tap({440, 360});
    EXPECT_NEAR(s.value(), 0.75f, 1e-5f);
}

TEST_F(Widgets, InputFieldEditsWithTheKeyboardWhileFocused) {
    InputField& f = Name();
    UiEvents& ev = UiEvents::Main();
    std::vector<std::string> changes, ends;
    f.onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
    f.onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
    // The typed text and the placeholder are separate graphics; the placeholder is enabled only
    // while the text is empty.
    Text& shown = *f.textComponent;
    Graphic& placeholder = *f.placeholder;
    EXPECT_TRUE(placeholder.enabled());

    ev.TextInput("ignored"); // not focused yet
    EXPECT_EQ(f.text(), "");
    // The centre of the name field, worked out in BuildSettings.
    Tap({640, 230});
    ASSERT_TRUE(f.isFocused());
    ev.TextInput("Zoë");
    ev.TextInput("<b>");
    EXPECT_EQ(f.text(), "Zoë<b>");
    EXPECT_EQ(shown.text, "Zoë<b>");
    EXPECT_EQ(shown.plainText(), "Zoë<b>"); // typed text is never markup
    EXPECT_FALSE(placeholder.enabled());
    // The four presses remove ">", "b", "<" and "ë", leaving "Zo". Deleting by bytes would leave
    // half of "ë" behind.
    for (int i = 0; i < 4; ++i) ev.KeyDown(UiKey::Backspace); // "ë" is one character of two bytes
    EXPECT_EQ(f.text(), "Zo");
    // Home puts the caret at 0, "D" gives "DZo" with the caret at 1, Right moves it to 2, and
    // Delete removes the "o" after it. The caret stays at 2, now the end of "DZ".
    ev.KeyDown(UiKey::Home);
    ev.TextInput("D");
    ev.KeyDown(UiKey::Right);
    ev.KeyDown(UiKey::Delete);
    EXPECT_EQ(f.text(), "DZ");
    EXPECT_EQ(f.caretPosition(), 2);
    ev.TextInput("\x01\xff!"); // control characters and broken UTF-8 are dropped
    EXPECT_EQ(f.text(), "DZ!");
    ev.KeyDown(UiKey::Enter);
    EXPECT_FALSE(f.isFocused());
    // Enter reports the finished text once; the edits before it went to onValueChanged only.
    EXPECT_EQ(ends, (std::vector<std::string>{"DZ!"}));
    EXPECT_EQ(changes.back(), "DZ!");

    // Escape restores the text it had when focused; a press elsewhere ends the edit too.
    Tap({640, 230});
    ev.TextInput("xyz");
    // Escape drops "xyz", yet it still counts as the end of an edit and reports the restored text.
    ev.KeyDown(UiKey::Escape);
    EXPECT_EQ(f.text(), "DZ!");
    Tap({640, 230});
    ev.TextInput("?");
    Tap({10, 10});
    EXPECT_FALSE(f.isFocused());
    // One entry each for Enter, Escape and the press outside, in that order.
    EXPECT_EQ(ends, (std::vector<std::string>{"DZ!", "DZ!", "DZ!?"}));

    // Limits, code, and a field that is not interactable.
    f.characterLimit = 5;
    // The limit also applies to text set from code: eight characters are cut to the first five.
    f.SetText("abcdefgh");
    EXPECT_EQ(f.text(), "abcde");
    // Clearing the text from code brings the placeholder back, just as typing hid it.
    f.SetText("");
    EXPECT_TRUE(placeholder.enabled());
    f.interactable = false;
    Tap({640, 230});
    EXPECT_FALSE(f.isFocused());
}

TEST_F(Widgets, InputFieldTextIsDescribedAndBindable) {
    InputField& f = Name();
    ASSERT_TRUE(f.onEndEdit.AddBinding(Probe(), "SetName"));
    const FieldInfo* text = f.type().FindField("text");
    ASSERT_NE(text, nullptr);
    // Writing through the description changes the text without raising onEndEdit, so the bound
    // probe stays silent.
    ASSERT_TRUE(text->set(f, Value("Alex")));
    EXPECT_EQ(f.text(), "Alex");
    EXPECT_TRUE(Probe().calls.empty()); // a set value is no edit
    Tap({640, 230});
    // Focusing puts the caret at the end of the existing text, so " B" is appended to "Alex".
    UiEvents::Main().TextInput(" B");
    UiEvents::Main().KeyDown(UiKey::Enter);
    EXPECT_EQ(Probe().calls, (std::vector<std::string>{"name Alex B"}));
    EXPECT_EQ(text->get(f).ToString(), "Alex B");
    // Deactivating the field while editing ends the edit.
    Tap({640, 230});
    Get("Canvas/Name").SetActive(false);
    EXPECT_EQ(UiEvents::Main().focused(), nullptr);
    // The second call comes from the deactivation, although nothing was typed during that edit.
    EXPECT_EQ(Probe().calls.size(), 2u);
}

TEST_F(Widgets, ScriptsReadAndWriteWidgetsThroughTheirDescriptions) {
    ASSERT_TRUE(Volume().onValueChanged.AddBinding(Probe(), "SetVolume"));
    std::string error;
    std::optional<ScenarioScript> script = ScenarioScript::Parse(R"(
set Canvas/Volume.value 0.3
expect field Canvas/Volume.value == 0.3
expect field Canvas/Volume/Fill.enabled == true
set Canvas/Name.text "Agent K"
expect text Canvas/Name == "Agent K"
expect text Canvas/Name/Text == "Agent K"
expect field Canvas/Name/Placeholder.enabled == false
expect text Canvas/Back/Text == "Back"
set Canvas/Back.enabled false
expect field Canvas/Back.enabled == false
set Canvas/Back.interactable false
click Canvas/Back
)", error);
    ASSERT_TRUE(script) << error;
    ScenarioResult r = Execute(*script);
    // Everything holds up to the click on the locked button.
    EXPECT_EQ(r.code, ScenarioResult::Failed) << r.message;
    EXPECT_NE(r.message.find("line 13"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("not interactable"), std::string::npos) << r.message;
    // The probe is bound to the slider alone, so the later steps on the name field and the button
    // add nothing.
    EXPECT_EQ(Probe().calls, (std::vector<std::string>{"volume 0.3"}));
    // "enabled" named the button's image (its first component), not its rectangle.
    EXPECT_FALSE(Get("Canvas/Back").GetComponent<Image>()->enabled());
    EXPECT_TRUE(Get("Canvas/Back").GetComponent<RectTransform>()->enabled());
}

// Sum of triangle areas (unit square) and whether every point is inside it.
float Area(const std::vector<glm::vec2>& t) {
    float a = 0.0f;
    // Testing i + 2 rather than i keeps an empty list from being read; it simply gives an area of
    // 0.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        glm::vec2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
        // Half the cross product of two edges: (0,0), (1,0), (0,1) gives 0.5. A clockwise triangle
        // would subtract, so the area checks also catch wrong winding.
        a += 0.5f * (u.x * v.y - u.y * v.x); // positive: counter-clockwise
    }
    return a;
}

// A point is covered when it lies to the left of, or on, all three edges of some triangle. This
// relies on counter-clockwise triangles, and points on an edge count as covered.
bool Covers(const std::vector<glm::vec2>& t, glm::vec2 p) {
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
        if (side(t[i], t[i + 1], p) >= 0 && side(t[i + 1], t[i + 2], p) >= 0 && side(t[i + 2], t[i], p) >= 0) return true;
    }
    return false;
}

TEST(ImageFill, EveryMethodAndOriginCoversItsShare) {
    Image img;
    img.imageType = ImageType::Filled;
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
                         FillMethod::Radial360}) {
        // Linear fills start from one of two sides; radial fills accept four origins.
        const int origins = (m == FillMethod::Horizontal || m == FillMethod::Vertical) ? 2 : 4;
        for (int o = 0; o < origins; ++o)
            for (bool cw : {true, false})
                for (float f : {0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.9f, 1.0f}) {
                    img.fillMethod = m;
                    img.fillOrigin = o;
                    img.fillClockwise = cw;
                    img.SetFillAmount(f);
                    auto tris = img.FillTriangles();
                    SCOPED_TRACE(::testing::Message() << "method " << int(m) << " origin " << o << " cw " << cw
                                                    << " fill " << f);
                    // Area skips an incomplete last triangle, so leftover points have to be caught
                    // here.
                    ASSERT_EQ(tris.size() % 3, 0u);
                    for (glm::vec2 p : tris) {
                        // The small margin allows for rounding where a sweep meets the border of
                        // the unit square.
                        EXPECT_GE(p.x, -1e-5f);
                        EXPECT_LE(p.x, 1 + 1e-5f);
                        EXPECT_GE(p.y, -1e-5f);
                        EXPECT_LE(p.y, 1 + 1e-5f);
                    }
                    // Radial fills sweep an angle, so only the ends and half-way points are exact shares.
                    const bool linear = m == FillMethod::Horizontal || m == FillMethod::Vertical;
                    // For example, Radial360 at 0.1 sweeps 36 degrees from the centre, a triangle
                    // of 0.5 * 0.5 * 0.5 * tan(36°), about 0.091 rather than 0.1. Such fractions
                    // are only checked to lie strictly between 0 and 1.
                    if (linear || f == 0.0f || f == 0.5f || f == 1.0f) {
                        EXPECT_NEAR(Area(tris), f, 1e-4f);
                    } else {
                        EXPECT_GT(Area(tris), 0.0f);
                        EXPECT_LT(Area(tris), 1.0f);
                    }
                }
    }
}

TEST(ImageFill, FillsStartWhereTheOriginSays) {
    Image img;
    img.imageType = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float fill;
        // One point the fill must cover and one it must leave out; together they tell apart fills
        // of equal area.
        glm::vec2 inside, outside;
    };
    // Y grows upward here. A horizontal fill of 0.3 covers x 0..0.3 from origin 0 and 0.7..1 from
    // origin 1, so x 0.1 or 0.9 is inside and 0.5 is outside.
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        {FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        // From the bottom, a clockwise quarter turn sweeps toward the left.
        {FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.1f}, {0.75f, 0.1f}},
        {FillMethod::Radial360, 0, false, 0.25f, {0.75f, 0.1f}, {0.25f, 0.1f}},
        {FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.9f}, {0.25f, 0.9f}},
        {FillMethod::Radial180, 0, true, 0.5f, {0.1f, 0.9f}, {0.9f, 0.9f}},
        {FillMethod::Radial90, 0, true, 0.5f, {0.1f, 0.9f}, {0.9f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << int(c.method) << " origin " << c.origin);
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.SetFillAmount(c.fill);
        auto tris = img.FillTriangles();
        EXPECT_TRUE(Covers(tris, c.inside));
        EXPECT_FALSE(Covers(tris, c.outside));
    }
    // The amount is clamped, as loading bars count on reaching exactly 1.
    img.SetFillAmount(1.07f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
    img.SetFillAmount(-2.0f);
    EXPECT_EQ(img.fillAmount(), 0.0f);
    // Comparisons with NaN are false, so a plain clamp would let it through; the amount must
    // become 0 instead.
    img.SetFillAmount(std::nanf(""));
    EXPECT_EQ(img.fillAmount(), 0.0f);
    // The amount is still 0 here, yet a simple image covers the whole square because the amount
    // matters only when filled.
    img.imageType = ImageType::Simple;
    EXPECT_NEAR(Area(img.FillTriangles()), 1.0f, 1e-6f);
}

} // namespace
