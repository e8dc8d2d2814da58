/*
 * Drives the mixer against a null backend and reads back what that backend was told. Time moves
 * only when a test calls Advance, directly or through RunUntil, so clip endings can be checked to
 * within hundredths of a second without waiting. Each test gets a fresh mixer with one source.
 * Values computed when a clip starts or settings change are checked at once; those that depend on
 * movement need an Advance between the move and the check.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/NullAudioBackend.h"

namespace platform {

namespace {

// Step length in seconds, as for a game running at 30 frames per second.
constexpr double frame = 1.0 / 30.0;

// The constant sample value is arbitrary, as these tests look at timing and parameters. One second
// at the default rate is 8000 samples.
std::shared_ptr<const AudioClip> Clip(double seconds, int rate = 8000) {
    return AudioClip::FromFloat("test", std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.5f), rate);
}

// Holds a mixer with one source, and keeps a view of the backend that the mixer owns.
class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() {
        auto b = std::make_unique<NullAudioBackend>();
        // Taken before the move below, which leaves b empty.
        backend = b.get();
        mixer = std::make_unique<AudioMixer>(std::move(b));
        source = mixer->CreateSource();
    }

    // Advances in frame steps until the clock reaches t.
    void RunUntil(double t) {
        while (mixer->Clock() + frame <= t + 1e-9) mixer->Advance(frame);
        // One shorter step covers the rest: for t = 0.49, fourteen frames reach 0.4667 and this
        // adds the last 0.0233.
        if (t > mixer->Clock()) mixer->Advance(t - mixer->Clock());
    }

    // Edits a copy of the current settings, so fields the caller leaves alone keep what earlier
    // calls gave them.
    void Configure(auto edit) {
        AudioMixer::SourceSettings s = *mixer->Settings(source);
        edit(s);
        mixer->Configure(source, s);
    }

    // Not owned; valid only as long as mixer lives.
    NullAudioBackend* backend;
    std::unique_ptr<AudioMixer> mixer;
    AudioMixer::SourceId source;
};

}  // namespace

TEST_F(AudioMixerTest, IsPlayingLastsClipLengthOverPitch) {
    struct Case { double length; float pitch; double ends; };
    // Each end time is length / pitch, such as 0.3 / 2 = 0.15.
    for (Case c : {Case{1.0, 1.0f, 1.0}, Case{1.0, 0.5f, 2.0}, Case{0.3, 2.0f, 0.15}, Case{0.5, 1.0f, 0.5}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        Configure([&](auto& s) { s.pitch = c.pitch; });
        // The clock runs on from case to case, so end times are measured from here.
        double start = mixer->Clock();
        mixer->Play(source, Clip(c.length));
        EXPECT_TRUE(mixer->IsPlaying(source));
        RunUntil(start + c.ends - 0.01);
        EXPECT_TRUE(mixer->IsPlaying(source));
        EXPECT_TRUE(backend->Find(mixer->MainVoice(source))->playing);
        RunUntil(start + c.ends + 0.01);
        EXPECT_FALSE(mixer->IsPlaying(source));
        // The main voice keeps its id after the clip ends, so the backend can still be asked about
        // it.
        EXPECT_FALSE(backend->Find(mixer->MainVoice(source))->playing);
    }
}

TEST_F(AudioMixerTest, PitchChangeMidwayChangesRemainingTime) {
    mixer->Play(source, Clip(1.0));
    RunUntil(0.5);
    // 4000 of 8000 samples are played by now; the rest go at 4000 per second and end at 1.5.
    Configure([](auto& s) { s.pitch = 0.5f; });  // the remaining half second now takes a second
    RunUntil(1.49);
    EXPECT_TRUE(mixer->IsPlaying(source));
    RunUntil(1.51);
    EXPECT_FALSE(mixer->IsPlaying(source));
}

TEST_F(AudioMixerTest, PitchZeroHoldsPlayback) {
    Configure([](auto& s) { s.pitch = 0.0f; });
    mixer->Play(source, Clip(0.2));
    // 25 times the clip's length, yet the position gains nothing at pitch 0.
    RunUntil(5.0);
    EXPECT_TRUE(mixer->IsPlaying(source));
    EXPECT_DOUBLE_EQ(mixer->PlaybackTime(source), 0.0);
}

TEST_F(AudioMixerTest, StopEndsMainVoiceAndOneShots) {
    mixer->Play(source, Clip(2.0));
    mixer->PlayOneShot(source, Clip(2.0));
    // Well before either clip would end by itself, so the silence below can only come from Stop.
    RunUntil(0.5);
    mixer->Stop(source);
    EXPECT_FALSE(mixer->IsPlaying(source));
    EXPECT_EQ(mixer->PlayingVoiceCount(), 0u);
    EXPECT_FALSE(backend->Find(mixer->MainVoice(source))->playing);
    // Runs past both natural ends to show that nothing starts up again.
    RunUntil(3.0);
    EXPECT_FALSE(mixer->IsPlaying(source));
}

TEST_F(AudioMixerTest, PlayRestartsFromTheStart) {
    mixer->Play(source, Clip(1.0));
    RunUntil(0.8);
    EXPECT_NEAR(mixer->PlaybackTime(source), 0.8, 1e-6);
    // Restarting at 0.8 moves the end from 1.0 to 1.8, which the checks at 1.79 and 1.81 bracket.
    mixer->Play(source, Clip(1.0));
    EXPECT_DOUBLE_EQ(mixer->PlaybackTime(source), 0.0);
    RunUntil(1.79);
    EXPECT_TRUE(mixer->IsPlaying(source));
    RunUntil(1.81);
    EXPECT_FALSE(mixer->IsPlaying(source));
    mixer->Play(source, nullptr);  // no clip: nothing plays
    EXPECT_FALSE(mixer->IsPlaying(source));
}

TEST_F(AudioMixerTest, OneShotsPlayOverTheMainClipAndCountAsPlaying) {
    mixer->Play(source, Clip(0.5));
    mixer->PlayOneShot(source, Clip(1.0), 0.5f);
    EXPECT_EQ(mixer->PlayingVoiceCount(), 2u);
    RunUntil(0.6);
    EXPECT_TRUE(mixer->IsPlaying(source));  // main clip over, one-shot still going
    EXPECT_EQ(mixer->PlayingVoiceCount(), 1u);
    RunUntil(1.1);
    EXPECT_FALSE(mixer->IsPlaying(source));

    // Voices are recycled, and a burst beyond the cap cuts the oldest.
    std::size_t voicesBefore = backend->VoiceCount();
    // The clock stands still during the burst, so no shot ends by itself: 24 of the 40 are cut and
    // 16 remain.
    for (int i = 0; i < 40; ++i) mixer->PlayOneShot(source, Clip(1.0));
    EXPECT_EQ(mixer->PlayingVoiceCount(), AudioMixer::maxOneShotsPerSource);
    // Far enough for the first burst to run out and hand its voices back for the second.
    RunUntil(2.5);
    for (int i = 0; i < 40; ++i) mixer->PlayOneShot(source, Clip(1.0));
    // Without recycling, 80 shots would ask for far more voices than this bound allows.
    EXPECT_LE(backend->VoiceCount(), voicesBefore + AudioMixer::maxOneShotsPerSource + 1);
}

TEST_F(AudioMixerTest, LoopingClipKeepsPlayingAndWraps) {
    Configure([](auto& s) { s.loop = true; });
    mixer->Play(source, Clip(0.5));
    RunUntil(1.7);
    EXPECT_TRUE(mixer->IsPlaying(source));
    // 1.7 s is three rounds of 0.5 s plus 0.2 s.
    EXPECT_NEAR(mixer->PlaybackTime(source), 0.2, 1e-6);
    EXPECT_TRUE(backend->Find(mixer->MainVoice(source))->params.loop);
    // Started at 1.7, it ends at 2.2, so by 2.3 only the looping main clip is left.
    mixer->PlayOneShot(source, Clip(0.5));  // one-shots never loop
    RunUntil(2.3);
    EXPECT_EQ(mixer->PlayingVoiceCount(), 1u);
}

TEST_F(AudioMixerTest, ListenerVolumeScalesEverySource) {
    Configure([](auto& s) { s.volume = 0.8f; });
    mixer->Play(source, Clip(1.0));
    auto voice = mixer->MainVoice(source);
    EXPECT_FLOAT_EQ(backend->OutputGain(voice), 0.8f);
    for (float master : {0.3f, 0.0f, 1.0f}) {
        mixer->SetMasterVolume(master);
        EXPECT_FLOAT_EQ(mixer->MasterVolume(), master);
        // The master gain multiplies on the backend side, so a playing voice follows it without an
        // Advance: 0.8 * 0.3 = 0.24.
        EXPECT_FLOAT_EQ(backend->OutputGain(voice), 0.8f * master) << master;
    }
    // Negative volumes are raised to 0 before the backend sees them.
    mixer->SetMasterVolume(-2.0f);
    EXPECT_FLOAT_EQ(backend->MasterGain(), 0.0f);
}

TEST_F(AudioMixerTest, DistanceAttenuationFollowsRolloffAndBlend) {
    struct Case { AudioMixer::Rolloff rolloff; float blend; float distance; float gain; };
    using R = AudioMixer::Rolloff;
    const Case cases[] = {
        {R::Linear, 1.0f, 0.5f, 1.0f},          // inside minDistance
        {R::Linear, 1.0f, 5.5f, 0.5f},          // halfway from 1 to 10
        {R::Linear, 1.0f, 12.0f, 0.0f},         // beyond maxDistance
        {R::Linear, 0.5f, 12.0f, 0.5f},         // half flat, half positional
        {R::Linear, 0.0f, 12.0f, 1.0f},         // flat: distance does not matter
        {R::Logarithmic, 1.0f, 4.0f, 0.25f},    // minDistance / distance
        {R::Logarithmic, 1.0f, 40.0f, 0.025f},  // no cut at maxDistance
    };
    // With the listener at the origin, a source's z is its distance.
    mixer->SetListener({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " blend " << c.blend);
        Configure([&](auto& s) {
            s.rolloff = c.rolloff;
            s.spatialBlend = c.blend;
            s.minDistance = 1.0f;
            s.maxDistance = 10.0f;
        });
        // Placed before Play, which computes the gain as it starts the voice, so no Advance is
        // needed.
        mixer->SetSourcePosition(source, {0.0f, 0.0f, c.distance});
        mixer->Play(source, Clip(1.0));
        EXPECT_NEAR(backend->Find(mixer->MainVoice(source))->params.gain, c.gain, 1e-5f);
    }
}

TEST_F(AudioMixerTest, PanDirectionIsRelativeToListener) {
    // Full blend gives the pure direction; Doppler is off because the listener moves between
    // steps.
    Configure([](auto& s) { s.spatialBlend = 1.0f; s.dopplerLevel = 0.0f; });
    mixer->SetSourcePosition(source, {3.0f, 0.0f, 0.0f});  // to the right of a listener facing +z
    mixer->SetListener({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    mixer->Play(source, Clip(2.0));
    auto dir = [&] { return backend->Find(mixer->MainVoice(source))->params.direction; };
    EXPECT_NEAR(dir().x, 1.0f, 1e-5f);

    // Half a turn about the up axis, so the listener now looks along -z.
    mixer->SetListener({0.0f, 0.0f, 0.0f}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    mixer->Advance(frame);  // turned around: the source is now on the left
    EXPECT_NEAR(dir().x, -1.0f, 1e-5f);

    // The source at (3, 0, 0) is now 5 units ahead on +z, which the pan frame writes as -z.
    mixer->SetListener({3.0f, 0.0f, -5.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    mixer->Advance(frame);  // straight ahead: backend frame looks along -z
    EXPECT_NEAR(dir().z, -1.0f, 1e-5f);

    // Takes effect without an Advance, because Configure updates playing voices itself.
    Configure([](auto& s) { s.spatialBlend = 0.0f; });
    EXPECT_NEAR(dir().z, -1.0f, 1e-5f);
    EXPECT_NEAR(dir().x, 0.0f, 1e-5f);
}

TEST_F(AudioMixerTest, DopplerShiftsPitchOfMovingSources) {
    struct Case { float level; float blend; float expected; };
    // Source closing in at half the fastest speed heard as motion.
    const float speed = AudioMixer::maxDopplerSpeed / 2.0f;
    // At 50 units per second this is 343 / 293, about 1.17. Level 0 or blend 0 must leave the
    // pitch at 1.
    const float closing = AudioMixer::speedOfSound / (AudioMixer::speedOfSound - speed);
    for (Case c : {Case{1.0f, 1.0f, closing}, Case{0.0f, 1.0f, 1.0f}, Case{1.0f, 0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " blend " << c.blend);
        mixer->DestroySource(source);
        // A fresh source per case makes the placement at 100 a first one, which carries no
        // velocity.
        source = mixer->CreateSource();
        Configure([&](auto& s) { s.dopplerLevel = c.level; s.spatialBlend = c.blend; s.maxDistance = 1000.0f; });
        mixer->SetListener({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        mixer->SetSourcePosition(source, {0.0f, 0.0f, 100.0f});
        mixer->Play(source, Clip(5.0));
        // 50 / 30, about 1.67 units nearer within one frame, which Advance turns into the speed of
        // 50.
        mixer->SetSourcePosition(source, {0.0f, 0.0f, 100.0f - speed * static_cast<float>(frame)});
        mixer->Advance(frame);
        EXPECT_NEAR(backend->Find(mixer->MainVoice(source))->params.pitch, c.expected, 1e-3f);
    }
    // A jump is a teleport, not a sonic boom.
    Configure([](auto& s) { s.dopplerLevel = 1.0f; s.spatialBlend = 1.0f; });
    // About 88 units in one frame is some 2650 units per second, far above maxDopplerSpeed, so the
    // velocity counts as zero.
    mixer->SetSourcePosition(source, {0.0f, 0.0f, 10.0f});
    mixer->Advance(frame);
    EXPECT_FLOAT_EQ(backend->Find(mixer->MainVoice(source))->params.pitch, 1.0f);
}

TEST_F(AudioMixerTest, DestroyedSourceIsSilentAndUnknownIdsAreIgnored) {
    mixer->Play(source, Clip(1.0));
    // Read before the source goes, since MainVoice answers 0 for an unknown source.
    auto voice = mixer->MainVoice(source);
    mixer->DestroySource(source);
    EXPECT_FALSE(mixer->HasSource(source));
    EXPECT_FALSE(mixer->IsPlaying(source));
    // The voice went back to the mixer's idle pool rather than being destroyed, so the backend
    // still knows it.
    EXPECT_FALSE(backend->Find(voice)->playing);
    // Ids count upwards, so the old one stays unknown and this must do nothing.
    mixer->Play(source, Clip(1.0));
    mixer->PlayOneShot(999, Clip(1.0));
    mixer->Stop(999);
    EXPECT_EQ(mixer->PlayingVoiceCount(), 0u);
    EXPECT_EQ(mixer->Settings(999), nullptr);
}

}  // namespace platform
