/*
 * Chooses the backend the mixer plays through: OpenAL is tried only when asked for, and both a
 * failed open and a request for Null end at the silent backend, so callers get a usable object.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/internal/OpenAlBackend.h"
#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<AudioBackend> OpenAudioBackend(AudioBackendKind kind, const std::string& deviceName) {
    if (kind == AudioBackendKind::OpenAL) {
        if (auto al = OpenAlBackend::Open(deviceName)) return al;
        Log::Warning(std::string("audio: no OpenAL device could be opened") +
                     (deviceName.empty() ? "" : " named \"" + deviceName + "\"") +
                     "; the game plays on without sound (ALSOFT_LOGLEVEL=3 shows why)");
    }
    return std::make_unique<NullAudioBackend>();
}

}  // namespace platform
