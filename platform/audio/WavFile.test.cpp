/*
 * Checks WavFile against WAVE images assembled in memory, byte by byte. Wav() wraps a format and
 * raw samples in chunks, and two tables of cases feed such images to WavFile::Parse(), one
 * expecting exact samples and the other exact error texts. The last test writes real files to a
 * temporary folder to cover what Load() adds: reading, the size cap and the clip name.
 */
#include "platform/audio/internal/WavFile.h"

#include "platform/scene/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

// Low half first, to match the format's little-endian order: 22050 (0x5622) is written as 22 56 00
// 00.
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The stored size leaves out the pad byte, as the parser expects: a 5-byte body is recorded as 5
// but takes 14 bytes with header and padding. The id must have at least four characters.
void Chunk(Bytes& b, const char* id, const Bytes& body)
{
    b.insert(b.end(), id, id + 4);
    Put32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

// The defaults describe 16-bit mono PCM, so the cases can pass {} for it. Others fill the fields
// by position, so their order matters.
struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

// Gives the 16-byte body, the shortest the parser accepts. The byte rate and frame size are filled
// in for a complete header, though Parse() does not read them.
Bytes FormatBody(const Format& f)
{
    Bytes b;
    Put16(b, f.tag);
    Put16(b, f.channels);
    Put32(b, f.rate);
    Put32(b, f.rate * f.channels * f.bits / 8);
    Put16(b, std::uint16_t(f.channels * f.bits / 8));
    Put16(b, f.bits);
    return b;
}

// A small WAVE file: an optional chunk before the format, the format, then the samples.
Bytes Wav(const Format& f, const Bytes& samples, bool listChunkFirst = false)
{
    Bytes body{'W', 'A', 'V', 'E'};
    if (listChunkFirst) Chunk(body, "LIST", {'I', 'N', 'F', 'O', 'x'});  // odd size: padded
    Chunk(body, "fmt ", FormatBody(f));
    Chunk(body, "data", samples);
    Bytes out{'R', 'I', 'F', 'F'};
    // Counts everything after this field, including the "WAVE" tag that body starts with.
    Put32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Pcm16(std::initializer_list<std::int16_t> values)
{
    Bytes b;
    // The cast keeps the two's complement bits: -32768 becomes 0x8000, stored as 00 80.
    for (std::int16_t v : values) Put16(b, std::uint16_t(v));
    return b;
}

TEST(WavFile, ReadsEachEncodingIntoMonoSamples)
{
    struct Case {
        const char* name;
        Bytes file;
        std::vector<float> samples;
        int rate;
    };
    // Both values are exact in binary, as are the other expected samples, so the test can compare
    // floats with plain equality.
    float f[2] = {0.5f, -0.25f};
    Bytes floats(reinterpret_cast<const std::uint8_t*>(f), reinterpret_cast<const std::uint8_t*>(f) + sizeof f);
    // In the stereo case the first frame is (0.5 + 0) / 2 = 0.25. In the partial-frame case 00 40
    // is 16384, hence 0.5, and the lone third byte yields no sample.
    const Case cases[] = {
        {"16-bit mono", Wav({}, Pcm16({0, 16384, -32768})), {0.0f, 0.5f, -1.0f}, 22050},
        {"16-bit stereo mixes down", Wav({1, 2, 44100, 16}, Pcm16({16384, 0, -16384, -16384})), {0.25f, -0.5f}, 44100},
        {"8-bit unsigned", Wav({1, 1, 8000, 8}, {128, 192, 0, 0}), {0.0f, 0.5f, -1.0f, -1.0f}, 8000},
        {"24-bit", Wav({1, 1, 48000, 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), {0.5f, -0.5f}, 48000},
        {"32-bit float", Wav({3, 1, 16000, 32}, floats), {0.5f, -0.25f}, 16000},
        {"other chunks are skipped", Wav({}, Pcm16({8192}), true), {0.25f}, 22050},
        {"a trailing partial frame is dropped", Wav({}, {0x00, 0x40, 0x01}), {0.5f}, 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = WavFile::Parse("line", c.file, error);
        // Fatal, because the lines below dereference clip; a failure here also skips the remaining
        // cases.
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Name(), "line");
        EXPECT_EQ(clip->SampleRate(), c.rate);
        std::vector<float> got(clip->Samples().begin(), clip->Samples().end());
        EXPECT_EQ(got, c.samples);
    }
}

TEST(WavFile, BadFilesGiveANullClipAndSayWhy)
{
    Bytes good = Wav({}, Pcm16({1, 2, 3}));
    // The data chunk still claims 6 bytes while only 4 are left.
    Bytes truncated(good.begin(), good.end() - 2);
    // The zero RIFF size does no harm here: the parser ignores that field and goes on to the
    // chunks.
    Bytes noData{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    Chunk(noData, "fmt ", FormatBody({}));
    Bytes dataFirst{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    Chunk(dataFirst, "data", Pcm16({1}));
    // There is no format chunk either, but the size check runs first for any chunk, so the overrun
    // is the error reported.
    Bytes hugeChunk{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF};
    struct Case {
        const char* name;
        Bytes file;
        const char* error;
    };
    // Parse() reports the first failure it meets, in the order encoding, sample size, channels,
    // rate, length. The compressed case also has an unreadable 4-bit size, yet its encoding is
    // what gets named. The too-long case holds 19264000 bytes at 64000 bytes per second, which is
    // 301 s against a limit of 300.
    const Case cases[] = {
        {"empty", {}, "bad.wav: not a WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "bad.wav: not a WAVE file"},
        {"truncated samples", truncated, "bad.wav: the \"data\" chunk runs past the end of the file"},
        {"a chunk size past the end", hugeChunk, "bad.wav: the \"data\" chunk runs past the end of the file"},
        {"no data", noData, "bad.wav: no data chunk"},
        {"data before its format", dataFirst, "bad.wav: the data comes before its format"},
        {"compressed", Wav({2, 1, 22050, 4}, {1, 2}), "bad.wav: unsupported encoding 2"},
        {"12-bit", Wav({1, 1, 22050, 12}, {1, 2}), "bad.wav: unsupported sample size of 12 bits"},
        {"no channels", Wav({1, 0, 22050, 16}, {1, 2}), "bad.wav: 0 channels (1 to 8 are read)"},
        {"too many channels", Wav({1, 9, 22050, 16}, {1, 2}), "bad.wav: 9 channels (1 to 8 are read)"},
        {"rate too low", Wav({1, 1, 100, 16}, {1, 2}), "bad.wav: sample rate 100 Hz is outside 8000..192000"},
        {"rate too high", Wav({1, 1, 1000000, 16}, {1, 2}), "bad.wav: sample rate 1000000 Hz is outside 8000..192000"},
        {"too long", Wav({1, 8, 8000, 8}, Bytes(8000 * 8 * 301 / 100 * 100, 128)), "bad.wav: longer than 300 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WavFile::Parse("bad.wav", c.file, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(WavFile, LoadRefusesMissingOversizedAndNonRegularFiles)
{
    testing::TempFolder folder("wav");
    const std::filesystem::path good = folder.path() / "good.wav";
    Bytes bytes = Wav({}, Pcm16({16384}));
    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // Load() opens it.
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const std::filesystem::path big = folder.path() / "big.wav";
    std::ofstream(big, std::ios::binary).put('R');
    // Grows the file to one byte over the cap without building that much data in memory.
    std::filesystem::resize_file(big, WavFile::kMaxFileBytes + 1);

    std::string error;
    // The third argument names the clip; without it the clip would carry the whole path.
    auto clip = WavFile::Load(good.string(), error, "alert_1");
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "alert_1");
    EXPECT_EQ(clip->SampleCount(), 1u);

    EXPECT_FALSE(WavFile::Load((folder.path() / "missing.wav").string(), error));
    EXPECT_NE(error.find("missing.wav: cannot read"), std::string::npos) << error;
    EXPECT_FALSE(WavFile::Load(big.string(), error));
    EXPECT_NE(error.find("big.wav: larger than"), std::string::npos) << error;
    // Passes the folder itself, a path that exists but is no regular file.
    EXPECT_FALSE(WavFile::Load(folder.path().string(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
