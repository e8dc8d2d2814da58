#include "platform/audio/AudioBackend.h"

#include <cstdio>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"

namespace platform {

std::unique_ptr<AudioBackend> OpenAudioBackend(AudioBackendKind kind, const std::string& deviceName) {
    if (kind == AudioBackendKind::OpenAL) {
        if (auto al = OpenAlBackend::Open(deviceName)) return al;
        std::fprintf(stderr,
                     "audio: no OpenAL device could be opened%s%s; continuing without sound "
                     "(set ALSOFT_DRIVERS=null on machines without a sound card)\n",
                     deviceName.empty() ? "" : " named ", deviceName.c_str());
    }
    return std::make_unique<NullAudioBackend>();
}

}  // namespace platform
