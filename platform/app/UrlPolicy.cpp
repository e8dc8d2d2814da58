/*
 * Turns a requested URL into the form that may be opened, or into a reason for refusal. Resolve
 * checks the length, encodes awkward bytes, then decides by scheme: web URLs need a host and pass
 * through, store links are appended to the store address, and the rest is refused. IsWebUrl
 * applies the same scheme and host test to the store address.
 */
#include "platform/app/UrlPolicy.h"

#include <cctype>

namespace platform {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which a plain char can hold.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Percent-encodes bytes that a URL may not carry literally; false on a control character.
bool Clean(std::string_view in, std::string& out)
{
    static const char* hex = "0123456789ABCDEF";
    out.clear();
    for (char ch : in) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return false;
        // A percent sign is not in this list, so "%20" stays "%20" instead of becoming "%2520".
        bool encode = c == ' ' || c >= 0x80 || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
                      c == '`' || c == '{' || c == '|' || c == '}';
        if (encode) {
            out += '%';
            // High half first: byte 0xC3 gives hex[12] and hex[3], so "%C3".
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return true;
}

// Takes the text after the scheme's colon. "//user@/x" has the authority "user@", which is empty
// once the user part is cut, so it has no host; "//:80" fails on its leading colon.
bool HasHost(std::string_view afterScheme)
{
    if (afterScheme.substr(0, 2) != "//") return false;
    std::string_view rest = afterScheme.substr(2);
    size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    return !authority.empty() && authority[0] != ':';
}

}  // namespace

bool UrlPolicy::IsWebUrl(std::string_view url)
{
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme = Lower(url.substr(0, colon));
    return (scheme == "http" || scheme == "https") && HasHost(url.substr(colon + 1));
}

std::optional<std::string> UrlPolicy::Resolve(std::string_view url, std::string_view storeWebAddress,
                                              std::string& why)
{
    if (url.empty()) {
        why = "empty URL";
        return std::nullopt;
    }
    // Counts the bytes as given, before encoding turns one byte into three.
    if (url.size() > kMaxLength) {
        why = "URL longer than " + std::to_string(kMaxLength) + " bytes";
        return std::nullopt;
    }
    std::string cleaned;
    if (!Clean(url, cleaned)) {
        why = "URL contains control characters";
        return std::nullopt;
    }
    size_t colon = cleaned.find(':');
    // Without a colon the scheme is empty and matches neither branch below, so both can rely on
    // colon being a real position.
    std::string scheme = colon == std::string::npos ? std::string() : Lower(cleaned.substr(0, colon));
    if (scheme == "http" || scheme == "https") {
        if (!HasHost(std::string_view(cleaned).substr(colon + 1))) {
            why = "web URL without a host";
            return std::nullopt;
        }
        return cleaned;
    }
    if (scheme == "market") {
        std::string_view rest = std::string_view(cleaned).substr(colon + 1);
        if (rest.substr(0, 2) == "//") rest.remove_prefix(2);
        if (rest.empty()) {
            why = "store link without a page";
            return std::nullopt;
        }
        if (!IsWebUrl(storeWebAddress)) {
            why = "no store web address is configured for store links";
            return std::nullopt;
        }
        std::string out(storeWebAddress);
        // IsWebUrl has passed, so the address is not empty and back() is valid. Exactly one slash
        // is added if missing, and one leading slash is dropped from the page below.
        if (out.back() != '/') out += '/';
        if (rest.front() == '/') rest.remove_prefix(1);
        out += rest;
        return out;
    }
    why = scheme.empty() ? "URL without a scheme" : "scheme \"" + scheme + "\" is not allowed";
    return std::nullopt;
}

}  // namespace platform
