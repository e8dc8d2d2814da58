/*
 * Turns a JSON settings file into an AdSettings value and falls back to the defaults wherever the
 * input can't be used. Load reads the file with a size cap and hands its bytes to FromText, which
 * parses them and checks each key on its own. A bad value costs only that setting: it keeps its
 * default, a line goes to the optional problems list, and reading continues. Callers therefore get
 * a usable object back in every case and learn of trouble only through that list.
 */
#include "game/ads/AdSettings.h"

#include "game/ads/IconCache.h"
#include "platform/core/RegularFile.h"
#include "platform/data/Json.h"
#include "platform/http/Reachability.h"

namespace {

// Appends without clearing, so one list can collect the problems of several loads; with a null
// list the messages are dropped.
void Note(std::vector<std::string>* problems, const std::string& source, const std::string& what) {
    if (problems) problems->push_back(source + ": " + what);
}

} // namespace

// An empty id passes, since the loop has nothing to reject; the 64 limit is inclusive.
bool AdSettings::IsValidGameId(const std::string& id) {
    if (id.size() > 64) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

AdSettings AdSettings::Load(const std::string& path, std::vector<std::string>* problems) {
    const platform::FileRead file = platform::ReadRegularFile(path, kMaxFileBytes);
    if (!file.ok()) {
        Note(problems, path, file.error + "; the built-in defaults apply");
        return AdSettings{};
    }
    return FromText(file.bytes, path, problems);
}

AdSettings AdSettings::FromText(const std::string& text, const std::string& source,
                                std::vector<std::string>* problems) {
    AdSettings s;
    platform::JsonLimits limits;
    limits.maxBytes = kMaxFileBytes;
    limits.maxDepth = 8;
    platform::JsonParse parsed = platform::ParseJson(text, limits);
    // An array or a bare number parses without error yet has no keys to read, so it ends here with
    // the defaults too.
    if (!parsed.value || !parsed.value->isObject()) {
        Note(problems, source, parsed.value ? "not a JSON object" : parsed.message);
        return s;
    }
    for (const std::string& w : parsed.warnings) Note(problems, source, w);
    const platform::JsonValue& v = *parsed.value;
    // An absent key is not a problem and leaves the default silently; `out` is written only after
    // both the type and the rule hold.
    auto text_ = [&](const char* key, std::string& out, auto valid, const char* rule) {
        if (!v.Contains(key)) return;
        if (!v[key].isString() || !valid(v[key].AsString())) {
            Note(problems, source, std::string(key) + " " + rule);
            return;
        }
        out = v[key].AsString();
    };
    auto any = [](const std::string&) { return true; };
    text_("GameId", s.gameId, IsValidGameId, "must be up to 64 letters, digits, '_' or '-'");
    text_(
        "passPhrase", s.passPhrase,
        [](const std::string& p) {
            // The size counts bytes, so an accented letter in UTF-8 takes two of the 16 and then
            // fails the range below, as does a space (0x20).
            if (p.size() != 16) return false;
            for (unsigned char c : p)
                if (c < 0x21 || c > 0x7e) return false;
            return true;
        },
        "must be 16 printable ASCII characters");
    text_("productName", s.productName, any, "must be text");
    text_("packageName", s.packageName, IconCache::IsSafePackageId, "must be a package ID");
    text_("developer", s.developer, any, "must be text");
    text_(
        "network", s.network, [](const std::string& m) { return platform::Reachability::ParseMode(m).has_value(); },
        "must be \"auto\", \"offline\" or \"online\"");
    if (v.Contains("debugLog")) {
        if (v["debugLog"].isBool())
            s.debugLog = v["debugLog"].AsBool();
        else
            Note(problems, source, "debugLog must be true or false");
    }
    if (v.Contains("loadingWindow")) {
        const double w = v["loadingWindow"].AsNumber();
        // Zero is refused but 120 is accepted; the gap further down does allow 0.
        if (v["loadingWindow"].isNumber() && w > 0 && w <= 120)
            s.loadingWindow = static_cast<float>(w);
        else
            Note(problems, source, "loadingWindow must be seconds in (0, 120]");
    }
    if (v.Contains("requestTimeout")) {
        const double t = v["requestTimeout"].AsNumber();
        if (v["requestTimeout"].isNumber() && t >= 0.1 && t <= 60)
            s.requestTimeout = static_cast<float>(t);
        else
            Note(problems, source, "requestTimeout must be seconds in [0.1, 60]");
    }
    if (v.Contains("interstitialGap")) {
        const double g = v["interstitialGap"].AsNumber();
        if (v["interstitialGap"].isNumber() && g >= 0 && g <= 3600)
            s.interstitialGap = static_cast<float>(g);
        else
            Note(problems, source, "interstitialGap must be seconds in [0, 3600]");
    }
    if (v.Contains("houseAds")) {
        const platform::JsonValue& list = v["houseAds"];
        if (!list.isArray()) Note(problems, source, "houseAds must be a list");
        // The array test sits in the loop condition, so a value of another type is noted once and
        // adds no entries.
        for (std::size_t i = 0; list.isArray() && i < list.size(); ++i) {
            const platform::JsonValue& e = list[i];
            HouseAdEntry entry{e["package"].AsString(), e["title"].AsString(), e["icon"].AsString()};
            // The empty test must come first because icon[0] is read last. Any ".." is refused,
            // even inside a name such as "a..b.png".
            const bool iconOk =
                !entry.icon.empty() && entry.icon.find("..") == std::string::npos && entry.icon[0] != '/';
            if (!IconCache::IsSafePackageId(entry.package) || entry.title.empty() || !iconOk) {
                Note(problems, source,
                     "houseAds[" + std::to_string(i) + "] needs a package ID, a title and a relative icon path");
                // Skips just this entry; `i` still counts it, so later messages give positions in
                // the file's list, not in s.houseAds.
                continue;
            }
            s.houseAds.push_back(std::move(entry));
        }
    }
    return s;
}
