/*
 * Polls four saved keys on enable and on every update and switches the matching tag object on and
 * the others off, so a choice saved elsewhere needs no call here.
 */
#include "game/frontend/EnvironmentMarks.h"

#include "game/saved/SavedKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"

#include <array>
#include <string_view>

BL_DEFINE_COMPONENT(EnvironmentMarks, platform::Component)

void EnvironmentMarks::Describe(platform::Describer<EnvironmentMarks>& d) {
    d.Field("marks", &EnvironmentMarks::marks);
}

int EnvironmentMarks::ChosenIndex() {
    const std::array<std::string_view, 4> keys{SavedKeys::Desert, SavedKeys::City, SavedKeys::Arabic, SavedKeys::Ship};
    // The first key holding 1 wins: with City and Ship both at 1 the result is 1.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (platform::Prefs::GetInt(keys[i]) == 1) return static_cast<int>(i);
    return 0;
}

void EnvironmentMarks::OnEnable() { Show(); }
void EnvironmentMarks::OnUpdate() { Show(); }

void EnvironmentMarks::Show() {
    const int chosen = ChosenIndex();
    // An empty entry is skipped but still takes up its index, so the later tags keep their
    // environments.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const platform::Ref<platform::Object>& mark = marks[i];
        if (mark && mark->activeSelf() != (static_cast<int>(i) == chosen))
            mark->SetActive(static_cast<int>(i) == chosen);
    }
}
