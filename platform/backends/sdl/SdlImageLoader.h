#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Texture2D;

// Pictures from PNG files of the content folder through libpng: "ui/menu_piano" is
// <content>/ui/menu_piano.png. Textures and sprites both load this way; a sprite covers its whole
// texture, pivot in the centre, 100 pixels per world unit.
class SdlImageLoader {
public:
    // Makes Resources::Load<Texture2D> and Resources::Load<Sprite> read from `contentDir`. A missing
    // or unreadable file gives nullptr and one warning per path.
    static void Install(const std::filesystem::path& contentDir);
    // Starts decoding every picture of `folder` on worker threads (Resources::Prefetch), so the
    // scenes that show them later need not wait for the files.
    static void PrefetchFolder(const std::filesystem::path& contentDir, const std::string& folder);

    // RGBA, bottom row first as the engine keeps textures. nullptr, with the reason in `error`, when
    // the file cannot be decoded.
    static std::shared_ptr<Texture2D> LoadFile(const std::filesystem::path& file, const std::string& name,
                                               std::string& error);
};

}  // namespace engine
