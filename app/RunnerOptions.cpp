/*
 * Turns the words of the command line into a RunnerOptions, picks the sound device and builds the
 * help text. Parse walks the words once from left to right, each branch checking its own value,
 * and compares flags with each other only after the loop, so their order on the command line does
 * not matter. A refusal is an empty optional with the reason in `error`. SoundDevice reads the
 * display mode, so it belongs after the point where the caller has settled that mode.
 */
#include "app/RunnerOptions.h"

#include "content/bot/BotSession.h"
#include "platform/app/RuntimePlatform.h"
#include "platform/core/ParseNumber.h"

#include <cmath>
#include <sstream>

using platform::ParseNumber;

namespace {

// Cuts at commas and drops empty pieces: "com.a,,com.b" gives two entries and "" gives none.
// Blanks around a name are kept as part of it.
std::vector<std::string> SplitList(const std::string& s)
{
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

}  // namespace

// Expects the words after the program name. A flag given twice keeps its last value, since each
// branch overwrites its field. Callers should look at `error` only when the result is empty,
// because success does not clear it.
std::optional<RunnerOptions> RunnerOptions::Parse(const std::vector<std::string>& args, std::string& error)
{
    RunnerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the flag's value and moves `i` onto it, so the loop goes on with
        // the word after. The word is taken whatever it looks like, so "--seed -3" reaches the
        // number check with "-3". `a` stays bound to the flag itself, which is why messages can
        // still name it once `i` has moved.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help and version only set a field and the parse goes on, so "--help --bogus" is still
        // refused.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // An empty folder in the options stands for the platform default, so an explicit "" is
            // refused here instead of silently meaning "not given".
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (a == "--assets-dir") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--frame-time") {
            if (!value(v)) return std::nullopt;
            // Written as !(x > 0) because every comparison with nan is false: this form refuses
            // nan, while x <= 0 would let it through. Infinity falls to the upper bound, and
            // exactly 1 is accepted.
            if (!ParseNumber(v, o.frameTime) || !(o.frameTime > 0.0f) || o.frameTime > 1.0f) {
                error = "--frame-time needs seconds in (0, 1], not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--quit-after") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            // Nan and infinity are refused, while 0 is allowed. The number is read into a local
            // first, so the optional is filled only by a checked value, and an explicit 0 stays
            // distinct from a flag not given.
            if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0) {
                error = "--quit-after needs seconds >= 0, not \"" + v + "\"";
                return std::nullopt;
            }
            o.quitAfter = s;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--start-mission") {
            if (!value(o.startMission)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--platform") {
            if (!value(o.platform)) return std::nullopt;
            // The parse serves only as a check here; the options keep the name as text.
            if (!platform::ParseRuntimePlatform(o.platform)) {
                error = "--platform must be desktop or android, not \"" + o.platform + "\"";
                return std::nullopt;
            }
        } else if (a == "--installed-packages") {
            if (!value(v)) return std::nullopt;
            // A second --installed-packages replaces the first list, it does not add to it.
            o.installedPackages = SplitList(v);
        } else if (a == "--ai-debug") {
            o.aiDebug = true;
        } else if (a == "--store-url") {
            if (!value(o.storeUrl)) return std::nullopt;
        } else if (a == "--audio") {
            if (!value(o.audio)) return std::nullopt;
            // SoundDevice reads an empty name as "flag not given", so an explicit "" must not get
            // through.
            if (o.audio.empty()) {
                error = "--audio needs none, default or a device name";
                return std::nullopt;
            }
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--bot-all") {
            if (!value(v)) return std::nullopt;
            // 0 cannot be let in, because botAll uses it for "no campaign run".
            if (!ParseNumber(v, o.botAll) || o.botAll < 1 || o.botAll > 4) {
                error = "--bot-all needs a campaign 1..4, not \"" + v + "\"";
                return std::nullopt;
            }
            // A campaign run counts as a bot run, so the checks after the loop that look at `bot`
            // cover --bot-all too.
            o.bot = true;
        } else if (a == "--bot-trace") {
            o.botTrace = true;
        } else if (a == "--environment" || a == "--bot-env") {
            if (!value(o.environment)) return std::nullopt;
            // CheckEnvironment answers with the reason for a refusal, and an empty answer accepts
            // the name. The message starts with `a`, so it shows whichever of the two spellings
            // was typed.
            if (std::string why = BotSession::CheckEnvironment(o.environment); !why.empty()) {
                error = a + ": " + why;
                return std::nullopt;
            }
        } else if (a == "--bot-timeout") {
            if (!value(v)) return std::nullopt;
            // The same negated comparison as for --frame-time, but with no upper limit, so
            // infinity needs its own test.
            if (!ParseNumber(v, o.botTimeout) || !std::isfinite(o.botTimeout) || !(o.botTimeout > 0)) {
                error = "--bot-timeout needs seconds > 0, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--record" || a == "--replay") {
            // The two flags share one branch and `a` picks the field. An empty path is refused
            // because the checks after the loop take an empty field to mean that the flag was not
            // given.
            if (!value(a == "--record" ? o.record : o.replay)) return std::nullopt;
            if ((a == "--record" ? o.record : o.replay).empty()) {
                error = a + " needs a file";
                return std::nullopt;
            }
        } else if (a == "--digest") {
            o.digest = true;
        } else if (int r = platform::DisplayOptions::ParseArgument(args, i, o.display, &error); r != 0) {
            // A result of 0 means the word is not a display flag and falls through to the unknown
            // option below; a negative one refuses the command line, and a positive one means the
            // word was handled. Display flags come last in the chain, so a name tested above would
            // hide a display flag of the same name.
            if (r < 0) return std::nullopt;
        } else {
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        }
    }
    // These checks need the finished options: inside the loop, "--bot --script f" and "--script f
    // --bot" would need separate tests.
    if (o.bot && !o.script.empty()) {
        error = "--bot plays by itself: it cannot be driven by --script as well";
        return std::nullopt;
    }
    if (!o.record.empty() && !o.script.empty()) {
        error = "--record keeps what reaches the game between frames; a --script run changes more than that";
        return std::nullopt;
    }
    // Only the campaign run is refused; --record together with plain --bot passes, as one level is
    // one recording.
    if (!o.record.empty() && o.botAll) {
        error = "--record keeps one level: --bot-all plays many (use --bot --start-mission C:L)";
        return std::nullopt;
    }
    if (!o.replay.empty()) {
        // Names the first clash in this order and no more: with both --start-mission and --bot
        // given, the message speaks of --start-mission. --bot-all is reported as --bot, and
        // --bot-env as --environment. --seed and --frame-time are not refused, as loading the
        // replay puts the recorded values over them.
        const char* clash = !o.record.empty()         ? "--record"
                            : !o.script.empty()       ? "--script"
                            : !o.startMission.empty() ? "--start-mission"
                            : o.bot                   ? "--bot"
                            : !o.environment.empty()  ? "--environment"
                            : !o.scene.empty()        ? "--scene"
                                                      : nullptr;
        if (clash) {
            error = std::string("--replay plays the recorded run as it started; it takes no ") + clash;
            return std::nullopt;
        }
    }
    return o;
}

