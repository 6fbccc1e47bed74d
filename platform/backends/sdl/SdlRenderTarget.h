#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/backends/sdl/SdlDrawBatch.h"
#include "platform/render/RenderTarget.h"

namespace engine {

class Texture2D;

// A render target that is an SDL target texture: fills, brush stamps and copies are SDL draws into
// it, so its pixels never come back to the CPU.
class SdlRenderTarget : public RenderTarget {
public:
    // What the targets share with the backend that made them; `renderer` is null once it is gone.
    struct Context {
        explicit Context(SDL_Renderer* r) : renderer(r) {}
        ~Context() { Release(); }
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

        // The SDL copy of a brush, brought up to date; null on failure. Brushes are kept as RGBA,
        // not in the targets' ARGB: the software renderer blends a texture of the target's own format
        // with a shortcut that darkens the canvas a little under every partly transparent texel.
        SDL_Texture* Brush(const std::shared_ptr<Texture2D>& tex);
        // Frees the brushes; the targets stop drawing.
        void Release();

        SDL_Renderer* renderer = nullptr;

    private:
        struct BrushCopy {
            std::weak_ptr<Texture2D> owner;
            uint64_t version = 0;
            SDL_Texture* sdl = nullptr;
        };
        std::unordered_map<const Texture2D*, BrushCopy> brushes_;
    };

    // Null when SDL cannot make the texture.
    static std::shared_ptr<SdlRenderTarget> Make(std::shared_ptr<Context> context, int width, int height,
                                                 const std::string& name);
    SdlRenderTarget(std::shared_ptr<Context> context, SDL_Texture* texture, int width, int height,
                    const std::string& name);
    ~SdlRenderTarget() override;

    void Blit(const Material& mat) override;
    void DrawTexture(Rect rect, const Material& mat) override;
    void CopyFrom(const RenderTarget& src) override;

    // The texture to show the canvas with.
    SdlDrawTexture drawTexture() const { return {texture_, width(), height(), opaque_}; }

private:
    // Runs `draw` with this texture as SDL's target, then puts the caller's target and clip back.
    template <class F>
    void DrawInto(F&& draw);

    std::shared_ptr<Context> context_;
    SDL_Texture* texture_;
    bool opaque_ = false;
};

}  // namespace engine
