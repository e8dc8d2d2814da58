/*
 * Carries out the general scenario commands: loading scenes, running frames, operating objects and
 * input, editing preferences, checking expectations and printing values. AddTo registers a handler
 * under each command name, and a handler receives the run and its arguments and returns a
 * ScenarioResult. Fail means the command ran but the game was not as expected, while Unrunnable
 * means it could not be carried out as written; an empty Unrunnable text stands for arguments of
 * the wrong shape. Commands that take time advance the game through the run's StepFrames or
 * StepUntil, and the others act at once on shared state such as the engine, Prefs and InputState.
 */
#include "platform/scenario/ScenarioBuiltins.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/ParseNumber.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scenario/ScenarioCommands.h"
#include "platform/scenario/ScenarioRun.h"
#include "platform/scenario/ScenarioTarget.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"
#include "platform/time/Time.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace platform {

namespace {

using R = ScenarioResult;

// For messages only: quotes inside the text are not escaped.
std::string Quote(const std::string& s)
{
    return "\"" + s + "\"";
}

// Zero is accepted; negative, infinite and NaN values are not, which FramesFor and WaitGame rely
// on. Callers use `out` only after a true result.
bool ParseSeconds(const std::string& s, double& out) { return ParseNumber(s, out) && std::isfinite(out) && out >= 0.0; }

// Floats go through Value so that they read the same as float fields in messages. The last line
// assumes that whatever is neither int nor float is a string, and std::get would throw otherwise.
std::string PrefText(const PrefsStore::Value& v)
{
    if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return Value(*f).ToString();
    return std::get<std::string>(v);
}

// A null pointer stands for a missing key. The type is part of the text, so a failure can show
// that int 1 was found and not string "1".
std::string PrefDescription(const PrefsStore::Value* v)
{
    if (!v) return "absent";
    if (std::holds_alternative<int32_t>(*v)) return "int " + PrefText(*v);
    if (std::holds_alternative<float>(*v)) return "float " + PrefText(*v);
    return "string " + Quote(PrefText(*v));
}

// The stored type decides how `expected` is read, and the type itself is not compared: both int 1
// and string "1" equal the text 1. Strings must match exactly.
bool PrefEquals(const PrefsStore::Value& v, const std::string& expected)
{
    if (auto* i = std::get_if<int32_t>(&v)) {
        // Parsed as 64 bits so that a number beyond the int range, such as 3000000000, is simply
        // unequal and cannot wrap onto a stored value. Text that is no whole number is left to
        // ValueMatches.
        int64_t want;
        if (ParseNumber(expected, want)) return want == *i;
        return ValueMatches(Value(int(*i)), expected);
    }
    if (auto* f = std::get_if<float>(&v)) return ValueMatches(Value(*f), expected);
    return std::get<std::string>(v) == expected;
}

R TooManyFrames()
{
    return R::Unrunnable("more than " + std::to_string(ScenarioRun::kMaxFramesPerCommand) + " frames");
}

// Checks the upper bound only, and the limit itself is allowed; the caller has already refused
// negative counts.
R CheckFrames(int64_t frames)
{
    if (frames > ScenarioRun::kMaxFramesPerCommand) return TooManyFrames();
    return R::Ok();
}

// Frames that cover `seconds` of frame time, refused above the per-command limit. The range is
// checked on the floating-point value: converting a count beyond int64 would be undefined.
R FramesFor(double seconds, float frameTime, int64_t& frames)
{
    // The small tolerance keeps rounding from costing an extra frame: 0.1 s at a frame time of
    // 0.02f divides to about 5.0000001, which becomes 5 frames and not 6.
    double exact = std::ceil(seconds / double(frameTime) - 1e-6);
    // Written as a negated comparison so that NaN, the result of 0 s over a frame time of 0, is
    // refused as well.
    if (!(exact <= double(ScenarioRun::kMaxFramesPerCommand))) return TooManyFrames();
    // Zero seconds gives ceil(-0.000001), which is not above 0, so no frame is run.
    frames = exact > 0 ? int64_t(exact) : 0;
    return R::Ok();
}

// --- scenes and frames ---

R Load(ScenarioRun& run, ScenarioArgs a)
{
    if (a.size() != 1) return R::Unrunnable({});
    Engine& e = Engine::Get();
    int64_t index = -1;
    // A number is taken as a build index and nothing else: out of range it becomes -1 and is
    // refused, without trying it as a scene name.
    int buildIndex = ParseNumber(a[0], index) ? (index >= 0 && index < e.sceneCount() ? int(index) : -1)
                                            : e.BuildIndexOf(a[0]);
    if (buildIndex < 0) return R::Unrunnable("no scene " + Quote(a[0]) + " in the build list");
    e.LoadScene(buildIndex);
    // The load takes effect at the end of this frame; the next command sees the new scene.
    return run.StepFrames(1);
}

R Step(ScenarioRun& run, ScenarioArgs a)
{
    int64_t n;
    // The order matters: n has no value until ParseNumber succeeds. Zero is a valid count.
    if (a.size() != 1 || !ParseNumber(a[0], n) || n < 0) return R::Unrunnable({});
    if (R r = CheckFrames(n); !r.ok()) return r;
    return run.StepFrames(n);
}

// Counts frames by the run's frame time and ignores the time scale, so it also ends while the game
// is paused. At 1/30 s a frame, 0.5 s is 15 frames.
R Wait(ScenarioRun& run, ScenarioArgs a)
{
    double s;
    if (a.size() != 1 || !ParseSeconds(a[0], s)) return R::Unrunnable({});
    int64_t frames = 0;
    if (R r = FramesFor(s, run.FrameTime(), frames); !r.ok()) return r;
    return run.StepFrames(frames);
}

// Steps until the scaled clock has advanced by `s`. Game time that stands still is a Fail, since
// the game caused it, while running out of frames is Unrunnable, since the command asked for too
// much.
R WaitGame(ScenarioRun& run, ScenarioArgs a)
{
    double s;
    if (a.size() != 1 || !ParseSeconds(a[0], s)) return R::Unrunnable({});
    // At the present time scale, a wait the frame limit cannot cover is refused before it runs.
    const double longest = double(ScenarioRun::kMaxFramesPerCommand) * double(run.FrameTime());
    char limit[160];
    // Prepared before any frame runs and used for both limit refusals, so it quotes the time scale
    // at the start of the wait even if that changes later.
    std::snprintf(limit, sizeof limit, "the wait exceeds the longest allowed run of %lld frames (%.0f s at time scale %g)",
                  static_cast<long long>(ScenarioRun::kMaxFramesPerCommand), longest, Time::timeScale());
    // At scale 0.5 the frame limit covers only half of `longest` in game time. A scale of 0 is let
    // through, because the game may resume during the wait; if it does not, the frozen check ends
    // it.
    if (Time::timeScale() > 0 && !(s <= longest * double(Time::timeScale()))) return R::Unrunnable(limit);
    const double start = Time::timeExact();
    // The clock is a sum of many small steps, so a target lowered by a nanosecond avoids waiting
    // one more frame over a rounding error.
    const double target = start + s - 1e-9;
    double last = start;
    int frozenFrames = 0;
    bool frozen = false;
    // Returns true for two different reasons, target reached or time frozen, because either must
    // stop StepUntil. `frozen` tells them apart afterwards.
    auto done = [&] {
        double now = Time::timeExact();
        if (now >= target) return true;
        // Counts consecutive checks without progress. Any advance resets it, so several short
        // pauses do not add up to a failure.
        frozenFrames = now > last ? 0 : frozenFrames + 1;
        last = now;
        if (frozenFrames > ScenarioBuiltins::kFrozenFrameLimit) frozen = true;
        return frozen;
    };
    bool timedOut = false;
    R r = run.StepUntil(done, ScenarioRun::kMaxFramesPerCommand, timedOut);
    if (!r.ok()) return r;
    if (timedOut && !frozen) return R::Unrunnable(limit);  // the time scale dropped during the wait
    // Reported with the time that did pass, so that a wait which froze halfway can be told from
    // one that never started.
    if (frozen) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "game time stayed frozen (time scale %g) after %.3f of %.3f s", Time::timeScale(),
                      Time::timeExact() - start, s);
        return R::Fail(buf);
    }
    return R::Ok();
}

