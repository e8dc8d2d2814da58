/*
 * Writes a replay as a compact byte string and reads it back, refusing input that breaks its rules
 * with a message saying what is wrong. The layout is a mark, a header, saved values, input names,
 * a stream of tagged records, a closing summary and a checksum over all bytes before it. Encode
 * and Decode walk the fields in the same order, so a change to one needs the same change in the
 * other. Within the stream, records collect into one frame until a frame-count record closes it,
 * and idle frames are folded into the count of the frame before.
 */
#include "platform/replay/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform::replay {

namespace {

// Exactly eight characters with no terminating zero, so sizeof gives the number of bytes written
// and compared.
constexpr char kMagic[8] = {'B', 'L', 'R', 'E', 'P', 'L', 'A', 'Y'};

// These numbers are stored in files, so renumbering one would make existing replays unreadable or
// misread. Each record starts with one of them as a single byte, and its payload has no length, so
// a reader can't skip a record it doesn't know.
enum Op : std::uint8_t {
    kOpDt = 1,
    kOpAction = 2,
    kOpAxis = 3,
    kOpText = 4,
    kOpUi = 5,
    kOpFrames = 6, // ends a frame; the count includes the frames after it that change nothing
    kOpEnd = 7,
};

// Stored as the byte after a saved key; it tells Decode which of the three value layouts follows.
enum SavedType : std::uint8_t { kInt = 0, kFloat = 1, kString = 2 };

// Appends values low byte first, whatever the host's byte order: U16 of 0x0102 writes 02 then 01.
// Floats go out as their exact bits, so a value comes back identical and not merely close.
class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) { Le(v, 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    void U64(std::uint64_t v) { Le(v, 8); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
    // The length goes first as four bytes, so the text may contain zeros and needs no terminator.
    void Str(std::string_view s) {
        U32(static_cast<std::uint32_t>(s.size()));
        out.append(s);
    }
    std::string out;

private:
    void Le(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
};

// Every read checks what is left; the first failure sticks and names the field.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in(bytes) {}
    bool ok() const { return error.empty(); }
    const std::string& why() const { return error; }
    std::size_t left() const { return in.size() - at; }
    // Returns false so that a caller can report and leave in one statement. Later failures are
    // dropped, because they usually follow from the first.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    // Only checks that n bytes remain; the caller moves the position after it has copied them.
    bool Take(std::size_t n, const char* what) {
        if (!ok()) return false;
        if (left() < n) return Fail(std::string("the file ends inside ") + what + " (truncated)");
        return true;
    }
    // Gives 0 on failure, which looks like a real value, so callers test ok() before they judge or
    // use the result.
    std::uint64_t Le(int bytes, const char* what) {
        if (!Take(bytes, what)) return 0;
        std::uint64_t v = 0;
        // The cast to unsigned char comes before widening; a byte of 0x80 or more could otherwise
        // sign-extend and set all the higher bits.
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
        at += bytes;
        return v;
    }
    std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Le(1, what)); }
    std::uint16_t U16(const char* what) { return static_cast<std::uint16_t>(Le(2, what)); }
    std::uint32_t U32(const char* what) { return static_cast<std::uint32_t>(Le(4, what)); }
    std::uint64_t U64(const char* what) { return Le(8, what); }
    std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }
    float F32(const char* what) {
        const float v = std::bit_cast<float>(U32(what));
        // Infinity and NaN stop here, so the range checks in Decode only have to deal with
        // ordinary numbers.
        if (ok() && !std::isfinite(v)) Fail(std::string(what) + " is not a finite number");
        return v;
    }
    double F64(const char* what) {
        const double v = std::bit_cast<double>(U64(what));
        if (ok() && !std::isfinite(v)) Fail(std::string(what) + " is not a finite number");
        return v;
    }
    std::string Str(const char* what, std::size_t limit) {
        const std::uint32_t n = U32(what);
        if (!ok()) return {};
        // The claimed length is held against the limit and then against the bytes left before a
        // string is built, so a damaged length can't cause a huge allocation.
        if (n > limit) {
            Fail(std::string(what) + " is " + std::to_string(n) + " bytes, more than " + std::to_string(limit));
            return {};
        }
        if (!Take(n, what)) return {};
        std::string s(in.substr(at, n));
        at += n;
        return s;
    }

private:
    std::string_view in;
    std::size_t at = 0;
    std::string error;
};

