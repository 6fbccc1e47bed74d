/*
 * Draws in software on a Texture2D that serves as the render target's storage. Quads are blended
 * over what is there, Blit stretches a source across the whole target and replaces it, Copy
 * demands equal sizes, and ReadPixels takes pixels out. Operations that change a target write the
 * pixels first and then call Touched, which marks the changed area and applies it.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/render/Material.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::active;

// Drops the shared reference, so the active target is not kept alive by this static.
ENGINE_STATIC_RESET(render_texture_active) {
    RenderTexture::active.reset();
}

namespace {

// The negated test sends NaN to 0 along with negatives. Other values round to nearest and stop at
// 255: 0.5 gives 127.5 + 0.5, so 128.
uint8_t RoundToByte(float v) {
    if (!(v > 0)) return 0;
    return static_cast<uint8_t>(std::min(255.f, std::floor(v * 255.f + 0.5f)));
}

Color32 RoundToColor32(Color c) {
    return {RoundToByte(c.r), RoundToByte(c.g), RoundToByte(c.b), RoundToByte(c.a)};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color MaterialTint(const Material* mat) {
    return mat ? mat->color() : Color::white();
}

// First pixel whose centre lies at or beyond `edge`.
int FirstCentreAtOrAfter(float edge) {
    // The centre of pixel i is at i + 0.5, so edge 2.5 gives pixel 2 and edge 2.6 gives 3. Using
    // the same rule for the start and the exclusive end means that quads sharing an edge neither
    // overlap nor leave a gap.
    return math::SafeFloorToInt(std::ceil(static_cast<double>(edge) - 0.5));
}

bool SameSize(const Texture2D& a, const Texture2D& b, const char* what) {
    if (a.width() == b.width() && a.height() == b.height()) return true;
    Log::Warning(std::string(what) + ": size mismatch " + std::to_string(a.width()) + "x" +
                 std::to_string(a.height()) + " vs " + std::to_string(b.width()) + "x" +
                 std::to_string(b.height()));
    return false;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, std::string name)
    : storage_(std::make_shared<Texture2D>(width, height, std::move(name))) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
    return std::make_shared<RenderTexture>(width, height, std::move(name));
}

void RenderTexture::Touched(int x, int y, int w, int h) {
    storage_->MarkDirty(x, y, w, h);
    storage_->Apply();
}

// Source-over blending with colours not premultiplied by alpha, hence the division by the
// resulting alpha. Half-transparent white over opaque black gives outA 1 and channels of 0.5,
// stored as 128. Over a fully transparent pixel the source colour comes through unchanged.
Color32 RenderTexture::BlendOver(Color32 dst, Color src) {
    float sa = std::clamp(src.a, 0.f, 1.f);
    // Besides saving work, this keeps outA above zero for the division below.
    if (!(sa > 0)) return dst;
    Color d = dst.toColor();
    float outA = sa + d.a * (1.f - sa);
    auto channel = [&](float s, float dc) { return (s * sa + dc * d.a * (1.f - sa)) / outA; };
    return RoundToColor32({channel(src.r, d.r), channel(src.g, d.g), channel(src.b, d.b), outA});
}

void RenderTexture::Clear(Color c) {
    std::fill(storage_->pixels().begin(), storage_->pixels().end(), RoundToColor32(c));
    Touched(0, 0, width(), height());
}

void RenderTexture::DrawTextureQuad(const Texture2D& tex, Rect destPixels, const Material* mat, Color tint) {
    DrawTextureQuad(tex, Rect{0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height())},
                    destPixels, mat, tint);
}

void RenderTexture::DrawTextureQuad(const Texture2D& tex, Rect src, Rect dest, const Material* mat,
                                    Color tint) {
    if (tex.width() <= 0 || tex.height() <= 0) return;
    // A negative size means mirrored. The rectangle is turned into a positive one and the flip
    // remembered: x 10 with width -4 becomes x 6 with width 4 and flipU set.
    bool flipU = dest.width < 0, flipV = dest.height < 0;
    if (flipU) dest.x += dest.width, dest.width = -dest.width;
    if (flipV) dest.y += dest.height, dest.height = -dest.height;
    // Written as negated comparisons so that NaN sizes are rejected too.
    if (!(dest.width > 0) || !(dest.height > 0)) return;

    // Covers the pixels whose centres lie in the rectangle, clipped to the target, with x1 and y1
    // exclusive. From x 0.6 with width 2 these are pixels 1 and 2.
    int x0 = std::max(0, FirstCentreAtOrAfter(dest.x)),
        x1 = std::min(width(), FirstCentreAtOrAfter(dest.xMax()));
    int y0 = std::max(0, FirstCentreAtOrAfter(dest.y)),
        y1 = std::min(height(), FirstCentreAtOrAfter(dest.yMax()));
    if (x1 <= x0 || y1 <= y0) return;

    Color k = Multiply(tint, MaterialTint(mat));
    float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    for (int y = y0; y < y1; ++y) {
        // The fraction is measured against the unclipped rectangle, so a quad hanging over the
        // border is cut off, not squeezed. With dest.x -2 and width 4, pixel 0 samples at 2.5 / 4
        // = 0.625.
        float v = (static_cast<float>(y) + 0.5f - dest.y) / dest.height;
        if (flipV) v = 1.f - v;
        // src is given in texture pixels, and dividing by the texture size turns it into the 0 to
        // 1 range that Sample is given.
        float sv = (src.y + v * src.height) / th;
        for (int x = x0; x < x1; ++x) {
            float u = (static_cast<float>(x) + 0.5f - dest.x) / dest.width;
            if (flipU) u = 1.f - u;
            float su = (src.x + u * src.width) / tw;
            Color c = Multiply(tex.Sample(su, sv), k);
            SetPixel32(x, y, BlendOver(GetPixel32(x, y), c));
        }
    }
    Touched(x0, y0, x1 - x0, y1 - y0);
}

// Floors both edges and clips them to the target: x 1.5 with width 2 covers columns 1 and 2. A
// rectangle wholly outside yields an empty texture. The overload below does the copying.
std::shared_ptr<Texture2D> RenderTexture::ReadPixels(Rect source) const {
    int x0 = std::max(0, math::SafeFloorToInt(source.x)), y0 = std::max(0, math::SafeFloorToInt(source.y));
    int x1 = std::min(width(), math::SafeFloorToInt(static_cast<double>(source.x) + source.width));
    int y1 = std::min(height(), math::SafeFloorToInt(static_cast<double>(source.y) + source.height));
    auto out = std::make_shared<Texture2D>(std::max(0, x1 - x0), std::max(0, y1 - y0), name());
    ReadPixels(Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(out->width()),
                    static_cast<float>(out->height())},
               *out, 0, 0);
    return out;
}

// Pixels outside the source or the destination are skipped, leaving dst as it was there. Apply is
// not called on dst here.
void RenderTexture::ReadPixels(Rect source, Texture2D& dst, int destX, int destY) const {
    int sx = math::SafeFloorToInt(source.x), sy = math::SafeFloorToInt(source.y);
    int w = math::SafeFloorToInt(source.width), h = math::SafeFloorToInt(source.height);
    for (int y = 0; y < h; ++y) {
        // Tests the row once up front, so rows outside either picture cost no walk over their
        // columns.
        if (!storage_->InBounds(0, sy + y) || !dst.InBounds(0, destY + y)) continue;
        for (int x = 0; x < w; ++x)
            if (storage_->InBounds(sx + x, sy + y) && dst.InBounds(destX + x, destY + y))
                dst.SetPixel32(destX + x, destY + y, GetPixel32(sx + x, sy + y));
    }
}

// Replaces pixels including their alpha, without blending.
void RenderTexture::Blit(const Texture2D& src, RenderTexture& dst, const Material* mat) {
    if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0) return;
    // Blitting a target onto itself must read the old pixels, not the half-written ones.
    std::shared_ptr<Texture2D> copy;
    // `from` is either the source or its clone, and `copy` owns the clone until the function
    // returns.
    const Texture2D* from = &src;
    if (&src == dst.storage_.get()) from = (copy = src.Clone()).get();
    Color k = MaterialTint(mat);
    // Samples are taken at pixel centres: a target 2 pixels wide reads u at 0.25 and 0.75.
    float w = static_cast<float>(dst.width()), h = static_cast<float>(dst.height());
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x)
            dst.SetPixel32(x, y,
                           RoundToColor32(Multiply(from->Sample((static_cast<float>(x) + 0.5f) / w,
                                                                (static_cast<float>(y) + 0.5f) / h),
                                                   k)));
    dst.Touched(0, 0, dst.width(), dst.height());
}

void RenderTexture::Blit(const RenderTexture& src, RenderTexture& dst, const Material* mat) {
    Blit(src.texture(), dst, mat);
}

// Sizes are checked before anything is written, so a failed copy leaves dst unchanged. Copying a
// texture onto itself succeeds without work. A plain texture is not marked dirty or applied here.
bool RenderTexture::Copy(const Texture2D& src, Texture2D& dst) {
    if (!SameSize(src, dst, "RenderTexture::Copy")) return false;
    if (&src != &dst) dst.pixels() = src.pixels();
    return true;
}

bool RenderTexture::Copy(const Texture2D& src, RenderTexture& dst) {
    if (!Copy(src, dst.texture())) return false;
    // The texture overload changes only the pixels, so the target's storage must be marked and
    // applied separately.
    dst.Touched(0, 0, dst.width(), dst.height());
    return true;
}

bool RenderTexture::Copy(const RenderTexture& src, Texture2D& dst) {
    return Copy(src.texture(), dst);
}

// Passing dst as a RenderTexture selects the overload that also calls Touched; handing over its
// texture would skip that step.
bool RenderTexture::Copy(const RenderTexture& src, RenderTexture& dst) {
    return Copy(src.texture(), dst);
}

}  // namespace engine
