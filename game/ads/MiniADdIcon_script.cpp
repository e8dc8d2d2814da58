/*
 * Runs the promoted-app icon as a small state machine driven by OnUpdate. While checkurl is false,
 * one update picks a candidate into tempurl and the next turns it into the current app and starts
 * the routine that loads its picture. With switchadicon on, the pick also starts two timers, one
 * to preload the next app and one to start the slide. isNicon (next icon ready) and isTransicon
 * (slide due but still waiting) let those two finish in either order. When a slide ends,
 * rearrangethings makes the next app current and starts the following round.
 */
#include "game/ads/MiniADdIcon_script.h"

#include "game/ads/AdPicture.h"
#include "game/ads/IconCache.h"
#include "game/ads/NetworkHandler.h"
#include "game/ads/PlayerPrefManager.h"
#include "game/ads/ZephroAds.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>

using platform::Log;

BL_DEFINE_COMPONENT(MiniADdIcon_script, platform::Component)

void MiniADdIcon_script::Describe(platform::Describer<MiniADdIcon_script>& d) {
    // Readers look these entries up by string, as the Field helper of the tests does, so renaming
    // one breaks them without a compile error.
    d.Field("switchadicon", &MiniADdIcon_script::switchadicon);
    d.Field("url", &MiniADdIcon_script::url);
    d.Field("miniicon_url", &MiniADdIcon_script::miniicon_url);
    d.Field("tempaddpackage", &MiniADdIcon_script::tempaddpackage);
    d.Field("switchtempaddpackage", &MiniADdIcon_script::switchtempaddpackage);
    d.Field("switchurl", &MiniADdIcon_script::switchurl);
    d.Field("tempaddsprite", &MiniADdIcon_script::tempaddsprite);
    d.Field("switchtempaddsprite", &MiniADdIcon_script::switchtempaddsprite);
    d.Field("checkurl", &MiniADdIcon_script::checkurl);
    d.Field("tempurl", &MiniADdIcon_script::tempurl);
    d.Field("checkshowadd", &MiniADdIcon_script::checkshowadd);
    d.Field("isNicon", &MiniADdIcon_script::isNicon);
    d.Field("isTransicon", &MiniADdIcon_script::isTransicon);
    d.Field("child", &MiniADdIcon_script::child);
    d.Field("journeyLength", &MiniADdIcon_script::journeyLength);
    d.Field("speed", &MiniADdIcon_script::speed);
    d.Field("startTime", &MiniADdIcon_script::startTime);
    d.Field("startMarker", &MiniADdIcon_script::startMarker);
    d.Field("endMarker", &MiniADdIcon_script::endMarker);
    d.Field("checktransition", &MiniADdIcon_script::checktransition);
    d.Field("lerpiconcheck", &MiniADdIcon_script::lerpiconcheck);
    d.Field("recursivecalls", &MiniADdIcon_script::recursivecalls);
    d.Op("OnMiniaddicon", &MiniADdIcon_script::OnMiniaddicon);
    d.Op("OnCrossbtn", &MiniADdIcon_script::OnCrossbtn);
    d.Op("OnthisObject", &MiniADdIcon_script::OnthisObject);
}

// Takes the timeouts of the configuration requests but replaces their size limit with the cache's
// file limit, so the transfer and the cache work to the same bound.
platform::HttpOptions MiniADdIcon_script::IconRequestOptions() {
    platform::HttpOptions o = NetworkHandler::RequestOptions();
    o.maxBytes = IconCache::Limits().maxFileBytes;
    return o;
}

namespace {
// Only the mobile profile draws from arlist; elsewhere PickCandidate asks getaddsurlpackage, so an
// empty list is no reason to hide there.
bool PromotedListEmptyOnMobile() { return platform::App::IsMobile() && ZephroAds::arlist.empty(); }
} // namespace

bool MiniADdIcon_script::HasSomethingToDrawWith() const {
    return GetComponent<platform::ui::Image>() || GetComponent<platform::MeshFilter>();
}

