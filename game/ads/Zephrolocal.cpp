#include "game/ads/Zephrolocal.h"

#include "game/ads/AGameUtils.h"
#include "game/ads/AdIDs.h"
#include "game/ads/LoadAdIcon.h"
#include "game/ads/NetworkHandler.h"
#include "game/ads/ZephroAds.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/crypto/DocumentCipher.h"
#include "platform/http/Http.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <exception>

BL_DEFINE_COMPONENT(Zephrolocal, VoltaroNetworkHandlerDelegate)

void Zephrolocal::Describe(platform::Describer<Zephrolocal>& d) {
    d.Field("firstcheck", &Zephrolocal::firstcheck);
    d.Field("secondcheck", &Zephrolocal::secondcheck);
    d.Field("thirdcheck", &Zephrolocal::thirdcheck);
    d.Field("time", &Zephrolocal::time);
    d.Field("scenetime", &Zephrolocal::scenetime);
    d.Property("xmltype", &Zephrolocal::stage, &Zephrolocal::SetStage);
    // From here on the properties have no setter: scripts can read them, while xmltype above can
    // also be set.
    d.Property<bool>("onetimecall", &Zephrolocal::loading, nullptr);
    d.Property<bool>("onetimetimer", &Zephrolocal::window, nullptr);
    d.Property<std::string>("UR", &Zephrolocal::ur, nullptr);
    d.Property<std::string>("AUR", &Zephrolocal::aur, nullptr);
    d.Property<int>("isadIDS_loadcounter", &Zephrolocal::loadcounter, nullptr);
    d.Property<bool>("HaltEverything", &Zephrolocal::halted, nullptr);
    d.Property<std::vector<std::string>>("arlist", &Zephrolocal::promoted, nullptr);
    d.Property<int>("NativePopupCount", &Zephrolocal::popupCount, nullptr);
    d.Property<std::string>("MORE_APPS_DN", &Zephrolocal::developer, nullptr);
}

std::string Zephrolocal::ur() const { return ZephroAds::UR; }
std::string Zephrolocal::aur() const { return ZephroAds::AUR; }
int Zephrolocal::loadcounter() const { return ZephroAds::isadIDS_loadcounter; }
bool Zephrolocal::halted() const { return ZephroAds::HaltEverything; }
std::vector<std::string> Zephrolocal::promoted() const { return ZephroAds::arlist; }
int Zephrolocal::popupCount() const { return AdIDs::NativePopupCount; }
std::string Zephrolocal::developer() const { return AGameUtils::MORE_APPS_DN; }

void Zephrolocal::ResetStatics() {
    xmltype = 0;
    onetimecall = true;
    onetimetimer = true;
}

void Zephrolocal::OnCreate() {
    // onetimecall is static, so a controller created after the loading has ended neither resets
    // the stage nor prepares the path.
    if (onetimecall) {
        localPath_ = AGameUtils::StreamingFile("UserDetails.xml");
        xmltype = 0;
    }
}

void Zephrolocal::OnStart() {
    platform::Time::SetTimeScale(1.0f);
    time = 0.0f;
    if (!onetimecall) return;
    if (platform::App::IsMobile()) {
        // The streaming-assets folder lies inside the installed package: read through the fetcher.
        StartRoutine("LoadLocalDocument", LoadLocalDocument("file://" + localPath_));
    } else {
        auto file = platform::Http::GetLocalFile("file://" + localPath_, NetworkHandler::RequestOptions());
        if (!file->ok())
            platform::Log::Info("filenotfound " + file->error());
        else
            ReadLocalDocument(file->body());
    }
    firstcheck = secondcheck = thirdcheck = true;
}

platform::Routine Zephrolocal::LoadLocalDocument(std::string location) {
    auto file = platform::Http::GetLocalFile(location, NetworkHandler::RequestOptions());
    while (!file->done()) co_await platform::NextFrame();
    if (!file->ok()) {
        platform::Log::Info("filenotfound " + file->error());
        co_return;
    }
    ReadLocalDocument(file->body());
}

void Zephrolocal::ReadLocalDocument(const std::string& text) {
    try {
        std::string why;
        auto plain = platform::DocumentCipher::Decipher(text, AGameUtils::Cipher_Passwords, &why);
        // Thrown so that a failed decipher and a failed parse end in the same log line. The stage
        // then stays 0 and no request follows.
        if (!plain) throw std::runtime_error("local ad configuration does not decipher: " + why);
        ZephroAds::setDataObj(*plain);
    } catch (const std::exception& e) {
        platform::Log::Info(std::string("Ads Not Initialized: ") + e.what());
    }
}

void Zephrolocal::SendStageRequest() {
    // Set by an earlier request and cleared when the account document is parsed, which is what
    // lets the second request through.
    if (ZephroAds::zephroAdsSdk_initialized) return;
    platform::App::SetKeepScreenAwake(true);
    auto handler = std::make_shared<NetworkHandler>(this);
    ZephroAds::setConfig(AGameUtils::Settings().debugLog, AGameUtils::PACKAGE_NAME, AGameUtils::PRODUCT_NAME, "1",
                         *handler, ZephroAds::kLandscapeLeft);
}

void Zephrolocal::OnUpdate() {
    if (!onetimetimer) return;
    // With a scenetime of 10, the first frame that finds more than 10 seconds closes the window.
    // Clearing onetimecall as well makes both branches below fail in that same frame, so no
    // prefetch starts.
    if (time > scenetime) {
        onetimetimer = false;
        onetimecall = false;
    } else {
        time += platform::Time::deltaTime();
    }
    if (onetimecall && xmltype == 1) {
        if (!ZephroAds::UR.empty() && thirdcheck) {
            thirdcheck = false;
            SendStageRequest();
        }
        // Either outcome starts the prefetch: after a failed global fetch the account list is
        // still there. The account's own 2 cannot be mistaken for this one, because parsing that
        // document set the counter back to 0.
        if ((ZephroAds::isadIDS_loadcounter == 1 || ZephroAds::isadIDS_loadcounter == 2) && secondcheck) {
            onetimecall = false;
            secondcheck = false;
            if (platform::Object* o = platform::Find("LoadAdIcon"))
                if (auto* icons = o->GetComponent<LoadAdIcon>()) icons->loadAddsicon();
        }
    } else if (onetimecall && xmltype == 2 && !ZephroAds::AUR.empty()) {
        // secondcheck is spent here just on a failure, so after a successful account fetch it is
        // still available to the global stage.
        if (firstcheck) {
            firstcheck = false;
            SendStageRequest();
        } else if (ZephroAds::isadIDS_loadcounter == 1 && secondcheck) {
            // A failed account fetch ends the loading: no global fetch, no prefetch.
            onetimecall = false;
            secondcheck = false;
        }
    }
}

void Zephrolocal::NetworkCallSuccess(std::string text) {
    platform::Log::Info("NetworkCallSuccess");
    try {
        // init may throw on a document it cannot use; caught here so the exception does not reach
        // the network code.
        ZephroAds::init(text);
    } catch (const std::exception& e) {
        platform::Log::Info(std::string("Ads Not Initialized: ") + e.what());
    }
}

void Zephrolocal::NetworkCallFailure(std::string message) {
    try {
        // An empty optional is how a failure is told to init; the message itself is not used.
        ZephroAds::init(std::nullopt);
    } catch (const std::exception& e) {
        platform::Log::Info(std::string("Ads Not Initialized: ") + e.what());
    }
}
