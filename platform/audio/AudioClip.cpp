/*
 * Builds clips whose samples lie in [-1, 1] whichever factory made them, and converts them back to
 * 16-bit. Both factories check the rate before touching the samples, then pass cleaned data to the
 * private constructor. That draws the id from a process-wide atomic counter, so threads creating
 * clips at once never share one.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {
std::atomic<std::uint64_t> nextClipId{1};

void CheckRate(int sampleRate) {
    if (sampleRate < AudioClip::minSampleRate || sampleRate > AudioClip::maxSampleRate)
        throw std::invalid_argument("AudioClip: sample rate " + std::to_string(sampleRate) +
                                    " Hz is outside 8000..192000");
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name(std::move(name)), samples(std::move(samples)), sampleRate(sampleRate), id(nextClipId++) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                      int sampleRate) {
    CheckRate(sampleRate);
    // NaN is tested first because std::clamp would hand it back unchanged.
    for (float& s : samples) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name,
                                                      std::span<const std::int16_t> samples,
                                                      int sampleRate) {
    CheckRate(sampleRate);
    std::vector<float> out(samples.size());
    // -32768 maps slightly below -1 and is clamped, so full scale is symmetric.
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](std::int16_t s) { return std::max(-1.0f, s / 32767.0f); });
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(out), sampleRate));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        // Samples stay within [-1, 1], so the result fits 16 bits; rounding instead of truncating
        // brings 16384 back exactly.
        return static_cast<std::int16_t>(std::lround(s * 32767.0f));
    });
    return out;
}

}  // namespace platform
