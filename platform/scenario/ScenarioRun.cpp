/*
 * Turns parsed lines into handler calls and their outcomes into one located message. Execute feeds
 * lines to ExecuteLine, which looks up the command and hands the handler this object; the handler
 * calls back into StepFrames or StepUntil to advance the game. The frame count and quit flag last
 * for the object's lifetime, so a quit seen by one command also stops later ones that need frames.
 */
#include "platform/scenario/ScenarioRun.h"

#include <iostream>

namespace platform {

ScenarioRun::ScenarioRun(const ScenarioCommands& commands, Host host) : commands(commands), host(std::move(host))
{
    // The negated test also catches NaN. The parameter of the same name has been moved from, hence
    // this->.
    if (!(this->host.frameTime > 0.0f)) this->host.frameTime = 1.0f / 30.0f;
}

std::ostream& ScenarioRun::Out()
{
    return host.out ? *host.out : std::cout;
}

std::string ScenarioRun::Where(const ScenarioLine& line) const
{
    std::string where = scriptName.empty() ? "line " : scriptName + ":";
    return where + std::to_string(line.number) + ": " + ScenarioScript::Excerpt(line.text) + ": ";
}

ScenarioResult ScenarioRun::Execute(const ScenarioScript& script)
{
    scriptName = script.name;
    for (const ScenarioLine& line : script.lines) {
        ScenarioResult r = ExecuteLine(line);
        if (!r.ok()) return r;
    }
    return ScenarioResult::Ok();
}

ScenarioResult ScenarioRun::ExecuteLine(const ScenarioLine& line)
{
    // Points into the caller's script, so CurrentLine() is valid just while that script lives.
    current = &line;
    std::optional<ScenarioCommands::Match> match = commands.Find(line.words);
    ScenarioResult r;
    if (!match) {
        r = ScenarioResult::Unrunnable("unknown command \"" +
                                       ScenarioScript::Excerpt(line.words.empty() ? "" : line.words[0]) + "\"");
    } else if (!match->entry->handler) {
        r = ScenarioResult::Unrunnable("\"" + match->entry->words + "\" is not available yet: it comes with the " +
                                       match->entry->area);
    } else {
        ScenarioArgs args(line.words.data() + match->consumed, line.words.size() - match->consumed);
        r = match->entry->handler(*this, args);
        // A handler reports bad arguments by returning Unrunnable with an empty message.
        if (r.code == ScenarioResult::CannotRun && r.message.empty())
            r.message = "usage: " + match->entry->usage;
    }
    // A handler's message may quote a whole argument: it is bounded and escaped like the line.
    if (!r.ok()) r.message = Where(line) + ScenarioScript::Excerpt(r.message, kMaxMessageBytes);
    return r;
}

ScenarioResult ScenarioRun::StepFrames(int64_t frames)
{
    for (int64_t i = 0; i < frames; ++i) {
        // Once quit is set, the host is not asked again.
        if (quit || !host.stepFrame()) {
            quit = true;
            return ScenarioResult::Unrunnable("the game quit after " + std::to_string(framesRun) + " frames");
        }
        ++framesRun;
    }
    return ScenarioResult::Ok();
}

ScenarioResult ScenarioRun::StepUntil(const std::function<bool()>& done, int64_t maxFrames, bool& timedOut)
{
    timedOut = false;
    // The condition comes before the limit, so one that turns true on the last permitted frame is
    // no timeout.
    for (int64_t i = 0; !done(); ++i) {
        if (i >= maxFrames) {
            timedOut = true;
            return ScenarioResult::Ok();
        }
        ScenarioResult r = StepFrames(1);
        if (!r.ok()) return r;
    }
    return ScenarioResult::Ok();
}

}  // namespace platform
