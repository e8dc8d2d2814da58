/*
 * Sends recorded runs through Encode and Decode and expects either the same run back or a refusal
 * whose message names the fault. Sample supplies the valid run that the tests then alter as a
 * struct, as encoded bytes, or by splicing in hand-written frame records. Decode also verifies a
 * checksum, so changes meant to reach a check behind it pass through Resealed first. Changes left
 * unsealed expect either the checksum message or a check that Decode makes ahead of it.
 */
#include "platform/replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>

namespace platform::replay {
namespace {

// Must stay different from 8, the number the "other rules" case patches into the file.
constexpr std::uint32_t kRules = 7;

// Everything but the duration keeps its default, so AppendFrame can merge the result whenever the
// previous record has the same dt.
ReplayFrame Idle(float dt) {
    ReplayFrame f;
    f.dt = dt;
    return f;
}

// Other tests depend on these exact contents: the ten characters of the build string fix the frame
// time's offset, the three letters of "Won" fix the size of the file's tail, and the three names
// make index 9 invalid.
Replay Sample() {
    Replay r;
    r.header.rules = kRules;
    r.header.build = "test build";
    r.header.seed = 0x123456789abcdefull;
    r.header.frameTime = 1.0f / 30.0f;
    r.header.environment = "City";
    r.header.startMission = "1:0";
    r.header.bot = true;
    r.header.botTimeout = 900.0;
    r.header.screenWidth = 1280;
    r.header.screenHeight = 720;
    r.header.touchControls = true;
    // The keys must stay in ascending order without repeats, or Decode refuses the sample. Between
    // them the values use every alternative of SavedValue.
    r.header.saved = {
        {"City", std::int32_t{1}}, {"Gun", std::int32_t{3}}, {"Name", std::string("Ace")}, {"Volume", 0.5f}};
    r.names = {"fire", "moveY", "lookYaw"};
    ReplayFrame first;
    first.dt = r.header.frameTime;
    first.ui = {{UiInput::Kind::Click, {640.5f, 360.25f}, 0, "", 0}};
    first.actions = {{0, true, true, false}};
    first.axes = {{1, 1.0f}, {2, -0.125f}};
    AppendFrame(r.frames, first);
    // These share the first frame's duration, so they only raise its count from 1 to 41.
    for (int i = 0; i < 40; ++i) AppendFrame(r.frames, Idle(r.header.frameTime)); // idle frames merge
    // A new duration and new input both prevent merging, so this becomes the second record and
    // brings the total to 41 + 1 = 42 frames.
    ReplayFrame typed;
    typed.dt = 0.05f; // a window's measured frame
    typed.text = "hé";
    typed.ui = {{UiInput::Kind::Down, {1, 2}, 3, "", 0}, {UiInput::Kind::Key, {}, 0, "", 6}};
    AppendFrame(r.frames, typed);
    r.end.outcome = "Won";
    r.end.digest = 0xfeedfacecafebeefull;
    return r;
}

// Rewrites the checksum after a change, so a test reaches the field checks behind it.
std::string Resealed(std::string bytes) {
    // The sum covers everything except the last 8 bytes, which store it low byte first. The input
    // must therefore be at least 8 bytes long.
    Fnv1a sum;
    sum.Add(bytes.data(), bytes.size() - 8);
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<char>((sum.value() >> (8 * i)) & 0xff);
    return bytes;
}

TEST(ReplayFile, RoundTripsEveryField) {
    const Replay r = Sample();
    ASSERT_EQ(r.frames.size(), 2u) << "idle frames join the frame before";
    EXPECT_EQ(r.FrameCount(), 42u);
    std::string error;
    const std::optional<Replay> back = Decode(Encode(r), kRules, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r);
    EXPECT_EQ(back->frames[0].count, 41u);
    // Compares bit patterns, because float equality would not tell 0 from -0. The value has to
    // come back with no rounding at all.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->frames[0].axes[1].value), std::bit_cast<std::uint32_t>(-0.125f));
}

TEST(ReplayFile, FormatOneFilesStillRead) {
    // Format 1 had no on-screen controls' flag: read as not shown.
    Replay r = Sample();
    // The comparison below includes the format field, so Encode has to write the format the header
    // names. The flag has to be false because format 1 cannot carry it and the comparison would
    // then fail.
    r.header.format = 1;
    r.header.touchControls = false;
    std::string error;
    const std::optional<Replay> back = Decode(Encode(r), kRules, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r);
}

TEST(ReplayFile, IdleFramesCostAFewBytes) {
    Replay r = Sample();
    const std::size_t before = Encode(r).size();
    // The last sample record also lasts 0.05f, so all of these join it: its count grows from 1 to
    // 100001 in a field of fixed width.
    for (int i = 0; i < 100000; ++i) AppendFrame(r.frames, Idle(0.05f));
    EXPECT_EQ(Encode(r).size(), before) << "a run of unchanged frames is one count";
}

TEST(ReplayFile, EveryTruncationIsRefused) {
    const std::string bytes = Encode(Sample());
    // Starts with the empty prefix and stops one byte short of the whole file, which would be
    // valid.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(Decode(std::string_view(bytes).substr(0, n), kRules, error)) << "cut at " << n;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ReplayFile, EveryFlippedByteIsRefused) {
    const std::string bytes = Encode(Sample());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        // Flips a single bit, in the stored checksum's own bytes too. Which check objects first
        // depends on the position, so only the refusal is asserted and not its message.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x10);
        std::string error;
        EXPECT_FALSE(Decode(damaged, kRules, error)) << "byte " << i;
    }
}

// `damage` turns the valid file into the bytes to decode, and `message` needs to be only a part of
// the resulting error.
struct Case {
    const char* name;
    std::function<std::string(std::string)> damage;
    const char* message;
};

TEST(ReplayFile, ForeignAndDamagedFilesSayWhy) {
    // Overwrites four bytes in place, low byte first, so the length and all later offsets stay as
    // they were.
    auto patchU32 = [](std::string b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
        return b;
    };
    const std::string good = Encode(Sample());
    // Offsets: magic 8, format 4, rules 4, build length 4 + 10, seed 8, frame time 4, ...
    const std::size_t frameTimeAt = 8 + 4 + 4 + 4 + 10 + 8;
    // Offsets 8, 12 and 16 are the format, the rules and the build string's length. Those cases
    // keep the stale checksum, so they also pin down that Decode reports these fields before it
    // compares checksums.
    const Case cases[] = {
        {"not a replay", [](std::string) { return std::string("PNG\x89 not a replay at all"); }, "not a replay file"},
        {"empty", [](std::string) { return std::string(); }, "not a replay file"},
        {"newer format", [&](std::string b) { return patchU32(b, 8, kFormatVersion + 1); },
         "newer than this build reads"},
        {"format zero", [&](std::string b) { return patchU32(b, 8, 0); }, "format 0"},
        {"other rules", [&](std::string b) { return patchU32(b, 12, 8); },
         "recorded by another build of the game's rules (rules 8, build \"test build\")"},
        {"damaged",
         [](std::string b) {
             // The middle lies well past the build string, which ends at offset 30, so no earlier
             // header check objects before the checksum does.
             b[b.size() / 2] ^= 1;
             return b;
         },
         "checksum does not match"},
        {"truncated", [](std::string b) { return b.substr(0, b.size() - 3); }, "checksum does not match"},
        {"trailing bytes", [](std::string b) { return Resealed(b.insert(b.size() - 8, "xyz")); },
         "3 bytes after the end"},
        {"frame time zero", [&](std::string b) { return Resealed(patchU32(b, frameTimeAt, 0)); },
         "frame time is outside"},
        {"frame time NaN", [&](std::string b) { return Resealed(patchU32(b, frameTimeAt, 0x7fc00000)); },
         "not a finite number"},
        {"huge build string", [&](std::string b) { return patchU32(b, 16, 0xffffffff); }, "more than 4096"},
        {"over the size cap", [](std::string b) { return b + std::string(kMaxFileBytes, '\0'); },
         "more than a replay can be"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Decode(c.damage(good), kRules, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ReplayFile, FrameRecordsAreChecked) {
    // Hand-built frame streams behind a valid header: each bad record is named.
    Replay r = Sample();
    // With no frames, the end record follows the header and names directly, so cutting the 32
    // bytes of the tail leaves a prefix to which any frame stream can be attached.
    r.frames.clear();
    const std::string head = Encode(r);
    // The header ends where the frames' end record (1 byte), count (8), outcome (4 + 3), digest (8)
    // and checksum (8) begin.
    const std::string prefix = head.substr(0, head.size() - (1 + 8 + 7 + 8 + 8));
    // Wraps a frame stream into a whole file: prefix, records, end marker, claimed frame count,
    // outcome, zero digest and room for the checksum. The count is passed separately so that it
    // can contradict the records.
    auto build = [&](const std::string& frames, std::uint64_t count) {
        std::string b = prefix + frames + '\x07';
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>((count >> (8 * i)) & 0xff));
        // The explicit length keeps the zero bytes; without it the string would end after the
        // first byte.
        b += std::string("\x03\0\0\0Won", 7);
        b += std::string(8, '\0');
        b += std::string(8, '\0');
        return Resealed(b);
    };
    // Copies the host's own byte order, which matches the file's low-byte-first numbers on a
    // little-endian machine.
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    std::string error;
    // Proves that the scaffold itself is accepted, so each refusal below is due to its record.
    ASSERT_TRUE(Decode(build("\x06" + u32(5), 5), kRules, error)) << error;
    // Input records come before the 0x06 run that closes their frame. In the case that exceeds
    // kMaxFrames, a duration record separates the two runs; otherwise they would be refused as
    // written apart before the total was at issue.
    const struct {
        std::string frames;
        std::uint64_t count;
        const char* message;
    } cases[] = {
        {"\x06" + u32(5), 6, "says 6 frames and holds 5"},
        {"\x06" + u32(0), 0, "a frame run of length 0"},
        {"\x06" + u32(1) + "\x06" + u32(1), 2, "written apart"},
        {std::string("\x02\x09\x00\x01", 4) + "\x06" + u32(1), 1, "names input 9 of 3"},
        {std::string("\x02\x00\x00\x08", 4) + "\x06" + u32(1), 1, "unknown bits"},
        {std::string("\x03\x01\x00", 3) + u32(0x7f800000) + "\x06" + u32(1), 1, "not a finite number"},
        {std::string("\x05\x09", 2) + "\x06" + u32(1), 1, "unknown kind 9"},
        {std::string("\x05\x00", 2) + u32(std::bit_cast<std::uint32_t>(5e7f)) + u32(0) + u32(0) + "\x06" + u32(1), 1,
         "outside any screen"},
        {"\x01" + u32(std::bit_cast<std::uint32_t>(2.0f)) + "\x06" + u32(1), 1, "duration is outside"},
        {"\x06" + u32(static_cast<std::uint32_t>(kMaxFrames)) + "\x01" + u32(std::bit_cast<std::uint32_t>(0.5f)) +
             "\x06" + u32(1),
         kMaxFrames + 1, "longer than"},
        {"\x63", 0, "unknown record 99"},
        {std::string("\x02\x00\x00\x01", 4), 0, "input after the last frame"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Decode(build(c.frames, c.count), kRules, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << ": " << error;
    }
}

TEST(ReplayFile, SavedKeysMustBeInOrderOnce) {
    Replay r = Sample();
    // Encode keeps the given order and seals the file correctly, so only the order check can
    // refuse it.
    r.header.saved = {{"b", std::int32_t{1}}, {"a", std::int32_t{2}}};
    std::string error;
    EXPECT_FALSE(Decode(Encode(r), kRules, error));
    EXPECT_NE(error.find("saved key \"a\" is out of order"), std::string::npos) << error;
    // The values differ in type, which shows that the key alone makes a duplicate.
    r.header.saved = {{"a", std::int32_t{1}}, {"a", 2.0f}};
    EXPECT_FALSE(Decode(Encode(r), kRules, error));
    EXPECT_NE(error.find("listed twice"), std::string::npos) << error;
}

} // namespace
} // namespace platform::replay
