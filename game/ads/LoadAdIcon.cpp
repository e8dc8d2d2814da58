/*
 * Walks the promoted icon list by a loop split over two methods: loadAddsicon picks the entry at
 * iterateicon and starts the routine, which gets the icon into the cache, advances the index and
 * calls loadAddsicon again. The position, package ID and address live in members, so the routine
 * works on whatever the last call stored there.
 */
#include "game/ads/LoadAdIcon.h"

#include "game/ads/IconCache.h"
#include "game/ads/MiniADdIcon_script.h"
#include "game/ads/ZephroAds.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/http/Http.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

BL_DEFINE_COMPONENT(LoadAdIcon, platform::Component)

void LoadAdIcon::Describe(platform::Describer<LoadAdIcon>& d) {
    d.Field("iterateicon", &LoadAdIcon::iterateicon);
    d.Field("tempaddpackage", &LoadAdIcon::tempaddpackage);
    d.Field("url", &LoadAdIcon::url);
    d.Op("loadAddsicon", &LoadAdIcon::loadAddsicon);
}

void LoadAdIcon::OnCreate() { IconCache::SeedFrom(platform::App::StreamingAssetsDir() + "/" + kShippedIconFolder); }

void LoadAdIcon::OnStart() { platform::DontDestroyOnLoad(object()); }

void LoadAdIcon::loadAddsicon() {
    const std::vector<std::string>& list = platform::App::IsMobile() ? ZephroAds::arlist : ZephroAds::arrpackages;
    // Running past the end is the normal finish: with three entries, the call made at index 3
    // returns here.
    if (iterateicon < 0 || iterateicon >= static_cast<int>(list.size())) return;
    url = list[static_cast<std::size_t>(iterateicon)];
    tempaddpackage = ZephroAds::GetProductName(url);
    if (!IconCache::IsSafePackageId(tempaddpackage)) {
        platform::Log::Info("LoadAdIcon Not Loaded: \"" + tempaddpackage + "\" is not a package ID");
        return;
    }
    StartRoutine("Temp_atbackend_GetAddPackage", Temp_atbackend_GetAddPackage());
}

platform::Routine LoadAdIcon::Temp_atbackend_GetAddPackage() {
    if (IconCache::Exists(tempaddpackage)) {
        platform::Log::Info("LoadAdIcon " + std::to_string(iterateicon) + " " + tempaddpackage + " cached");
        // Gives up a frame for each cached icon, so a fully cached list is spread over frames.
        co_await platform::NextFrame();
    } else {
        auto icon = platform::Http::Get(url, MiniADdIcon_script::IconRequestOptions());
        while (!icon->done()) co_await platform::NextFrame();
        // Starts as the transfer's error; when the transfer succeeded but the body is refused,
        // Store overwrites it with its own reason.
        std::string why = icon->error();
        if (!icon->ok() || !IconCache::Store(tempaddpackage, icon->body(), &why)) {
            platform::Log::Info("Internet not connected-- couldnot find icon (" + url + ": " + why + ")");
            // Leaves before the index moves, so the next call to loadAddsicon tries this same icon
            // again.
            co_return;
        }
    }
    ++iterateicon;
    loadAddsicon();
}
