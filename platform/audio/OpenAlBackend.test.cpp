#include "platform/audio/internal/OpenAlBackend.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

std::shared_ptr<const AudioClip> Tone(double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 25) % 2 ? 0.3f : -0.3f;
    return AudioClip::FromFloat("tone", std::move(s), 22050);
}

// Machines without a sound card need OpenAL Soft's null driver; CTest sets it, a direct run may not.
class OpenAlBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }  // keeps a value already set
};

}  // namespace

TEST_F(OpenAlBackendTest, OpensAndPlaysOnTheDefaultDevice) {
    auto al = OpenAlBackend::Open();
    ASSERT_NE(al, nullptr) << "no OpenAL device; is ALSOFT_DRIVERS=null set?";
    EXPECT_EQ(al->Name().rfind("openal:", 0), 0u);

    auto clip = Tone(5.0);
    auto a = al->CreateVoice(), b = al->CreateVoice();
    EXPECT_EQ(al->AudibleVoiceCount(), 2u);
    al->Start(a, clip, {});
    al->Start(b, clip, {});
    EXPECT_EQ(al->BufferCount(), 1u);  // one device copy per clip
    EXPECT_TRUE(al->DeviceIsPlaying(a));

    VoiceParams held;
    held.pitch = 0.0f;
    al->Update(a, held);
    EXPECT_FALSE(al->DeviceIsPlaying(a));
    al->Update(a, {});
    EXPECT_TRUE(al->DeviceIsPlaying(a));

    al->Stop(a);
    al->Stop(b);
    EXPECT_FALSE(al->DeviceIsPlaying(a));
    clip.reset();
    al->Start(a, Tone(1.0), {});  // the dropped clip's copy is freed on the next upload
    EXPECT_EQ(al->BufferCount(), 1u);
    al->DestroyVoice(a);
    al->DestroyVoice(b);
    EXPECT_EQ(al->AudibleVoiceCount(), 0u);
}

TEST_F(OpenAlBackendTest, FallsBackToNullWhenNoDeviceOpens) {
    EXPECT_EQ(OpenAlBackend::Open("no such device"), nullptr);
    Log::StartCapture();
    auto backend = OpenAudioBackend(AudioBackendKind::OpenAL, "no such device");
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->Name(), "null");
    EXPECT_TRUE(Log::CapturedContains("no OpenAL device could be opened named \"no such device\""));
    Log::StopCapture();
    EXPECT_EQ(OpenAudioBackend(AudioBackendKind::Null)->Name(), "null");
}

TEST_F(OpenAlBackendTest, MixerTimingMatchesTheNullBackend) {
    auto al = OpenAlBackend::Open();
    ASSERT_NE(al, nullptr);
    AudioMixer real(std::move(al));
    AudioMixer null(std::make_unique<NullAudioBackend>());
    auto clip = Tone(0.4);
    AudioMixer::SourceSettings slow;
    slow.pitch = 0.5f;
    slow.spatialBlend = 1.0f;
    for (AudioMixer* m : {&real, &null}) {
        auto s = m->CreateSource();
        m->Configure(s, slow);
        m->SetSourcePosition(s, {2.0f, 0.0f, 3.0f});
        m->Play(s, clip);
        m->PlayOneShot(s, clip);
    }
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_EQ(real.IsPlaying(1), null.IsPlaying(1)) << "frame " << frame;
        ASSERT_EQ(real.PlayingVoiceCount(), null.PlayingVoiceCount()) << "frame " << frame;
        real.Advance(1.0 / 30.0);
        null.Advance(1.0 / 30.0);
    }
    EXPECT_FALSE(real.IsPlaying(1));
}

}  // namespace platform

namespace platform {

// A machine where OpenAL finds no usable driver at all (no sound card, no null driver chosen).
// OpenAL reads its driver list once per process, so this runs in a fresh child process.
TEST(OpenAlBackendDeathTest, FallsBackToNullWithoutAnyDriver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string saved = getenv("ALSOFT_DRIVERS") ? getenv("ALSOFT_DRIVERS") : "";
    setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);
    EXPECT_EXIT(
        {
            auto backend = OpenAudioBackend(AudioBackendKind::OpenAL);
            std::exit(backend && backend->Name() == "null" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "no OpenAL device could be opened");
    setenv("ALSOFT_DRIVERS", saved.c_str(), 1);
}

}  // namespace platform

namespace platform {

// A device that does not open is one line on stderr, the game's own: OpenAL's error lines stay
// quiet. Here the wave writer's file cannot be created.
TEST(OpenAlBackendDeathTest, AFailedOpenIsOneLineOnStandardError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string conf = ::testing::TempDir() + "blackline-bad-wave.conf";
    std::ofstream(conf) << "[wave]\nfile = /nonexistent-folder-of-blackline/out.wav\n";
    std::string saved = getenv("ALSOFT_DRIVERS") ? getenv("ALSOFT_DRIVERS") : "";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_LOGLEVEL");
    EXPECT_EXIT(
        {
            auto backend = OpenAudioBackend(AudioBackendKind::OpenAL);
            std::exit(backend && backend->Name() == "null" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(::testing::HasSubstr("no OpenAL device could be opened"),
                         ::testing::Not(::testing::HasSubstr("AL lib"))));
    setenv("ALSOFT_DRIVERS", saved.c_str(), 1);
    unsetenv("ALSOFT_CONF");
}

} // namespace platform
