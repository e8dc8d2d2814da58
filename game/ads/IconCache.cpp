/*
 * Keeps icons as plain files, with no index in memory, so what is on disk is the whole state of
 * the cache. Each path comes from PathOf, which applies the ID check, and both downloaded bytes
 * and shipped icons enter through Store, which decodes them before writing. Load deletes what it
 * cannot decode, which makes Exists false again and lets the icon be supplied anew.
 */
#include "game/ads/IconCache.h"

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

#include <filesystem>
#include <fstream>
#include <span>

namespace fs = std::filesystem;

bool IconCache::IsSafePackageId(std::string_view id) {
    if (id.empty() || id.size() > 200 || id[0] == '.') return false;
    // The ranges are spelled out in ASCII, so the result does not depend on the locale;
    // separators, spaces, NUL and the bytes of accented letters all fail here.
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    // Single dots are normal in package names, so only a doubled one is refused: "com.a" passes,
    // "a..b" does not.
    return id.find("..") == std::string_view::npos;
}

platform::ImageLimits IconCache::Limits() {
    platform::ImageLimits l;
    // 2 MiB, or 2,097,152 bytes. Store and Load decode under these same limits, so they agree on
    // what counts as an icon.
    l.maxFileBytes = 2u << 20;
    l.maxSide = 1024;
    l.maxPixels = 1024 * 1024;
    return l;
}

std::string IconCache::PathOf(std::string_view packageId) {
    const std::string& dir = platform::App::DataDir();
    if (!IsSafePackageId(packageId) || dir.empty()) return {};
    return dir + "/" + std::string(packageId) + ".png";
}

bool IconCache::Exists(std::string_view packageId) {
    const std::string path = PathOf(packageId);
    std::error_code ec;
    // The error_code form answers false instead of throwing, and a folder or pipe under the name
    // counts as absent.
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<platform::Image> IconCache::Load(std::string_view packageId, std::string* error) {
    const std::string path = PathOf(packageId);
    if (path.empty() || !Exists(packageId)) {
        if (error) *error = "no cached icon of " + std::string(packageId);
        return std::nullopt;
    }
    auto image = platform::Image::Load(path, error, Limits());
    if (!image) {
        std::error_code ec;
        // The removal has its own error code, so a failed delete neither throws nor replaces the
        // decoder's message in *error.
        fs::remove(path, ec);
        platform::Log::Warning("cached icon " + path + " removed: it is not a readable picture");
    }
    return image;
}

bool IconCache::Store(std::string_view packageId, const std::string& bytes, std::string* error) {
    const std::string path = PathOf(packageId);
    if (path.empty()) {
        if (error) *error = "no cache file for package ID \"" + std::string(packageId) + "\"";
        return false;
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // The decoded picture is dropped; decoding is only the test, and the bytes go to disk as they
    // came.
    if (!platform::Image::Decode(std::span<const std::uint8_t>(p, bytes.size()), error, Limits())) return false;
    // Written beside and renamed, so a reader never sees half a file.
    const std::string temp = path + ".part";
    std::error_code ec;
    // Whatever stands there is ours to replace; a pipe left under the name would block the write.
    fs::remove(temp, ec);
    {
        // The inner block closes the stream, writing out what is still buffered, before the rename
        // gives the file its final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            if (error) *error = "cannot write " + temp;
            return false;
        }
    }
    // Both names are in the same folder, and an icon already kept under the final name is
    // replaced.
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

int IconCache::SeedFrom(const std::string& folder) {
    std::error_code ec;
    int copied = 0;
    // A folder that cannot be opened gives an empty walk, so the result is 0 and nothing is
    // thrown.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
        // Only the last extension is cut: "com.one.png" gives "com.one".
        const std::string id = entry.path().stem().string();
        if (!IsSafePackageId(id) || Exists(id)) continue;
        const platform::FileRead file = platform::ReadRegularFile(entry.path().string(), Limits().maxFileBytes);
        // Holds the read error at first; Store overwrites it when the read succeeded but the bytes
        // are refused.
        std::string why = file.error;
        if (file.ok() && Store(id, file.bytes, &why))
            ++copied;
        else
            platform::Log::Warning("shipped icon " + entry.path().string() + " not used: " + why);
    }
    return copied;
}