// Packs three flags into one byte: held and pressed give 1 + 2 = 3, and all three give 7, the
// highest value Decode accepts.
std::uint8_t ActionFlags(const ActionChange& a) {
    return static_cast<std::uint8_t>((a.held ? 1 : 0) | (a.pressed ? 2 : 0) | (a.released ? 4 : 0));
}

void WriteUi(Writer& w, const UiInput& u) {
    w.U8(static_cast<std::uint8_t>(u.kind));
    switch (u.kind) {
        case UiInput::Kind::Text: w.Str(u.text); break;
        case UiInput::Kind::Key: w.U8(u.key); break;
        // The pointer kinds share one layout. A click stores its pointer id too, although playback
        // passes on only its point.
        default:
            w.F32(u.point.x);
            w.F32(u.point.y);
            w.I32(u.pointer);
            break;
    }
}

bool ReadUi(Reader& r, UiInput& u) {
    const std::uint8_t kind = r.U8("a UI event's kind");
    if (!r.ok()) return false;
    // Checked before the cast so the switch below sees a known kind. Key is taken as the highest
    // one; a kind added after it would be refused until this limit moves.
    if (kind > static_cast<std::uint8_t>(UiInput::Kind::Key))
        return r.Fail("a UI event of unknown kind " + std::to_string(kind));
    u.kind = static_cast<UiInput::Kind>(kind);
    switch (u.kind) {
        case UiInput::Kind::Text: u.text = r.Str("a UI text", kMaxTextBytes); break;
        case UiInput::Kind::Key:
            u.key = r.U8("a UI key");
            if (r.ok() && u.key > 7) return r.Fail("a UI key of unknown code " + std::to_string(u.key));
            break;
        default:
            u.point.x = r.F32("a UI pointer's x");
            u.point.y = r.F32("a UI pointer's y");
            u.pointer = r.I32("a UI pointer id");
            // A million either way is still accepted; only values beyond it are refused.
            if (r.ok() && (std::fabs(u.point.x) > 1e6f || std::fabs(u.point.y) > 1e6f))
                return r.Fail("a UI pointer lies outside any screen");
            break;
    }
    return r.ok();
}

} // namespace

// Looks at input only, not at dt or count, which is why AppendFrame compares the durations itself.
bool IsEmpty(const ReplayFrame& f) { return f.ui.empty() && f.actions.empty() && f.axes.empty() && f.text.empty(); }

// Folds a frame without input into the last record if its duration is exactly equal. A press
// followed by three idle frames of the same dt becomes one record with count 4. The first frame
// gets its own record even when empty, as there is nothing to join. Recorder and decoder both use
// this, so they agree on what a merged list looks like.
void AppendFrame(std::vector<ReplayFrame>& frames, ReplayFrame frame) {
    if (!frames.empty() && IsEmpty(frame) && frame.dt == frames.back().dt) {
        frames.back().count += frame.count;
        return;
    }
    frames.push_back(std::move(frame));
}

// Counts frames played, not records: records with counts 4 and 1 give 5.
std::uint64_t Replay::FrameCount() const {
    std::uint64_t n = 0;
    for (const ReplayFrame& f : frames) n += f.count;
    return n;
}

// No length is mixed in here, so feeding bytes in one piece or several gives the same sum. The
// multiplication wraps at 64 bits by design of the hash.
void Fnv1a::Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
}

void Fnv1a::Add(std::string_view s) {
    const std::uint64_t n = s.size();
    AddValue(n); // the length first, so "ab"+"c" and "a"+"bc" differ
    Add(s.data(), s.size());
}

