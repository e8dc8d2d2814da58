/*
 * Checks InputSystem from SDL event to InputState, plus the default layout of the touch controls.
 * The fixture's static helpers build events, and Frame closes the previous frame, opens a new one
 * and pumps the events through SDL's queue; the test then reads the state as a game would. State
 * carries over from one Frame to the next within a test, so held controls and stick positions last
 * until an event ends them. The expected actions rely on the default bindings, except where a test
 * rebinds them.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Feeds synthetic SDL events through SDL's own queue, as the window does each frame.
class InputSystemTest : public ::testing::Test {
protected:
    // The event subsystem is enough: the events are synthetic, so no window or device has to
    // exist.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        // SDL's queue is shared by the whole process, so events left over from an earlier test
        // would otherwise reach this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Round numbers keep the conversions easy to follow: a finger at x 0.1 is at pixel 100.
        input.SetScreenSize({1000, 500});
    }

    void Frame(std::vector<SDL_Event> events) {
        // Clears the edges of the previous frame, so what a test reads after Frame belongs to this
        // one alone.
        state.EndFrame();
        // Runs before the events are pumped, so a stick moved in this call turns the view from the
        // next call on.
        input.BeginFrame(1.0f / 30);
        // SDL copies the event into its queue and returns 1 when it was added; 0 means a filter
        // dropped it. A failed assertion leaves Frame but not the calling test.
        for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.ProcessSdlEvent(&e);
    }

    static SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        // Marks the event as auto-repeat, which InputSystem lists in KeysTyped but does not count
        // as a press.
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        return e;
    }
    static SDL_Event Mouse(Uint8 button, bool down, int x = 100, int y = 100) {
        // Zeroing leaves which at 0, so the event passes as a real mouse and not as one SDL made
        // from a touch.
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x, e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // Position and movement are separate inputs: the pointer follows x and y, the look follows
        // dx and dy.
        e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
        return e;
    }
    // No controller is opened for this; button and axis events are handled without looking the
    // device up.
    static SDL_Event PadButton(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        return e;
    }
    static SDL_Event PadAxis(SDL_GameControllerAxis a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        // Raw SDL range, -32768 to 32767; sticks pass through the dead zone and triggers through
        // the on and off thresholds.
        e.caxis.value = v;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // Fractions of the screen, which InputSystem multiplies by the size given in SetUp.
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    // A finger on the on-screen button of an action, in normalised coordinates.
    glm::vec2 ButtonAt(std::string_view action) {
        for (const TouchButton& b : input.Touch().buttons) {
            if (b.action != action) continue;
            glm::vec2 s = input.ScreenSize();
            // Button centres are measured in screen heights, and a negative x counts from the
            // right edge. On 1000x500, an x of -0.4 is pixel 1000 - 200 = 800, or 0.8 after the
            // division by the width.
            float x = b.centre.x < 0 ? s.x + b.centre.x * s.y : b.centre.x * s.y;
            return {x / s.x, b.centre.y};
        }
        // Marks the test as failed but lets it go on, so a value still has to be returned.
        ADD_FAILURE() << "no touch button for " << action;
        return {0, 0};
    }

    // Declared before input, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    InputState state;
    InputSystem input{state};
};

// One row of the press and release table. Touch rows leave event null, because a button's place
// has to be asked of the fixture.
struct EdgeCase {
    const char* name;
    std::function<SDL_Event(bool)> event; // down or up
    const char* action;
    bool touch;
};

TEST_F(InputSystemTest, EveryDeviceGivesOneFrameOfPressedThenHeldThenOneFrameOfReleased) {
    // Several rows share an action, so each has to end with it released for the next to see a
    // fresh press. The trigger's 30000 is about 0.92 of full travel, above the 0.5 that switches
    // it on.
    const EdgeCase cases[] = {
        {"key", [](bool d) { return Key(SDL_SCANCODE_SPACE, d); }, "jump", false},
        {"key", [](bool d) { return Key(SDL_SCANCODE_Q, d); }, "lean left", false},
        {"mouse", [](bool d) { return Mouse(SDL_BUTTON_LEFT, d); }, "fire", false},
        {"mouse", [](bool d) { return Mouse(SDL_BUTTON_RIGHT, d); }, "zoom", false},
        {"pad button", [](bool d) { return PadButton(SDL_CONTROLLER_BUTTON_A, d); }, "jump", false},
        {"pad button", [](bool d) { return PadButton(SDL_CONTROLLER_BUTTON_START, d); }, "pause", false},
        {"pad trigger", [](bool d) { return PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, d ? 30000 : 0); }, "fire", false},
        {"finger", nullptr, "fire", true},
        {"finger", nullptr, "reload", true},
    };
    // Mouse rows still reach their bindings, since mouseEmulatesTouch is off and no pointerOverUi
    // is set.
    input.Touch().enabled = true;
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.action);
        auto make = [&](bool down) {
            if (!c.touch) return c.event(down);
            glm::vec2 p = ButtonAt(c.action);
            // Down and up carry the same finger id, by which the touch controls match the release
            // to the press.
            return Finger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 7, p.x, p.y);
        };
        Frame({make(true)});
        EXPECT_TRUE(state.WasPressed(c.action));
        EXPECT_TRUE(state.IsHeld(c.action));
        // A frame without events: the press edge has to go while the hold stays.
        Frame({});
        EXPECT_FALSE(state.WasPressed(c.action));
        EXPECT_TRUE(state.IsHeld(c.action));
        Frame({make(false)});
        EXPECT_TRUE(state.WasReleased(c.action));
        EXPECT_FALSE(state.IsHeld(c.action));
        Frame({});
        EXPECT_FALSE(state.WasReleased(c.action));
        EXPECT_FALSE(state.WasPressed(c.action));
    }
}

TEST_F(InputSystemTest, TwoControlsOnOneActionAndRepeatsAndTaps) {
    // Both controls drive "reload"; the second joins as another source without a second press.
    Frame({Key(SDL_SCANCODE_R, true), PadButton(SDL_CONTROLLER_BUTTON_X, true)});
    EXPECT_TRUE(state.WasPressed("reload"));
    // The repeat arrives after the key went up. Were it taken as a press, the key would become a
    // source again and the release expected below would not come.
    Frame({Key(SDL_SCANCODE_R, false), Key(SDL_SCANCODE_R, true, true)});
    EXPECT_TRUE(state.IsHeld("reload")) << "still held by the controller";
    EXPECT_FALSE(state.WasReleased("reload"));
    EXPECT_FALSE(state.WasPressed("reload")) << "a key repeat is no press";
    Frame({PadButton(SDL_CONTROLLER_BUTTON_X, false)});
    EXPECT_TRUE(state.WasReleased("reload"));

    // Down and up inside one frame: both edges for exactly that frame, not held.
    Frame({Key(SDL_SCANCODE_F, true), Key(SDL_SCANCODE_F, false)});
    EXPECT_TRUE(state.WasPressed("use"));
    EXPECT_TRUE(state.WasReleased("use"));
    EXPECT_FALSE(state.IsHeld("use"));
    Frame({});
    EXPECT_FALSE(state.WasPressed("use"));
}

// On every usual screen shape the touch controls stay on the screen, apart from each other and
// out of the band along the right edge that the game's HUD column uses.
TEST(TouchLayout, ControlsStayApartOnScreenAndOutOfTheHudBand) {
    // A default-constructed object, so the shipped layout is what gets measured; no SDL is needed.
    const TouchControls touch;
    struct Circle {
        std::string name;
        glm::vec2 centre;  // pixels
        float radius;
    };
    // Shapes of 16:9, 4:3 and 20:9. Sizes follow the height, so 960x720 has controls as large as
    // 1280x720 with 320 pixels less width to fit them in, which makes it the tightest.
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(960, 720), glm::vec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        // The same placing rule as ButtonAt, but kept in pixels. On 1280x720, (-0.5, 0.5) becomes
        // (920, 360).
        auto pixels = [&](glm::vec2 at) {
            return glm::vec2(at.x < 0 ? screen.x + at.x * screen.y : at.x * screen.y, at.y * screen.y);
        };
        std::vector<Circle> controls{{"stick", pixels(touch.stickCentre), touch.stickRadius * screen.y}};
        for (const TouchButton& b : touch.buttons) controls.push_back({b.label, pixels(b.centre), b.radius * screen.y});
        for (size_t i = 0; i < controls.size(); ++i) {
            const Circle& a = controls[i];
            EXPECT_GE(a.centre.x - a.radius, 0.0f) << a.name;
            EXPECT_GE(a.centre.y - a.radius, 0.0f) << a.name;
            EXPECT_LE(a.centre.y + a.radius, screen.y) << a.name;
            // The HUD band is measured in screen heights too, so it takes a larger share of a
            // narrow screen.
            EXPECT_LE(a.centre.x + a.radius, screen.x - TouchControls::kHudBand * screen.y) << a.name;
            // Starting at i + 1 visits each pair once. The comparison is strict, so circles that
            // just touch fail.
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_GT(glm::length(a.centre - controls[j].centre), a.radius + controls[j].radius)
                    << a.name << " overlaps " << controls[j].name;
        }
    }
}

TEST_F(InputSystemTest, MovementAxesFromKeysSticksAndTouchStick) {
    Frame({Key(SDL_SCANCODE_W, true), Key(SDL_SCANCODE_D, true)});
    EXPECT_EQ(state.Axis("moveY"), 1);
    EXPECT_EQ(state.Axis("moveX"), 1);
    // W is still down from the frame before, so the sum is 1 - 1 = 0.
    Frame({Key(SDL_SCANCODE_S, true)});
    EXPECT_EQ(state.Axis("moveY"), 0) << "opposite keys cancel";
    Frame({Key(SDL_SCANCODE_W, false), Key(SDL_SCANCODE_S, false), Key(SDL_SCANCODE_D, false)});
    EXPECT_EQ(state.Axis("moveX"), 0);

    // The raw minimum is clamped to -1, and the dead zone maps full travel to full output, so
    // exact comparison works. Up is negative in SDL, and the binding turns it into positive moveY.
    Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    EXPECT_EQ(state.Axis("moveX"), -1);
    EXPECT_EQ(state.Axis("moveY"), 1) << "stick up is forward";
    // 3000 of 32767 is about 0.09, inside the default dead zone of 0.2.
    Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0)});
    EXPECT_EQ(state.Axis("moveX"), 0) << "inside the dead zone";

    input.Touch().enabled = true;
    glm::vec2 s = input.ScreenSize();
    // Times the height gives pixels, then dividing by each side gives fractions. This holds for a
    // centre measured from the left edge.
    glm::vec2 c = input.Touch().stickCentre * s.y / s; // normalised stick centre
    float r = input.Touch().stickRadius * s.y;
    // Landing on the centre and sliding one full radius to the right gives full deflection; the
    // conversions round, hence the tolerance below.
    Frame({Finger(SDL_FINGERDOWN, 3, c.x, c.y), Finger(SDL_FINGERMOTION, 3, c.x + r / s.x, c.y)});
    EXPECT_NEAR(state.Axis("moveX"), 1, 1e-4);
    EXPECT_NEAR(state.Axis("moveY"), 0, 1e-4);
    EXPECT_FALSE(state.IsHeld("pointer")) << "a finger on the controls is not a UI pointer";
    // Lifting the finger has to write a zero, or the last deflection would remain on the axis.
    Frame({Finger(SDL_FINGERUP, 3, c.x + r / s.x, c.y)});
    EXPECT_EQ(state.Axis("moveX"), 0);
}

TEST_F(InputSystemTest, LookFromMouseDragStickAndTouchLastsOneFrame) {
    Frame({Motion(200, 200, 10, 0)});
    EXPECT_EQ(state.Axis("lookYaw"), 0) << "no look without the right button";
    // The press comes first in the queue, so the motion already counts as a drag. Ten pixels at
    // 0.15 degrees give 1.5, and moving up (negative y) gives positive pitch.
    Frame({Mouse(SDL_BUTTON_RIGHT, true), Motion(210, 190, 10, -10)});
    EXPECT_FLOAT_EQ(state.Axis("lookYaw"), 10 * input.mouseDegreesPerPixel);
    EXPECT_FLOAT_EQ(state.Axis("lookPitch"), 10 * input.mouseDegreesPerPixel);
    Frame({});
    EXPECT_EQ(state.Axis("lookYaw"), 0) << "look is per frame";
    Frame({Mouse(SDL_BUTTON_RIGHT, false), PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)});
    // The stick event came after its own frame's BeginFrame, so the turn shows here: 160 / 30,
    // about 5.33 degrees.
    Frame({});
    EXPECT_NEAR(state.Axis("lookYaw"), input.stickDegreesPerSecond / 30, 1e-3) << "stick look is a rate";
    Frame({PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0)});
    // The frame that centres the stick began with the old deflection, so zero is expected one
    // frame later.
    Frame({});
    EXPECT_EQ(state.Axis("lookYaw"), 0);

    input.Touch().enabled = true;
    // Away from the buttons and the stick, a finger drags the view: 0.02 of 1000 pixels is 20, at
    // 0.25 degrees each 5 degrees.
    Frame({Finger(SDL_FINGERDOWN, 9, 0.7f, 0.2f), Finger(SDL_FINGERMOTION, 9, 0.72f, 0.2f)});
    EXPECT_FLOAT_EQ(state.Axis("lookYaw"), 20 * input.touchDegreesPerPixel);
}

TEST_F(InputSystemTest, PointerForUiAndMouseAsFinger) {
    // Everything left of pixel 300 counts as UI, so x 120 is a UI click and x 600 is a shot.
    input.pointerOverUi = [](glm::vec2 p) { return p.x < 300; };
    Frame({Mouse(SDL_BUTTON_LEFT, true, 120, 80)});
    EXPECT_TRUE(state.WasPressed("pointer"));
    EXPECT_FLOAT_EQ(state.Axis("pointerX"), 120);
    EXPECT_FLOAT_EQ(state.Axis("pointerY"), 80);
    EXPECT_FALSE(state.IsHeld("fire")) << "a click on the UI does not shoot";
    // Release and new press share a frame, which shows that the claim of the UI ends with its own
    // click.
    Frame({Mouse(SDL_BUTTON_LEFT, false, 120, 80), Mouse(SDL_BUTTON_LEFT, true, 600, 80)});
    EXPECT_TRUE(state.WasReleased("pointer"));
    EXPECT_TRUE(state.WasPressed("fire"));
    // Lets go of "fire" and the pointer before the mouse changes its role below.
    Frame({Mouse(SDL_BUTTON_LEFT, false, 600, 80)});

    input.Touch().enabled = true;
    input.mouseEmulatesTouch = true;
    // Back from fractions to pixels, as mouse events use them; the cut to int shifts the point by
    // less than one pixel.
    glm::vec2 p = ButtonAt("jump") * input.ScreenSize();
    Frame({Mouse(SDL_BUTTON_LEFT, true, int(p.x), int(p.y))});
    EXPECT_TRUE(state.WasPressed("jump"));
    // The touch controls take the press before the pointer or the "mouse:left" binding sees it.
    EXPECT_FALSE(state.WasPressed("pointer"));
    EXPECT_FALSE(state.IsHeld("fire"));
    Frame({Mouse(SDL_BUTTON_LEFT, false, int(p.x), int(p.y))});
    EXPECT_TRUE(state.WasReleased("jump"));

    // A finger away from every control is the pointer.
    Frame({Finger(SDL_FINGERDOWN, 4, 0.1f, 0.1f)});
    EXPECT_TRUE(state.WasPressed("pointer"));
    EXPECT_FLOAT_EQ(state.Axis("pointerX"), 100);
    Frame({Finger(SDL_FINGERUP, 4, 0.1f, 0.1f)});

    // On a high-density display window coordinates are scaled to drawable pixels.
    input.mouseEmulatesTouch = false;
    input.SetPointerScale({2, 2});
    Frame({Mouse(SDL_BUTTON_LEFT, true, 50, 40)});
    EXPECT_FLOAT_EQ(state.Axis("pointerX"), 100);
    EXPECT_FLOAT_EQ(state.Axis("pointerY"), 80);
}

// With the pointer held by the view the hidden pointer's place means nothing: a click over a HUD
// button is a shot, never the button's, and moving the mouse only turns the view.
TEST_F(InputSystemTest, CapturedPointerClicksAreShotsAndTheUiSeesNoPointer) {
    input.pointerOverUi = [](glm::vec2 p) { return p.x < 300; };
    input.pointerCaptured = true;
    input.mouseLook = MouseLook::Always;
    Frame({Motion(120, 80, 10, 0)});
    // The axis was not written in this test, so it must not have taken the position of the motion.
    EXPECT_NE(state.Axis("pointerX"), 120) << "no hover under the hidden pointer";
    EXPECT_GT(state.Axis("lookYaw"), 0);
    // The point lies in the UI's area, yet pointerOverUi is not asked while the pointer is
    // captured.
    Frame({Mouse(SDL_BUTTON_LEFT, true, 120, 80)});
    EXPECT_TRUE(state.WasPressed("fire"));
    EXPECT_FALSE(state.WasPressed("pointer"));
    Frame({Mouse(SDL_BUTTON_LEFT, false, 120, 80)});
    EXPECT_TRUE(state.WasReleased("fire"));
    EXPECT_FALSE(state.WasReleased("pointer"));

    // A press into the view that captured the pointer ends for the UI as well as for the trigger.
    input.pointerCaptured = false;
    // Without capture, a press outside the UI starts both the pointer and "fire", so the release
    // under capture has two things to end.
    Frame({Mouse(SDL_BUTTON_LEFT, true, 600, 80)});
    EXPECT_TRUE(state.IsHeld("fire"));
    EXPECT_TRUE(state.IsHeld("pointer"));
    input.pointerCaptured = true;
    Frame({Mouse(SDL_BUTTON_LEFT, false, 600, 80)});
    EXPECT_TRUE(state.WasReleased("fire"));
    EXPECT_TRUE(state.WasReleased("pointer"));

    // Released again, the same click over the UI is the UI's.
    input.pointerCaptured = false;
    // Also shows that the captured clicks left no claim behind: the UI is asked afresh for this
    // press.
    Frame({Mouse(SDL_BUTTON_LEFT, true, 120, 80)});
    EXPECT_TRUE(state.WasPressed("pointer"));
    EXPECT_FALSE(state.IsHeld("fire"));
    Frame({Mouse(SDL_BUTTON_LEFT, false, 120, 80)});
}

TEST_F(InputSystemTest, TextFocusLossAndRebinding) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The last character takes two bytes in UTF-8, so the check covers text beyond ASCII. The size
    // argument keeps the copy inside the event's fixed array.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ab\xc3\xa9");
    Frame({text});
    EXPECT_EQ(state.Text(), "ab\xc3\xa9");
    // Typed text lasts one frame, like the press edges.
    Frame({});
    EXPECT_EQ(state.Text(), "");

    Frame({Key(SDL_SCANCODE_LSHIFT, true), Key(SDL_SCANCODE_W, true)});
    EXPECT_TRUE(state.IsHeld("sprint"));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up events are sent, so the release and the zero axis can come from the focus loss
    // alone.
    Frame({focus});
    EXPECT_TRUE(state.WasReleased("sprint"));
    EXPECT_EQ(state.Axis("moveY"), 0);

    // Bindings are looked up each time a control changes, so the new table counts from the next
    // press.
    input.Bindings().Unbind("key:Space");
    input.Bindings().Bind("key:J", "jump");
    Frame({Key(SDL_SCANCODE_SPACE, true), Key(SDL_SCANCODE_J, true)});
    EXPECT_TRUE(state.WasPressed("jump"));
    // Space is still down here. Since it no longer feeds "jump", J is the sole source and its
    // release ends the action.
    Frame({Key(SDL_SCANCODE_J, false)});
    EXPECT_TRUE(state.WasReleased("jump")) << "the unbound space key holds nothing";
}

} // namespace
} // namespace platform
