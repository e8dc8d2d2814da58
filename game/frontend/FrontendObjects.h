#pragma once
// Switching the front end's scene-set objects: a reference the scene left empty is skipped, so a
// panel missing from a scene leaves the other steps of a handler working.
#include "platform/scene/Object.h"

#include <cstddef>
#include <vector>

namespace frontend {

inline void SetShown(const platform::Ref<platform::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Hides every entry, then shows entry `index` when the list has one there.
inline void ShowOnly(const std::vector<platform::Ref<platform::Object>>& list, int index) {
    for (const auto& o : list) SetShown(o, false);
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        SetShown(list[static_cast<std::size_t>(index)], true);
}

} // namespace frontend
