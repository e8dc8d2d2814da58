/*
 * Registers a click command that sends objects with a widget through the UI router and the others
 * to the handler found beforehand, if there was one.
 */
#include "platform/ui/UiScenario.h"

#include "platform/scenario/ScenarioCommands.h"
#include "platform/scenario/ScenarioRun.h"
#include "platform/scenario/ScenarioTarget.h"
#include "platform/scene/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"

namespace platform::ui {

void UiScenario::AddTo(ScenarioCommands& commands) {
    ScenarioHandler before;
    std::string usage = "click PATH                      press the button on the active object at PATH";
    // The old handler is copied out before the same name is registered again, and the lambda keeps
    // that copy.
    if (auto m = commands.Find({"click"}); m && m->entry && m->consumed == 1) {
        before = m->entry->handler;
        usage = m->entry->usage;
    }
    commands.Register("click", usage, [before](ScenarioRun& run, ScenarioArgs a) {
        if (a.size() != 1) return ScenarioResult::Unrunnable("click takes one PATH");
        std::string why;
        Object* o = ScenarioTarget::ResolveObject(a[0], why);
        if (!o) return ScenarioResult::Unrunnable(why);
        // Disabled widgets count too, so a disabled button fails in Click with its reason instead
        // of falling through to the old handler.
        if (o->GetComponents<Selectable>().empty()) {
            if (before) return before(run, a);
            return ScenarioResult::Unrunnable("no button on \"" + std::string(a[0]) + "\"");
        }
        UiResult r = UiEvents::Main().Click(*o);
        return r ? ScenarioResult::Ok() : ScenarioResult::Fail(r.message);
    });
}

} // namespace platform::ui
