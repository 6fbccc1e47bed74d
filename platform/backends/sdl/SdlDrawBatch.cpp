/*
 * Turns triangles, rectangles, circles and quads into SDL render calls. Triangles gather in
 * vertices_ for as long as texture and blend mode stay the same, and Flush draws them in one call.
 * Whatever changes the clip or draws directly flushes first, so what was added earlier still lands
 * underneath and under the old clip. Quad tries a plain copy or fill through CopyQuad and falls
 * back to Triangles. When record_ is set, the calls are also logged there.
 */
#include "platform/backends/sdl/SdlDrawBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace engine {

namespace {

// SDL 2.26's software rasteriser multiplies triangle area by texel coordinates in 32 bits and
// crashes past roughly 2.6e8 (pixel area times texture size); split well below that.
constexpr double kMaxTexturedWork = 5e7;
// Each split quarters the area, so ten levels divide it by 4^10 = 1048576; a triangle too big even
// then is dropped.
constexpr int kMaxSplitDepth = 10;
constexpr float kAxisEps = 1e-3f;

bool Near(float a, float b) {
    return std::fabs(a - b) <= kAxisEps;
}
bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
// NaN fails every comparison and would slip past the bounds test, so vertices are checked before
// any geometry is worked out.
bool Finite(const SDL_Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.tex_coord.x) &&
           std::isfinite(v.tex_coord.y);
}

// The sum is an int and cannot overflow a byte; the + 1 rounds halves up, so 10 and 13 give 12.
// The result is the same from either end, so neighbours that split a common edge meet without a
// gap.
SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {avg(a.color.r, b.color.r), avg(a.color.g, b.color.g), avg(a.color.b, b.color.b),
             avg(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

}  // namespace

SdlDrawBatch::SdlDrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Flush has to come before the counter is reset, or the last call of the old target would count
// for the new one. Does not switch the render target itself; it takes the new size and removes the
// clip.
void SdlDrawBatch::SetTarget(int width, int height) {
    Flush();
    target_ = {0, 0, std::max(0, width), std::max(0, height)};
    bounds_ = target_;
    drawCalls_ = 0;
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    RecordClip();
}

// An unchanged clip returns early and keeps the batch together. Otherwise the waiting triangles
// are drawn first, as SDL would apply the new clip to them. bounds_ has to follow the clip,
// because Outside discards against it.
void SdlDrawBatch::SetClip(const SDL_Rect* clip) {
    if (!clip && !clipped_) return;
    if (clip && clipped_ && SDL_RectEquals(clip, &bounds_)) return;
    Flush();
    if (clip) {
        bounds_ = *clip;
        clipped_ = true;
        SDL_RenderSetClipRect(renderer_, clip);
    } else {
        bounds_ = target_;
        clipped_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    RecordClip();
}

void SdlDrawBatch::RecordClip() {
    if (!record_) return;
    SdlDrawCall call;
    call.kind = SdlDrawCall::Kind::Clip;
    call.clipped = clipped_;
    call.src = bounds_;
    record_->push_back(std::move(call));
}

void SdlDrawBatch::Clear(SDL_Color c) {
    Flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (record_) record_->push_back({SdlDrawCall::Kind::Clear, nullptr, SDL_BLENDMODE_NONE, c});
}

// Without blending the colour replaces what is there, alpha included, even when c.a is below 255.
void SdlDrawBatch::FillOpaque(const SDL_Rect& r, SDL_Color c) {
    Flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
    if (record_) {
        SdlDrawCall call{SdlDrawCall::Kind::FillRect, nullptr, SDL_BLENDMODE_NONE, c};
        call.dst = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                    static_cast<float>(r.h)};
        record_->push_back(std::move(call));
    }
}

// Takes a bounding box. Touching an edge counts as outside: with bounds from 0 to 100, a box from
// 100 to 120 is dropped.
bool SdlDrawBatch::Outside(float x0, float y0, float x1, float y1) const {
    return x1 <= static_cast<float>(bounds_.x) || y1 <= static_cast<float>(bounds_.y) ||
           x0 >= static_cast<float>(bounds_.x + bounds_.w) || y0 >= static_cast<float>(bounds_.y + bounds_.h);
}

// Flush draws with texture_ and blend_, so the old batch must be drawn before either changes.
void SdlDrawBatch::Use(const SdlDrawTexture& tex, SDL_BlendMode mode) {
    if (tex.texture == texture_ && mode == blend_) return;
    Flush();
    texture_ = tex.texture;
    blend_ = mode;
}

void SdlDrawBatch::Flush() {
    if (vertices_.empty()) return;
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, blend_);
        // CopyQuad leaves its tint on the texture, while here the vertices carry the colour, so
        // the modulation goes back to white.
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend_);
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    ++drawCalls_;
    if (record_) {
        SdlDrawCall call{SdlDrawCall::Kind::Geometry, texture_, blend_};
        call.vertices = vertices_;
        record_->push_back(std::move(call));
    }
    vertices_.clear();
}

