#pragma once
// The promotion icon cache: one PNG per promoted app in the persistent data folder, named by its
// package ID. Only IDs that are plain package names (letters, digits, '.', '_', '-', not starting
// with '.', at most 200 characters) get a file, so a hostile ID cannot name a path elsewhere.
// Icons are checked as pictures before they are kept; a kept file that no longer reads as one is
// removed so it is fetched again.
#include "platform/render/Image.h"

#include <optional>
#include <string>
#include <string_view>

class IconCache {
public:
    static bool IsSafePackageId(std::string_view id);
    // "" when the ID is not safe or there is no data folder.
    static std::string PathOf(std::string_view packageId);
    static bool Exists(std::string_view packageId);
    // Nullopt (and *error) when absent or unreadable (an unreadable file is removed).
    static std::optional<platform::Image> Load(std::string_view packageId, std::string* error = nullptr);
    // Keeps `bytes` when they decode as an icon; false and *error otherwise (nothing written).
    static bool Store(std::string_view packageId, const std::string& bytes, std::string* error = nullptr);
    // Copies the icons shipped in `folder` (files "<package ID>.png") into the cache where absent.
    static int SeedFrom(const std::string& folder);

    // Size bounds of an icon.
    static platform::ImageLimits Limits();
};