void MiniADdIcon_script::OnStart() {
    if (PlayerPrefManager::IsAdsRemoved()) {
        object().SetActive(false);
        return;
    }
    checktransition = false;
    recursivecalls = 0;
    if (object().childCount() == 0) {
        // With no child there is nothing to slide in, so rotation goes off even if the scene
        // switched it on.
        switchadicon = false;
    } else {
        // The first child carries the next icon, whatever its name, so the "Close" child must not
        // be placed before it.
        child = object().GetChild(0);
        SetChildShown(false);
        startMarker = transform().localPosition();
        float width = 0.0f;
        if (auto* rect = GetComponent<platform::ui::RectTransform>()) width = rect->width();
        endMarker = glm::vec3(-width, startMarker.y, startMarker.z);
    }
    checkurl = false;
    checkshowadd = true;
    url.clear();
    miniicon_url.clear();
    tempaddpackage.clear();
    switchtempaddpackage.clear();
    if (auto* image = GetComponent<platform::ui::Image>()) image->SetEnabled(false);
    SetCloseShown(false);
    // With neither an image nor a mesh filter no picture can be shown; OnUpdate then skips
    // GetAddPackage and, unless ads are removed, hides the object.
    if (!HasSomethingToDrawWith()) checkshowadd = false;
    if (PromotedListEmptyOnMobile()) object().SetActive(false);
}

void MiniADdIcon_script::OnEnable() {
    if (PlayerPrefManager::IsAdsRemoved() || PromotedListEmptyOnMobile()) {
        object().SetActive(false);
        return;
    }
    // No app has been taken up yet, so there is nothing to resume or reset; OnUpdate makes the
    // first pick.
    if (!checkurl) return;
    // The next icon was already loaded when the object went away, so the slide starts at once
    // instead of a new pick being made.
    if (isNicon) {
        switchicontransitionmanager();
        return;
    }
    if (auto* image = GetComponent<platform::ui::Image>()) image->SetEnabled(false);
    SetCloseShown(false);
    // Clearing both checkurl and tempurl sends OnUpdate back to its picking step, so a re-enabled
    // icon may show a different app.
    checkurl = false;
    tempurl.clear();
}

std::string MiniADdIcon_script::PickCandidate() const {
    if (platform::App::IsMobile()) {
        if (ZephroAds::arlist.empty()) return {};
        // The bound passed is size(), one past the last index, so this relies on Range leaving its
        // upper end out.
        return ZephroAds::arlist[static_cast<std::size_t>(
            platform::Random::Range(0, static_cast<int>(ZephroAds::arlist.size())))];
    }
    return ZephroAds::getaddsurlpackage();
}

void MiniADdIcon_script::OnUpdate() {
    if (!checkurl) {
        // Picking and using a candidate take two updates: the else branch below fills tempurl, and
        // this branch consumes it on the next pass. While no candidate is found, the pick is
        // repeated on each update.
        if (!tempurl.empty()) {
            url = tempurl;
            tempaddpackage = ZephroAds::GetProductName(tempurl);
            checkurl = true;
            miniicon_url = kStoreLinkPrefix + tempaddpackage;
            if (checkshowadd)
                StartRoutine("GetAddPackage", GetAddPackage());
            else if (PlayerPrefManager::IsAdsRemoved())
                StartRoutine("Temp_atbackend_GetAddPackage", Temp_atbackend_GetAddPackage());
            else
                object().SetActive(false);
        } else {
            if (platform::App::IsMobile()) Log::Info("Count-" + std::to_string(ZephroAds::arlist.size()));
            tempurl = PickCandidate();
            // Both timers count from the pick: the next icon is fetched after 2 s and the slide is
            // due after 4 s, which leaves about 2 s for the download.
            if (!tempurl.empty() && switchadicon) {
                StartRoutine("CallManageRoutine", CallManageRoutine(2.0f));
                StartRoutine("CallswitchRoutine", CallswitchRoutine(4.0f));
            }
        }
    }
    if (checktransition) do_transition();
}

void MiniADdIcon_script::ShowIcon(platform::Image image) {
    SetCloseShown(true);
    // A mesh filter takes precedence over a UI image. The return matters because the picture may
    // already have been moved into the texture.
    if (auto* filter = GetComponent<platform::MeshFilter>()) {
        if (quadmesh) filter->mesh = quadmesh;
        if (auto* renderer = GetComponent<platform::MeshRenderer>())
            renderer->material().texture = std::make_shared<platform::Texture>(std::move(image));
        return;
    }
    if (auto* ui = GetComponent<platform::ui::Image>()) {
        ui->SetEnabled(true);
        ui->color = glm::vec4(1.0f, 1.0f, 1.0f, ui->color.a); // the icon as it is, not tinted
        tempaddsprite = AdPicture::MakeSprite(tempaddpackage, std::move(image));
        ui->sprite = tempaddsprite;
    }
}

