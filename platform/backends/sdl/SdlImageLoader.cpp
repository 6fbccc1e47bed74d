#include "platform/backends/sdl/SdlImageLoader.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <vector>

#include "platform/backends/sdl/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace engine {

namespace {

// Far beyond any picture of the content: a damaged header must not ask for tens of gigabytes.
constexpr int kMaxSide = 16384;

}  // namespace

// libpng itself rather than SDL_image: the same PNG decoder without the other formats' libraries, which
// the program would otherwise load before its first frame.
std::shared_ptr<Texture2D> SdlImageLoader::LoadFile(const std::filesystem::path& file,
                                                    const std::string& name, std::string& error) {
    auto texture = PngDecoder::DecodeFile(file, kMaxSide, kMaxSide, error);
    if (texture) texture->name = name;
    return texture;
}

void SdlImageLoader::Install(const std::filesystem::path& contentDir) {
    auto reported = std::make_shared<std::set<std::string>>();
    Resources::SetLoader<Texture2D>(
        [contentDir, reported](const std::string& path) -> std::shared_ptr<Texture2D> {
            std::string error;
            std::shared_ptr<Texture2D> texture;
            if (auto file = ContentPath::Find(contentDir, path, {".png"}))
                texture = LoadFile(*file, std::filesystem::path(path).filename().string(), error);
            else
                error = "no file " + (contentDir / path).string() + ".png";
            if (!texture && reported->insert(path).second)
                Log::Warning("picture \"" + path + "\" not loaded: " + error);
            return texture;
        });
    // The same decoding on a worker thread: silent, since only the main thread may log.
    Resources::SetBackgroundLoader<Texture2D>(
        [contentDir](const std::string& path) -> std::shared_ptr<Texture2D> {
            std::string error;
            auto file = ContentPath::Find(contentDir, path, {".png"});
            return file ? LoadFile(*file, std::filesystem::path(path).filename().string(), error) : nullptr;
        });
    // Through the texture loader, so a sprite and a texture of the same path share pixels.
    Resources::SetLoader<Sprite>([](const std::string& path) -> std::shared_ptr<Sprite> {
        auto texture = Resources::Load<Texture2D>(path);
        if (!texture) return nullptr;
        auto sprite = Sprite::Create(
            texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
        if (sprite) sprite->name = texture->name;
        return sprite;
    });
}

void SdlImageLoader::PrefetchFolder(const std::filesystem::path& contentDir, const std::string& folder) {
    if (!ContentPath::IsSafe(folder)) return;
    std::error_code ec;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / folder, ec)) {
        if (entry.path().extension() == ".png") paths.push_back(folder + "/" + entry.path().stem().string());
    }
    // Directory order differs between machines; the order of loading should not.
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths) Resources::Prefetch<Texture2D>(p);
}

}  // namespace engine
