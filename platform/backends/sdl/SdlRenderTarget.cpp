/*
 * Implements a render target whose pixels live in an SDL target texture, and the brush copies that
 * are drawn into it. The targets share one context, which holds the renderer and caches an SDL
 * copy of each brush texture. Fills, brush draws and copies go through DrawInto, which redirects
 * the renderer to the target's texture and then puts the caller's target and clip back. Once the
 * context is released its renderer is null, and drawing, making targets and destroying them no
 * longer touch SDL.
 */
#include "platform/backends/sdl/SdlRenderTarget.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace engine {

namespace {
// NaN and infinities become 0, not 255, and other values are clamped before scaling: 0.5 gives
// 127.5, which rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f));
}
}  // namespace

SDL_Texture* SdlRenderTarget::Context::Brush(const std::shared_ptr<Texture2D>& tex) {
    if (!renderer || !tex || tex->width() <= 0 || tex->height() <= 0) return nullptr;
    // A first lookup inserts an empty entry, and the reference lets the code below fill it in
    // place.
    BrushCopy& copy = brushes_[tex.get()];
    // A new texture may live at the address of one that is gone.
    if (copy.sdl && (copy.owner.lock() != tex || copy.version != tex->version())) {
        SDL_DestroyTexture(copy.sdl);
        copy.sdl = nullptr;
    }
    if (copy.sdl) return copy.sdl;
    copy.sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->width(),
                                 tex->height());
    if (!copy.sdl) return nullptr;
    // SDL keeps the rows top first.
    const size_t w = static_cast<size_t>(tex->width());
    std::vector<Color32> rows(tex->pixels().size());
    // Flips the rows: with a height of 4, output row 0 comes from source row 3.
    for (size_t y = 0; y < static_cast<size_t>(tex->height()); ++y)
        std::copy_n(tex->data() + (static_cast<size_t>(tex->height()) - 1 - y) * w, w, rows.data() + y * w);
    SDL_UpdateTexture(copy.sdl, nullptr, rows.data(), tex->width() * 4);
    SDL_SetTextureScaleMode(copy.sdl, tex->filterMode == Texture2D::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                     : SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(copy.sdl, SDL_BLENDMODE_BLEND);
    // The next call compares these two with the texture to decide whether the copy can be reused.
    copy.owner = tex;
    copy.version = tex->version();
    return copy.sdl;
}

// Has to run while the renderer still exists, since it destroys the copies through SDL. A second
// call finds nothing to do.
void SdlRenderTarget::Context::Release() {
    if (renderer)
        for (auto& [key, copy] : brushes_)
            if (copy.sdl) SDL_DestroyTexture(copy.sdl);
    brushes_.clear();
    renderer = nullptr;
}

std::shared_ptr<SdlRenderTarget> SdlRenderTarget::Make(std::shared_ptr<Context> context, int width, int height,
                                                       const std::string& name) {
    // Without a live renderer the result is null with no log; only a failed creation is logged.
    if (!context || !context->renderer) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(context->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         width, height);
    if (!tex) {
        Log::Warning("SdlRenderTarget: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                     " target '" + name + "', keeping it on the CPU: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return std::make_shared<SdlRenderTarget>(std::move(context), tex, width, height, name);
}

// Takes over the texture, which the destructor destroys.
SdlRenderTarget::SdlRenderTarget(std::shared_ptr<Context> context, SDL_Texture* texture, int width, int height,
                                 const std::string& name)
    : RenderTarget(width, height, name), context_(std::move(context)), texture_(texture) {}

SdlRenderTarget::~SdlRenderTarget() {
    // A renderer that is gone took its textures with it.
    if (context_->renderer) SDL_DestroyTexture(texture_);
}

template <class F>
void SdlRenderTarget::DrawInto(F&& draw) {
    SDL_Renderer* r = context_->renderer;
    if (!r) return;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    if (SDL_SetRenderTarget(r, texture_) == 0) {
        SDL_RenderSetClipRect(r, nullptr);
        draw(r);
    }
    // The target goes back first because the clip applies to whichever target is current. This
    // also runs when the switch failed and nothing was drawn.
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
}

void SdlRenderTarget::Blit(const Material& mat) {
    // Any other shader leaves the pixels and the opaque flag as they were.
    if (mat.shaderName() != Shader::Fill().name()) return;
    const Vec4 v = mat.GetVector("initialValue");
    DrawInto([&](SDL_Renderer* r) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, Byte(v.x), Byte(v.y), Byte(v.z), Byte(v.w));
        SDL_RenderClear(r);
    });
    // Tests the rounded byte, so an alpha of 0.999 counts as opaque (255) but 0.99 does not (252).
    opaque_ = Byte(v.w) == 255;
}

void SdlRenderTarget::DrawTexture(Rect rect, const Material& mat) {
    if (mat.shaderName() != Shader::TintedBrush().name()) return;
    SDL_Texture* brush = context_->Brush(mat.mainTexture());
    if (!brush) return;
    const Color tint = mat.color();
    DrawInto([&](SDL_Renderer* r) {
        // The tint stays on the cached brush, which other draws share, so it is set again before
        // each copy.
        SDL_SetTextureColorMod(brush, Byte(tint.r), Byte(tint.g), Byte(tint.b));
        SDL_SetTextureAlphaMod(brush, Byte(tint.a));
        const SDL_FRect dst{rect.x, rect.y, rect.width, rect.height};
        SDL_RenderCopyF(r, brush, nullptr, &dst);
    });
}

void SdlRenderTarget::CopyFrom(const RenderTarget& src) {
    const auto* sdl = dynamic_cast<const SdlRenderTarget*>(&src);
    // Copying a target onto itself is skipped, as its texture would be source and destination at
    // once.
    if (!CanCopy(src, sdl != nullptr) || sdl == this) return;
    DrawInto([&](SDL_Renderer* r) {
        // Without blending the source's alpha replaces the old one, which is why the opaque flag
        // can be taken over below.
        SDL_SetTextureBlendMode(sdl->texture_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, sdl->texture_, nullptr, nullptr);
    });
    opaque_ = sdl->opaque_;
}

}  // namespace engine
