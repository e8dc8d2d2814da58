#pragma once
// Where the soldiers' spoken lines are: the clips generated from content/voice/voice_lines.json.
#include <string>

namespace content {

// StreamingAssets/voice beside the executable when installed, else the build tree's clips.
std::string VoiceFolder();
// Points platform::VoiceBank at VoiceFolder(); the clips are read on the first lookup. Call once
// the streaming-assets folder is known.
void InstallVoiceLines();

}  // namespace content
