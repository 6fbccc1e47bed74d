#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

class Texture2D;

// PNG pictures from memory (downloads) or files (content), decoded only once the header has shown a
// size the caller accepts, so a small or damaged file cannot make the decoder allocate a huge picture.
class PngDecoder {
public:
    // Width and height from the signature and the leading IHDR chunk; false when the bytes do not
    // start like a PNG file.
    static bool ReadSize(std::span<const std::uint8_t> bytes, std::uint32_t& width, std::uint32_t& height);

    // RGBA, bottom row first as the engine keeps textures. nullptr, with the reason in `error`, when
    // the bytes are not a PNG picture, it is larger than maxWidth x maxHeight, or it does not decode.
    static std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight,
                                             std::string& error);
    // The same for a file, decoded straight into the texture.
    static std::shared_ptr<Texture2D> DecodeFile(const std::filesystem::path& file, int maxWidth,
                                                 int maxHeight, std::string& error);
};

}  // namespace engine
