/*
 * Builds sound effects as float sample buffers and wraps them as named clips. Most recipes layer
 * filtered noise and sine tones: a source is filtered, shaped by a decay, scaled to a known peak
 * and mixed into the output, whose ends are then ramped to 0. The looping sounds handle their ends
 * differently. Make seeds the noise from the sound and variant, runs the matching recipe and
 * normalises the result, so recipes need not keep their sums within [-1, 1].
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace platform {

namespace {

constexpr float sr = static_cast<float>(SoundSynth::sampleRate);
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

// Small seeded generator; the synthesiser must not depend on a global random state.
class Noise {
public:
    // The added constant gives seed 0, which is Gunshot variant 0, a non-zero state. From a state
    // of 0 the shifts and xors in Next would return 0 for ever.
    explicit Noise(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull) {}
    float Next() {  // uniform in [-1, 1)
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        std::uint64_t r = state * 0x2545F4914F6CDD1Dull;
        // The top 24 bits fit a float exactly. Dividing by 2^23 gives [0, 2), and subtracting 1
        // centres it: a value of 2^23 becomes 0.
        return static_cast<float>(r >> 40) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint64_t state;
};

using Buffer = std::vector<float>;

// Rounds to the nearest sample: 0.6 s gives 13230.
std::size_t Samples(float seconds) { return static_cast<std::size_t>(std::lround(seconds * sr)); }
float TimeOf(std::size_t i) { return static_cast<float>(i) / sr; }

Buffer WhiteNoise(Noise& noise, float seconds) {
    Buffer b(Samples(seconds));
    for (float& s : b) s = noise.Next();
    return b;
}

// One-pole filters: cheap and good enough for effects.
Buffer LowPass(Buffer b, float cutoffHz) {
    // The share of the gap to the input that the output closes on each sample. At 2500 Hz it is
    // about 0.51; a lower cutoff gives a smaller share and a duller sound.
    float a = 1.0f - std::exp(-twoPi * cutoffHz / sr);
    float y = 0.0f;
    for (float& s : b) s = y += a * (s - y);
    return b;
}

// What the low-pass removes is the high part, so subtracting the low-passed copy leaves it. b is
// passed by value and stays intact for the subtraction.
Buffer HighPass(Buffer b, float cutoffHz) {
    Buffer low = LowPass(b, cutoffHz);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
    return b;
}

Buffer Normalised(Buffer b, float to = 1.0f) {
    float m = 0.0f;
    for (float s : b) m = std::max(m, std::abs(s));
    // An all-zero buffer is returned as it is, which avoids dividing by 0.
    if (m > 0.0f)
        for (float& s : b) s *= to / m;
    return b;
}

// Multiplies by exp(-(t - start) / tau) from start on, 0 before it.
Buffer Decay(Buffer b, float tau, float start = 0.0f) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = TimeOf(i) - start;
        b[i] *= t < 0.0f ? 0.0f : std::exp(-t / tau);
    }
    return b;
}

// Stops at the shorter buffer, so a layer never lengthens the output.
void Mix(Buffer& out, const Buffer& in, float gain) {
    for (std::size_t i = 0; i < out.size() && i < in.size(); ++i) out[i] += gain * in[i];
}

// Short ramps at both ends so a clip never starts or stops with a click.
void Ramps(Buffer& b, float attack, float release) {
    // At least one sample, so the divisions below never divide by 0.
    std::size_t a = std::max<std::size_t>(1, Samples(attack));
    std::size_t r = std::max<std::size_t>(1, Samples(release));
    for (std::size_t i = 0; i < b.size(); ++i) {
        float g = 1.0f;
        if (i < a) g = static_cast<float>(i) / a;
        // The last sample gets gain 0. For a footstep of 4851 samples with a 441-sample release,
        // the fade starts at sample 4410 with 440/441. Where both ramps overlap, the smaller gain
        // wins.
        if (i + r >= b.size()) g = std::min(g, static_cast<float>(b.size() - 1 - i) / r);
        b[i] *= g;
    }
}

// harmonic3 adds a sine at three times the frequency; the sum can exceed 1.
Buffer Tone(float seconds, float hz, float harmonic3 = 0.0f) {
    Buffer b(Samples(seconds));
    for (std::size_t i = 0; i < b.size(); ++i) {
        float ph = twoPi * hz * TimeOf(i);
        b[i] = std::sin(ph) + harmonic3 * std::sin(3.0f * ph);
    }
    return b;
}

// The noise layers draw from one generator in turn, so adding, removing or reordering a layer
// changes the samples of those after it. This holds for the other noise recipes too.
Buffer Gunshot(Noise& n) {
    const float len = 0.6f;
    Buffer out(Samples(len), 0.0f);
    Mix(out, Normalised(Decay(HighPass(WhiteNoise(n, len), 3000.0f), 0.004f)), 0.6f);  // muzzle crack
    Mix(out, Normalised(Decay(LowPass(WhiteNoise(n, len), 2500.0f), 0.07f)), 1.0f);    // blast
    Buffer thump(out.size());
    float phase = 0.0f;
    for (std::size_t i = 0; i < thump.size(); ++i) {
        float t = TimeOf(i);
        // The pitch falls from 145 Hz towards 55 Hz. Adding up the phase step by step keeps the
        // wave continuous while the frequency changes; sin(twoPi * f * t) with a changing f would
        // bend the pitch wrongly.
        phase += twoPi * (55.0f + 90.0f * std::exp(-t / 0.03f)) / sr;
        thump[i] = std::sin(phase) * std::exp(-t / 0.09f);
    }
    Mix(out, thump, 0.8f);
    Mix(out, Normalised(Decay(LowPass(WhiteNoise(n, len), 600.0f), 0.25f)), 0.3f);  // room tail
    Ramps(out, 0.0005f, 0.01f);
    return out;
}

Buffer SilencedShot(Noise& n) {
    const float len = 0.3f;
    Buffer out(Samples(len), 0.0f);
    Mix(out, Normalised(Decay(HighPass(LowPass(WhiteNoise(n, len), 1800.0f), 300.0f), 0.025f)), 1.0f);
    Mix(out, Decay(Tone(len, 3200.0f), 0.003f), 0.3f);
    // Starts 0.06 s in, so it is heard as a separate event after the shot.
    Mix(out, Normalised(Decay(HighPass(WhiteNoise(n, len), 2500.0f), 0.008f, 0.06f)), 0.35f);  // slide
    Ramps(out, 0.001f, 0.01f);
    return out;
}

Buffer Footstep(Noise& n) {
    const float len = 0.22f;
    Buffer out(Samples(len), 0.0f);
    // Two low-passes in a row cut the highs more steeply than one.
    Mix(out, Normalised(Decay(LowPass(LowPass(WhiteNoise(n, len), 350.0f), 350.0f), 0.03f)), 1.0f);  // heel
    Mix(out, Normalised(Decay(HighPass(LowPass(WhiteNoise(n, len), 2000.0f), 600.0f), 0.04f, 0.035f)),
        0.3f);  // sole scuff
    Ramps(out, 0.002f, 0.02f);
    return out;
}

Buffer TypingClick(Noise& n) {
    const float len = 0.05f;
    Buffer out(Samples(len), 0.0f);
    Mix(out, Normalised(Decay(HighPass(WhiteNoise(n, len), 2000.0f), 0.0025f)), 1.0f);
    Mix(out, Decay(Tone(len, 2400.0f), 0.006f), 0.5f);
    Ramps(out, 0.0003f, 0.005f);
    return out;
}

// Uses no noise, so its variants differ only in name. The pitch rises from 380 Hz towards 1080 Hz
// while the sound fades.
Buffer DialogPop(Noise&) {
    const float len = 0.16f;
    Buffer out(Samples(len));
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        phase += twoPi * (380.0f + 700.0f * (1.0f - std::exp(-t / 0.03f))) / sr;
        out[i] = (std::sin(phase) + 0.25f * std::sin(2.0f * phase)) * std::exp(-t / 0.05f);
    }
    Ramps(out, 0.003f, 0.02f);
    return out;
}

Buffer AlarmSiren(Noise&) {
    // Two rise-and-fall sweeps between 600 and 1200 Hz. The mean frequency (900 Hz) times the
    // length (2 s) is a whole number of cycles, so the phase meets itself at the loop point.
    const float len = 2.0f, period = 1.0f;
    Buffer out(Samples(len));
    // Double, because 44100 small steps are added and rounding in a float sum would pull the end
    // of the loop away from its start.
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float u = std::fmod(TimeOf(i), period) / period;
        // Rises from 0 to 1 and back within each period: at u = 0.25 it is 0.5, which gives 900
        // Hz.
        float tri = u < 0.5f ? 2.0f * u : 2.0f - 2.0f * u;
        float ph = static_cast<float>(phase);
        out[i] = std::sin(ph) + 0.3f * std::sin(3.0f * ph);
        phase += twoPi * (600.0f + 600.0f * tri) / sr;
    }
    // No ramps here: fading the ends would put a dip at each loop point.
    return out;
}

Buffer Explosion(Noise& n) {
    const float len = 2.0f;
    Buffer out(Samples(len), 0.0f);
    Mix(out, Normalised(Decay(LowPass(LowPass(WhiteNoise(n, len), 150.0f), 150.0f), 0.5f)), 1.0f);  // boom
    Mix(out, Normalised(Decay(LowPass(WhiteNoise(n, len), 3000.0f), 0.08f)), 0.5f);                 // blast
    // A deeper rumble that sets in 0.05 s later and outlasts the other layers.
    Mix(out, Normalised(Decay(LowPass(LowPass(WhiteNoise(n, len), 60.0f), 60.0f), 0.8f, 0.05f)), 0.6f);
    Ramps(out, 0.002f, 0.15f);
    return out;
}

Buffer UiClick(Noise& n) {
    const float len = 0.06f;
    Buffer out(Samples(len), 0.0f);
    Mix(out, Decay(Tone(len, 1800.0f), 0.008f), 1.0f);
    Mix(out, Normalised(Decay(HighPass(WhiteNoise(n, len), 3000.0f), 0.002f)), 0.3f);
    Ramps(out, 0.0005f, 0.01f);
    return out;
}

Buffer DetectionBeep(Noise&) {
    // Beeps at 0 and 0.25 s in a 0.5 s clip: looped, it beeps evenly.
    const float len = 0.5f, beep = 0.09f;
    Buffer out(Samples(len), 0.0f);
    for (float start : {0.0f, 0.25f}) {
        Buffer b = Tone(beep, 1320.0f, 0.2f);
        // Each beep is ramped by itself, and silence follows it, so the clip can loop without a
        // click.
        Ramps(b, 0.004f, 0.004f);
        std::size_t at = Samples(start);
        // Stays in range: the second beep starts at sample 5513 and lasts 1985, ending well before
        // 11025. A longer beep or a later start must still fit.
        for (std::size_t i = 0; i < b.size(); ++i) out[at + i] += b[i];
    }
    return out;
}

}  // namespace

const char* SoundSynth::NameOf(SynthSound sound) {
    switch (sound) {
        case SynthSound::Gunshot: return "Gunshot";
        case SynthSound::SilencedShot: return "SilencedShot";
        case SynthSound::Footstep: return "Footstep";
        case SynthSound::TypingClick: return "TypingClick";
        case SynthSound::DialogPop: return "DialogPop";
        case SynthSound::AlarmSiren: return "AlarmSiren";
        case SynthSound::Explosion: return "Explosion";
        case SynthSound::UiClick: return "UiClick";
        case SynthSound::DetectionBeep: return "DetectionBeep";
    }
    // Reached only for a value outside the enum.
    return "Unknown";
}

// Must agree with the recipes: a sound listed here has to join its own start without a jump.
bool SoundSynth::Loops(SynthSound sound) {
    return sound == SynthSound::AlarmSiren || sound == SynthSound::DetectionBeep;
}

std::shared_ptr<const AudioClip> SoundSynth::Make(SynthSound sound, std::uint32_t variant) {
    // The sound fills the high 32 bits and the variant the low 32, so no two pairs share a seed.
    // Footstep variant 1 gives (2 << 32) | 1.
    Noise noise((static_cast<std::uint64_t>(sound) << 32) | variant);
    Buffer b;
    switch (sound) {
        case SynthSound::Gunshot: b = Gunshot(noise); break;
        case SynthSound::SilencedShot: b = SilencedShot(noise); break;
        case SynthSound::Footstep: b = Footstep(noise); break;
        case SynthSound::TypingClick: b = TypingClick(noise); break;
        case SynthSound::DialogPop: b = DialogPop(noise); break;
        case SynthSound::AlarmSiren: b = AlarmSiren(noise); break;
        case SynthSound::Explosion: b = Explosion(noise); break;
        case SynthSound::UiClick: b = UiClick(noise); break;
        case SynthSound::DetectionBeep: b = DetectionBeep(noise); break;
    }
    std::string name = NameOf(sound);
    if (variant != 0) name += std::to_string(variant);
    // Normalising comes last, after mixing and ramps have changed the level, so the clip's peak is
    // exact up to rounding.
    return AudioClip::FromFloat(std::move(name), Normalised(std::move(b), peak), sampleRate);
}

std::vector<std::shared_ptr<const AudioClip>> SoundSynth::MakeAll() {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (SynthSound s : allSounds) clips.push_back(Make(s));
    return clips;
}

}  // namespace platform
