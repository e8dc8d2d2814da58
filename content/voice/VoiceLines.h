#pragma once
// Where the soldiers' spoken lines are: the clips generated from content/voice/voice_lines.json.
#include <string>

namespace content {

// The streaming-assets folder's voice/ when installed, else the build tree's clips.
std::string VoiceFolder();
// Points platform::VoiceBank at VoiceFolder(), reads the clips (a few milliseconds) and adds them
// to the SoundBank under their ids, so clip fields of scene data and scripts can name them. Call
// once the streaming-assets folder is known.
void InstallVoiceLines();

}  // namespace content
