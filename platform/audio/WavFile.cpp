/*
 * Decodes the bytes of a WAVE file into a mono float clip. Load() reads the file under a size cap
 * and hands the bytes to the four-argument Parse(), which takes the clip's name and the error
 * prefix separately; the shorter Parse() uses one string for both. Parsing walks the chunks up to
 * the sample data, checks the format fields, then averages the channels of each frame. A refused
 * input gives null and a message in error.
 */
#include "platform/audio/internal/WavFile.h"

#include "platform/core/RegularFile.h"

#include <cstring>
#include <vector>

namespace platform {

namespace {

// Assembles the value byte by byte, so it is little-endian on any host and p needs no alignment.
std::uint32_t U32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// One sample of the given encoding, scaled to [-1, 1].
float Sample(const std::uint8_t* p, std::uint16_t format, int bits)
{
    if (format == kFormatFloat) {
        float f;
        std::memcpy(&f, p, sizeof f);
        return f;
    }
    switch (bits) {
    // 8-bit samples are unsigned with silence at 128: 192 gives 0.5 and 0 gives -1.
    case 8: return (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(std::int16_t(U16(p))) / 32768.0f;
    case 24: {
        // The three bytes fill the top of the word so the sample's sign lands in bit 31, and the
        // shift by 8 then extends it. Bytes 00 00 40 become 0x40000000, then 4194304, then 0.5.
        std::int32_t v = std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24);
        return float(v >> 8) / 8388608.0f;
    }
    default: return float(double(std::int32_t(U32(p))) / 2147483648.0);
    }
}

}  // namespace

std::shared_ptr<const AudioClip> WavFile::Load(const std::string& path, std::string& error,
                                               const std::string& clipName)
{
    const FileRead file = ReadRegularFile(path, static_cast<std::size_t>(kMaxFileBytes));
    if (!file.ok()) {
        // Only these two statuses need the "cannot read" wording; for the others the reader's own
        // text is used as it stands.
        const bool unread = file.status == FileRead::Status::Absent || file.status == FileRead::Status::Unreadable;
        error = path + ": " + (unread ? "cannot read (" + file.error + ")" : file.error);
        return nullptr;
    }
    // A view into file.bytes, valid only while file lives; Parse() copies the samples out before
    // returning.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.bytes.data()),
                                              file.bytes.size());
    return Parse(clipName.empty() ? path : clipName, path, bytes, error);
}

std::shared_ptr<const AudioClip> WavFile::Parse(const std::string& name, std::span<const std::uint8_t> bytes,
                                                std::string& error)
{
    return Parse(name, name, bytes, error);
}

std::shared_ptr<const AudioClip> WavFile::Parse(const std::string& name, const std::string& where,
                                                std::span<const std::uint8_t> bytes, std::string& error)
{
    auto fail = [&](const std::string& what) {
        error = where + ": " + what;
        return nullptr;
    };
    if (bytes.size() > kMaxFileBytes) return fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // Twelve bytes hold "RIFF", a size and "WAVE". The size is not consulted: chunk limits come
    // from the real byte count.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAVE file");

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // A chunk header takes 8 bytes, so a shorter tail ends the walk without an error.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        // Compared with the bytes left rather than by adding to body, so a size such as 0xFFFFFFFF
        // cannot wrap. The loop condition ensures body is not past the end.
        if (size > bytes.size() - body) return fail(std::string("the \"") + std::string(reinterpret_cast<const char*>(chunk), 4) +
                                                    "\" chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the body, the last being the sample size at
            // offset 14.
            if (size < 16) return fail("the format chunk is too short");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // A shorter extensible chunk keeps the tag 0xFFFE and is refused below as an
            // unsupported encoding.
            if (format == kFormatExtensible && size >= 40) format = U16(chunk + 32);  // the sub-format's tag
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("the data comes before its format");
            data = bytes.subspan(body, size);
            haveData = true;
            break;
        }
        // A 5-byte body advances by 6. If the last pad byte is absent, at lands one past the end
        // and the loop condition stops there.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    if (format != kFormatPcm && format != kFormatFloat) return fail("unsupported encoding " + std::to_string(format));
    const bool bitsOk = format == kFormatFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return fail("unsupported sample size of " + std::to_string(bits) + " bits");
    // Must precede the frame arithmetic: zero channels would make frameBytes zero and the division
    // by it undefined.
    if (channels < 1 || channels > kMaxChannels)
        return fail(std::to_string(channels) + " channels (1 to " + std::to_string(kMaxChannels) + " are read)");
    if (rate < std::uint32_t(AudioClip::minSampleRate) || rate > std::uint32_t(AudioClip::maxSampleRate))
        return fail("sample rate " + std::to_string(rate) + " Hz is outside " + std::to_string(AudioClip::minSampleRate) +
                    ".." + std::to_string(AudioClip::maxSampleRate));

    const std::size_t frameBytes = std::size_t(bits / 8) * channels;
    // Integer division drops a partial last frame: 3 bytes of 16-bit mono give 1 frame.
    const std::size_t frames = data.size() / frameBytes;
    if (double(frames) / rate > kMaxSeconds) return fail("longer than " + std::to_string(int(kMaxSeconds)) + " s");
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) sum += Sample(data.data() + f * frameBytes + std::size_t(c) * (bits / 8), format, bits);
        // Averaging rather than summing keeps the mix within the range of its inputs: 0.5 and 0
        // give 0.25.
        mono[f] = sum / float(channels);
    }
    return AudioClip::FromFloat(name, std::move(mono), int(rate));
}

}  // namespace platform