platform::Routine MiniADdIcon_script::GetAddPackage() {
    // The cache is keyed by product name, not by URL, so a hit avoids the request even if the
    // app's icon URL has changed.
    if (auto cached = IconCache::Load(tempaddpackage)) {
        ShowIcon(std::move(*cached));
        co_return;
    }
    auto icon = platform::Http::Get(url, IconRequestOptions());
    while (!icon->done()) co_await platform::NextFrame();
    std::string why = icon->error();
    std::optional<platform::Image> image;
    // Decoding comes before storing, so a reply that is not a usable picture hides the icon and
    // never reaches the cache. The variable why holds the transfer's error, or the decoder's if
    // the transfer went well.
    if (icon->ok()) image = AdPicture::Decode(icon->body(), &why, IconCache::Limits());
    if (!image) {
        Log::Info("this run (" + why + ")");
        object().SetActive(false);
        co_return;
    }
    // The downloaded bytes are stored, not the decoded pixels. A failed store is only logged,
    // since the picture can still be shown this time.
    if (!IconCache::Store(tempaddpackage, icon->body(), &why))
        Log::Info("icon of " + tempaddpackage + " not cached: " + why);
    ShowIcon(std::move(*image));
}

// Fetches the icon into the cache without showing it; an icon that is already there costs no
// request.
platform::Routine MiniADdIcon_script::Temp_atbackend_GetAddPackage() {
    if (IconCache::Exists(tempaddpackage)) co_return;
    auto icon = platform::Http::Get(url, IconRequestOptions());
    while (!icon->done()) co_await platform::NextFrame();
    std::string why = icon->error();
    if (!icon->ok() || !IconCache::Store(tempaddpackage, icon->body(), &why))
        Log::Info("Internet not connected-- couldnot find icon (" + why + ")");
}

platform::Routine MiniADdIcon_script::CallManageRoutine(float seconds) {
    co_await platform::WaitSecondsRealtime(seconds);
    ManageswitchController();
}

platform::Routine MiniADdIcon_script::CallswitchRoutine(float seconds) {
    co_await platform::WaitSecondsRealtime(seconds);
    switchicontransitionmanager();
}

// Draws until an app other than the current one comes up. With a single promoted app draws 1 to 12
// are rejected, and the 13th is taken because recursivecalls is then 13, above 12; without that
// limit the loop would never end. The counter is reset on success so the next search gets its full
// number of draws.
void MiniADdIcon_script::ManageswitchController() {
    while (!isNicon && switchadicon) {
        const std::string candidate = PickCandidate();
        switchurl = candidate;
        ++recursivecalls;
        if (candidate.empty()) return; // nothing to pick from
        const std::string id = ZephroAds::GetProductName(candidate);
        if (id != tempaddpackage || recursivecalls > 12) {
            recursivecalls = 0;
            switchtempaddpackage = id;
            StartRoutine("temporaryload_icon", temporaryload_icon());
            return;
        }
    }
}

platform::Routine MiniADdIcon_script::temporaryload_icon() {
    std::optional<platform::Image> image = IconCache::Load(switchtempaddpackage);
    if (!image) {
        auto icon = platform::Http::Get(switchurl, IconRequestOptions());
        while (!icon->done()) co_await platform::NextFrame();
        std::string why = icon->error();
        if (icon->ok()) image = AdPicture::Decode(icon->body(), &why, IconCache::Limits());
        if (!image) {
            Log::Info("next icon " + switchtempaddpackage + " not loaded: " + why);
            // A next icon that fails to load is replaced by a new draw, which starts its own
            // routine; the current icon stays in place and isNicon stays false meanwhile.
            ManageswitchController();
            co_return;
        }
        if (!IconCache::Store(switchtempaddpackage, icon->body(), &why))
            Log::Info("icon of " + switchtempaddpackage + " not cached: " + why);
    }
    if (GetComponent<platform::ui::Image>()) {
        switchtempaddsprite = AdPicture::MakeSprite(switchtempaddpackage, std::move(*image));
        // The child gets its picture while still hidden; switchicontransitionmanager shows it when
        // the slide begins.
        if (platform::Object* c = child.get())
            if (auto* childImage = c->GetComponent<platform::ui::Image>()) childImage->sprite = switchtempaddsprite;
    }
    // Set only after the sprite is in place, because this flag is what allows a slide to start. If
    // the slide timer ran out during the load, isTransicon is set and the slide starts here.
    isNicon = true;
    if (isTransicon) switchicontransitionmanager();
}

