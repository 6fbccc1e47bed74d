#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// RGBA8 image kept on the CPU. Pixels run row by row from the bottom row: index x + y * width.
// Edits stay local until Apply(), which asks the drawing backend to upload the changed region.
class Texture2D {
public:
    enum class FilterMode { Point, Bilinear };
    // Unset leaves the pixels unspecified (a recycled buffer's old contents), for makers that write
    // every pixel anyway.
    enum class Init { Clear, Unset };

    Texture2D(int width, int height, std::string name = "", Init init = Init::Clear);
    Texture2D(const Texture2D&) = default;
    Texture2D(Texture2D&&) = default;
    Texture2D& operator=(const Texture2D&) = default;
    Texture2D& operator=(Texture2D&&) = default;
    // The pixel buffer goes back to the PixelPool.
    ~Texture2D();
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, std::vector<Color32> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

    // Out-of-range reads give Color32{} and out-of-range writes are dropped.
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).toColor(); }
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, c.to32()); }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Color32* data() { return pixels_.data(); }
    const Color32* data() const { return pixels_.data(); }
    std::vector<Color32>& pixels() { return pixels_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    std::vector<Color32> GetPixels32() const { return pixels_; }
    // A vector of the wrong size is ignored with a warning.
    void SetPixels32(const std::vector<Color32>& pixels);

    // Region (pixels) the next Apply uploads; without a call the whole texture goes up.
    void MarkDirty(int x, int y, int w, int h);
    void Apply();

    bool dirty() const { return dirty_; }
    // What the backend must upload: the union of the regions applied since the last ClearDirty, clipped,
    // or the whole texture when some Apply came without a region. Empty when not dirty. Regions marked
    // after the last Apply wait for the next one.
    Rect dirtyRect() const;
    void ClearDirty();
    void NoteUpload() { ++uploadCount_; }

    int applyCount() const { return applyCount_; }
    int uploadCount() const { return uploadCount_; }
    uint64_t version() const { return version_; }

    // Independent copy of the pixels; upload state starts fresh.
    std::shared_ptr<Texture2D> Clone() const;

    // Sample at uv (0..1 from the bottom-left) with this texture's filter, clamped at the edges.
    Color Sample(float u, float v) const;
    // Copies `source` (pixels) of RenderTexture::active to (destX, destY); Apply is left to the caller.
    void ReadPixels(Rect source, int destX, int destY);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    // Pixel region with exclusive max corner.
    struct Region {
        bool any = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        void Add(const Region& r);
    };
    bool dirty_ = false;
    bool marked_ = false;        // MarkDirty was called since the last Apply
    Region marks_;               // marked since the last Apply
    Region applied_;             // applied and not yet taken by the backend
    bool appliedWhole_ = false;  // some Apply since the last ClearDirty named no region
    int applyCount_ = 0;
    int uploadCount_ = 0;
    uint64_t version_ = 0;
};

}  // namespace engine
