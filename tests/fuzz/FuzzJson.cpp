// ParseJson over arbitrary bytes: a parsed tree is walked, dumped and parsed again; the dump of
// the reparsed tree must equal the first dump.
#include "platform/core/Log.h"
#include "platform/data/Json.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Touches every reader of every node, as the data loaders do.
std::size_t Walk(const platform::JsonValue& v, int depth) {
    std::size_t n = 1;
    (void)v.AsBool();
    (void)v.AsInteger();
    (void)v.AsNumber();
    n += v.AsString().size();
    if (v.isArray()) {
        for (std::size_t i = 0; i <= v.size(); ++i) n += Walk(v[i], depth + 1); // one past the end too
    } else if (v.isObject()) {
        for (const auto& [key, member] : v.members()) {
            n += Walk(member, depth + 1);
            n += v.Contains(key) ? 1 : 0;
            n += v[key].isNull() ? 0 : 1;
        }
        n += v["\x01 absent"].isNull() ? 0 : 1;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] { platform::Log::SetPrintLevel(platform::LogLevel::Error); return true; }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::JsonParse parsed = platform::ParseJson(text);
    if (!parsed.value) return 0;
    (void)Walk(*parsed.value, 0);
    std::string dump = parsed.value->Dump();
    platform::JsonParse again = platform::ParseJson(dump);
    if (!again.value) {
        std::fprintf(stderr, "dump does not parse again: %s\n%s\n", again.message.c_str(), dump.c_str());
        std::abort();
    }
    if (again.value->Dump() != dump) {
        std::fprintf(stderr, "dump changed on reparse:\n%s\n%s\n", dump.c_str(), again.value->Dump().c_str());
        std::abort();
    }
    return 0;
}
