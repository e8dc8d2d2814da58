// Decode on fuzzed replay files. The input's checksum is rewritten first and its rules version is
// taken as this build's, so the fuzzer reaches every field check behind them; whatever decodes
// must encode to a file that decodes to the same replay.
#include "platform/replay/ReplayFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace platform::replay;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::uint32_t rules = 0;
    if (bytes.size() >= 16)
        for (int i = 0; i < 4; ++i) rules |= std::uint32_t(static_cast<unsigned char>(bytes[12 + i])) << (8 * i);
    if (bytes.size() >= 24) {
        Fnv1a sum;
        sum.Add(bytes.data(), bytes.size() - 8);
        for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<char>((sum.value() >> (8 * i)) & 0xff);
    }
    std::string error;
    const auto replay = Decode(bytes, rules, error);
    if (!replay) {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    const std::string again = Encode(*replay);
    std::string error2;
    const auto back = Decode(again, rules, error2);
    if (!back || !(*back == *replay)) std::abort();
    return 0;
}
