/*
 * Decodes PNG data from memory or a file into a texture through libpng's simplified API. Decode
 * reads the size from the leading bytes and refuses bad input before libpng is involved, while
 * DecodeFile leaves the header to libpng. Both hand the opened image to Finish, which checks the
 * size, allocates the texture and decodes into it. Failures return nullptr and put the reason in
 * the caller's error string.
 */
#include "platform/render/PngDecoder.h"

#include <png.h>

#include <cstring>

#include "platform/render/Texture2D.h"

namespace engine {
namespace {
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores integers with the highest byte first: 00 00 01 00 reads as 256. Widening before the
// shift keeps a high first byte out of the sign bit of int. The caller must guarantee four
// readable bytes.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Zero sizes are refused with the same message as oversized ones. The comparison is unsigned, so a
// huge header value cannot turn negative and slip under the limit.
bool SizeAccepted(std::uint32_t w, std::uint32_t h, int maxWidth, int maxHeight, std::string& error) {
    if (w != 0 && h != 0 && w <= static_cast<std::uint32_t>(maxWidth) &&
        h <= static_cast<std::uint32_t>(maxHeight))
        return true;
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is over the limit of " +
            std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
    return false;
}

// Decodes an image whose header libpng has read; frees it either way.
std::shared_ptr<Texture2D> Finish(png_image& image, int maxWidth, int maxHeight, std::string& error) {
    // Decode has already checked the size it read itself, but for DecodeFile this is the only
    // check before the texture is allocated.
    if (!SizeAccepted(image.width, image.height, maxWidth, maxHeight, error)) {
        png_image_free(&image);
        return nullptr;
    }
    // RGBA bytes are Color32's layout; a negative stride writes the rows bottom first, the engine's order,
    // straight into the texture: a picture is megabytes, copies show.
    static_assert(sizeof(Color32) == 4);
    // The format must be set before the stride is computed, because the row size depends on its
    // channel count: 100 pixels of RGBA give 400, passed as -400.
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height));
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, texture->data(), stride, nullptr)) {
        error = std::string("PNG data: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    png_image_free(&image);
    return texture;
}
}  // namespace

bool PngDecoder::ReadSize(std::span<const std::uint8_t> bytes, std::uint32_t& width, std::uint32_t& height) {
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    if (BigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    // The offsets follow 8 signature, 4 length and 4 type bytes, and the 24-byte minimum covers
    // both reads. The outputs are written only on success.
    width = BigEndian32(bytes.data() + 16);
    height = BigEndian32(bytes.data() + 20);
    return true;
}

std::shared_ptr<Texture2D> PngDecoder::Decode(std::span<const std::uint8_t> bytes, int maxWidth,
                                              int maxHeight, std::string& error) {
    std::uint32_t w = 0, h = 0;
    if (!ReadSize(bytes, w, h)) {
        error = "not a PNG picture";
        return nullptr;
    }
    if (!SizeAccepted(w, h, maxWidth, maxHeight, error)) return nullptr;
    png_image image{};
    // libpng expects the version filled in and the rest of the struct zeroed before a read begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("PNG header: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    // From here Finish is responsible for releasing the image, on success and on failure.
    return Finish(image, maxWidth, maxHeight, error);
}

std::shared_ptr<Texture2D> PngDecoder::DecodeFile(const std::filesystem::path& file, int maxWidth,
                                                  int maxHeight, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = std::string("PNG header: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    return Finish(image, maxWidth, maxHeight, error);
}

}  // namespace engine
