/*
 * Holds the step log every recorder appends to, created on first use and kept until cleared, and
 * describes Recorder's fields and operations for access by name.
 */
#include "platform/scene/TestComponents.h"

namespace platform::testing {

std::vector<std::string>& StepLog() {
    static std::vector<std::string> log;
    return log;
}

BL_DEFINE_COMPONENT(Recorder, Component)
void Recorder::Describe(Describer<Recorder>& d) {
    d.Field("label", &Recorder::label);
    d.Field("counter", &Recorder::counter);
    d.Field("target", &Recorder::target);
    d.Field("buddy", &Recorder::buddy);
    d.Op("Bump", &Recorder::Bump);
    d.Op("Bump", &Recorder::BumpBy); // an overload, chosen by its argument count
}

} // namespace platform::testing
