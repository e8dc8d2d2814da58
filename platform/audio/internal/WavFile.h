#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

// Reads RIFF/WAVE files into clips: integer PCM of 8 (unsigned), 16, 24 or 32 bits, or 32-bit
// float, with 1 to 8 channels (mixed down to mono, as clips are). Chunks other than "fmt " and
// "data" are skipped. A file that is not such a sound, or is larger than the limits below,
// gives a null clip and one line in `error` naming the file and what is wrong.
class WavFile {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 32u * 1024 * 1024;
    static constexpr double kMaxSeconds = 300.0;
    static constexpr int kMaxChannels = 8;

    // The clip is named `clipName`, or the path when that is empty; messages name the path.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string& error,
                                                 const std::string& clipName = {});
    // `name` becomes the clip's name and is used in messages.
    static std::shared_ptr<const AudioClip> Parse(const std::string& name, std::span<const std::uint8_t> bytes,
                                                  std::string& error);

private:
    static std::shared_ptr<const AudioClip> Parse(const std::string& clipName, const std::string& where,
                                                  std::span<const std::uint8_t> bytes, std::string& error);
};

} // namespace platform
