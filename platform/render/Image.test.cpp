/*
 * Checks the Image codecs, limits, file loading and comparison, with a few failure checks through
 * Texture. Inputs are made in memory: PNG data comes from EncodePng and JPEG data from the local
 * EncodeJpeg, then both are cut short or altered to provoke errors. Failure tests look at the
 * message as well as the missing result, because callers rely on it to learn what went wrong.
 * Files and pipes are created only in a temporary folder.
 */
#include "platform/render/Image.h"

#include <csetjmp>
#include <cstdio>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "platform/render/Texture.h"
#include "platform/scene/TempFolder.h"

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// Builds a JPEG of one flat colour, so that lossy compression barely changes it and tests can
// compare against the input colour.
std::vector<std::uint8_t> EncodeJpeg(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and updates out and size; the caller must release
    // it with free.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3);
    for (int x = 0; x < w; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    while (c.next_scanline < c.image_height) {
        // The same row serves for the whole picture; each write advances next_scanline, which ends
        // the loop.
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    // Copying has to wait until compression is finished, because only then are the last bytes
    // flushed and the size final.
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
    Image img(5, 3, Color(0, 0, 0, 0));
    img.SetPixel(0, 0, Color::FromRgba8(255, 0, 0));
    // The last pixel has four different channel values and partial alpha, so swapped channels, a
    // lost alpha or a wrong row offset would show.
    img.SetPixel(4, 2, Color::FromRgba8(10, 20, 30, 40));
    auto bytes = img.EncodePng();
    ASSERT_FALSE(bytes.empty());
    std::string error;
    auto back = Image::Decode(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Width(), 5);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_EQ(back->Pixels(), img.Pixels());
    // Alpha 40, blue 30, green 20 and red 10 are 28, 1E, 14 and 0A in hex, packed from the highest
    // byte to the lowest.
    EXPECT_EQ(back->PixelRgba8(4, 2), 0x281E140Au);
}

TEST(Image, JpegDecodesToRgba) {
    auto bytes = EncodeJpeg(16, 8, 200, 100, 50);
    std::string error;
    auto img = Image::Decode(bytes, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->Width(), 16);
    EXPECT_EQ(img->Height(), 8);
    std::uint32_t p = img->PixelRgba8(7, 4);
    // JPEG is lossy, so colours may be off by up to 4. Alpha is checked exactly, since JPEG has
    // none and the decoder must supply 255.
    EXPECT_NEAR(int(p & 255), 200, 4);
    EXPECT_NEAR(int(p >> 8 & 255), 100, 4);
    EXPECT_NEAR(int(p >> 16 & 255), 50, 4);
    EXPECT_EQ(p >> 24, 255u);
}

TEST(Image, BadAndOversizedInputFailsWithAMessage) {
    auto png = Image(64, 64, Color::White()).EncodePng();
    auto jpeg = EncodeJpeg(64, 64, 1, 2, 3);
    ImageLimits small;
    // The 64-pixel test pictures exceed this side limit, while their encoded size stays within the
    // default byte limit, so the dimension check is what refuses them.
    small.maxSide = 32;
    ImageLimits tinyFile;
    // Ten bytes would still hold a full PNG signature, but the byte limit is tested before the
    // signature is looked at.
    tinyFile.maxFileBytes = 10;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        ImageLimits limits;
    };
    std::vector<std::uint8_t> truncatedPng(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    // Twenty bytes keep the JPEG signature, so the input reaches the JPEG decoder and fails there
    // through the error jump instead of being called an unknown format.
    std::vector<std::uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + 20);
    std::vector<std::uint8_t> garbledPng = png;
    // An 8-byte signature, a 4-byte chunk length and a 4-byte chunk type come first, so width and
    // height occupy bytes 16 to 23. Overwriting them also makes the chunk's checksum wrong.
    for (std::size_t i = 16; i < 24; ++i) garbledPng[i] = 0xFF; // width and height fields
    const Case cases[] = {
        {"empty", {}, {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}, {}},
        {"truncated png", truncatedPng, {}},
        {"garbled png header", garbledPng, {}},
        {"truncated jpeg", truncatedJpeg, {}},
        {"png over the side limit", png, small},
        {"jpeg over the side limit", jpeg, small},
        {"file over the byte limit", png, tinyFile},
    };
    for (const Case& c : cases) {
        std::string error;
        // The message is fresh for each case, so text left by an earlier failure cannot satisfy
        // the check below.
        EXPECT_FALSE(Image::Decode(c.bytes, &error, c.limits)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    // Texture reports the same failures as a null pointer. The second call's message must contain
    // the path, which tells it apart from the first call's text in the same string.
    EXPECT_EQ(Texture::FromMemory(truncatedJpeg, &error), nullptr);
    EXPECT_EQ(Texture::Load("/nonexistent/picture.png", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos);
}

// Picture files sit in folders a player can write (the icon cache): a named pipe there must not
// hang the game in open(), and a folder or a pipe is named for what it is.
TEST(Image, LoadReadsOnlyRegularFilesWithoutBlocking) {
    platform::testing::TempFolder dir("image");
    // Pipe and folder both carry a picture extension, so they can only be told apart by file type,
    // not by name.
    const std::filesystem::path pipe = dir.path() / "icon.png";
    ASSERT_TRUE(platform::testing::MakeFifo(pipe));
    std::filesystem::create_directory(dir.path() / "folder.png");
    const struct {
        std::filesystem::path path;
        const char* says;
    } cases[] = {{pipe, "named pipe"}, {dir.path() / "folder.png", "directory"}};
    for (const auto& c : cases) {
        std::string error;
        std::optional<Image> image;
        // Opening a pipe for reading normally waits for a writer, so Load runs under a helper that
        // detects blocking.
        EXPECT_TRUE(platform::testing::ReturnsWithoutBlocking(pipe, [&] {
            image = Image::Load(c.path.string(), &error);
        })) << c.path;
        EXPECT_FALSE(image) << c.path;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    const auto png = Image(3, 2, Color::White()).EncodePng();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir.path() / "ok.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::string error;
    const std::optional<Image> ok = Image::Load((dir.path() / "ok.png").string(), &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->Width(), 3);
    ImageLimits tiny;
    // One byte below the real size is the tightest limit that must fail. The expected wording
    // comes from the file reader, as Decode says "too large" instead.
    tiny.maxFileBytes = png.size() - 1;
    EXPECT_FALSE(Image::Load((dir.path() / "ok.png").string(), &error, tiny));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST(Image, DifferingFractionCountsPixelsBeyondTolerance) {
    Image a(10, 10, Color::Black()), b(10, 10, Color::Black());
    // Red differs by 3 in one pixel and by 9 in another. Tolerance 4 counts only the second, 1 of
    // 100 pixels or 0.01, and tolerance 10 counts neither.
    b.SetPixel(0, 0, Color::FromRgba8(3, 0, 0));
    b.SetPixel(1, 0, Color::FromRgba8(9, 0, 0));
    EXPECT_DOUBLE_EQ(Image::DifferingFraction(a, b, 4), 0.01);
    EXPECT_DOUBLE_EQ(Image::DifferingFraction(a, b, 10), 0.0);
    EXPECT_DOUBLE_EQ(Image::DifferingFraction(a, Image(5, 5), 10), 1.0);
}

} // namespace
} // namespace platform
