/*
 * Steps the engine with audio on the null backend and checks the gain, pitch and direction that
 * reach its voices. The fixture opens a fresh mixer, loads a scene with one listener and one
 * silent speaker, and advances in fixed frames of 1/30 second, so clips end on predictable frames.
 * The tests that look up mixer source 1 depend on the speaker's source being the first one played
 * on that mixer. Time scale and listener volume outlive a scene, so the fixture sets them again
 * for each test.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/scene/Describe.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

namespace platform {

// Plays another object's source from its enable step, as a dialog plays its opening sound.
class PlaysOnEnable : public Component {
    BL_COMPONENT(PlaysOnEnable)
public:
    Ref<AudioSource> target;
    void OnEnable() override {
        // The target is still empty if the component is enabled before the test assigns it.
        if (target) target->Play();
    }
};
BL_DEFINE_COMPONENT(PlaysOnEnable, Component)
void PlaysOnEnable::Describe(Describer<PlaysOnEnable>&) {}

namespace {

constexpr float frame = 1.0f / 30.0f;

// Makes a constant signal at 8000 samples per second, so 0.2 seconds gives 1600 samples. The
// sample level does not enter the gains the tests compare.
std::shared_ptr<const AudioClip> Clip(double seconds, std::string name = "test") {
    return AudioClip::FromFloat(std::move(name), std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.25f),
                                8000);
}

void BuildAudioScene(Scene& s) {
    Object& camera = s.CreateObject("Camera");
    camera.AddComponent<AudioListener>();
    Object& speaker = s.CreateObject("Speaker");
    speaker.AddComponent<AudioSource>().playOnAwake = false;
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // Opened before the scene loads, so its sources are created on this mixer and ids count
        // from 1 again.
        AudioSystem::Get().Open(AudioBackendKind::Null);  // a fresh mixer per test
        AudioListener::SetVolume(1.0f);
        Time::SetTimeScale(1.0f);
        // Both names share one builder, so a load of "Other" gives the same layout with new
        // objects.
        Engine::Get().SetBuildList({{"Audio", BuildAudioScene}, {"Other", BuildAudioScene}});
        Engine::Get().LoadSceneNow(0);
        // The late step of this frame hands the listener's pose to the mixer before a test plays
        // anything.
        Engine::Get().Frame(frame);
    }
    ~AudioSourceTest() override { Time::SetTimeScale(1.0f); }

    // The reference cast throws if another backend is open, so a test cannot read values from the
    // wrong one.
    static NullAudioBackend& Backend() { return dynamic_cast<NullAudioBackend&>(AudioSystem::Get().mixer().Backend()); }
    static Object& Speaker() { return *Find("Speaker"); }
    static AudioSource& Source() { return *Speaker().GetComponent<AudioSource>(); }
    // Output gain of the source's clip voice as the backend hears it.
    static float Heard() { return Backend().OutputGain(AudioSystem::Get().mixer().MainVoice(1)); }
    static void Run(float seconds) {
        // The small tolerance absorbs rounding in the summed float: 0.2 seconds runs six frames,
        // not a seventh when the sum lands just under 0.2.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) Engine::Get().Frame(frame);
    }

    platform::testing::EngineFixtureReset reset;
};

}  // namespace

TEST_F(AudioSourceTest, IsPlayingForTheClipLengthAtItsPitch) {
    struct Case { float pitch; float length; float playsFor; };
    // playsFor is length divided by pitch, so one second at pitch 0.5 lasts two.
    for (Case c : {Case{1.0f, 1.0f, 1.0f}, Case{0.5f, 1.0f, 2.0f}, Case{1.0f, 0.2f, 0.2f}}) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " length " << c.length);
        AudioSource& s = Source();
        s.pitch = c.pitch;
        s.clip = Clip(c.length);
        s.Play();
        EXPECT_TRUE(s.IsPlaying());
        // The checks sit two frames before and one frame after the expected end. For 0.2 seconds,
        // which is six frames, the source must still play after four and be silent after seven.
        Run(c.playsFor - 2 * frame);
        EXPECT_TRUE(s.IsPlaying());
        Run(3 * frame);
        EXPECT_FALSE(s.IsPlaying());
    }
}

TEST_F(AudioSourceTest, AudioClockIgnoresTheTimeScale) {
    Source().clip = Clip(0.5);
    Source().Play();
    Time::SetTimeScale(0.0f);  // a paused game still hears its sounds end
    // The clock moves by unscaled time, so these 0.6 seconds outlast the 0.5 second clip even at
    // time scale 0.
    Run(0.6f);
    EXPECT_FALSE(Source().IsPlaying());
}

TEST_F(AudioSourceTest, StopDisableAndDeactivateSilenceTheSource) {
    using Silence = void (*)(AudioSource&);
    const Silence ways[] = {
        [](AudioSource& s) { s.Stop(); },
        [](AudioSource& s) { s.SetEnabled(false); },
        [](AudioSource& s) { s.object().SetActive(false); },
    };
    for (Silence silence : ways) {
        AudioSource& s = Source();
        s.clip = Clip(5.0);
        s.Play();
        // A second voice on the same source, since each way of silencing must end one-shots as
        // well as the clip.
        s.PlayOneShot(Clip(5.0));
        Run(0.2f);
        ASSERT_TRUE(s.IsPlaying());
        silence(s);
        EXPECT_FALSE(s.IsPlaying());
        // Counts voices in the whole mixer, which would reveal a one-shot left running that the
        // source no longer reports.
        EXPECT_EQ(AudioSystem::Get().mixer().PlayingVoiceCount(), 0u);
        s.Play();  // refused while disabled or inactive; plays again after Stop
        EXPECT_EQ(s.IsPlaying(), s.isActiveAndEnabled());
        // Restores the source for the next round. playOnAwake is off, so enabling starts nothing,
        // and Stop ends the replay from the round that used Stop.
        s.SetEnabled(true);
        s.object().SetActive(true);
        s.Stop();
    }
}

TEST_F(AudioSourceTest, ListenerVolumeScalesWhatIsHeardAndSurvivesSceneLoads) {
    AudioSource& s = Source();
    s.volume = 0.5f;
    s.clip = Clip(10.0);
    s.Play();
    EXPECT_FLOAT_EQ(Heard(), 0.5f);
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    // 0.5 source volume times 0.3 listener volume. No frame runs in between, so the listener
    // volume must reach playing voices at once.
    EXPECT_FLOAT_EQ(Heard(), 0.15f);
    Engine::Get().LoadScene("Other");
    Engine::Get().Frame(frame);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    // Asks the mixer by id because s belonged to the unloaded scene and must not be used any more.
    EXPECT_FALSE(AudioSystem::Get().mixer().IsPlaying(1));  // the old scene's source went with it
}

TEST_F(AudioSourceTest, PositionalSourceFollowsItsObjectAndTheListener) {
    AudioSource& s = Source();
    s.spatialBlend = 1.0f;
    s.rolloffMode = AudioRolloffMode::Linear;
    s.minDistance = 1.0f;
    s.maxDistance = 10.0f;
    // With Doppler off, the large jumps below cannot shift the pitch.
    s.dopplerLevel = 0.0f;
    s.clip = Clip(10.0);
    Speaker().transform().SetPosition({0.0f, 0.0f, 5.5f});
    s.Play();
    // The linear roll-off gives (10 - 5.5) / (10 - 1) = 0.5 at this distance.
    EXPECT_NEAR(Heard(), 0.5f, 1e-4f);
    Speaker().transform().SetPosition({0.0f, 0.0f, 20.0f});
    // A new position reaches the mixer in the late step, so each move needs a frame before it is
    // heard. At 20 units the source is past maxDistance and silent.
    Engine::Get().Frame(frame);
    EXPECT_NEAR(Heard(), 0.0f, 1e-4f);
    Find("Camera")->transform().SetPosition({0.0f, 0.0f, 19.0f});
    Engine::Get().Frame(frame);
    // The listener is now 1 unit away, which is minDistance, so the gain is full.
    EXPECT_NEAR(Heard(), 1.0f, 1e-4f);
    // Turned to face -x, a source straight ahead of the old view is now on the right.
    Find("Camera")->transform().SetPosition({0.0f, 0.0f, 17.0f});
    Find("Camera")->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
    Engine::Get().Frame(frame);
    // The direction is relative to the listener: the source lies 3 units along world +z, which
    // after the turn is the listener's +x.
    auto dir = Backend().Find(AudioSystem::Get().mixer().MainVoice(1))->params.direction;
    EXPECT_NEAR(dir.x, 1.0f, 1e-3f);
}

// A crowd's footstep and voice sources are silent most of the time: they take no part in the
// per-frame passes, and while they are silent their objects' moves are not heard as speed.
TEST_F(AudioSourceTest, SilentSourcesCostNothingPerFrameAndPlayFromWhereTheyAreNow) {
    // Adding sources must not lengthen the engine's late step list, because the audio system steps
    // the sounding ones itself.
    const std::size_t lateBefore = Engine::Get().stepListSizes().late;
    for (int i = 0; i < 20; ++i) Speaker().AddComponent<AudioSource>().playOnAwake = false;
    Engine::Get().Frame(frame);
    Engine::Get().Frame(frame);
    EXPECT_EQ(Engine::Get().stepListSizes().late, lateBefore);

    AudioSource& s = Source();
    s.spatialBlend = 1.0f;
    s.rolloffMode = AudioRolloffMode::Linear;
    s.maxDistance = 10.0f;
    s.clip = Clip(0.2);
    Speaker().transform().SetPosition({0.0f, 0.0f, 5.0f});
    s.Play();
    // Twice the clip's length, so the system has seen the silence and stopped following the
    // source.
    Run(0.4f);
    ASSERT_FALSE(s.IsPlaying());
    // Moved while silent, then played: heard at the new place at its own pitch.
    Speaker().transform().SetPosition({0.0f, 0.0f, 5.5f});
    // The source is not followed now, so this frame does not tell the mixer about the move.
    Engine::Get().Frame(frame);
    s.clip = Clip(1.0);
    s.Play();
    Engine::Get().Frame(frame);
    const AudioBackend::VoiceId voice = AudioSystem::Get().mixer().MainVoice(1);
    EXPECT_NEAR(Heard(), 0.5f, 1e-3f);
    // The jump from 5 to 5.5 happened in silence, so it must not count as speed and bend the
    // pitch.
    EXPECT_NEAR(Backend().Find(voice)->params.pitch, 1.0f, 1e-4f);
    // Moving while it plays is still followed, and heard as speed.
    Speaker().transform().SetPosition({0.0f, 0.0f, 6.0f});
    Engine::Get().Frame(frame);
    // At 6 units the gain is (10 - 6) / 9. Half a unit in one frame is 15 units per second away
    // from the listener, which lowers the pitch.
    EXPECT_NEAR(Heard(), 4.0f / 9.0f, 1e-3f);
    EXPECT_LT(Backend().Find(voice)->params.pitch, 1.0f); // going away
}

TEST_F(AudioSourceTest, PlayClipAtPointRemovesItsObjectAfterTheClip) {
    AudioSource* s = AudioSource::PlayClipAtPoint(Clip(0.5), {3.0f, 0.0f, 4.0f}, 0.7f);
    ASSERT_NE(s, nullptr);
    Object* holder = Find("One shot audio");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().position(), glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    EXPECT_TRUE(s->IsPlaying());
    Run(0.4f);
    EXPECT_NE(Find("One shot audio"), nullptr);
    // Brings the total to 0.6 seconds, leaving frames after the clip's end for the late step to
    // see the silence and for the deferred destroy. s dangles from here on.
    Run(0.2f);
    EXPECT_EQ(Find("One shot audio"), nullptr);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}), nullptr);
}

TEST_F(AudioSourceTest, DescribedFieldsNameClipsAndCopiesPlayOnTheirOwn) {
    // The bank must hold the clip first, because setting "clip" by name looks it up at that
    // moment.
    SoundBank::Add(Clip(1.0, "Beep"));
    const TypeInfo& type = AudioSource::StaticType();
    AudioSource& s = Source();
    ASSERT_TRUE(type.FindField("clip")->set(s, Value("Beep")));
    EXPECT_EQ(s.clip, SoundBank::Find("Beep"));
    ASSERT_TRUE(type.FindField("pitch")->set(s, Value(0.5f)));
    EXPECT_TRUE(type.FindOp("Play")->call(s, {}));
    EXPECT_TRUE(std::get<bool>(type.FindField("isPlaying")->get(s).data));
    // The property has no setter, so set reports failure and the source plays on.
    EXPECT_FALSE(type.FindField("isPlaying")->set(s, Value(false)));

    // Copied while the original plays, to show that the copy takes the clip but not the running
    // voice.
    Object& copy = Instantiate(Speaker());
    AudioSource& c = *copy.GetComponent<AudioSource>();
    EXPECT_EQ(c.clip, s.clip);
    EXPECT_FALSE(c.IsPlaying());
    c.Play();
    // Each component has its own mixer source, so stopping the original leaves the copy playing.
    s.Stop();
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, ParentEnablingFirstCanPlayAChildSourceInTheSameActivation) {
    // The opener's enable step runs before the child's source is switched on.
    Object& dialog = CreateObject("Dialog");
    Object& child = CreateObject("Sound", &dialog);
    AudioSource& sound = child.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    sound.clip = Clip(1.0);
    dialog.AddComponent<PlaysOnEnable>().target = Ref<AudioSource>(&sound);
    dialog.SetActive(false);
    EXPECT_FALSE(sound.IsPlaying());
    // The child's own switch is still on and only its parent was off. CanPlay looks at that own
    // switch, so the parent's enable step may already play it.
    dialog.SetActive(true);
    EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipOnEnable) {
    AudioSource& s = Source();
    s.clip = Clip(1.0);
    s.playOnAwake = true;
    // Setting the fields starts nothing; only the enable step reads playOnAwake, so the source is
    // switched off and on.
    s.SetEnabled(false);
    s.SetEnabled(true);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, SwitchingBackendsKeepsSourcesUsable) {
    AudioListener::SetVolume(0.6f);
    Source().clip = Clip(2.0);
    Source().Play();
    AudioSystem::Get().Open(AudioBackendKind::OpenAL, "no such device");  // falls back to null
    EXPECT_EQ(AudioSystem::Get().mixer().Backend().Name(), "null");
    // The new mixer raised the generation, so the source's old id no longer counts and it reports
    // silence.
    EXPECT_FALSE(Source().IsPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
    // Sync sees the outdated generation and creates a source on the new mixer, with no other step
    // needed.
    Source().Play();
    EXPECT_TRUE(Source().IsPlaying());
}

TEST_F(AudioSourceTest, SynthesisedSoundsAreInTheBank) {
    SoundBank::AddSynthesised();
    for (const char* name : {"Gunshot", "SilencedShot", "Footstep", "Footstep3", "TypingClick", "DialogPop",
                             "AlarmSiren", "Explosion", "UiClick", "DetectionBeep"})
        EXPECT_NE(SoundBank::Find(name), nullptr) << name;
    // The numbered footsteps end at 3, so a lookup past them gives null.
    EXPECT_EQ(SoundBank::Find("Footstep4"), nullptr);
}

}  // namespace platform
