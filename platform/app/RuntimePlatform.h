#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Which device family the game believes it runs on. Desktop is the real one here; Android is
// a profile that lets the platform branches of the ad code run and be tested on a desktop.
enum class RuntimePlatform { Desktop, Android };

// "desktop" or "android" (lower case); nullopt for anything else.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);
std::string_view RuntimePlatformName(RuntimePlatform platform);

}  // namespace platform
