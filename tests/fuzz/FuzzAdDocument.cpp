// The ad configuration path over arbitrary bytes: an input is taken as the enciphered Base64 text
// of a document and deciphered; so that the reader behind it is reached too, an input whose first
// byte is '<' is also enciphered first, as a backend would. Whatever deciphers goes through the
// XML reader and the SDK's parse (promoted list, URLs, stage); failures must be error results.
#include "game/ads/AGameUtils.h"
#include "game/ads/ZephroAds.h"
#include "game/ads/Zephrolocal.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/crypto/DocumentCipher.h"
#include "platform/xml/Xml.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

constexpr const char* kPass = "Blk7-Ads!Cfg2026";

void Parse(const std::string& plain) {
    std::string why;
    auto root = platform::Xml::Parse(plain, &why);
    if (!root && why.empty()) {
        std::fprintf(stderr, "XML refused without a reason\n");
        std::abort();
    }
    for (int stage : {0, 2, 1}) {
        Zephrolocal::xmltype = stage;
        ZephroAds::isadIDS_loadcounter = 2;
        try {
            ZephroAds::setDataObj(plain);
        } catch (const std::exception&) {
            // a document the SDK refuses: the controller logs it and goes on
        }
        for (const std::string& u : ZephroAds::arlist) (void)ZephroAds::GetProductName(u);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setup = [] {
        platform::Log::SetPrintLevel(platform::LogLevel::Error);
        platform::App::SetPlatform(platform::RuntimePlatform::Android);
        AdSettings s;
        s.passPhrase = kPass;
        s.network = "offline";
        AGameUtils::UseSettings(s);
        return true;
    }();
    (void)setup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZephroAds::Reset();
    std::string why;
    if (auto plain = platform::DocumentCipher::Decipher(text, kPass, &why)) {
        if (!platform::DocumentCipher::IsUtf8(*plain)) std::abort(); // deciphered text is always UTF-8
        Parse(*plain);
    } else if (why.empty()) {
        std::fprintf(stderr, "decipher failed without a reason\n");
        std::abort();
    }
    if (!text.empty() && text[0] == '<' && platform::DocumentCipher::IsUtf8(text)) {
        std::array<std::uint8_t, 32> salt{}, iv{};
        for (std::size_t i = 0; i < 32; ++i) salt[i] = iv[i] = static_cast<std::uint8_t>(i);
        const std::string enciphered = platform::DocumentCipher::Encipher(text, kPass, salt, iv);
        auto back = platform::DocumentCipher::Decipher(enciphered, kPass, &why);
        if (!back || *back != text) {
            std::fprintf(stderr, "enciphered text does not decipher to itself: %s\n", why.c_str());
            std::abort();
        }
        Parse(*back);
    }
    return 0;
}