// Blending is decided for the whole list: one vertex with alpha below 255, or a texture not marked
// opaque, blends every triangle. Corners left over at the end are ignored (8 vertices give 2
// triangles), and a triangle with a non-finite corner is skipped alone.
void SdlDrawBatch::Triangles(const SdlDrawTexture& tex, const SDL_Vertex* v, size_t count) {
    bool opaqueColors = true;
    for (size_t i = 0; i < count; ++i) opaqueColors = opaqueColors && v[i].color.a == 255;
    const bool opaque = opaqueColors && (!tex.texture || tex.opaque);
    for (size_t i = 0; i + 2 < count; i += 3) {
        if (!Finite(v[i]) || !Finite(v[i + 1]) || !Finite(v[i + 2])) continue;
        Use(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        AddTriangle(tex, v[i], v[i + 1], v[i + 2], 0);
    }
}

void SdlDrawBatch::AddTriangle(const SdlDrawTexture& tex, const SDL_Vertex& a, const SDL_Vertex& b,
                               const SDL_Vertex& c, int depth) {
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    if (Outside(x0, y0, x1, y1)) return;
    const double area =
        std::fabs((static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
                  (static_cast<double>(c.position.x) - a.position.x) * (b.position.y - a.position.y)) *
        0.5;
    if (area <= 0) return;
    const double texels = std::max({tex.width, tex.height, 1});
    // At 100000 pixels and a 2048 texture the work is 2.048e8; one split gives pieces of 25000 and
    // 5.12e7, still over the limit, so each splits again to 6250 and 1.28e7, up to 16 triangles in
    // all. Pieces outside the bounds drop out at the next level. Hardware renderers take this path
    // too.
    if (tex.texture && area * texels > kMaxTexturedWork && depth < kMaxSplitDepth) {
        const SDL_Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
        AddTriangle(tex, a, ab, ca, depth + 1);
        AddTriangle(tex, ab, b, bc, depth + 1);
        AddTriangle(tex, ca, bc, c, depth + 1);
        AddTriangle(tex, ab, bc, ca, depth + 1);
        return;
    }
    if (tex.texture && area * texels > kMaxTexturedWork) return;  // still too big: drop rather than crash
    if (!software_ || !tex.texture) {
        Emit(a, b, c);
        return;
    }
    // The software rasteriser reads texels from floor(min u * size) on; when every corner sits on the
    // far edge that is one past the last texel, so such a triangle takes the last texel's centre.
    SDL_Vertex q[3] = {a, b, c};
    // The coordinate moves only when all three corners lie at or past the last texel's centre, for
    // size 64 at 63.5 / 64 = 0.9921875. With one corner further in, the minimum is already inside
    // the texture.
    auto pinEdge = [&](float SDL_FPoint::*axis, int size) {
        const float last = (static_cast<float>(size) - 0.5f) / static_cast<float>(size);
        if (q[0].tex_coord.*axis >= last && q[1].tex_coord.*axis >= last && q[2].tex_coord.*axis >= last)
            for (SDL_Vertex& v : q) v.tex_coord.*axis = last;
    };
    pinEdge(&SDL_FPoint::x, tex.width);
    pinEdge(&SDL_FPoint::y, tex.height);
    Emit(q[0], q[1], q[2]);
}

void SdlDrawBatch::Emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    // SDL's software path guesses that two triangles sharing an edge make an axis-aligned rectangle
    // and sometimes guesses wrong (a diamond becomes two squares); an empty triangle between them stops it.
    if (vertices_.size() >= 3) {
        int shared = 0;
        for (const SDL_Vertex* p : {&a, &b, &c})
            for (size_t k = vertices_.size() - 3; k < vertices_.size(); ++k)
                if (vertices_[k].position.x == p->position.x && vertices_[k].position.y == p->position.y) {
                    ++shared;
                    break;
                }
        if (shared >= 2) {
            // Three equal corners have no area, so nothing is drawn, and adding three at once
            // keeps the list in whole triangles, which drawing without an index list depends on.
            const SDL_Vertex gap{{-16.f, -16.f}, {0, 0, 0, 0}, {0, 0}};
            vertices_.insert(vertices_.end(), {gap, gap, gap});
        }
    }
    for (const SDL_Vertex* p : {&a, &b, &c}) {
        SDL_Vertex q = *p;
        q.tex_coord.x = std::clamp(q.tex_coord.x, 0.f, 1.f);
        q.tex_coord.y = std::clamp(q.tex_coord.y, 0.f, 1.f);
        vertices_.push_back(q);
    }
}

// Keeps the part of the polygon where (coordinate - k) * side is not negative: side 1 keeps values
// from k up, -1 those up to k. Each edge adds its first corner if that is inside, then a new
// vertex where it crosses k. An empty polygon gives an empty result.
std::vector<SDL_Vertex> SdlDrawBatch::ClipTexCoord(const std::vector<SDL_Vertex>& poly, int axis, float k,
                                                   float side) {
    std::vector<SDL_Vertex> out;
    auto coord = [axis](const SDL_Vertex& v) { return axis == 0 ? v.tex_coord.x : v.tex_coord.y; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const SDL_Vertex& a = poly[i];
        const SDL_Vertex& b = poly[(i + 1) % poly.size()];
        const float da = (coord(a) - k) * side, db = (coord(b) - k) * side;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // One end is inside and the other not, so da - db is not zero. From 0.2 to 0.7 with k
            // = 0.5, da is -0.3 and db 0.2, so t is 0.6 and the coordinate 0.5; it is then set to
            // exactly k, free of rounding.
            const float t = da / (da - db);
            auto lerp = [t](float x, float y) { return x + (y - x) * t; };
            auto lerpByte = [t](Uint8 x, Uint8 y) {
                return static_cast<Uint8>(
                    std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
            };
            SDL_Vertex m{{lerp(a.position.x, b.position.x), lerp(a.position.y, b.position.y)},
                         {lerpByte(a.color.r, b.color.r), lerpByte(a.color.g, b.color.g),
                          lerpByte(a.color.b, b.color.b), lerpByte(a.color.a, b.color.a)},
                         {lerp(a.tex_coord.x, b.tex_coord.x), lerp(a.tex_coord.y, b.tex_coord.y)}};
            (axis == 0 ? m.tex_coord.x : m.tex_coord.y) = k;
            out.push_back(m);
        }
    }
    return out;
}

// Returns true when the quad is dealt with, which includes having nothing to draw, and false, with
// nothing drawn, when the caller must use triangles. Corners must be finite and in order round the
// quad. One colour is required, since a copy is tinted as a whole.
bool SdlDrawBatch::CopyQuad(const SdlDrawTexture& tex, const SDL_Vertex (&v)[4]) {
    for (const SDL_Vertex& q : v)
        if (!SameColor(q.color, v[0].color)) return false;
    const auto& p = v;
    // Edges must alternate horizontal and vertical, and the texture must run along the same axes.
    const bool hFirst = Near(p[0].position.y, p[1].position.y) && Near(p[1].position.x, p[2].position.x) &&
                        Near(p[2].position.y, p[3].position.y) && Near(p[3].position.x, p[0].position.x);
    const bool vFirst = Near(p[0].position.x, p[1].position.x) && Near(p[1].position.y, p[2].position.y) &&
                        Near(p[2].position.x, p[3].position.x) && Near(p[3].position.y, p[0].position.y);
    if (!hFirst && !vFirst) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 1; i < 4; ++i) {
        if (p[i].position.x < p[minX].position.x) minX = i;
        if (p[i].position.x > p[maxX].position.x) maxX = i;
        if (p[i].position.y < p[minY].position.y) minY = i;
        if (p[i].position.y > p[maxY].position.y) maxY = i;
    }
    SDL_FRect dst{p[minX].position.x, p[minY].position.y, p[maxX].position.x - p[minX].position.x,
                  p[maxY].position.y - p[minY].position.y};
    if (!(dst.w > 0 && dst.h > 0)) return true;  // nothing to draw
    if (Outside(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)) return true;
    const SDL_Color c = v[0].color;
    if (!tex.texture) {
        Flush();
        const SDL_BlendMode mode = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        ++drawCalls_;
        if (record_) {
            SdlDrawCall call{SdlDrawCall::Kind::FillRect, nullptr, mode, c};
            call.dst = dst;
            record_->push_back(std::move(call));
        }
        return true;
    }
    // u may only change along x and v only along y.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const bool horizontalEdge = Near(p[i].position.y, p[j].position.y);
        if (horizontalEdge && !Near(p[i].tex_coord.y, p[j].tex_coord.y)) return false;
        if (!horizontalEdge && !Near(p[i].tex_coord.x, p[j].tex_coord.x)) return false;
    }
    const float u0 = p[minX].tex_coord.x, u1 = p[maxX].tex_coord.x;
    const float t0 = p[minY].tex_coord.y, t1 = p[maxY].tex_coord.y;
    auto texel = [](float f, int size) {
        return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * static_cast<float>(size)));
    };
    // The source rectangle is in whole texels: 0.25 to 0.5 of a 64-wide texture becomes 16 to 32.
    // Taking the smaller end first keeps its size positive, and the flip flags carry the direction
    // when the larger coordinate is on the left or top.
    const int sx0 = texel(std::min(u0, u1), tex.width), sx1 = texel(std::max(u0, u1), tex.width);
    const int sy0 = texel(std::min(t0, t1), tex.height), sy1 = texel(std::max(t0, t1), tex.height);
    if (sx1 <= sx0 || sy1 <= sy0) return false;  // less than a texel: let the rasteriser sample it
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    int flip = SDL_FLIP_NONE;
    if (u0 > u1) flip |= SDL_FLIP_HORIZONTAL;
    if (t0 > t1) flip |= SDL_FLIP_VERTICAL;
    Flush();
    const SDL_BlendMode mode = tex.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(tex.texture, mode);
    SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex.texture, c.a);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    ++drawCalls_;
    if (record_) {
        SdlDrawCall call{SdlDrawCall::Kind::Copy, tex.texture, mode, c, src, dst};
        call.flip = static_cast<SDL_RendererFlip>(flip);
        record_->push_back(std::move(call));
    }
    return true;
}

