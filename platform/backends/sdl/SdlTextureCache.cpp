/*
 * Keeps an SDL texture for each CPU texture asked for, found by the address of the CPU texture.
 * Get creates the copy or sends the dirty region through Upload, which turns the rows over, packs
 * the pixels as ARGB and tracks whether the image is fully opaque. BeginFrame frees the copies
 * whose owner is gone and advances the frame counter. That counter has to move for an existing
 * copy to be refreshed, since Get sends nothing for a texture already uploaded in the current
 * frame.
 */
#include "platform/backends/sdl/SdlTextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // A software renderer's streaming texture is its pixels in memory: locked, they take the converted
    // rows directly, with no staging buffer of megabytes to fill and copy. Other renderers would keep a
    // second copy of every streaming texture for it.
    SDL_RendererInfo info{};
    direct_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The textures belong to the renderer, so it must still exist at this point.
SdlTextureCache::~SdlTextureCache() {
    for (auto& [key, e] : entries_)
        if (e.sdl) SDL_DestroyTexture(e.sdl);
}

void SdlTextureCache::BeginFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries hold only a weak reference, so the cache does not keep a CPU texture alive.
        if (it->second.owner.expired()) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlTextureCache::Create(Entry& e, Texture2D& tex) {
    // ARGB8888 is the software renderer's own format: copies need no per-pixel conversion.
    e.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                              direct_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, tex.width(),
                              tex.height());
    if (!e.sdl) {
        if (!warned_)
            Log::Warning("SdlTextureCache: cannot create a " + std::to_string(tex.width()) + "x" +
                         std::to_string(tex.height()) + " texture '" + tex.name + "': " + SDL_GetError());
        // One warning for the whole cache, not one per texture, as a failed texture is tried again
        // at each Get.
        warned_ = true;
        return false;
    }
    e.width = tex.width();
    e.height = tex.height();
    e.filter = tex.filterMode;
    SDL_SetTextureScaleMode(
        e.sdl, e.filter == Texture2D::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Only a starting value: the upload below covers the whole image and sets the flag from its
    // pixels.
    e.opaque = true;
    Upload(e, tex, 0, 0, tex.width(), tex.height());
    return true;
}

void SdlTextureCache::Upload(Entry& e, const Texture2D& tex, int x, int y, int w, int h) {
    const bool whole = x == 0 && y == 0 && w == tex.width() && h == tex.height();
    // Counts the region from the top: with height 100, y = 10 and h = 20 it starts at SDL row 70,
    // and the first row written comes from texture row 29.
    const SDL_Rect rect{x, tex.height() - (y + h), w, h};
    uint32_t* out = nullptr;
    size_t pitch = static_cast<size_t>(w);
    void* locked = nullptr;
    int lockedPitch = 0;
    if (direct_ && SDL_LockTexture(e.sdl, &rect, &locked, &lockedPitch) == 0) {
        out = static_cast<uint32_t*>(locked);
        // SDL gives the pitch in bytes and the loop steps in pixels. A locked row can be longer
        // than w, so the pitch must be used to reach the next one.
        pitch = static_cast<size_t>(lockedPitch) / 4;
    } else {
        // A failed lock falls back to the staging buffer; the null pointer selects the matching
        // way to finish below.
        locked = nullptr;
        staging_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        out = staging_.data();
    }
    unsigned alpha = 255;
    const Color32* px = tex.data();
    const size_t stride = static_cast<size_t>(tex.width());
    for (int row = 0; row < h; ++row) {
        const Color32* src = px + static_cast<size_t>(x) + static_cast<size_t>(y + h - 1 - row) * stride;
        uint32_t* dst = out + static_cast<size_t>(row) * pitch;
        for (int i = 0; i < w; ++i) {
            const Color32 c = src[i];
            // The AND of all alphas stays 255 only if each one is 255; a single 254 clears a bit
            // for good.
            alpha &= c.a;  // without a branch the loop vectorises
            dst[i] = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
        }
    }
    const bool opaque = alpha == 255;
    // A partial upload can only prove the texture is no longer opaque.
    e.opaque = whole ? opaque : e.opaque && opaque;
    if (locked)
        SDL_UnlockTexture(e.sdl);
    else
        SDL_UpdateTexture(e.sdl, &rect, staging_.data(), w * 4);
}

SdlDrawTexture SdlTextureCache::Get(const std::shared_ptr<Texture2D>& tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return {};
    auto it = entries_.find(tex.get());
    // A new texture may live at the address of one that is gone.
    if (it != entries_.end() && it->second.owner.lock() != tex) {
        if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.owner = tex;
        if (!Create(e, *tex)) return {};
        e.uploadedFrame = frame_;
        if (tex->dirty()) {
            // Creation has already sent the whole image, so the pending region needs no second
            // upload.
            tex->ClearDirty();
            tex->NoteUpload();
        }
        // Entry has no destructor that frees the texture, so copying it into the map is harmless
        // to the handle.
        it = entries_.emplace(tex.get(), e).first;
    } else if (tex->dirty() && it->second.uploadedFrame != frame_) {
        // A texture changed again after its upload in this frame stays dirty, and its new pixels
        // go out with a Get in a later frame.
        Entry& e = it->second;
        const Rect r = tex->dirtyRect();
        // Rounds outwards so that partly touched texels are included: 2.3 to 5.6 becomes columns 2
        // to 5. Clamping keeps the region inside the image.
        const int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, tex->width());
        const int y0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, tex->height());
        const int x1 = std::clamp(static_cast<int>(std::ceil(r.xMax())), 0, tex->width());
        const int y1 = std::clamp(static_cast<int>(std::ceil(r.yMax())), 0, tex->height());
        if (x1 > x0 && y1 > y0) Upload(e, *tex, x0, y0, x1 - x0, y1 - y0);
        tex->ClearDirty();
        tex->NoteUpload();
        e.uploadedFrame = frame_;
    }
    Entry& e = it->second;
    // The filter is a setting of the SDL texture, so a change needs no upload.
    if (e.filter != tex->filterMode) {
        e.filter = tex->filterMode;
        SDL_SetTextureScaleMode(
            e.sdl, e.filter == Texture2D::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return {e.sdl, e.width, e.height, e.opaque};
}

}  // namespace engine
