/*
 * Keeps one shared list of the enabled panels, filled by OnEnable and thinned by OnDisable, so
 * AnyShown only tests whether it is empty.
 */
#include "platform/ui/PointerPanel.h"

#include "platform/scene/Describe.h"

#include <algorithm>
#include <vector>

namespace platform::ui {

BL_DEFINE_COMPONENT(PointerPanel, platform::Component)

void PointerPanel::Describe(Describer<PointerPanel>&) {}

namespace {
std::vector<PointerPanel*>& Shown() {
    static std::vector<PointerPanel*> panels;
    return panels;
}
} // namespace

bool PointerPanel::AnyShown() { return !Shown().empty(); }

// Leaves no dangling pointer if OnDisable did not run; otherwise erases nothing.
PointerPanel::~PointerPanel() { std::erase(Shown(), this); }

void PointerPanel::OnEnable() {
    if (std::find(Shown().begin(), Shown().end(), this) == Shown().end()) Shown().push_back(this);
}

void PointerPanel::OnDisable() { std::erase(Shown(), this); }

} // namespace platform::ui
