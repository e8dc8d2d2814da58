#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One command line of a scenario script, split into words.
struct ScenarioLine {
    int number = 0;                  // 1-based line in the file
    std::string text;                // the line as written, without surrounding blanks
    std::vector<std::string> words;  // quotes removed
};

// A line-based scenario script: one command per line, "#" starts a comment line, blank lines
// are skipped. Words are separated by blanks; double quotes group blanks into a word and may
// join with unquoted text ("Canvas/My Panel".text); inside quotes \" and \\ stand for " and \.
class ScenarioScript {
public:
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;  // larger scripts are refused

    // Nullopt with `error` ("line N: ...") for an unterminated quote or an oversized script.
    static std::optional<ScenarioScript> Parse(std::string_view text, std::string& error);
    static std::optional<ScenarioScript> Load(const std::string& path, std::string& error);

    // Splits one line into words; false with `error` on an unterminated quote.
    static bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

    std::string name;  // file name for messages; empty for text parsed directly
    std::vector<ScenarioLine> lines;
};

}  // namespace platform
