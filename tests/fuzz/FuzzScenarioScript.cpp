// ScenarioScript::Parse over arbitrary script text (parsed only, never run): every line kept has
// a number inside the text and its words; a refused script has a message.
#include "platform/core/Log.h"
#include "platform/scenario/ScenarioScript.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] { platform::Log::SetPrintLevel(platform::LogLevel::Error); return true; }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = platform::ScenarioScript::Parse(text, error);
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
