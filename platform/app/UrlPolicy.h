#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Decides which URLs the game may hand to the desktop opener, and in what form.
//
// Allowed: http and https URLs with a host, and the store's own "market:" links, which are
// rewritten onto the configured store web address ("market://details?id=X" becomes
// storeWebAddress + "details?id=X"). Blanks and non-ASCII bytes are percent-encoded; control
// characters, other schemes and URLs longer than kMaxLength are refused.
class UrlPolicy {
public:
    static constexpr size_t kMaxLength = 4096;  // bytes

    // The URL to open, or nullopt with `why` saying why it was refused.
    static std::optional<std::string> Resolve(std::string_view url, std::string_view storeWebAddress,
                                              std::string& why);

    // True for an absolute http(s) URL with a host: the only form a store web address may take.
    static bool IsWebUrl(std::string_view url);
};

}  // namespace platform
