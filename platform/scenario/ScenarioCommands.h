#pragma once

#include "platform/scenario/ScenarioScript.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class ScenarioRun;

// Outcome of one command, and of a whole script: the runner's exit code and its message.
struct ScenarioResult {
    enum Code { Passed = 0, Failed = 1, CannotRun = 2 };
    Code code = Passed;
    std::string message;

    static ScenarioResult Ok() { return {}; }
    // An expectation did not hold: say what was expected and what was seen.
    static ScenarioResult Fail(std::string message) { return {Failed, std::move(message)}; }
    // The line cannot be carried out: unknown command, bad arguments, missing path.
    static ScenarioResult Unrunnable(std::string message) { return {CannotRun, std::move(message)}; }
    bool ok() const { return code == Passed; }
};

// The words after the command's own words.
using ScenarioArgs = std::span<const std::string>;
using ScenarioHandler = std::function<ScenarioResult(ScenarioRun&, ScenarioArgs)>;

// The table of script commands. A command is one or two words ("step", "expect pref"); the
// longest registered match wins, so "input look" can come from another layer than "input use".
//
// Layers above the platform add their commands here (the player brings "aim", the mission
// scene "mission", ...) without touching the runner: Register() replaces whatever is there,
// AddDefault() only fills a free or reserved slot, Reserve() marks a command that is known
// but not yet available, so a script using it stops with exit 2 instead of passing.
class ScenarioCommands {
public:
    // The table the game's layers register into and the headless runner reads.
    static ScenarioCommands& Global();

    void Register(std::string words, std::string usage, ScenarioHandler handler);
    void AddDefault(std::string words, std::string usage, ScenarioHandler handler);
    void Reserve(std::string words, std::string usage, std::string area);

    struct Entry {
        std::string words;
        std::string usage;        // e.g. "step N   run N frames"
        ScenarioHandler handler;  // empty for a reserved command
        std::string area;         // who brings a reserved command: "player", "renderer", ...
    };
    struct Match {
        const Entry* entry = nullptr;
        size_t consumed = 0;  // how many words named the command
    };
    std::optional<Match> Find(const std::vector<std::string>& words) const;

    // Usage lines in command order, for --help.
    std::vector<std::string> Usage() const;

private:
    std::map<std::string, Entry> entries;
};

}  // namespace platform
