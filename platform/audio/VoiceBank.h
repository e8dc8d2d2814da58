#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Spoken lines by id ("soldier1_alert_2"), read from a folder holding the index
// "voice_lines.json" and one "<id>.wav" per line:
//   {"voices": {"soldier1": {"variant": "en-us+m3", "pitch": 35, "speed": 150}, ...},
//    "lines": [{"id": "soldier1_alert_2", "voice": "soldier1", "role": "alert", "text": "..."}, ...]}
// The folder is read on the first lookup after SetFolder(); a line whose clip is missing or bad
// is left out with one log line, and looking it up gives a null clip (and one log line per id).
// Main thread only.
class VoiceBank {
public:
    // Where the clips are; clears what was loaded from another folder.
    static void SetFolder(std::string folder);
    static const std::string& Folder();

    // The clip of a line, or null (logged once per id) when there is none.
    static std::shared_ptr<const AudioClip> Clip(std::string_view id);
    // Every clip of one voice in one role ("taunt", "alert", ...), in index order.
    static std::vector<std::shared_ptr<const AudioClip>> Lines(std::string_view voice, std::string_view role);
    // Every clip loaded, in index order.
    static std::vector<std::shared_ptr<const AudioClip>> All();
    // The voices of the index, in index order.
    static std::vector<std::string> Voices();
    // Lines loaded, and problems met, by the last load (reading the folder if not done yet).
    static std::size_t LineCount();
    static const std::vector<std::string>& Problems();

    static void Clear();

    // Ids name files: letters, digits and "_" only, at most this long.
    static constexpr std::size_t kMaxIdLength = 64;
    static bool IsValidId(std::string_view id);
};

}  // namespace platform
