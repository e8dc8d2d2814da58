/*
 * Turns PNG and JPEG bytes into tightly packed RGBA8 pixels, writes such pixels back as PNG, and
 * offers pixel access and comparison. Load reads a file and hands it to Decode, which picks a
 * decoder by signature. Both decoders read the header first, pass its dimensions to CheckSize, and
 * only then allocate the pixel buffer. Failures come back as an empty optional, an empty vector or
 * false, with a message where the caller supplied a string.
 */
#include "platform/render/Image.h"

#include "platform/core/RegularFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <png.h>
#include <jpeglib.h>

namespace platform {

namespace {

// Callers may pass null when they don't want the message.
void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Takes long long so that unsigned header values arrive without turning negative.
bool CheckSize(long long w, long long h, const ImageLimits& limits, std::string* error) {
    if (w <= 0 || h <= 0) {
        SetError(error, "image has no pixels");
        return false;
    }
    // The sides are tested first, so the product is computed only for bounded values and cannot
    // overflow with sane limits. Both tests are needed: 8192 x 2048 just meets the default pixel
    // limit, while 8192 x 2049 fails it although each side is allowed.
    if (w > limits.maxSide || h > limits.maxSide || static_cast<unsigned long long>(w * h) > limits.maxPixels) {
        SetError(error, "image too large: " + std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    return true;
}

// Uses libpng's simplified API: the begin call parses the header, the finish call decodes the
// pixels. Once begin has succeeded, each way out releases the reader with png_image_free.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string* error, const ImageLimits& limits) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        SetError(error, std::string("PNG: ") + img.message);
        return std::nullopt;
    }
    if (!CheckSize(img.width, img.height, limits, error)) {
        png_image_free(&img);
        return std::nullopt;
    }
    // Asks libpng to convert whatever the file stores, such as palette, grey or 16-bit data, to
    // 8-bit RGBA, which is what the buffer of 4 bytes per pixel expects.
    img.format = PNG_FORMAT_RGBA;
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    // A row stride of 0 means tightly packed rows, top row first. No background colour is given
    // because alpha is kept.
    if (!png_image_finish_read(&img, nullptr, out.Pixels().data(), 0, nullptr)) {
        SetError(error, std::string("PNG: ") + img.message);
        png_image_free(&img);
        return std::nullopt;
    }
    png_image_free(&img);
    return out;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, and JpegErrorExit
// casts that pointer to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler never returns, and its default one ends the process. The
// message is formatted first, while the decoder's state is intact, and then control jumps back
// into DecodeJpegInto.
void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Replaces the default handler, which prints warnings to stderr.
void JpegSilence(j_common_ptr) {}

// Kept free of objects with destructors between setjmp and longjmp.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, const ImageLimits& limits, std::string* error,
                    std::vector<std::uint8_t>& pixels, int& width, int& height) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.output_message = JpegSilence;
    err.message[0] = 0;
    // The first pass returns 0 and goes on; a fatal error in a later libjpeg call lands here again
    // with 1. The pixel buffer belongs to the caller, so the jump doesn't skip its destructor.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        SetError(error, std::string("JPEG: ") + err.message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Must be set after the header is read, since reading it resets the output defaults. This
    // libjpeg-turbo format fills alpha with 255.
    cinfo.out_color_space = JCS_EXT_RGBA;
    // Computes the output size without starting decompression, so that the limits are checked
    // before the large allocations.
    jpeg_calc_output_dimensions(&cinfo);
    if (!CheckSize(cinfo.output_width, cinfo.output_height, limits, error)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    jpeg_start_decompress(&cinfo);
    // Each read advances output_scanline, which ends the loop and also places the next row: at
    // width 16, row 2 starts at byte 2 * 16 * 4 = 128.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

// The width is widened to size_t before multiplying, so the byte count isn't computed in int.
// Negative sizes are not accepted here; FromRgba8 is the entry that checks them.
Image::Image(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
    std::uint32_t p = fill.ToRgba8();
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &p, 4);
}

// Coordinates are not checked and must lie inside the image. In a picture 5 wide, (4, 2) is pixel
// 14 and starts at byte 56. The copy through memcpy avoids an aliased or misaligned read, and
// takes the bytes in machine order.
std::uint32_t Image::PixelRgba8(int x, int y) const {
    std::uint32_t p;
    std::memcpy(&p, &pixels[(static_cast<std::size_t>(y) * width + x) * 4], 4);
    return p;
}

void Image::SetPixel(int x, int y, Color c) {
    std::uint32_t p = c.ToRgba8();
    std::memcpy(&pixels[(static_cast<std::size_t>(y) * width + x) * 4], &p, 4);
}

std::optional<Image> Image::Decode(std::span<const std::uint8_t> bytes, std::string* error,
                                   const ImageLimits& limits) {
    if (bytes.size() > limits.maxFileBytes) {
        SetError(error, "image file too large: " + std::to_string(bytes.size()) + " bytes");
        return std::nullopt;
    }
    static const std::uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested before the comparison, so short or empty input falls through to the
    // final error and is never read past its end.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSig, 8) == 0) return DecodePng(bytes, error, limits);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        if (!DecodeJpegInto(bytes, limits, error, pixels, w, h)) return std::nullopt;
        // Copies the decoded buffer into the image after checking that its size fits the
        // dimensions.
        return FromRgba8(w, h, pixels, error);
    }
    SetError(error, "not a PNG or JPEG image");
    return std::nullopt;
}

std::optional<Image> Image::Load(const std::string& path, std::string* error, const ImageLimits& limits) {
    // The byte limit is already applied while reading, so an oversized file is refused before
    // Decode sees it.
    const FileRead file = ReadRegularFile(path, limits.maxFileBytes);
    if (!file.ok()) {
        SetError(error, "cannot read image " + path + ": " + file.error);
        return std::nullopt;
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
    // Decode's message goes to a local string first so that the path can be put in front of it.
    std::string why;
    auto img = Decode(std::span<const std::uint8_t>(p, file.bytes.size()), &why, limits);
    if (!img) SetError(error, path + ": " + why);
    return img;
}

std::optional<Image> Image::FromRgba8(int w, int h, std::span<const std::uint8_t> rgba, std::string* error) {
    // The signs are tested before the conversion to size_t, where a negative side would become
    // huge. The length must match exactly: 3 x 2 needs 24 bytes.
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * h * 4) {
        SetError(error, "pixel buffer does not match " + std::to_string(w) + "x" + std::to_string(h));
        return std::nullopt;
    }
    Image out;
    out.width = w;
    out.height = h;
    out.pixels.assign(rgba.begin(), rgba.end());
    return out;
}

std::vector<std::uint8_t> Image::EncodePng() const {
    if (Empty()) return {};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This call writes nothing and only reports the space needed; the second call encodes into a
    // buffer of that size.
    if (!png_image_write_get_memory_size(img, size, 0, pixels.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
    // Cuts the buffer to the number of bytes actually written.
    out.resize(size);
    return out;
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    auto bytes = EncodePng();
    // Encoding comes before the file is opened, so an empty image or failed encode leaves an
    // existing file untouched.
    if (bytes.empty()) {
        SetError(error, "cannot encode PNG");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, because writing to an unopened stream sets its error state.
    if (!out) {
        SetError(error, "cannot write " + path);
        return false;
    }
    return true;
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside inwards. With an odd height the middle row stays: height 3 swaps
    // only rows 0 and 2, and an empty image swaps none.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + y * row;
        std::uint8_t* b = pixels.data() + (height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

double Image::DifferingFraction(const Image& a, const Image& b, int channelTolerance) {
    // Two empty images also count as fully different, which keeps the final division from having a
    // zero divisor.
    if (a.width != b.width || a.height != b.height || a.Empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (int c = 0; c < 4; ++c) {
            if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > channelTolerance) {
                ++differing;
                // One channel beyond the tolerance is enough, and leaving the loop counts the
                // pixel only once. Alpha is compared like the colours.
                break;
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.pixels.size()) / 4);
}

} // namespace platform
