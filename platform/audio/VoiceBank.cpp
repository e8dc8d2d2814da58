/*
 * Reads the voice-line index and its clips on demand and answers each query from one process-wide
 * state. Queries reach the lines, voices and problems through Loaded(), which runs LoadIndex()
 * once; SetFolder() and Clear() reset that state, so the next query reads the folder again. An
 * unusable index leaves the bank without lines, while one bad line is dropped on its own. Nothing
 * here locks, so calls must not overlap between threads.
 */
#include "platform/audio/VoiceBank.h"

#include "platform/audio/internal/WavFile.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/data/Json.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace platform {

namespace {

struct Line {
    std::string id, voice, role;
    std::shared_ptr<const AudioClip> clip;
};

struct State {
    std::string folder;
    bool loaded = false;
    std::vector<Line> lines;
    std::vector<std::string> voices;
    std::vector<std::string> problems;
    std::set<std::string, std::less<>> reportedMissing;
};

State& S()
{
    static State state;
    return state;
}

// Logs before storing, because the text is moved into the list and is no longer usable afterwards.
void Problem(State& s, std::string what)
{
    Log::Warning("Voice lines: " + what);
    s.problems.push_back(std::move(what));
}

void LoadIndex(State& s)
{
    // Set before any reading, so a failed load counts as done and is not repeated, with its
    // warnings, on every query.
    s.loaded = true;
    if (s.folder.empty()) return;
    const std::string indexPath = s.folder + "/voice_lines.json";
    const FileRead index = ReadRegularFile(indexPath, JsonLimits{}.maxBytes);
    if (!index.ok()) return Problem(s, "cannot read " + indexPath + " (" + index.error + "); soldiers stay silent");
    JsonParse parsed = ParseJson(index.bytes);
    if (!parsed.value) return Problem(s, indexPath + ": " + parsed.message + "; soldiers stay silent");
    for (const std::string& w : parsed.warnings) Log::Warning("Voice lines: " + indexPath + ": " + w);
    const JsonValue& root = *parsed.value;
    for (const auto& [name, voice] : root["voices"].members()) s.voices.push_back(name);
    const JsonValue& lines = root["lines"];
    if (!lines.isArray()) return Problem(s, indexPath + ": \"lines\" is not a list; soldiers stay silent");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JsonValue& l = lines[i];
        const std::string where = indexPath + ": lines[" + std::to_string(i) + "]";
        // The id becomes a file name below, so it is checked first: "../x" fails on its dots and
        // slash and never reaches the path.
        if (!l["id"].isString() || !VoiceBank::IsValidId(l["id"].AsString())) {
            Problem(s, where + ".id: expected letters, digits and _ (at most " +
                           std::to_string(VoiceBank::kMaxIdLength) + ")");
            continue;
        }
        // A missing or non-string voice or role becomes an empty string; the line still loads and
        // Clip() can find it by id.
        Line line{l["id"].AsString(), l["voice"].isString() ? l["voice"].AsString() : "",
                  l["role"].isString() ? l["role"].AsString() : "", nullptr};
        std::string error;
        // Passing the id as the clip name keeps the path out of AudioClip's name; the error text
        // already holds the path.
        line.clip = WavFile::Load(s.folder + "/" + line.id + ".wav", error, line.id);
        if (!line.clip) {
            Problem(s, error);
            continue;
        }
        // Repeated ids are all kept: Clip() returns the first, Lines() and All() return each.
        s.lines.push_back(std::move(line));
    }
}

State& Loaded()
{
    State& s = S();
    if (!s.loaded) LoadIndex(s);
    return s;
}

}  // namespace

bool VoiceBank::IsValidId(std::string_view id)
{
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // a plain char may hold.
    return !id.empty() && id.size() <= kMaxIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

void VoiceBank::SetFolder(std::string folder)
{
    Clear();
    S().folder = std::move(folder);
}

const std::string& VoiceBank::Folder()
{
    return S().folder;
}

std::shared_ptr<const AudioClip> VoiceBank::Clip(std::string_view id)
{
    State& s = Loaded();
    auto it = std::find_if(s.lines.begin(), s.lines.end(), [&](const Line& l) { return l.id == id; });
    if (it != s.lines.end()) return it->clip;
    // insert().second is true only for an id not yet in the set, which limits the warning to one
    // per id until Clear() empties the set.
    if (s.reportedMissing.insert(std::string(id)).second)
        Log::Warning("Voice lines: no clip \"" + std::string(id) + "\"" +
                     (s.folder.empty() ? " (no voice folder is set)" : " in " + s.folder));
    return nullptr;
}

std::vector<std::shared_ptr<const AudioClip>> VoiceBank::Lines(std::string_view voice, std::string_view role)
{
    std::vector<std::shared_ptr<const AudioClip>> out;
    for (const Line& l : Loaded().lines)
        if (l.voice == voice && l.role == role) out.push_back(l.clip);
    return out;
}

std::vector<std::shared_ptr<const AudioClip>> VoiceBank::All() {
    std::vector<std::shared_ptr<const AudioClip>> out;
    for (const Line& l : Loaded().lines) out.push_back(l.clip);
    return out;
}

std::vector<std::string> VoiceBank::Voices()
{
    return Loaded().voices;
}

std::size_t VoiceBank::LineCount()
{
    return Loaded().lines.size();
}

// The reference is to the shared list itself, so a later Clear() or SetFolder() empties what the
// caller sees.
const std::vector<std::string>& VoiceBank::Problems()
{
    return Loaded().problems;
}

void VoiceBank::Clear()
{
    State& s = S();
    // Saved across the reset, which would otherwise wipe it. Clips that callers still hold outlive
    // the reset through their shared_ptr.
    std::string folder = std::move(s.folder);
    s = State{};
    s.folder = std::move(folder);
}

}  // namespace platform
