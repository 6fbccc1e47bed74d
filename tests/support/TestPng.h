#pragma once
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

// A real PNG file of w x h pixels of one colour (the top row in `topRow`), as a server would send it.
inline std::string PngFile(int w, int h, std::uint32_t rgba = 0x4DABF7FF, std::uint32_t topRow = 0) {
    if (!topRow) topRow = rgba;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::uint32_t colour = i < static_cast<std::size_t>(w) * 4 ? topRow : rgba;
        for (int c = 0; c < 4; ++c) pixels[i + c] = static_cast<std::uint8_t>(colour >> (24 - 8 * c));
    }
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// The start of a PNG file whose header claims w x h pixels, followed by a little picture data.
inline std::string PngClaiming(std::uint32_t w, std::uint32_t h) {
    std::string out = PngFile(4, 4);
    for (int i = 0; i < 4; ++i) {
        out[16 + i] = static_cast<char>(w >> (24 - 8 * i));
        out[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return out;
}

}  // namespace testing_support
