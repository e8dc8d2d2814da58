/*
 * Turns script text into numbered lines of words. Load reads a file under a size limit and hands
 * its bytes to Parse, which cuts them at newlines, trims each piece, drops empty and # lines and
 * passes the rest to SplitWords. A failure comes back as false or an empty result, and each layer
 * puts its own context in front of the reason: SplitWords gives the cause, Parse the line number
 * and an Excerpt of the line, Load the path. Parsing stops at the first bad line, so no partial
 * script is returned.
 */
#include "platform/scenario/ScenarioScript.h"

#include "platform/core/RegularFile.h"

#include <cstring>

namespace platform {

namespace {

// Counting \r as a blank makes files with \r\n endings parse like those with \n; newline itself is
// absent because Parse has already cut the text there.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string ScenarioScript::Excerpt(std::string_view text, size_t maxBytes)
{
    static const char* hex = "0123456789abcdef";
    std::string out;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative, pass the c < 0x20 test and
        // give a bad index into hex.
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Stop before a character that would pass the limit, not inside a UTF-8 sequence (but
        // after at most 3 more bytes of one, for text that is no UTF-8).
        if (out.size() >= maxBytes && ((c & 0xC0) != 0x80 || out.size() >= maxBytes + 3)) break;
        // The limit is tested on output bytes before each input byte, so an escape is never cut:
        // with a limit of 3, "ab" and a byte 0x01 give the six bytes ab\x01.
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

bool ScenarioScript::SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error)
{
    words.clear();
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // A backslash before any other character, or at the end of the line, is kept as
            // written.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // Setting inWord here lets "" yield an empty word. The word is not cleared, so a"b c"d
            // becomes the single word ab cd.
            quoted = inWord = true;
        } else if (IsBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is gathered.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "unterminated quote";
        return false;
    }
    if (inWord) words.push_back(std::move(word));
    return true;
}

std::optional<ScenarioScript> ScenarioScript::Parse(std::string_view text, std::string& error)
{
    if (text.size() > kMaxBytes) {
        error = "script larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    ScenarioScript script;
    int number = 0;
    size_t pos = 0;
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    // The last piece sets end to text.size(), which puts pos one past it and ends the loop; a
    // trailing newline only adds one empty piece, which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        // Counted before the skip below, so blank and comment lines still advance the number.
        ++number;
        pos = end + 1;
        if (line.empty() || line.front() == '#') continue;
        ScenarioLine l;
        l.number = number;
        l.text = std::string(line);
        std::string why;
        if (!SplitWords(line, l.words, why)) {
            error = "line " + std::to_string(number) + ": " + why + ": " + Excerpt(l.text);
            return std::nullopt;
        }
        script.lines.push_back(std::move(l));
    }
    return script;
}

std::optional<ScenarioScript> ScenarioScript::Load(const std::string& path, std::string& error)
{
    // A named pipe given as the script cannot stall the run, and a folder is refused.
    const FileRead file = ReadRegularFile(path, kMaxBytes);
    if (file.status == FileRead::Status::TooLarge) {
        error = path + ": script larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    if (!file.ok()) {
        error = "cannot read script " + path + ": " + file.error;
        return std::nullopt;
    }
    const std::string& text = file.bytes;
    std::optional<ScenarioScript> script = Parse(text, error);
    if (script) script->name = path;
    else error = path + ": " + error;
    return script;
}

}  // namespace platform