// --- objects, fields, operations ---

R Click(ScenarioRun&, ScenarioArgs a)
{
    if (a.size() != 1) return R::Unrunnable({});
    std::string why;
    Object* o = ScenarioTarget::ResolveObject(a[0], why);
    if (!o) return R::Unrunnable(why);
    // An object without a Selectable means the scenario names the wrong thing, so it is
    // Unrunnable. A button that exists but cannot be clicked at this moment is a Fail below.
    if (o->GetComponents<ui::Selectable>().empty()) return R::Unrunnable("no button on " + Quote(a[0]));
    // Through the same routing as a pointer: an inactive, locked or covered button fails.
    ui::UiResult r = ui::Click(*o);
    if (!r) return R::Fail("expected a clickable button, saw: " + r.message);
    return R::Ok();
}

R Send(ScenarioRun&, ScenarioArgs a)
{
    if (a.size() < 2) return R::Unrunnable({});
    std::string why;
    // The path and the operation name take the first two places, so the remaining a.size() - 2 are
    // the argument count given to the lookup.
    std::optional<ScenarioTarget::Operation> op =
        ScenarioTarget::ResolveOperation(a[0], a[1], why, static_cast<int>(a.size()) - 2);
    // Reached only when no described operation was resolved, so a component's own SetActive takes
    // precedence over the object's.
    if (!op && a[1] == "SetActive" && a.size() == 3) {
        // Switching an object on or off is the object's own operation, as scene buttons have it.
        std::string objectWhy;
        Object* o = ScenarioTarget::ResolveObject(a[0], objectWhy);
        std::optional<bool> on = Value(a[2]).AsBool();
        if (!o) return R::Unrunnable(objectWhy);
        if (!on) return R::Unrunnable("SetActive takes true or false, got " + a[2]);
        o->SetActive(*on);
        return R::Ok();
    }
    if (!op) return R::Unrunnable(why);
    ValueList args;
    // Each argument as written; the operation's parameter type converts it.
    for (size_t i = 2; i < a.size(); ++i) args.push_back(Value(a[i]));
    // Compared before the call so that a wrong count gets a message with both numbers; a false
    // result from the call itself is then reported as arguments that do not fit.
    if (int(args.size()) != op->info->arity)
        return R::Unrunnable(a[1] + " takes " + std::to_string(op->info->arity) + " arguments, got " +
                             std::to_string(args.size()));
    if (!op->info->call(*op->component, args)) return R::Unrunnable("the arguments do not fit " + a[1]);
    return R::Ok();
}

