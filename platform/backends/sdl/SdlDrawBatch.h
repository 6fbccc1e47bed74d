#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

// A texture as the draw calls need it: null draws plain colour.
struct SdlDrawTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // no pixel with alpha below 255, so it can be copied without blending
};

// One drawing call the batch made on the SDL_Renderer, with what it needs to be made again by plain SDL
// calls (textures are the renderer's own and live as long as the frame that drew them).
struct SdlDrawCall {
    enum class Kind { Clear, FillRect, Copy, Geometry, Clip };
    Kind kind = Kind::Clear;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color color{255, 255, 255, 255};  // draw colour; a copy's colour and alpha modulation
    SDL_Rect src{};                       // Copy
    SDL_FRect dst{};                      // FillRect, Copy
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool clipped = false;                 // Clip: `src` is the clip, or the clip is lifted
    std::vector<SDL_Vertex> vertices;     // Geometry
};

// Sends triangles and quads to an SDL_Renderer in call order, in target pixels (y down).
// Axis-aligned, evenly tinted quads go through SDL's rectangle copy, which is much faster in the
// software renderer. Large textured triangles are split before they reach SDL, whose software
// rasteriser overflows on them, and triangles outside the clip are dropped.
class SdlDrawBatch {
public:
    explicit SdlDrawBatch(SDL_Renderer* renderer);

    // Size of what is drawn on; lifts the clip.
    void SetTarget(int width, int height);
    // Pixels outside `clip` are left alone; nullptr lifts the clip.
    void SetClip(const SDL_Rect* clip);

    // `count` vertices, three per triangle. Texture coordinates are SDL's (0,0 top left).
    void Triangles(const SdlDrawTexture& tex, const SDL_Vertex* v, size_t count);
    // Corners in order around the quad.
    void Quad(const SdlDrawTexture& tex, const SDL_Vertex (&v)[4]);
    void FillRect(SDL_FRect r, SDL_Color c);
    // Whole target, and an opaque rectangle, without blending.
    void Clear(SDL_Color c);
    void FillOpaque(const SDL_Rect& r, SDL_Color c);
    void RoundedRect(SDL_FRect r, float radius, SDL_Color c);
    void Circle(SDL_FPoint centre, float radius, SDL_Color c);

    void Flush();

    // The part of a polygon where texture coordinate `axis` (0 u, 1 v) satisfies (t - k) * side >= 0,
    // every attribute interpolated along the cut edges.
    static std::vector<SDL_Vertex> ClipTexCoord(const std::vector<SDL_Vertex>& poly, int axis, float k,
                                                float side);

    // SDL draw calls since the last SetTarget, i.e. in this frame (for measuring).
    int drawCalls() const { return drawCalls_; }
    // While set, every call the batch makes on the renderer is also appended to `calls` (for measuring
    // the engine against the same drawing done directly); nullptr stops.
    void Record(std::vector<SdlDrawCall>* calls) { record_ = calls; }

private:
    bool CopyQuad(const SdlDrawTexture& tex, const SDL_Vertex (&v)[4]);
    void AddTriangle(const SdlDrawTexture& tex, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                     int depth);
    void Emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    bool Outside(float x0, float y0, float x1, float y1) const;
    void RecordClip();
    void Use(const SdlDrawTexture& tex, SDL_BlendMode mode);

    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Rect target_{0, 0, 0, 0};
    SDL_Rect bounds_{0, 0, 0, 0};  // clip, or the whole target
    bool clipped_ = false;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    int drawCalls_ = 0;
    std::vector<SdlDrawCall>* record_ = nullptr;
};

}  // namespace engine
