/*
 * Applies the stored master volume at the request of its callers.
 */
#include "game/saved/SavedVolume.h"

#include "game/saved/SavedKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <cmath>

bool ApplySavedVolume() {
    if (!platform::Prefs::HasKey(SavedKeys::Volume)) return false;
    const float saved = platform::Prefs::GetFloat(SavedKeys::Volume);
    // std::clamp would pass NaN through, so finiteness is tested first.
    if (std::isfinite(saved)) platform::AudioListener::SetVolume(std::clamp(saved, 0.0f, 1.0f));
    return true;
}
