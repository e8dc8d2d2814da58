#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Immutable mono PCM sound. Shared between sources through std::shared_ptr<const AudioClip>;
// backends cache their device copy by Id().
class AudioClip {
public:
    static constexpr int minSampleRate = 8000;    // Hz
    static constexpr int maxSampleRate = 192000;  // Hz

    // samples: mono PCM, nominally in [-1, 1]; values outside are clamped, NaN becomes 0.
    // sampleRate: Hz, in [minSampleRate, maxSampleRate]; throws std::invalid_argument otherwise.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                      int sampleRate);
    // samples: mono signed 16-bit PCM (full scale 32767); sampleRate as above.
    static std::shared_ptr<const AudioClip> FromInt16(std::string name,
                                                      std::span<const std::int16_t> samples,
                                                      int sampleRate);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    std::size_t SampleCount() const { return samples.size(); }
    // Duration at pitch 1, in seconds.
    double Length() const { return static_cast<double>(samples.size()) / sampleRate; }
    std::span<const float> Samples() const { return samples; }
    // The samples as 16-bit PCM, rounded to nearest.
    std::vector<std::int16_t> ToInt16() const;
    // Unique for the life of the process; never 0.
    std::uint64_t Id() const { return id; }

private:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    std::string name;
    std::vector<float> samples;
    int sampleRate;
    std::uint64_t id;
};

}  // namespace platform
