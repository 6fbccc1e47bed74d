#include "platform/backends/sdl/SdlImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <set>
#include <vector>

#include "platform/backends/sdl/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace engine {

namespace {

// The file's rows top first into the engine's order (bottom row first, R, G, B, A bytes) for the
// layouts the content uses, without SDL's general per-pixel conversion; false for any other layout.
bool CopyRows(SDL_Surface* s, std::vector<Color32>& pixels) {
    const Uint32 format = s->format->format;
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB24) return false;
    const size_t w = static_cast<size_t>(s->w);
    const int h = s->h;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        const auto* src = static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        Color32* dst = &pixels[static_cast<size_t>(h - 1 - y) * w];
        if (format == SDL_PIXELFORMAT_RGBA32) {
            std::memcpy(dst, src, w * 4);
        } else {
            for (size_t x = 0; x < w; ++x, src += 3) dst[x] = Color32{src[0], src[1], src[2], 255};
        }
    }
    SDL_UnlockSurface(s);
    return true;
}

}  // namespace

std::shared_ptr<Texture2D> SdlImageLoader::LoadFile(const std::filesystem::path& file,
                                                    const std::string& name, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    static_assert(sizeof(Color32) == 4);
    if (loaded->w <= 0 || loaded->h <= 0) {
        SDL_FreeSurface(loaded);
        error = "empty picture";
        return nullptr;
    }
    // Decoded straight into the texture's own pixels: a picture is megabytes, copies show.
    auto texture = std::make_shared<Texture2D>(loaded->w, loaded->h, name);
    if (!CopyRows(loaded, texture->pixels())) {
        // RGBA32 is R, G, B, A bytes in memory whatever the machine's byte order: Color32's layout.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) {
            SDL_FreeSurface(loaded);
            error = SDL_GetError();
            return nullptr;
        }
        CopyRows(rgba, texture->pixels());
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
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
    const std::thread::id mainThread = std::this_thread::get_id();
    Resources::SetBackgroundLoader<Texture2D>([contentDir, mainThread](const std::string& path) -> std::shared_ptr<Texture2D> {
        std::string error;
        auto file = ContentPath::Find(contentDir, path, {".png"});
        auto texture = file ? LoadFile(*file, std::filesystem::path(path).filename().string(), error) : nullptr;
        // SDL keeps an error text per thread and frees it only for threads it started itself. A load the
        // main thread took over keeps its own.
        if (std::this_thread::get_id() != mainThread) SDL_TLSCleanup();
        return texture;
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
