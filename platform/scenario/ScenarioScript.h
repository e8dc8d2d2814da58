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
// A UTF-8 byte-order mark at the start of the file is skipped.
class ScenarioScript {
public:
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;  // larger scripts are refused

    // Nullopt with `error` ("line N: ...") for an unterminated quote or an oversized script;
    // Load also refuses anything but a regular file (a folder, a named pipe) without blocking.
    static std::optional<ScenarioScript> Parse(std::string_view text, std::string& error);
    static std::optional<ScenarioScript> Load(const std::string& path, std::string& error);

    // Splits one line into words; false with `error` on an unterminated quote.
    static bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

    // Script text as messages quote it: control bytes escaped (\n, \t, \xNN) and at most about
    // `maxBytes` of it, cut on a character boundary and ended with "..." when longer.
    static constexpr size_t kMaxQuotedBytes = 200;
    static std::string Excerpt(std::string_view text, size_t maxBytes = kMaxQuotedBytes);

    std::string name;  // file name for messages; empty for text parsed directly
    std::vector<ScenarioLine> lines;
};

}  // namespace platform
