/*
 * Tests voice line lookup against a temporary folder that the fixture fills with an index and tiny
 * WAV files. The files are written before SetFolder, because the first lookup afterwards reads the
 * folder. The bank and the log capture are shared static state, so the fixture points the bank at
 * its own folder and empties the captured lines before each test, and afterwards lets go of the
 * folder and stops the capture.
 */
#include "platform/audio/VoiceBank.h"

#include "platform/core/Log.h"
#include "platform/scene/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform {
namespace {

// A mono 16-bit file of `samples` silent samples at 8 kHz.
void WriteWav(const std::filesystem::path& p, std::uint32_t samples)
{
    // Low byte first, as WAVE stores numbers: 8000 (0x1F40) goes out as 40 1F 00 00.
    auto put = [](std::ofstream& o, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) o.put(char((v >> (8 * i)) & 0xFF));
    };
    std::ofstream o(p, std::ios::binary);
    o << "RIFF";
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then two per sample.
    put(o, 36 + samples * 2, 4);
    o << "WAVEfmt ";
    put(o, 16, 4);
    put(o, 1, 2);
    put(o, 1, 2);
    put(o, 8000, 4);
    put(o, 16000, 4);
    put(o, 2, 2);
    put(o, 16, 2);
    o << "data";
    put(o, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) put(o, 0, 2);
}

class VoiceBankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::StartCapture();
        Log::ClearCapture();
        const auto& d = folder.path();
        std::ofstream(d / "voice_lines.json") << R"({
  "voices": {"low": {"variant": "en+m3", "pitch": 30}, "high": {"variant": "en+m7", "pitch": 60}},
  "lines": [
    {"id": "low_alert_1", "voice": "low", "role": "alert", "text": "Contact!"},
    {"id": "low_taunt_1", "voice": "low", "role": "taunt", "text": "Come out!"},
    {"id": "low_taunt_2", "voice": "low", "role": "taunt", "text": "I see you!"},
    {"id": "high_taunt_1", "voice": "high", "role": "taunt", "text": "Give up!"},
    {"id": "low_broken", "voice": "low", "role": "taunt", "text": "Broken."},
    {"id": "../outside", "voice": "low", "role": "taunt", "text": "Path."}
  ]})";
        WriteWav(d / "low_alert_1.wav", 800);
        WriteWav(d / "low_taunt_1.wav", 400);
        WriteWav(d / "low_taunt_2.wav", 400);
        WriteWav(d / "high_taunt_1.wav", 400);
        // Eleven bytes, one short of the 12-byte header that the WAVE reader needs.
        std::ofstream(d / "low_broken.wav") << "not a sound";
        VoiceBank::SetFolder(d.string());
    }
    void TearDown() override
    {
        VoiceBank::SetFolder({});
        Log::StopCapture();
    }
    testing::TempFolder folder{"voice"};
};

TEST_F(VoiceBankTest, LinesAreFoundByIdAndByVoiceAndRole)
{
    auto alert = VoiceBank::Clip("low_alert_1");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->Name(), "low_alert_1");
    // 800 samples at 8000 Hz last 0.1 s.
    EXPECT_DOUBLE_EQ(alert->Length(), 0.1);
    std::vector<std::shared_ptr<const AudioClip>> taunts = VoiceBank::Lines("low", "taunt");
    ASSERT_EQ(taunts.size(), 2u);  // the broken one is left out
    EXPECT_EQ(taunts[0]->Name(), "low_taunt_1");
    EXPECT_EQ(taunts[1]->Name(), "low_taunt_2");
    EXPECT_EQ(VoiceBank::Lines("high", "taunt").size(), 1u);
    EXPECT_TRUE(VoiceBank::Lines("high", "alert").empty());
    // Index order, which here differs from alphabetical order.
    EXPECT_EQ(VoiceBank::Voices(), (std::vector<std::string>{"low", "high"}));
    EXPECT_EQ(VoiceBank::LineCount(), 4u);
    EXPECT_EQ(VoiceBank::All().size(), 4u);
}

TEST_F(VoiceBankTest, BadEntriesAreLeftOutAndMissingLinesAreNullAndLoggedOnce)
{
    // Problems() forces the load, and the entries come in index order: the bad clip is lines[4],
    // the bad id lines[5].
    ASSERT_EQ(VoiceBank::Problems().size(), 2u);
    EXPECT_NE(VoiceBank::Problems()[0].find("low_broken.wav: not a WAVE file"), std::string::npos)
        << VoiceBank::Problems()[0];
    EXPECT_NE(VoiceBank::Problems()[1].find("lines[5].id"), std::string::npos) << VoiceBank::Problems()[1];
    // Drops what the load logged, so that only the lookups below are counted: three lookups of two
    // ids give two lines.
    Log::ClearCapture();
    EXPECT_FALSE(VoiceBank::Clip("low_broken"));
    EXPECT_FALSE(VoiceBank::Clip("low_broken"));
    EXPECT_FALSE(VoiceBank::Clip("nobody_alert_9"));
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_NE(Log::Captured()[0].find("no clip \"low_broken\""), std::string::npos) << Log::Captured()[0];
}

TEST_F(VoiceBankTest, AFolderWithoutAnIndexLeavesEveryoneSilent)
{
    VoiceBank::SetFolder((folder.path() / "nowhere").string());
    EXPECT_FALSE(VoiceBank::Clip("low_alert_1"));
    EXPECT_EQ(VoiceBank::LineCount(), 0u);
    ASSERT_EQ(VoiceBank::Problems().size(), 1u);
    EXPECT_NE(VoiceBank::Problems()[0].find("cannot read"), std::string::npos);
    // The index is cut off inside its array, so parsing fails. The bank last pointed at another
    // folder, so the next SetFolder makes it read this one anew.
    std::ofstream(folder.path() / "voice_lines.json") << "{\"lines\": [";
    VoiceBank::SetFolder(folder.path().string());
    EXPECT_EQ(VoiceBank::LineCount(), 0u);
    ASSERT_EQ(VoiceBank::Problems().size(), 1u);
    EXPECT_NE(VoiceBank::Problems()[0].find("voice_lines.json: "), std::string::npos) << VoiceBank::Problems()[0];
}

}  // namespace
}  // namespace platform
