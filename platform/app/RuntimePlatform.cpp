/*
 * Converts between the platform values and their lower-case names; matching is exact, so "Android"
 * with a capital gives nullopt.
 */
#include "platform/app/RuntimePlatform.h"

namespace platform {

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name)
{
    if (name == "desktop") return RuntimePlatform::Desktop;
    if (name == "android") return RuntimePlatform::Android;
    return std::nullopt;
}

std::string_view RuntimePlatformName(RuntimePlatform platform)
{
    return platform == RuntimePlatform::Android ? "android" : "desktop";
}

}  // namespace platform