std::string Hex(std::uint64_t v) {
    // Sixteen digits and the terminator. Zeros pad the front, so 255 becomes 00000000000000ff and
    // the text always has the same width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Checks no limits itself. For Decode to accept the result, saved keys must be in strictly
// ascending order, frames merged as AppendFrame does it, and strings and lists within the size
// limits.
std::string Encode(const Replay& replay) {
    Writer w;
    const ReplayHeader& h = replay.header;
    w.out.append(kMagic, sizeof kMagic);
    w.U32(h.format);
    w.U32(h.rules);
    w.Str(h.build);
    w.U64(h.seed);
    w.F32(h.frameTime);
    w.Str(h.environment);
    w.Str(h.startMission);
    w.Str(h.scene);
    w.U8(h.bot ? 1 : 0);
    w.F64(h.botTimeout);
    w.I32(h.screenWidth);
    w.I32(h.screenHeight);
    // Format 1 has no byte here; writing it regardless would shift every field after it for a
    // reader of that format.
    if (h.format >= 2) w.U8(h.touchControls ? 1 : 0);
    w.U32(static_cast<std::uint32_t>(h.saved.size()));
    for (const SavedValue& s : h.saved) {
        w.Str(s.key);
        if (const auto* i = std::get_if<std::int32_t>(&s.value)) {
            w.U8(kInt);
            w.I32(*i);
        } else if (const auto* f = std::get_if<float>(&s.value)) {
            w.U8(kFloat);
            w.F32(*f);
        } else {
            w.U8(kString);
            w.Str(std::get<std::string>(s.value));
        }
    }
    w.U32(static_cast<std::uint32_t>(replay.names.size()));
    for (const std::string& n : replay.names) w.Str(n);

    // Durations are written only when they change, starting from the header's. With a frame time
    // of 0.02, frames of 0.02, 0.02 and 0.05 need a single duration record, before the third.
    float dt = h.frameTime;
    for (const ReplayFrame& f : replay.frames) {
        if (f.dt != dt) {
            w.U8(kOpDt);
            w.F32(f.dt);
            dt = f.dt;
        }
        for (const UiInput& u : f.ui) {
            w.U8(kOpUi);
            WriteUi(w, u);
        }
        for (const ActionChange& a : f.actions) {
            w.U8(kOpAction);
            w.U16(a.name);
            w.U8(ActionFlags(a));
        }
        for (const AxisChange& a : f.axes) {
            w.U8(kOpAxis);
            w.U16(a.name);
            w.F32(a.value);
        }
        if (!f.text.empty()) {
            w.U8(kOpText);
            w.Str(f.text);
        }
        // Written last for each frame, because it is what makes the reader close the frame and
        // start an empty one.
        w.U8(kOpFrames);
        w.U32(f.count);
    }
    w.U8(kOpEnd);
    w.U64(replay.FrameCount());
    w.Str(replay.end.outcome);
    w.U64(replay.end.digest);
    // Summed before the checksum is appended, so it covers the mark and all fields but not itself.
    Fnv1a sum;
    sum.Add(w.out.data(), w.out.size());
    w.U64(sum.value());
    // out is a member and not a local variable, so without the move it would be copied.
    return std::move(w.out);
}

// Works in two passes: the first reads just enough to name the format, rules and build, then the
// checksum is compared, and the second reads everything. On refusal error is set and nullopt
// returned; on success error is left untouched.
std::optional<Replay> Decode(std::string_view bytes, std::uint32_t rules, std::string& error) {
    auto refuse = [&](std::string why) -> std::optional<Replay> {
        error = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() > kMaxFileBytes)
        return refuse("the file is " + std::to_string(bytes.size()) + " bytes, more than a replay can be (" +
                      std::to_string(kMaxFileBytes) + ")");
    // The size is tested first, so memcmp never reads past the end of a short input.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse("not a replay file (it does not start with the replay mark)");

    Reader r(bytes.substr(sizeof kMagic));
    Replay replay;
    ReplayHeader& h = replay.header;
    h.format = r.U32("the format version");
    if (!r.ok()) return refuse(r.why());
    // Older formats pass, since fields added later are read only when h.format says they are
    // there.
    if (h.format > kFormatVersion)
        return refuse("the replay has format " + std::to_string(h.format) + ", newer than this build reads (" +
                      std::to_string(kFormatVersion) + ")");
    if (h.format < 1) return refuse("the replay has format 0, which no build wrote");
    h.rules = r.U32("the game-rules version");
    h.build = r.Str("the build identifier", kMaxTextBytes);
    if (!r.ok()) return refuse(r.why());
    if (h.rules != rules)
        return refuse("the replay was recorded by another build of the game's rules (rules " + std::to_string(h.rules) +
                      ", build \"" + h.build + "\"); this build plays rules " + std::to_string(rules) +
                      " and would not play it the same");
    // The checksum last: the messages above name the file's origin even when it is also damaged.
    if (bytes.size() < sizeof kMagic + 8) return refuse("the file ends before its checksum (truncated)");
    {
        // The last eight bytes are the stored sum, assembled low byte first just as Writer puts
        // them.
        const std::size_t body = bytes.size() - 8;
        Fnv1a sum;
        sum.Add(bytes.data(), body);
        std::uint64_t stored = 0;
        for (int i = 0; i < 8; ++i) stored |= std::uint64_t(static_cast<unsigned char>(bytes[body + i])) << (8 * i);
        if (stored != sum.value()) return refuse("the file is damaged or truncated (its checksum does not match)");
        // Starts again with a reader that ends before the checksum, so that running out of bytes
        // and the leftover test at the end both refer to the fields alone. The three reads below
        // only step over values already held.
        r = Reader(bytes.substr(sizeof kMagic, body - sizeof kMagic));
        r.U32("the format version");
        r.U32("the game-rules version");
        r.Str("the build identifier", kMaxTextBytes);
    }
    h.seed = r.U64("the seed");
    h.frameTime = r.F32("the frame time");
    // ok() is asked first because a truncated read yields 0, which would be reported as a bad
    // range instead of a file that ends too early. The checks below do the same.
    if (r.ok() && !(h.frameTime > 0.0f && h.frameTime <= 1.0f))
        return refuse("the frame time is outside (0, 1] seconds");
    h.environment = r.Str("the environment", kMaxNameBytes);
    h.startMission = r.Str("the level", kMaxNameBytes);
    h.scene = r.Str("the start scene", kMaxNameBytes);
    const std::uint8_t bot = r.U8("the bot flag");
    if (r.ok() && bot > 1) return refuse("the bot flag is neither 0 nor 1");
    h.bot = bot == 1;
    h.botTimeout = r.F64("the bot's time allowed");
    if (r.ok() && !(h.botTimeout >= 0.0 && h.botTimeout <= 1e7))
        return refuse("the bot's time allowed is out of range");
    h.screenWidth = r.I32("the screen width");
    h.screenHeight = r.I32("the screen height");
    if (r.ok() && (h.screenWidth < 1 || h.screenWidth > 16384 || h.screenHeight < 1 || h.screenHeight > 16384))
        return refuse("the screen size " + std::to_string(h.screenWidth) + "x" + std::to_string(h.screenHeight) +
                      " is out of range");
    if (h.format >= 2) {
        const std::uint8_t touch = r.U8("the on-screen controls' flag");
        if (r.ok() && touch > 1) return refuse("the on-screen controls' flag is neither 0 nor 1");
        h.touchControls = touch == 1;
    }
    const std::uint32_t saved = r.U32("the saved-key count");
    if (r.ok() && saved > kMaxPrefs)
        return refuse("the replay lists " + std::to_string(saved) + " saved keys, more than " +
                      std::to_string(kMaxPrefs));
    // The ok() test ends the loop at the first failed read instead of running through the rest of
    // the claimed count.
    for (std::uint32_t i = 0; i < saved && r.ok(); ++i) {
        SavedValue s;
        s.key = r.Str("a saved key's name", kMaxTextBytes);
        const std::uint8_t type = r.U8("a saved key's type");
        if (!r.ok()) break;
        if (type == kInt)
            s.value = r.I32("a saved int");
        else if (type == kFloat)
            s.value = r.F32("a saved float");
        else if (type == kString)
            s.value = r.Str("a saved string", kMaxTextBytes);
        else
            return refuse("saved key \"" + s.key + "\" has unknown type " + std::to_string(type));
        // Strict order against the previous key alone also finds duplicates: a, b, b stops at the
        // second b.
        if (!h.saved.empty() && !(h.saved.back().key < s.key))
            return refuse("saved key \"" + s.key + "\" is out of order or listed twice");
        h.saved.push_back(std::move(s));
    }
    const std::uint32_t names = r.U32("the name count");
    if (r.ok() && names > kMaxNames)
        return refuse("the replay names " + std::to_string(names) + " inputs, more than " + std::to_string(kMaxNames));
    for (std::uint32_t i = 0; i < names && r.ok(); ++i) {
        std::string n = r.Str("an input name", kMaxNameBytes);
        if (r.ok() && n.empty()) return refuse("input name " + std::to_string(i) + " is empty");
        replay.names.push_back(std::move(n));
    }
    if (!r.ok()) return refuse(r.why());

    float dt = h.frameTime;
    // Collects input records until a frame count closes the frame; dt stands outside it because a
    // duration stays in force until the next duration record.
    ReplayFrame current;
    std::uint64_t total = 0;
    bool ended = false;
    while (r.ok() && !ended) {
        const std::uint8_t op = r.U8("the frames");
        if (!r.ok()) break;
        // total counts the frames already closed, so trouble in the first frame is reported as
        // frame 0.
        const std::string at = " (frame " + std::to_string(total) + ")";
        switch (op) {
            case kOpDt:
                dt = r.F32("a frame's duration");
                if (r.ok() && !(dt > 0.0f && dt <= 1.0f))
                    return refuse("a frame's duration is outside (0, 1] seconds" + at);
                break;
            case kOpUi: {
                UiInput u;
                // This break leaves only the switch; the loop condition then sees the failed
                // reader, and its message is returned after the loop.
                if (!ReadUi(r, u)) break;
                if (current.ui.size() >= kMaxUiPerFrame)
                    return refuse("more than " + std::to_string(kMaxUiPerFrame) + " UI events in one frame" + at);
                current.ui.push_back(std::move(u));
                break;
            }
            case kOpAction: {
                ActionChange a;
                a.name = r.U16("an action's name");
                const std::uint8_t flags = r.U8("an action's state");
                if (!r.ok()) break;
                // Playback looks names up by this index without a check of its own, so a bad one
                // has to be stopped here.
                if (a.name >= replay.names.size())
                    return refuse("an action names input " + std::to_string(a.name) + " of " +
                                  std::to_string(replay.names.size()) + at);
                if (flags > 7) return refuse("an action's state has unknown bits" + at);
                a.held = flags & 1;
                a.pressed = flags & 2;
                a.released = flags & 4;
                // With three names, a fourth change in one frame has to repeat one of them; this
                // also bounds the list.
                if (current.actions.size() >= replay.names.size())
                    return refuse("one frame changes an action twice" + at);
                current.actions.push_back(a);
                break;
            }
            case kOpAxis: {
                AxisChange a;
                a.name = r.U16("an axis's name");
                a.value = r.F32("an axis's value");
                if (!r.ok()) break;
                if (a.name >= replay.names.size())
                    return refuse("an axis names input " + std::to_string(a.name) + " of " +
                                  std::to_string(replay.names.size()) + at);
                if (current.axes.size() >= replay.names.size()) return refuse("one frame changes an axis twice" + at);
                current.axes.push_back(a);
                break;
            }
            case kOpText: current.text = r.Str("a frame's typed text", kMaxTextBytes); break;
            case kOpFrames: {
                const std::uint32_t count = r.U32("a frame count");
                if (!r.ok()) break;
                if (count == 0) return refuse("a frame run of length 0" + at);
                // The sum is done in 64 bits, so even the largest 32-bit count is compared in
                // full.
                if (total + count > kMaxFrames)
                    return refuse("the replay is longer than " + std::to_string(kMaxFrames) + " frames");
                if (replay.frames.size() >= kMaxFrameRecords)
                    return refuse("more than " + std::to_string(kMaxFrameRecords) + " frames bring new input");
                current.dt = dt;
                current.count = count;
                total += count;
                // Written merged; a file that splits a run would compare unequal to its own re-encoding.
                const std::size_t before = replay.frames.size();
                AppendFrame(replay.frames, std::move(current));
                if (replay.frames.size() == before)
                    return refuse("a frame that brings nothing new is written apart" + at);
                // The old value was moved from; a fresh one keeps this frame's input from leaking
                // into the next.
                current = ReplayFrame{};
                break;
            }
            case kOpEnd: ended = true; break;
            default: return refuse("unknown record " + std::to_string(op) + at);
        }
    }
    if (!r.ok()) return refuse(r.why());
    if (!ended) return refuse("the frames end without their closing record (truncated)");
    // Input is complete only once a frame count follows it; anything still waiting here would
    // otherwise be lost silently.
    if (!IsEmpty(current)) return refuse("input after the last frame");
    const std::uint64_t frames = r.U64("the frame count");
    replay.end.outcome = r.Str("the outcome", kMaxNameBytes);
    replay.end.digest = r.U64("the digest");
    if (!r.ok()) return refuse(r.why());
    // The stored count is a cross-check on the sum of the runs just read.
    if (frames != total)
        return refuse("the replay says " + std::to_string(frames) + " frames and holds " + std::to_string(total));
    if (r.left() != 0) return refuse(std::to_string(r.left()) + " bytes after the end of the replay");
    return replay;
}

} // namespace platform::replay
