// The ad configuration path: key derivation, the 256-bit-block cipher, deciphering a whole
// document and reading its XML. Deciphering runs on the main thread while a frame waits, so its
// cost against a 33 ms frame is what matters; the key derivation (1000 rounds) dominates it.
#include "platform/crypto/DocumentCipher.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael256.h"
#include "platform/xml/Xml.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr const char* kPass = "Blk7-Ads!Cfg2026";

std::string Document(int apps) {
    std::string d =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Config><IDs NativePopupCount=\"" + std::to_string(apps) + "\"";
    for (int i = 1; i <= apps; ++i)
        d += " Package" + std::to_string(i) + "=\"http://ads.example.invalid/icons/com.maker.app" + std::to_string(i) +
             ".png\"";
    return d +
           " DN=\"Maker\" UR=\"http://ads.example.invalid/g.txt\" AUR=\"http://ads.example.invalid/a.txt\"/></Config>";
}

void BM_Pbkdf2_1000(benchmark::State& state) {
    const std::array<std::uint8_t, 32> salt{};
    for (auto _ : state) benchmark::DoNotOptimize(platform::Pbkdf2::HmacSha1(kPass, salt, 1000, 32));
}
BENCHMARK(BM_Pbkdf2_1000);

void BM_Rijndael256_CbcDecrypt(benchmark::State& state) {
    const std::array<std::uint8_t, 32> key{}, iv{};
    const platform::Rijndael256 cipher(key);
    const auto data = cipher.EncryptCbc(std::vector<std::uint8_t>(static_cast<std::size_t>(state.range(0)), 'x'), iv);
    for (auto _ : state) benchmark::DoNotOptimize(cipher.DecryptCbc(data, iv));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_Rijndael256_CbcDecrypt)->Arg(1024)->Arg(64 * 1024);

void BM_DecipherDocument(benchmark::State& state) {
    const std::string text = platform::DocumentCipher::Encipher(Document(static_cast<int>(state.range(0))), kPass);
    for (auto _ : state) benchmark::DoNotOptimize(platform::DocumentCipher::Decipher(text, kPass));
}
BENCHMARK(BM_DecipherDocument)->Arg(3)->Arg(50);

void BM_ParseDocument(benchmark::State& state) {
    const std::string doc = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::Xml::Parse(doc));
}
BENCHMARK(BM_ParseDocument)->Arg(3)->Arg(50);

} // namespace

BENCHMARK_MAIN();