// Starts the slide if the next icon is ready; otherwise it notes in isTransicon that the slide is
// due, and temporaryload_icon calls back here once the load is done.
void MiniADdIcon_script::switchicontransitionmanager() {
    if (!switchadicon) return;
    if (isNicon) {
        SetChildShown(true);
        checktransition = true;
        startTime = static_cast<float>(platform::Time::realtimeSinceStartup());
        isTransicon = false;
        journeyLength = glm::distance(startMarker, endMarker);
    } else {
        isTransicon = true;
    }
}

void MiniADdIcon_script::do_transition() {
    const float now = static_cast<float>(platform::Time::realtimeSinceStartup());
    // A zero-width icon has no way to go: the slide is over at once.
    const float t = journeyLength > 0.0f ? (now - startTime) * speed / journeyLength : 2.0f;
    // With a 100-unit journey and a speed of 200, t is 0.5 after 0.25 s, halfway along, and passes
    // 1 after 0.5 s. The clamp stops a late frame from carrying the icon beyond endMarker.
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    transform().SetLocalPosition(startMarker + (endMarker - startMarker) * clamped);
    if (t > 1.0f) {
        checktransition = false;
        // The icon jumps back to its start, the child is hidden and the child's sprite moves to
        // the icon in one step, so the picture that slid in appears to stay where it is.
        transform().SetLocalPosition(startMarker);
        SetChildShown(false);
        if (auto* image = GetComponent<platform::ui::Image>())
            if (platform::Object* c = child.get())
                if (auto* childImage = c->GetComponent<platform::ui::Image>()) image->sprite = childImage->sprite;
        rearrangethings();
    }
}

void MiniADdIcon_script::rearrangethings() {
    tempaddpackage = switchtempaddpackage;
    miniicon_url = kStoreLinkPrefix + tempaddpackage;
    // Must be cleared before ManageswitchController below, whose loop does not run while a next
    // icon is marked ready.
    isNicon = false;
    const std::vector<std::string>& list = platform::App::IsMobile() ? ZephroAds::arlist : ZephroAds::arrpackages;
    const auto n = std::count_if(list.begin(), list.end(), [&](const std::string& item) {
        return item.find(tempaddpackage) != std::string::npos;
    });
    // The new app stays for 2 s per list entry that contains its name: one entry gives 2 s, three
    // give 6 s. The next icon is preloaded right away, during that wait.
    StartRoutine("CallswitchRoutine", CallswitchRoutine(2.0f * static_cast<float>(n)));
    ManageswitchController();
}

void MiniADdIcon_script::SetChildShown(bool shown) {
    if (platform::Object* c = child.get())
        if (auto* image = c->GetComponent<platform::ui::Image>()) {
            image->SetEnabled(shown);
            image->color = glm::vec4(1.0f);
        }
}

void MiniADdIcon_script::SetCloseShown(bool shown) {
    if (platform::Object* close = object().FindChild("Close")) close->SetActive(shown);
}

void MiniADdIcon_script::OnMiniaddicon() {
    if (!miniicon_url.empty()) platform::App::OpenUrl(miniicon_url);
}

void MiniADdIcon_script::OnCrossbtn() {
    // A second click while the icon is already hidden must not schedule another return.
    if (!object().activeSelf()) return;
    object().SetActive(false);
    Invoke("OnthisObject", kCloseSeconds);
}

// Ads may have been removed or the list emptied during the wait; OnEnable checks both again and
// hides the object if so.
void MiniADdIcon_script::OnthisObject() { object().SetActive(true); }