// An explicit --audio wins over the display mode. With no flag, a window gives "default" and so an
// empty name, while an offscreen run gives "none" and so nullopt. Callers must test whether the
// optional holds a value, not whether the name is empty, since those two results mean opposite
// things.
std::optional<std::string> RunnerOptions::SoundDevice() const {
    const std::string chosen = !audio.empty()                                  ? audio
                               : display.mode == platform::DisplayMode::Window ? "default"
                                                                               : "none";
    // The two words are matched exactly, so "None" would be taken as a device name.
    if (chosen == "none") return std::nullopt;
    if (chosen == "default") return std::string();
    return chosen;
}

// The defaults quoted in the text, such as 12345, 1/30 and 900, are plain words not tied to the
// field initialisers, so a changed default has to be changed here as well. The limit of 10 seconds
// is not set by Parse either, which leaves quitAfter empty.
std::string RunnerOptions::Help(const std::vector<std::string>& commandUsage)
{
    // The adjacent literals merge into one before any + is applied. The display flags' own help
    // goes in between --digest and --version.
    std::string h =
        "usage: blackline [--headless] [--data-dir DIR] [--seed N] [--frame-time S] [--quit-after SECONDS]\n"
        "                 [--scene NAME] [--script FILE] [--platform NAME] [--installed-packages LIST]\n"
        "                 [--store-url URL] [--assets-dir DIR] [--start-mission CAMPAIGN:LEVEL]\n"
        "                 [--environment NAME] [--bot | --bot-all CAMPAIGN] [--bot-timeout SECONDS] [--bot-trace]\n"
        "                 [--audio none|default|DEVICE]\n"
        "                 [--record FILE | --replay FILE] [--digest]\n"
        "\n"
        "  --headless              run without a window or sound, with a fixed frame time\n"
        "                          (the default without a desktop display or with --script)\n"
        "  --data-dir DIR          persistent data folder: preferences in DIR/prefs.db, analytics in\n"
        "                          DIR/analytics.jsonl (default $XDG_DATA_HOME/blackline, else\n"
        "                          ~/.local/share/blackline)\n"
        "  --assets-dir DIR        read-only streaming-assets folder (default StreamingAssets beside\n"
        "                          the executable, else ../share/blackline/StreamingAssets from it\n"
        "                          when installed)\n"
        "  --seed N                seed of the random source (default 12345)\n"
        "  --frame-time S          seconds per frame in headless runs, up to 1 (default 1/30)\n"
        "  --quit-after SECONDS    stop after that much frame time; without --script the default\n"
        "                          is 10, with --script there is no limit unless given\n"
        "  --scene NAME            start in this scene (name or build index; default index 0)\n"
        "  --start-mission C:L     choose level L (from 0) of campaign C (1-4) as the level selection\n"
        "                          would and start in \"Mission1\"\n"
        "  --environment NAME      choose the environment as the menu's picker does: Desert, City,\n"
        "                          Arabic or Ship (its saved key 1, the others 0); without it the\n"
        "                          saved choice stays, and a store without one plays the desert as\n"
        "                          the first START chooses it\n"
        "  --script FILE           drive the run with a scenario script; the exit code is 0 when\n"
        "                          every expectation held, 1 when one failed, 2 when the script\n"
        "                          cannot run\n"
        "  --platform NAME         platform identity: desktop (default) or android (the mobile\n"
        "                          profile of the ad code)\n"
        "  --installed-packages L  comma-separated package ids the mobile profile reports installed\n"
        "  --store-url URL         web address that market: store links open at\n"
        "  --audio none|default|DEVICE\n"
        "                          sound output: none (silent), the default OpenAL device or one by\n"
        "                          name (default: default in a window, none otherwise); a device that\n"
        "                          does not open is reported once and the game plays on silently\n"
        "  --ai-debug              draw every soldier's senses over the view (F3 toggles it)\n"
        "  --bot                   the playthrough bot plays the --start-mission level (default 1:0)\n"
        "                          through the player's controls until it is won or lost; exit code 0\n"
        "                          when won, 1 otherwise, with one line naming the level, environment,\n"
        "                          outcome, time used, kills and where the bot was stuck\n"
        "  --bot-all C             the bot plays every level of campaign C (1-4) in turn, a line each\n"
        "                          and a summary; exit code 0 only when every level was won\n"
        "  --bot-env NAME          the same as --environment; the bot plays in the desert without either\n"
        "  --bot-timeout SECONDS   frame time the bot gets for one level (default 900)\n"
        "  --bot-trace             a line (game time, position, what) each time the bot turns to\n"
        "                          something else\n"
        "  --record FILE           keep the run's input in FILE (a replay: the start, then each\n"
        "                          frame's changed actions, axes, typing and UI presses)\n"
        "  --replay FILE           play a recorded run back, headless or in a window, and check it\n"
        "                          ends as recorded: exit 0 when the outcome and digest match, 1 when\n"
        "                          they do not, 2 for a file this build refuses\n"
        "  --digest                end with a line \"digest <hex>\": a hash of the saved keys, this\n"
        "                          run's analytics events and where the player and every soldier\n"
        "                          stand (always printed with --record and --replay)\n" +
        std::string(platform::DisplayOptions::Help()) +
        "  --version               the version and the source commit it was built from\n"
        "  --help                  this text\n"
        "\n"
        "Scenario script commands (one per line, # starts a comment, quote values with blanks;\n"
        "PATH is a/b/c from the scene root, @Type, or @Type.field):\n";
    // The text so far ends with the heading for the commands, so these lines must come last; each
    // gets the two-blank indent of the flags.
    for (const std::string& u : commandUsage) h += "  " + u + "\n";
    return h;
}
