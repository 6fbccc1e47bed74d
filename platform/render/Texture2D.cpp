/*
 * Holds and edits a CPU image and tracks which part of it still has to reach the backend. Regions
 * pass through two stages: MarkDirty gathers them in marks_, Apply moves them on to applied_, and
 * dirtyRect reports that until ClearDirty empties it. Writing pixels marks nothing by itself, so
 * an edit has to be followed by Apply.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/PixelPool.h"
#include "platform/render/RenderTexture.h"

namespace engine {

// width_ and height_ are declared before pixels_, so the clamped sizes are ready when the buffer
// is taken. A negative side gives an empty image.
Texture2D::Texture2D(int width, int height, std::string name_, Init init)
    : name(std::move(name_)),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(PixelPool::Take(static_cast<size_t>(width_) * static_cast<size_t>(height_), init == Init::Clear)) {}

Texture2D::~Texture2D() { PixelPool::Give(std::move(pixels_)); }

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, std::vector<Color32> pixels) {
    auto t = std::make_shared<Texture2D>(width, height);
    // On a match the given vector becomes the buffer without a copy, and the one taken by the
    // constructor returns to the pool. Otherwise the texture keeps its cleared pixels.
    if (pixels.size() == t->pixels_.size()) {
        t->pixels_.swap(pixels);
        PixelPool::Give(std::move(pixels));
    } else
        Log::Warning("Texture2D::FromPixels: " + std::to_string(pixels.size()) + " pixels given for " +
                     std::to_string(width) + "x" + std::to_string(height));
    return t;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (!InBounds(x, y)) return {};
    return pixels_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (!InBounds(x, y)) return;
    pixels_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)] = c;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Warning("Texture2D::SetPixels32: " + std::to_string(pixels.size()) + " pixels given, " +
                     std::to_string(pixels_.size()) + " expected" + (name.empty() ? "" : " (" + name + ")"));
        return;
    }
    pixels_ = pixels;
}

void Texture2D::Region::Add(const Region& r) {
    if (!r.any) return;
    if (!any) {
        *this = r;
        return;
    }
    // The bounding box can cover pixels that neither region holds: (0,0)-(2,2) and (8,8)-(10,10)
    // give (0,0)-(10,10).
    x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0), x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
}

void Texture2D::MarkDirty(int x, int y, int w, int h) {
    // Set even if clipping leaves nothing, so that a mark wholly off the texture does not turn the
    // next Apply into a full upload.
    marked_ = true;
    // Clip first so a stroke running off the canvas still yields a usable region.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // The 64-bit sum cannot overflow. With a width of 100, x = -5 and w = 20 give columns 0 up to,
    // but not including, 15.
    const int x1 = static_cast<int>(std::min<int64_t>(width_, static_cast<int64_t>(x) + std::max(0, w)));
    const int y1 = static_cast<int>(std::min<int64_t>(height_, static_cast<int64_t>(y) + std::max(0, h)));
    if (x1 > x0 && y1 > y0) marks_.Add({true, x0, y0, x1, y1});
}

void Texture2D::Apply() {
    // Without a region marked since the previous Apply the caller may have changed anything.
    if (!marked_) appliedWhole_ = true;
    applied_.Add(marks_);
    marks_ = {};
    marked_ = false;
    ++applyCount_;
    ++version_;
    dirty_ = true;
}

Rect Texture2D::dirtyRect() const {
    if (!dirty_) return {};
    if (appliedWhole_) return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (!applied_.any) return {};  // only off-texture regions were marked
    return {static_cast<float>(applied_.x0), static_cast<float>(applied_.y0),
            static_cast<float>(applied_.x1 - applied_.x0), static_cast<float>(applied_.y1 - applied_.y0)};
}

void Texture2D::ClearDirty() {
    dirty_ = false;
    applied_ = {};
    appliedWhole_ = false;
}

std::shared_ptr<Texture2D> Texture2D::Clone() const {
    auto t = std::make_shared<Texture2D>(width_, height_, name, Init::Unset);
    std::copy(pixels_.begin(), pixels_.end(), t->pixels_.begin());
    t->filterMode = filterMode;
    return t;
}

Color Texture2D::Sample(float u, float v) const {
    if (width_ <= 0 || height_ <= 0) return Color::clear();
    auto clampi = [](int i, int n) { return std::clamp(i, 0, n - 1); };
    double fx = static_cast<double>(u) * width_, fy = static_cast<double>(v) * height_;
    if (filterMode == FilterMode::Point)
        return GetPixel32(clampi(math::SafeFloorToInt(fx), width_), clampi(math::SafeFloorToInt(fy), height_))
            .toColor();
    // Bilinear between texel centres; exact at a centre, so same-size copies stay lossless.
    fx -= 0.5, fy -= 0.5;
    // With a width of 2, u = 0.5 gives x0 = 0 and tx = 0.5, an equal mix of both columns; u = 0
    // gives x0 = -1, and both columns clamp to 0.
    int x0 = math::SafeFloorToInt(fx), y0 = math::SafeFloorToInt(fy);
    float tx = static_cast<float>(fx - x0), ty = static_cast<float>(fy - y0);
    if (!std::isfinite(tx)) tx = 0;
    if (!std::isfinite(ty)) ty = 0;
    int xa = clampi(x0, width_), xb = clampi(x0 + 1, width_), ya = clampi(y0, height_),
        yb = clampi(y0 + 1, height_);
    Color c00 = GetPixel32(xa, ya).toColor(), c10 = GetPixel32(xb, ya).toColor();
    Color c01 = GetPixel32(xa, yb).toColor(), c11 = GetPixel32(xb, yb).toColor();
    return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    if (!RenderTexture::active) {
        Log::Warning("Texture2D::ReadPixels: no active render texture");
        return;
    }
    RenderTexture::active->ReadPixels(source, *this, destX, destY);
}

}  // namespace engine
