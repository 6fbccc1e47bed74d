#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/SdlDrawBatch.h"
#include "platform/render/Texture2D.h"

namespace engine {

// SDL copies of CPU textures. The SDL texture holds the rows top first (SDL's order), so a
// texture coordinate v from the bottom becomes 1 - v. Only the region a texture marks dirty is
// sent again, at most once per frame.
class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Starts a frame: drops the SDL copies of textures that no longer exist.
    void BeginFrame();
    // The SDL copy of `tex`, brought up to date; a null texture for empty images or on failure.
    SdlDrawTexture Get(const std::shared_ptr<Texture2D>& tex);

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        SDL_Texture* sdl = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
        uint64_t uploadedFrame = 0;
        Texture2D::FilterMode filter = Texture2D::FilterMode::Bilinear;
    };
    bool Create(Entry& e, Texture2D& tex);
    // Region in the texture's own rows (from the bottom).
    void Upload(Entry& e, const Texture2D& tex, int x, int y, int w, int h);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::vector<uint32_t> staging_;
    bool direct_ = false;  // uploads write into the locked texture
    uint64_t frame_ = 1;
    bool warned_ = false;
};

}  // namespace engine
