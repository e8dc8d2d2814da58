// Value::Parse / ParseList and the loose readers over arbitrary script tokens; each parsed value is
// also compared with the token and with its own text form.
#include "platform/core/Log.h"
#include "platform/scene/Value.h"

#include <cstdint>
#include <string>

namespace {

void Read(const platform::Value& v, const std::string& token) {
    (void)v.AsBool();
    (void)v.AsInt();
    (void)v.AsFloat();
    (void)v.AsString();
    (void)v.AsVec3();
    (void)v.AsVec4();
    std::string text = v.ToString();
    (void)platform::ValueMatches(v, token);
    (void)platform::ValueMatches(v, text);
    (void)platform::ValueMatches(platform::Value(token), text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] { platform::Log::SetPrintLevel(platform::LogLevel::Error); return true; }();
    (void)quiet;
    std::string token(reinterpret_cast<const char*>(data), size);
    platform::Value v = platform::Value::Parse(token);
    Read(v, token);
    Read(platform::Value(token), token);
    if (auto list = platform::Value::ParseList(token)) {
        for (const platform::Value& element : *list) Read(platform::Value::Parse(element.ToString()), token);
        Read(platform::Value(*list), token);
    }
    return 0;
}
