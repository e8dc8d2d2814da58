#pragma once
// Splits one fuzz input into parts at a separator line, so one input can stand for several files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsplit {

inline constexpr std::string_view kSeparator = "\n#@@#\n";

inline std::vector<std::string> Split(const std::uint8_t* data, std::size_t size, std::size_t parts) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> out;
    while (out.size() + 1 < parts) {
        std::size_t at = rest.find(kSeparator);
        if (at == std::string_view::npos) break;
        out.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + kSeparator.size());
    }
    out.emplace_back(rest);
    return out;
}

} // namespace fuzzsplit
