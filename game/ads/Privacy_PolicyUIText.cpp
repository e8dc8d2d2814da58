/*
 * Deciphers a text file once per run and puts the text into the listed widgets of each screen that
 * asks for it. OnStart decides whether to load, to copy the kept text or to do nothing. LoadText
 * reads the file, over several frames on mobile and within the call elsewhere; both ways end in
 * Show, which deciphers, stores the static result and calls CopyResult. The static check is set
 * before a load begins, so it records that a load was started, not that it succeeded.
 */
#include "game/ads/Privacy_PolicyUIText.h"

#include "game/ads/AGameUtils.h"
#include "game/saved/SavedKeys.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/crypto/DocumentCipher.h"
#include "platform/http/Http.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"

BL_DEFINE_COMPONENT(Privacy_PolicyUIText, platform::Component)

void Privacy_PolicyUIText::Describe(platform::Describer<Privacy_PolicyUIText>& d) {
    d.Field("privacyUI", &Privacy_PolicyUIText::privacyUI);
    d.Field("filePath", &Privacy_PolicyUIText::filePath);
    d.Op("PrivacyEnd", &Privacy_PolicyUIText::PrivacyEnd);
    d.Op("OnPrivacyClick", &Privacy_PolicyUIText::OnPrivacyClick);
}

namespace {
platform::HttpOptions TextOptions() {
    platform::HttpOptions o;
    o.maxBytes = platform::DocumentCipher::kMaxTextBytes;
    return o;
}
} // namespace

void Privacy_PolicyUIText::OnStart() {
    if (platform::Engine::Get().activeScene().buildIndex() == 0) {
        // A nonzero ConsentAd returns with check still false, so the instance of a later scene
        // does the load itself.
        if (check || platform::Prefs::GetInt(SavedKeys::ConsentAd, 0) != 0) return;
        check = true;
        LoadText();
        return;
    }
    if (check) {
        CopyResult();
        return;
    }
    check = true;
    LoadText();
}

void Privacy_PolicyUIText::LoadText() {
    filePath = AGameUtils::StreamingFile("UserContent.txt");
    // On mobile the read is waited for in a routine; elsewhere the outcome is used at once, so the
    // widgets are filled before OnStart returns.
    if (platform::App::IsMobile()) {
        StartRoutine("FetchText", FetchText("file://" + filePath));
        return;
    }
    auto file = platform::Http::GetLocalFile("file://" + filePath, TextOptions());
    if (!file->ok()) {
        platform::Log::Info("filenotfound " + file->error());
        return;
    }
    Show(file->body());
}

// The location is taken by value because the routine outlives the call: a reference to the
// caller's temporary string would dangle after the first wait.
platform::Routine Privacy_PolicyUIText::FetchText(std::string location) {
    auto file = platform::Http::GetLocalFile(location, TextOptions());
    while (!file->done()) co_await platform::NextFrame();
    if (!file->ok()) {
        platform::Log::Info("filenotfound " + file->error());
        co_return;
    }
    Show(file->body());
}

void Privacy_PolicyUIText::Show(const std::string& cipherText) {
    AGameUtils::Settings();
    std::string why;
    auto plain = platform::DocumentCipher::Decipher(cipherText, AGameUtils::Cipher_Passwords, &why);
    if (!plain) {
        // The text stays unread for this run; the widgets keep what the scene gave them.
        platform::Log::Warning("privacy text not shown: " + why);
        return;
    }
    // Stored before the copy, since CopyResult reads the static, as do the instances of later
    // scenes.
    result = *plain;
    CopyResult();
}

void Privacy_PolicyUIText::CopyResult() {
    for (auto& t : privacyUI)
        if (platform::ui::Text* text = t.get()) text->text = result;
}

void Privacy_PolicyUIText::PrivacyEnd() { platform::Log::Info("PrivacyEnd"); }
void Privacy_PolicyUIText::OnPrivacyClick() {}
