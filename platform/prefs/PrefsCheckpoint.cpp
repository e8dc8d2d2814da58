/*
 * Ties preference saving to engine events; the count rises even when a checkpoint fails.
 */
#include "platform/prefs/PrefsCheckpoint.h"

#include "platform/prefs/Prefs.h"

namespace platform {

void PrefsCheckpoint::OnSceneUnloading(Scene&)
{
    Prefs::Checkpoint();
    ++count;
}

void PrefsCheckpoint::OnFrameEnd()
{
    Prefs::RetryPending();
}

}  // namespace platform