// Resolves the field, parses the text for that field, then writes it. A problem at any of these
// steps is Unrunnable; this command has no Fail, as it expects nothing of the game.
R Set(ScenarioRun&, ScenarioArgs a)
{
    if (a.size() != 2) return R::Unrunnable({});
    std::string why;
    std::optional<ScenarioTarget::Field> f = ScenarioTarget::ResolveField(a[0], why);
    if (!f) return R::Unrunnable(why);
    std::optional<Value> v = ScenarioTarget::ParseFor(*f, a[1], why);
    if (!v) return R::Unrunnable(why);
    if (!f->Set(*v)) return R::Unrunnable(Quote(a[1]) + " does not fit the field " + f->name);
    return R::Ok();
}

// --- input ---

R InputUse(ScenarioRun& run, ScenarioArgs a)
{
    InputState& in = InputState::Main();
    // The press outlasts this command, so following commands run with the input held until "input
    // use up" releases it.
    if (a.size() == 1 && a[0] == "down") {
        in.Press(InputState::kUse);
        return R::Ok();
    }
    if (a.size() == 1 && a[0] == "up") {
        in.Release(InputState::kUse);
        return R::Ok();
    }
    double s;
    if (a.size() == 2 && a[0] == "hold" && ParseSeconds(a[1], s)) {
        int64_t frames = 0;
        // The duration is checked before the press, so a refused hold leaves the input untouched.
        if (R r = FramesFor(s, run.FrameTime(), frames); !r.ok()) return r;
        in.Press(InputState::kUse);
        // The result is kept and returned only after the release, so the input does not stay held
        // when stepping the frames fails.
        R r = run.StepFrames(frames);
        in.Release(InputState::kUse);
        return r;
    }
    return R::Unrunnable({});
}

// --- preferences ---

