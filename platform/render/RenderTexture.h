#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

namespace engine {

class Material;

// Offscreen target with CPU pixel storage (RGBA8, bottom row first, like Texture2D). The CPU draws
// here are what thumbnails and saved pictures are made from; the backend may show the storage as a texture.
class RenderTexture {
public:
    RenderTexture(int width, int height, std::string name = "");
    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "");

    int width() const { return storage_->width(); }
    int height() const { return storage_->height(); }
    const std::string& name() const { return storage_->name; }

    // The storage: every CPU draw marks its region and applies it, so a backend can upload it.
    Texture2D& texture() { return *storage_; }
    const Texture2D& texture() const { return *storage_; }
    const std::shared_ptr<Texture2D>& sharedTexture() const { return storage_; }
    Color32 GetPixel32(int x, int y) const { return storage_->GetPixel32(x, y); }
    void SetPixel32(int x, int y, Color32 c) { storage_->SetPixel32(x, y, c); }
    std::vector<Color32>& pixels() { return storage_->pixels(); }
    const std::vector<Color32>& pixels() const { return storage_->pixels(); }

    void Clear(Color c);

    // Draws `tex` stretched over destPixels (pixel rect from the bottom-left; a negative width or height
    // mirrors), tinted by `tint` and the material's _Color, blended straight-alpha "source over".
    void DrawTextureQuad(const Texture2D& tex, Rect destPixels, const Material* mat = nullptr,
                         Color tint = Color::white());
    // Same, from the sub-rectangle sourcePixels of `tex` (a sprite's rect).
    void DrawTextureQuad(const Texture2D& tex, Rect sourcePixels, Rect destPixels, const Material* mat,
                         Color tint);

    // A new texture holding `source` (pixels, clipped to this target).
    std::shared_ptr<Texture2D> ReadPixels(Rect source) const;
    // Copies `source` into dst at (destX, destY); parts outside either image are skipped.
    void ReadPixels(Rect source, Texture2D& dst, int destX, int destY) const;

    // Scaled copy over the whole destination, replacing its pixels (tinted by the material's _Color).
    static void Blit(const Texture2D& src, RenderTexture& dst, const Material* mat = nullptr);
    static void Blit(const RenderTexture& src, RenderTexture& dst, const Material* mat = nullptr);
    // Exact pixel copy; sizes must match (otherwise a warning and false).
    static bool Copy(const Texture2D& src, Texture2D& dst);
    static bool Copy(const Texture2D& src, RenderTexture& dst);
    static bool Copy(const RenderTexture& src, Texture2D& dst);
    static bool Copy(const RenderTexture& src, RenderTexture& dst);

    // Target that Texture2D::ReadPixels reads from.
    static std::shared_ptr<RenderTexture> active;

    // Straight-alpha "source over" of one pixel, rounded to bytes.
    static Color32 BlendOver(Color32 dst, Color src);

private:
    void Touched(int x, int y, int w, int h);
    std::shared_ptr<Texture2D> storage_;
};

}  // namespace engine