// One non-finite corner drops the whole quad, where Triangles might still draw one half. The
// corners run round the outline, so both triangles share the diagonal from 0 to 2.
void SdlDrawBatch::Quad(const SdlDrawTexture& tex, const SDL_Vertex (&v)[4]) {
    for (const SDL_Vertex& q : v)
        if (!Finite(q)) return;
    if (CopyQuad(tex, v)) return;
    const SDL_Vertex tris[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    Triangles(tex, tris, 6);
}

// CopyQuad takes the smallest and largest corners, so a negative width works too: x 20 with w -10
// fills from 10 to 20.
void SdlDrawBatch::FillRect(SDL_FRect r, SDL_Color c) {
    const SDL_Vertex q[4] = {{{r.x, r.y}, c, {0, 0}},
                             {{r.x + r.w, r.y}, c, {1, 0}},
                             {{r.x + r.w, r.y + r.h}, c, {1, 1}},
                             {{r.x, r.y + r.h}, c, {0, 1}}};
    Quad({}, q);
}

void SdlDrawBatch::RoundedRect(SDL_FRect r, float radius, SDL_Color c) {
    // A radius beyond half the shorter side would make the corners overlap: 40 on a 100 by 50 box
    // becomes 25.
    radius = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
    if (radius < 1.f) {
        FillRect(r, c);
        return;
    }
    // A convex outline (four quarter circles) filled as a fan from the centre, so translucent
    // colours do not overlap themselves.
    constexpr int kSteps = 6;
    std::vector<SDL_FPoint> outline;
    const SDL_FPoint centres[4] = {{r.x + r.w - radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + radius}};
    // The centres run clockwise from the top right to match the start angles: with y pointing
    // down, -90 degrees is up. Out of step, the outline would cross itself. Seven points per
    // corner, 15 degrees apart, make 28; the straight sides come from joining one corner's last
    // point to the next one's first.
    for (int k = 0; k < 4; ++k) {
        const float start = -0.5f * kPi + static_cast<float>(k) * 0.5f * kPi;
        for (int s = 0; s <= kSteps; ++s) {
            const float a = start + 0.5f * kPi * static_cast<float>(s) / kSteps;
            outline.push_back({centres[k].x + std::cos(a) * radius, centres[k].y + std::sin(a) * radius});
        }
    }
    const SDL_FPoint mid{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    std::vector<SDL_Vertex> tris;
    for (size_t i = 0; i < outline.size(); ++i) {
        const SDL_FPoint& a = outline[i];
        const SDL_FPoint& b = outline[(i + 1) % outline.size()];
        tris.push_back({mid, c, {0, 0}});
        tris.push_back({a, c, {0, 0}});
        tris.push_back({b, c, {0, 0}});
    }
    Triangles({}, tris.data(), tris.size());
}

void SdlDrawBatch::Circle(SDL_FPoint centre, float radius, SDL_Color c) {
    if (!(radius > 0)) return;
    // About one segment per pixel of radius, within limits: 5 gives 12, 20 gives 20 and 100 gives
    // 48.
    const int steps = std::clamp(static_cast<int>(radius), 12, 48);
    std::vector<SDL_Vertex> tris;
    for (int i = 0; i < steps; ++i) {
        const float a0 = 2.f * kPi * static_cast<float>(i) / static_cast<float>(steps);
        // The same expression as a0 of the next segment, so neighbours share exact corners and
        // leave no crack.
        const float a1 = 2.f * kPi * static_cast<float>(i + 1) / static_cast<float>(steps);
        tris.push_back({centre, c, {0, 0}});
        tris.push_back({{centre.x + std::cos(a0) * radius, centre.y + std::sin(a0) * radius}, c, {0, 0}});
        tris.push_back({{centre.x + std::cos(a1) * radius, centre.y + std::sin(a1) * radius}, c, {0, 0}});
    }
    Triangles({}, tris.data(), tris.size());
}

}  // namespace engine
