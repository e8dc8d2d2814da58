#pragma once
// A recorded run: how it started (seed, frame time, chosen environment and level, the saved keys
// it found) and, frame by frame, what reached the game between frames (input actions and axes
// that changed, typed text, pointer input routed to the UI, the frame's duration when it
// changed), then how it ended (frame count, outcome, digest). Encoded as a small binary file.
//
// The reader treats every file as hostile: it checks the size, the magic, the versions, every
// count, length, name index and number against a limit, and a checksum over the whole file, and
// says what is wrong instead of handing back a run that would play differently.
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::replay {

// Bump when the encoding changes; a file of a newer format is refused.
inline constexpr std::uint32_t kFormatVersion = 2; // 2: the on-screen controls' flag

// Limits of the reader (and of what the writer may produce).
inline constexpr std::size_t kMaxFileBytes = 64u << 20;
inline constexpr std::size_t kMaxNames = 1024; // distinct action and axis names
inline constexpr std::size_t kMaxNameBytes = 128;
inline constexpr std::size_t kMaxTextBytes = 4096; // header strings, typed text, pref values
inline constexpr std::size_t kMaxPrefs = 4096;
inline constexpr std::size_t kMaxUiPerFrame = 256;
inline constexpr std::uint64_t kMaxFrames = 1080000;    // ten hours at 30 frames a second
inline constexpr std::size_t kMaxFrameRecords = 400000; // frames that bring something new

// One pointer or keyboard event handed to the UI router between frames.
struct UiInput {
    enum class Kind : std::uint8_t { Down, Move, Up, Click, Text, Key };
    Kind kind = Kind::Down;
    glm::vec2 point{0.0f};    // screen pixels (Down, Move, Up, Click)
    std::int32_t pointer = 0; // pointer id (Down, Move, Up)
    std::string text;         // Text
    std::uint8_t key = 0;     // Key: platform::ui::UiKey
    bool operator==(const UiInput&) const = default;
};

struct ActionChange {
    std::uint16_t name = 0; // index into Replay::names
    bool held = false, pressed = false, released = false;
    bool operator==(const ActionChange&) const = default;
};

struct AxisChange {
    std::uint16_t name = 0;
    float value = 0.0f;
    bool operator==(const AxisChange&) const = default;
};

// What the game received before one frame. Actions and axes list changes from the frame before.
// `count` - 1 frames of the same duration that bring nothing new follow it.
struct ReplayFrame {
    float dt = 0.0f; // the frame's unscaled seconds
    std::uint32_t count = 1;
    std::vector<UiInput> ui;
    std::vector<ActionChange> actions;
    std::vector<AxisChange> axes;
    std::string text; // typed since the last frame
    bool operator==(const ReplayFrame&) const = default;
};

struct SavedValue {
    std::string key;
    std::variant<std::int32_t, float, std::string> value;
    bool operator==(const SavedValue&) const = default;
};

struct ReplayHeader {
    std::uint32_t format = kFormatVersion;
    std::uint32_t rules = 0; // the game-rules version of the build that recorded it
    std::string build;       // the recording build's identity, for messages
    std::uint64_t seed = 0;
    float frameTime = 1.0f / 30.0f;
    std::string environment;  // as given on the command line ("" when not given)
    std::string startMission; // "CAMPAIGN:LEVEL" or ""
    std::string scene;        // the start scene as given ("" for the first)
    bool bot = false;         // the playthrough bot chose the level (and played it)
    double botTimeout = 0.0;
    std::int32_t screenWidth = 0, screenHeight = 0;
    bool touchControls = false;    // the on-screen controls were shown (they place the HUD's buttons)
    std::vector<SavedValue> saved; // every saved key as the run found it
    bool operator==(const ReplayHeader&) const = default;
};

struct ReplayEnd {
    std::string outcome; // the mission state's name at the end, "" outside a mission
    std::uint64_t digest = 0;
    bool operator==(const ReplayEnd&) const = default;
};

struct Replay {
    ReplayHeader header;
    std::vector<std::string> names;  // action and axis names the frames index
    std::vector<ReplayFrame> frames; // merged: an empty frame of the same duration joins the one before
    ReplayEnd end;
    std::uint64_t FrameCount() const;
    bool operator==(const Replay&) const = default;
};

// Appends a frame, merging it into the last one when it brings nothing new.
void AppendFrame(std::vector<ReplayFrame>& frames, ReplayFrame frame);
bool IsEmpty(const ReplayFrame& frame);

std::string Encode(const Replay& replay);

// The replay, or nullopt with `error` saying what is wrong. `rules` is this build's game-rules
// version: a file recorded under other rules would not play the same and is refused.
std::optional<Replay> Decode(std::string_view bytes, std::uint32_t rules, std::string& error);

// FNV-1a, 64 bits: the file's checksum and the run digest's hash.
class Fnv1a {
public:
    void Add(const void* data, std::size_t n);
    void Add(std::string_view s);
    template <class T>
    void AddValue(const T& v) {
        Add(&v, sizeof v);
    }
    std::uint64_t value() const { return h; }

private:
    std::uint64_t h = 0xcbf29ce484222325ull;
};

// "0123456789abcdef": 16 hex digits.
std::string Hex(std::uint64_t v);

} // namespace platform::replay