R PrefSet(ScenarioRun&, ScenarioArgs a)
{
    if (a.size() != 3) return R::Unrunnable({});
    // The scenario states the type and it is not guessed from the text: with `string`, the text 1
    // is stored as a string. Text that does not parse is refused before anything is written.
    const std::string &key = a[0], &type = a[1], &text = a[2];
    if (type == "int") {
        int64_t v;
        // Parsed as 64 bits so that the cast below cannot change the number: 2147483648 is refused
        // rather than stored as a negative int.
        if (!ParseNumber(text, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return R::Unrunnable(Quote(text) + " is not a 32-bit int");
        Prefs::SetInt(key, int32_t(v));
    } else if (type == "float") {
        float v;
        if (!ParseNumber(text, v)) return R::Unrunnable(Quote(text) + " is not a float");
        Prefs::SetFloat(key, v);
    } else if (type == "string") {
        Prefs::SetString(key, text);
    } else {
        return R::Unrunnable("type must be int, float or string, not " + Quote(type));
    }
    return R::Ok();
}

// Returns Ok without looking whether the key existed, so a scenario can use it to clear a key in
// either case.
R PrefDel(ScenarioRun&, ScenarioArgs a)
{
    if (a.size() != 1) return R::Unrunnable({});
    Prefs::DeleteKey(a[0]);
    return R::Ok();
}

// "LOW..HIGH" with numbers; false when malformed.
bool ParseRange(const std::string& text, float& lo, float& hi)
{
    // Splits at the first pair of dots, so "0.5..1.5" gives 0.5 and 1.5. The bounds are not put in
    // order: "5..1" parses, but no number lies within it.
    size_t dots = text.find("..");
    // A NaN bound compares false with everything, so it would let any value through.
    return dots != std::string::npos && ParseNumber(text.substr(0, dots), lo) &&
           ParseNumber(text.substr(dots + 2), hi) && !std::isnan(lo) && !std::isnan(hi);
}

R ExpectPref(ScenarioRun&, ScenarioArgs a)
{
    if (a.empty()) return R::Unrunnable({});
    // Null when the key is absent, so each branch below has to test it before reading the value.
    const PrefsStore::Value* v = Prefs::Store().Find(a[0]);
    std::string seen = "saw " + PrefDescription(v);
    if (a.size() == 2 && a[1] == "absent") return v ? R::Fail("expected absent, " + seen) : R::Ok();
    if (a.size() == 3 && a[1] == "==") {
        if (!v || !PrefEquals(*v, a[2])) return R::Fail("expected " + a[2] + ", " + seen);
        return R::Ok();
    }
    if (a.size() == 3 && a[1] == "in") {
        float lo, hi;
        if (!ParseRange(a[2], lo, hi)) return R::Unrunnable("range must be LOW..HIGH, not " + Quote(a[2]));
        // A double holds every 32-bit int exactly, whereas a float would round 16777217 to
        // 16777216.
        double x;
        // Only stored numbers qualify. A missing key or a string, even one that spells a number,
        // fails here with what was seen.
        if (auto* i = v ? std::get_if<int32_t>(v) : nullptr) x = *i;
        else if (auto* f = v ? std::get_if<float>(v) : nullptr) x = *f;
        else return R::Fail("expected a number in " + a[2] + ", " + seen);
        // Both bounds belong to the range.
        if (x < lo || x > hi) return R::Fail("expected a value in " + a[2] + ", " + seen);
        return R::Ok();
    }
    return R::Unrunnable({});
}

// --- expectations on the scene ---

R ExpectActive(ScenarioArgs a, bool wantActive)
{
    if (a.size() != 1) return R::Unrunnable({});
    std::string why;
    Object* o = ScenarioTarget::ResolveObject(a[0], why);
    if (!o) return R::Unrunnable(why);
    if (o->activeInHierarchy() == wantActive) return R::Ok();
    // Separates the two ways of being inactive, which tells the reader whether to look at the
    // object or at its parents.
    std::string seen = o->activeInHierarchy() ? "active"
                       : o->activeSelf()      ? "inactive (a parent is inactive)"
                                              : "inactive";
    return R::Fail(std::string("expected ") + (wantActive ? "active" : "inactive") + ", saw " + seen);
}

R ExpectText(ScenarioRun&, ScenarioArgs a)
{
    if (a.size() != 3 || a[1] != "==") return R::Unrunnable({});
    std::string why;
    // The argument is an object's path without a field, so PATH becomes PATH.text for the lookup.
    std::optional<ScenarioTarget::Field> f = ScenarioTarget::ResolveField(a[0] + ".text", why);
    if (!f || !f->component) return R::Unrunnable("no text on " + Quote(a[0]));
    std::string seen = f->Get().ToString();
    // Compares the exact characters, unlike ExpectField, which leaves the comparison to
    // ValueMatches.
    if (seen != a[2]) return R::Fail("expected " + Quote(a[2]) + ", saw " + Quote(seen));
    return R::Ok();
}

R ExpectField(ScenarioRun&, ScenarioArgs a)
{
    if (a.size() != 3 || (a[1] != "==" && a[1] != "in")) return R::Unrunnable({});
    std::string why;
    std::optional<ScenarioTarget::Field> f = ScenarioTarget::ResolveField(a[0], why);
    if (!f) return R::Unrunnable(why);
    // Read once, so that the value compared and the value in the message are the same.
    Value v = f->Get();
    if (a[1] == "in") {
        float lo, hi;
        if (!ParseRange(a[2], lo, hi)) return R::Unrunnable("range must be LOW..HIGH, not " + Quote(a[2]));
        // Accepts only int and float fields; a value of another type is not converted and fails as
        // not being a number.
        std::optional<float> x = std::holds_alternative<int>(v.data) || std::holds_alternative<float>(v.data)
                                     ? v.AsFloat()
                                     : std::nullopt;
        if (!x) return R::Fail("expected a number in " + a[2] + ", saw " + v.ToString());
        if (*x < lo || *x > hi) return R::Fail("expected a value in " + a[2] + ", saw " + v.ToString());
        return R::Ok();
    }
    if (!ValueMatches(v, a[2])) return R::Fail("expected " + a[2] + ", saw " + v.ToString());
    return R::Ok();
}

R ExpectScene(ScenarioRun&, ScenarioArgs a)
{
    if (a.size() != 1) return R::Unrunnable({});
    // Compares the name alone, so a scene loaded by its build index still has to be expected by
    // name.
    const std::string& seen = Engine::Get().activeScene().name();
    if (seen != a[0]) return R::Fail("expected scene " + Quote(a[0]) + ", saw " + Quote(seen));
    return R::Ok();
}

R ExpectTimescale(ScenarioRun&, ScenarioArgs a)
{
    float want;
    // NaN must be refused here: its difference to any scale compares false below, so the
    // expectation would pass whatever the scale is.
    if (a.size() != 1 || !ParseNumber(a[0], want) || std::isnan(want)) return R::Unrunnable({});
    float seen = Time::timeScale();
    // Allows for float rounding: expecting 0.3 accepts 0.30005 but not 0.3002.
    if (std::fabs(seen - want) > 1e-4f) return R::Fail("expected time scale " + a[0] + ", saw " + Value(seen).ToString());
    return R::Ok();
}

R ExpectLog(ScenarioRun&, ScenarioArgs a)
{
    if (a.size() != 1) return R::Unrunnable({});
    // Without capturing, a missing line would say nothing about the game, so the command is
    // Unrunnable rather than failed.
    if (!Log::Capturing()) return R::Unrunnable("the log is not being captured");
    if (!Log::CapturedContains(a[0]))
        return R::Fail("expected a log line containing " + Quote(a[0]) + ", saw none in " +
                       std::to_string(Log::Captured().size()) + " lines");
    return R::Ok();
}

R ExpectEvent(ScenarioArgs a, bool wantEvent)
{
    if (a.size() != 1) return R::Unrunnable({});
    bool seen = Analytics::WasRecorded(a[0]);
    // One comparison serves both commands: "expect event" needs the name recorded, "expect
    // no-event" needs it not recorded.
    if (seen == wantEvent) return R::Ok();
    if (wantEvent)
        return R::Fail("expected event " + Quote(a[0]) + ", saw " + std::to_string(Analytics::EventsThisRun().size()) +
                       " other events");
    return R::Fail("expected no event " + Quote(a[0]) + ", saw it recorded");
}

// --- printing ---

R Print(ScenarioRun& run, ScenarioArgs a)
{
    // The two-argument form is tested first; with a single argument, even the word pref is looked
    // up as a field path.
    if (a.size() == 2 && a[0] == "pref") {
        const PrefsStore::Value* v = Prefs::Store().Find(a[1]);
        // Strings are written without quotes here, and a missing key prints "(absent)" and still
        // counts as Ok.
        run.Out() << a[1] << " = " << (v ? PrefText(*v) : "(absent)") << '\n';
        return R::Ok();
    }
    if (a.size() != 1) return R::Unrunnable({});
    std::string why;
    std::optional<ScenarioTarget::Field> f = ScenarioTarget::ResolveField(a[0], why);
    if (!f) return R::Unrunnable(why);
    run.Out() << a[0] << " = " << f->Get().ToString() << '\n';
    return R::Ok();
}

}  // namespace

// Handlers share one signature, so ExpectActive and ExpectEvent, which take a bool in place of the
// run, are wrapped in small lambdas that fix it. The usage texts repeat the argument shapes the
// handlers check and must change along with them.
void ScenarioBuiltins::AddTo(ScenarioCommands& c)
{
    c.AddDefault("load", "load SCENE                      load a scene by name or build index, run one frame", Load);
    c.AddDefault("step", "step N                          run N frames", Step);
    c.AddDefault("wait", "wait SECONDS                    run frames for that much frame time", Wait);
    c.AddDefault("wait-game", "wait-game SECONDS               run frames until that much scaled game time passed",
                 WaitGame);
    c.AddDefault("click", "click PATH                      press and release the button at PATH as a pointer would", Click);
    c.AddDefault("send", "send PATH Operation [ARG...]    call a described operation", Send);
    c.AddDefault("set", "set PATH.field VALUE            write a described field", Set);
    c.AddDefault("input use", "input use down|up | input use hold SECONDS", InputUse);
    c.AddDefault("pref set", "pref set KEY int|float|string VALUE", PrefSet);
    c.AddDefault("pref del", "pref del KEY", PrefDel);
    c.AddDefault("expect pref", "expect pref KEY == VALUE | expect pref KEY absent | expect pref KEY in LOW..HIGH",
                 ExpectPref);
    c.AddDefault("expect active", "expect active PATH",
                 [](ScenarioRun&, ScenarioArgs a) { return ExpectActive(a, true); });
    c.AddDefault("expect inactive", "expect inactive PATH",
                 [](ScenarioRun&, ScenarioArgs a) { return ExpectActive(a, false); });
    c.AddDefault("expect text", "expect text PATH == \"TEXT\"", ExpectText);
    c.AddDefault("expect field", "expect field PATH.field == VALUE | expect field PATH.field in LOW..HIGH", ExpectField);
    c.AddDefault("expect scene", "expect scene NAME", ExpectScene);
    c.AddDefault("expect timescale", "expect timescale V", ExpectTimescale);
    c.AddDefault("expect log", "expect log \"SUBSTRING\"", ExpectLog);
    c.AddDefault("expect event", "expect event \"NAME\"",
                 [](ScenarioRun&, ScenarioArgs a) { return ExpectEvent(a, true); });
    c.AddDefault("expect no-event", "expect no-event \"NAME\"",
                 [](ScenarioRun&, ScenarioArgs a) { return ExpectEvent(a, false); });
    c.AddDefault("print", "print PATH.field | print pref KEY   write \"NAME = VALUE\" to standard output", Print);

    // These names are given a usage text and a word such as "player" or "renderer", but no handler
    // here.
    c.Reserve("mission", "mission CAMPAIGN LEVEL", "mission scene");
    c.Reserve("aim", "aim PATH", "player");
    c.Reserve("teleport", "teleport X Y Z", "player");
    c.Reserve("kill", "kill PATH", "player");
    c.Reserve("kill-enemies", "kill-enemies N", "player");
    c.Reserve("input move", "input move X Y", "player");
    c.Reserve("input look", "input look YAW PITCH", "player");
    c.Reserve("input fire", "input fire down|up", "player");
    c.Reserve("screenshot", "screenshot FILE.png", "renderer");
}

}  // namespace platform
