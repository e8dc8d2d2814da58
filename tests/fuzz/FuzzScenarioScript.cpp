// ScenarioScript::Parse over arbitrary script text (parsed only, never run): every line kept has
// a number inside the text and its words; a refused script has a message; the excerpt a message
// quotes of a line is bounded and holds no control byte.
#include "platform/core/Log.h"
#include "platform/scenario/ScenarioScript.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void CheckExcerpt(std::string_view text) {
    const std::string excerpt = platform::ScenarioScript::Excerpt(text);
    // Each byte escapes to at most 4 ("\\xNN"), a character is at most 4 bytes, then "...".
    if (excerpt.size() > platform::ScenarioScript::kMaxQuotedBytes + 4 + 3) {
        std::fprintf(stderr, "excerpt of %zu bytes\n", excerpt.size());
        std::abort();
    }
    for (unsigned char c : excerpt)
        if (c < 0x20 || c == 0x7f) {
            std::fprintf(stderr, "control byte %d in an excerpt\n", int(c));
            std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] { platform::Log::SetPrintLevel(platform::LogLevel::Error); return true; }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = platform::ScenarioScript::Parse(text, error);
    CheckExcerpt(text);
    if (!script) {
        if (error.empty()) { std::fprintf(stderr, "refused without a message\n"); std::abort(); }
        return 0;
    }
    int previous = 0;
    for (const platform::ScenarioLine& line : script->lines) {
        if (line.number <= previous || line.words.empty()) {
            std::fprintf(stderr, "bad line %d after %d (%zu words)\n", line.number, previous, line.words.size());
            std::abort();
        }
        previous = line.number;
        std::vector<std::string> words;
        std::string lineError;
        (void)platform::ScenarioScript::SplitWords(line.text, words, lineError);
    }
    return 0;
}
