#include "platform/scenario/ScenarioScript.h"

#include <fstream>

namespace platform {

namespace {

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

bool ScenarioScript::SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error)
{
    words.clear();
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (IsBlank(c)) {
            if (inWord) words.push_back(std::move(word));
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
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        ++number;
        pos = end + 1;
        if (line.empty() || line.front() == '#') continue;
        ScenarioLine l;
        l.number = number;
        l.text = std::string(line);
        std::string why;
        if (!SplitWords(line, l.words, why)) {
            error = "line " + std::to_string(number) + ": " + why + ": " + l.text;
            return std::nullopt;
        }
        script.lines.push_back(std::move(l));
    }
    return script;
}

std::optional<ScenarioScript> ScenarioScript::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));  // one byte over the limit is enough to refuse it
    std::optional<ScenarioScript> script = Parse(text, error);
    if (script) script->name = path;
    else error = path + ": " + error;
    return script;
}

}  // namespace platform
