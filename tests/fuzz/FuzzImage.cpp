// Image::Decode (PNG and JPEG from memory) over arbitrary bytes with small limits, so a hostile
// header cannot make one run allocate much; a decoded image has the size its pixels say.
#include "platform/core/Log.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] { platform::Log::SetPrintLevel(platform::LogLevel::Error); return true; }();
    (void)quiet;
    platform::ImageLimits limits;
    limits.maxFileBytes = 1u << 20;
    limits.maxSide = 1024;
    limits.maxPixels = 256u * 1024;
    std::string error;
    auto image = platform::Image::Decode({data, size}, &error, limits);
    if (!image) return 0;
    const std::size_t w = std::size_t(image->Width()), h = std::size_t(image->Height());
    if (w > std::size_t(limits.maxSide) || h > std::size_t(limits.maxSide) || w * h > limits.maxPixels ||
        image->Pixels().size() != 4 * w * h) {
        std::fprintf(stderr, "decoded %zux%zu with %zu bytes\n", w, h, image->Pixels().size());
        std::abort();
    }
    if (!image->Empty()) (void)image->PixelRgba8(int(w) - 1, int(h) - 1);
    return 0;
}
