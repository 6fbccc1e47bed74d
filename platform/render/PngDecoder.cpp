#include "platform/render/PngDecoder.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/render/Texture2D.h"

namespace engine {
namespace {
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

bool PngDecoder::ReadSize(std::span<const std::uint8_t> bytes, std::uint32_t& width, std::uint32_t& height) {
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    if (BigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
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
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(maxWidth) ||
        h > static_cast<std::uint32_t>(maxHeight)) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels is over the limit of " + std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
        return nullptr;
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("PNG header: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    if (image.width != w || image.height != h) {  // cannot happen for a well-formed file; stay safe
        error = "PNG header disagrees with itself";
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    static_assert(sizeof(Color32) == 4);
    // A negative stride stores the rows bottom-up, the engine's order.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        error = std::string("PNG data: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    png_image_free(&image);
    return Texture2D::FromPixels(static_cast<int>(w), static_cast<int>(h), std::move(pixels));
}

}  // namespace engine
