#include "content/voice/VoiceLines.h"

#include "platform/app/App.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceBank.h"
#include "platform/data/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

using platform::VoiceBank;

namespace {

platform::JsonValue SourceLines() {
    std::ifstream in(BLACKLINE_VOICE_LINES);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::JsonParse parsed = platform::ParseJson(text);
    EXPECT_TRUE(parsed.value) << parsed.message;
    return parsed.value ? *parsed.value : platform::JsonValue();
}

// Every line of the source file was spoken into a clip the game can load: speech-length, not
// silent, and the roles the soldiers draw from have several lines for each voice.
TEST(VoiceLines, EveryLineIsASpokenClipOfTheBuild) {
    platform::App::Reset();
    content::InstallVoiceLines();
    EXPECT_EQ(VoiceBank::Folder(), BLACKLINE_VOICE_BUILD_DIR);
    const platform::JsonValue source = SourceLines();
    const platform::JsonValue& lines = source["lines"];
    ASSERT_GT(lines.size(), 0u);
    EXPECT_TRUE(VoiceBank::Problems().empty()) << VoiceBank::Problems()[0];
    EXPECT_EQ(VoiceBank::LineCount(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& id = lines[i]["id"].AsString();
        SCOPED_TRACE(id);
        auto clip = VoiceBank::Clip(id);
        ASSERT_TRUE(clip);
        EXPECT_EQ(platform::SoundBank::Find(id), clip); // clip fields name it
        EXPECT_GT(clip->Length(), 0.3);
        EXPECT_LT(clip->Length(), 10.0);
        float peak = 0;
        for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f);
    }
    const std::map<std::string, std::size_t> atLeast = {{"stay", 2}, {"follow", 2}, {"move_to", 2},
                                                        {"joke", 2}, {"taunt", 4}, {"alert", 3}};
    ASSERT_GE(VoiceBank::Voices().size(), 2u);
    for (const std::string& voice : VoiceBank::Voices())
        for (const auto& [role, count] : atLeast)
            EXPECT_GE(VoiceBank::Lines(voice, role).size(), count) << voice << " " << role;
    // Two voices say a line differently: the variants and pitches are not the same sound.
    EXPECT_NE(VoiceBank::Clip("soldier1_alert_1")->SampleCount(), VoiceBank::Clip("soldier2_alert_1")->SampleCount());
    VoiceBank::SetFolder({});
}

}  // namespace
