/*
 * Picks the folder that holds the voice clips and registers each loaded clip with the sound bank.
 */
#include "content/voice/VoiceLines.h"

#include "platform/app/App.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceBank.h"

#include <filesystem>

namespace content {

std::string VoiceFolder() {
    const std::string installed = platform::App::StreamingAssetsDir() + "/voice";
    std::error_code ec;
    // With the error_code overload a failed lookup does not throw and counts as not installed.
    if (std::filesystem::exists(std::filesystem::path(installed) / "voice_lines.json", ec)) return installed;
    return BLACKLINE_VOICE_BUILD_DIR;
}

void InstallVoiceLines() {
    // The folder must be set first, because All() lists that folder's clips.
    platform::VoiceBank::SetFolder(VoiceFolder());
    for (const auto& clip : platform::VoiceBank::All()) platform::SoundBank::Add(clip);
}

}  // namespace content
