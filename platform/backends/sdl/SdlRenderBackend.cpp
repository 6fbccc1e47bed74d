/*
 * Draws the world, its canvases and the immediate GUI through one SdlDrawBatch, in painter's
 * order. Install hooks RenderScene to the Render phase and RenderGui to Present; whichever comes
 * first in a frame calls BeginFrame, which fixes the target size and the scale from engine screen
 * units to pixels. Positions are then mapped to target pixels with y down, by a camera map for
 * cameras and their canvases and by ScreenMap for overlays. A canvas is walked from parent to
 * child, with looks_ and views_ used as stacks for pressed or disabled controls and scroll
 * viewports, and scan_ holding the components of the object last scanned.
 */
#include "platform/backends/sdl/SdlRenderBackend.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/gui/GUI.h"
#include "platform/render/Camera.h"
#include "platform/render/CpuRenderTarget.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

namespace {

constexpr float kPressedScale = 0.95f;
// Tiled line textures repeat per world unit; a segment longer than this many tiles keeps the rest stretched.
constexpr int kMaxTilesPerTriangle = 64;
const Color kGuiBox{0.13f, 0.13f, 0.2f, 0.62f};
const Color kGuiThumb{0.98f, 0.98f, 1.f, 1.f};
const Color kGuiThumbRim{0.35f, 0.35f, 0.45f, 1.f};

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Rounds 0..1 to 0..255, so 0.5 gives 128. NaN and infinity are turned into 0 first: clamp would
// let NaN through, and lround has no defined result for it.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

const Shadow* ShadowOf(const GameObject& go) {
    const Shadow* s = go.GetComponent<Shadow>();
    return s && s->enabled() ? s : nullptr;
}

bool Culled(const Camera& cam, int layer) {
    // A layer outside 0..31 counts as layer 0, since shifting by such an amount is undefined. The
    // shift is unsigned so that layer 31 can use the top bit.
    if (layer < 0 || layer > 31) return (cam.cullingMask & 1) == 0;
    return (static_cast<unsigned>(cam.cullingMask) & (1u << layer)) == 0;
}

bool IsOverlay(const Canvas& c) {
    // A camera-space canvas that has no camera counts as an overlay too, and is drawn straight
    // onto the screen.
    return c.renderMode != Canvas::RenderMode::WorldSpace && c.eventCamera() == nullptr;
}

// SDL takes texture coordinates in 0..1 only, so a repeating texture is cut at every whole u.
void AppendTiled(const SDL_Vertex* tri, std::vector<SDL_Vertex>& out) {
    const float umin = std::min({tri[0].tex_coord.x, tri[1].tex_coord.x, tri[2].tex_coord.x});
    const float umax = std::max({tri[0].tex_coord.x, tri[1].tex_coord.x, tri[2].tex_coord.x});
    const float k0 = std::floor(umin);
    // At least one strip, even when the three u values are the same whole number. For u from 0.5
    // to 2.25, k0 is 0 and k1 is 3, which gives strips starting at 0, 1 and 2.
    float k1 = std::max(k0 + 1, std::ceil(umax));
    if (k1 - k0 > kMaxTilesPerTriangle) k1 = k0 + kMaxTilesPerTriangle;
    for (float k = k0; k < k1; k += 1) {
        std::vector<SDL_Vertex> poly(tri, tri + 3);
        poly = SdlDrawBatch::ClipTexCoord(poly, 0, k, 1);
        // The last strip is not cut at its upper end. Normally nothing lies beyond it; when the
        // tile limit shortened the range, it carries the whole remainder, so the line keeps its
        // length and only its texture stretches.
        if (k + 1 < k1) poly = SdlDrawBatch::ClipTexCoord(poly, 0, k + 1, -1);
        for (auto& v : poly) v.tex_coord.x -= k;
        // Cutting a triangle by straight lines leaves a convex polygon, so a fan from its first
        // corner covers it. Fewer than three corners add nothing.
        for (size_t i = 1; i + 1 < poly.size(); ++i) out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
    }
}

}  // namespace

// Pressed and disabled looks and scroll-view clipping, gathered from the graphic's ancestors.
struct SdlRenderBackend::UiLook {
    Mat4 press;
    bool pressed = false;
    Color tint = Color::white();
    SDL_Rect clip{};
    bool clipped = false;
};

// text_ and batch_ draw on the renderer passed in, which this class does not destroy. The target
// context is shared, because the factory made in Install keeps it too.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, std::string fontDir)
    : renderer_(renderer),
      textures_(renderer),
      text_(renderer, std::move(fontDir)),
      batch_(renderer),
      targets_(std::make_shared<SdlRenderTarget::Context>(renderer)) {}

SdlRenderBackend::~SdlRenderBackend() {
    // The factory may still hold the context after this backend is gone, so it is released
    // explicitly instead of waiting for the last owner.
    targets_->Release();
}

// The two hooks hold the backend and keep it alive as long as they exist. The target factory
// captures just the context, so it does not extend the backend's life.
void SdlRenderBackend::Install(World& world, std::shared_ptr<SdlRenderBackend> backend) {
    if (!backend) return;
    GUI::Install(world);  // clears the GUI draw list every frame
    RenderTarget::SetFactory([targets = backend->targets_](int w, int h, const std::string& name) {
        return std::shared_ptr<RenderTarget>(SdlRenderTarget::Make(targets, w, h, name));
    });
    world.AddHook(Phase::Render, [backend](World& w) { backend->RenderScene(w); });
    world.AddHook(Phase::Present, [backend](World&) { backend->RenderGui(); });
}

// Must run before anything is mapped or batched in a frame. The size comes from the bound target
// texture, or from the renderer's output when none is bound. A screen size of 0 falls back to the
// target's, which makes the scale 1; a 1280x720 screen on a 2560x1440 target gives a scale of 2.
void SdlRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    textures_.BeginFrame();
    text_.EndFrame();
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &targetW_, &targetH_);
    else
        SDL_GetRendererOutputSize(renderer_, &targetW_, &targetH_);
    screenW_ = screenWidth > 0 ? screenWidth : targetW_;
    screenH_ = screenHeight > 0 ? screenHeight : targetH_;
    // The window may lag behind the world's screen size for a frame; stretch rather than misplace.
    scale_ = {screenW_ > 0 ? static_cast<float>(targetW_) / static_cast<float>(screenW_) : 1.f,
              screenH_ > 0 ? static_cast<float>(targetH_) / static_cast<float>(screenH_) : 1.f};
    batch_.SetTarget(targetW_, targetH_);
}

SdlRenderBackend::WorldMap SdlRenderBackend::ScreenMap() const {
    // Engine screen points have y up from the bottom, the target has y down from the top. With a
    // height of 720 and a scale of 2, y 100 lands at 1440 - 200 = 1240. The zero last axis makes z
    // irrelevant for overlays.
    return {{0, static_cast<float>(screenH_) * scale_.y}, {scale_.x, 0}, {0, -scale_.y}, {0, 0}};
}

SdlRenderBackend::WorldMap SdlRenderBackend::CameraMap(const Camera& cam) const {
    // An orthographic camera is affine, so four points pin it down.
    auto f = [&](Vec3 p) {
        Vec3 s = cam.WorldToScreenPoint(p);
        return Vec2{s.x * scale_.x, (static_cast<float>(screenH_) - s.y) * scale_.y};
    };
    // The origin's pixel position, then the pixel step for one unit along each world axis. This
    // holds only without perspective, where a step is the same everywhere.
    const Vec2 p0 = f({0, 0, 0});
    return {p0, f({1, 0, 0}) - p0, f({0, 1, 0}) - p0, f({0, 0, 1}) - p0};
}

// Rounds the edges rather than the size, so two viewports meeting at 640.5 both use 641 and leave
// neither a gap nor an overlap. Top and bottom swap because y is flipped.
SDL_Rect SdlRenderBackend::CameraClip(const Camera& cam) const {
    const Rect r = cam.pixelRect();
    const float h = static_cast<float>(screenH_);
    const int x0 = static_cast<int>(std::lround(r.x * scale_.x)),
              x1 = static_cast<int>(std::lround(r.xMax() * scale_.x));
    const int y0 = static_cast<int>(std::lround((h - r.yMax()) * scale_.y));
    const int y1 = static_cast<int>(std::lround((h - r.y) * scale_.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Clears the target, draws each camera with its canvases, then the overlay canvases on top.
// Canvases come front to back and are reversed, since later drawing covers earlier drawing.
void SdlRenderBackend::RenderScene(World& world) {
    BeginFrame(world.screenWidth(), world.screenHeight());
    // Tells RenderGui that this frame has begun, so it draws over the scene without calling
    // BeginFrame again.
    sceneDrawn_ = true;
    batch_.Clear({0, 0, 0, 255});

    const std::vector<DrawItem> items = Renderer::CollectWorld(world);
    std::vector<Canvas*> roots = Canvas::RootCanvasesFrontToBack(world);
    std::reverse(roots.begin(), roots.end());

    struct Pass {
        Camera* camera;
        std::vector<const DrawItem*> items;
    };
    // The flat list is split at its BeginCamera markers; items ahead of the first marker belong to
    // no camera and are left out. The passes point into `items`, which must therefore stay
    // unchanged until they are drawn.
    std::vector<Pass> passes;
    for (const DrawItem& item : items) {
        if (item.kind == DrawItem::Kind::BeginCamera)
            passes.push_back({item.camera, {}});
        else if (!passes.empty())
            passes.back().items.push_back(&item);
    }
    for (Pass& pass : passes) {
        Camera& cam = *pass.camera;
        // Render targets keep their CPU pixels; what they show is drawn wherever their texture is used.
        if (cam.targetTexture) {
            if (!warnedTarget_)
                Log::Info("SdlRenderBackend: camera '" + cam.name() +
                          "' renders to a texture; it is not drawn");
            warnedTarget_ = true;
            continue;
        }
        std::vector<Canvas*> canvases;
        for (Canvas* c : roots) {
            // The culling mask is applied to world-space canvases alone; a canvas in camera space
            // is shown by its camera whatever its layer.
            if (IsOverlay(*c) || c->eventCamera() != &cam) continue;
            if (c->renderMode == Canvas::RenderMode::WorldSpace && Culled(cam, c->gameObject().layer))
                continue;
            canvases.push_back(c);
        }
        DrawCamera(cam, pass.items, canvases);
    }

    // The last camera's clip is still set and would cut the overlays to that camera's viewport.
    batch_.SetClip(nullptr);
    for (Canvas* c : roots)
        if (IsOverlay(*c)) DrawCanvas(*c, ScreenMap(), nullptr);
    batch_.Flush();
}

void SdlRenderBackend::DrawCamera(Camera& cam, const std::vector<const DrawItem*>& items,
                                  const std::vector<Canvas*>& canvases) {
    const SDL_Rect clip = CameraClip(cam);
    // A camera with an empty viewport draws nothing, not even its background.
    if (clip.w <= 0 || clip.h <= 0) return;
    batch_.SetClip(&clip);
    if (cam.clearFlags == Camera::ClearFlags::SolidColor) {
        SDL_Color bg = ToSdl(cam.backgroundColor);
        // The background must cover what earlier cameras left in this viewport, so its own alpha
        // is ignored.
        bg.a = 255;
        batch_.FillOpaque(clip, bg);
    }
    const WorldMap map = CameraMap(cam);

    // Canvases sort among the renderers: by sorting layer and order, then the farther one first.
    const Vec3 camPos = cam.transform().position();
    const Vec3 forward = cam.transform().rotation() * Vec3{0, 0, 1};
    // Depth along the viewing direction, not straight-line distance, so objects side by side on a
    // plane facing the camera compare as equal.
    auto distance = [&](Vec3 p) { return Vec3::Dot(p - camPos, forward); };
    auto keyOf = [&](const DrawItem& it) {
        if (it.kind == DrawItem::Kind::Sprite)
            return std::make_tuple(SortingLayer::IndexOf(it.sprite->sortingLayerName),
                                   it.sprite->sortingOrder, distance(it.sprite->transform().position()));
        return std::make_tuple(SortingLayer::IndexOf(it.line->sortingLayerName), it.line->sortingOrder,
                               distance(it.line->transform().position()));
    };
    const int defaultLayer = SortingLayer::IndexOf("Default");
    // Merges two lists that are already in drawing order. `next` only moves forward, so an item is
    // drawn once, either before the first canvas that has to cover it or after the last canvas.
    size_t next = 0;
    for (Canvas* c : canvases) {
        const float d = c->renderMode == Canvas::RenderMode::ScreenSpaceCamera
                            ? c->planeDistance
                            : distance(c->transform().position());
        // A canvas is ranked in the "Default" sorting layer. For a canvas of order 0 at distance
        // 10, an item of the same layer and order at 12 goes before it and one at 8 stops the
        // search and is drawn over it. At equal distance the item goes underneath.
        size_t at = next;
        while (at < items.size()) {
            auto [layer, order, dist] = keyOf(*items[at]);
            if (std::tie(layer, order) > std::tie(defaultLayer, c->sortingOrder)) break;
            if (layer == defaultLayer && order == c->sortingOrder && dist < d) break;
            ++at;
        }
        for (; next < at; ++next) DrawItemOf(*items[next], map);
        DrawCanvas(*c, map, &clip);
        // Drawing the canvas changes the batch's clip graphic by graphic, so the camera's is put
        // back for the items that follow.
        batch_.SetClip(&clip);
    }
    for (; next < items.size(); ++next) DrawItemOf(*items[next], map);
}

void SdlRenderBackend::DrawItemOf(const DrawItem& item, const WorldMap& map) {
    if (item.kind == DrawItem::Kind::Sprite) {
        const SpriteRenderer& sr = *item.sprite;
        std::shared_ptr<Texture2D> texPtr = sr.sprite->texture();
        if (!texPtr && sr.material) texPtr = sr.material->mainTexture();
        SdlDrawTexture tex = textures_.Get(texPtr);
        // A null texture means plain colour to the batch, so a picture that could not be obtained
        // is skipped rather than shown as a solid quad.
        if (texPtr && !tex.texture) return;
        if (!texPtr && sr.material) {
            // A target SDL could not make is kept on the CPU instead, and shown like a texture.
            const std::shared_ptr<RenderTarget> target = sr.material->GetRenderTarget("_MainTex");
            if (auto* sdl = dynamic_cast<SdlRenderTarget*>(target.get()))
                tex = sdl->drawTexture();
            else if (auto* cpu = dynamic_cast<CpuRenderTarget*>(target.get()))
                tex = textures_.Get(cpu->sharedTexture());
        }
        // The material's colour multiplies the colour of each corner, and a shadow derives its
        // colour from that product.
        const Color tint = sr.material ? sr.material->color() : Color::white();
        const auto quad = sr.WorldQuad();
        auto emit = [&](Vec3 offset, const Shadow* shadow) {
            SDL_Vertex v[4];
            for (size_t i = 0; i < 4; ++i) {
                Color c = Mul(quad[i].color, tint);
                if (shadow) c = shadow->ShadowColor(c);
                const Vec2 p = map(quad[i].position + offset);
                v[i] = {{p.x, p.y}, ToSdl(c), {quad[i].uv.x, 1.f - quad[i].uv.y}};
            }
            batch_.Quad(tex, v);
        };
        if (const Shadow* sh = ShadowOf(sr.gameObject())) {
            // The shadow's distance is in sprite pixels: 2 at 100 pixels per unit is 0.02 units,
            // which the sprite's transform then rotates and scales. The shadow goes first so the
            // sprite covers it.
            const float ppu = sr.sprite->pixelsPerUnit();
            emit(sr.transform().TransformVector({sh->effectDistance.x / ppu, sh->effectDistance.y / ppu, 0}),
                 sh);
        }
        emit({}, nullptr);
        return;
    }
    const LineRenderer& lr = *item.line;
    std::shared_ptr<Texture2D> texPtr = lr.material ? lr.material->mainTexture() : nullptr;
    const SdlDrawTexture tex = textures_.Get(texPtr);
    // As with sprites, a line whose texture cannot be had is not drawn, while one without a
    // texture is drawn in plain colour, and then without tiling.
    if (texPtr && !tex.texture) return;
    DrawMesh(tex, lr.BuildMesh(), map, lr.material ? lr.material->color() : Color::white(),
             tex.texture && lr.textureMode == LineRenderer::LineTextureMode::Tile);
}

// Maps a triangle list to pixels and sends it to the batch in one call. Vertices left over after
// the last whole triangle are ignored. Engine v runs upwards and SDL's downwards, hence 1 - v.
// With tiling, `out` can outgrow the reserved size, as one triangle may become several.
void SdlRenderBackend::DrawMesh(const SdlDrawTexture& tex, const std::vector<Vertex>& mesh,
                                const WorldMap& map, Color tint, bool tiled) {
    std::vector<SDL_Vertex> out;
    out.reserve(mesh.size());
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        SDL_Vertex tri[3];
        for (size_t k = 0; k < 3; ++k) {
            const Vertex& v = mesh[i + k];
            const Vec2 p = map(v.position);
            tri[k] = {{p.x, p.y}, ToSdl(Mul(v.color, tint)), {v.uv.x, 1.f - v.uv.y}};
        }
        if (tiled)
            AppendTiled(tri, out);
        else
            out.insert(out.end(), tri, tri + 3);
    }
    batch_.Triangles(tex, out.data(), out.size());
}

// Sets up the state inherited from above the canvas and then walks its tree. A null `clip` means
// unclipped; a camera passes its viewport, which scroll views can narrow but not widen.
void SdlRenderBackend::DrawCanvas(Canvas& canvas, const WorldMap& map, const SDL_Rect* clip) {
    UiScope top;
    if (clip) top.clip = *clip, top.clipped = true;
    // Objects above the canvas press, disable and clip it as well.
    std::vector<Transform*> above;
    // Collected from the parent up to the root and then visited in reverse, so clips and looks
    // build up from the outside in, as they do in DrawUiTree.
    for (Transform* t = canvas.transform().parent(); t; t = t->parent()) above.push_back(t);
    views_.clear();
    looks_.clear();
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        // ScopeBelow reads the scroll views that ScanObject has just left in scan_, so the two
        // must stay together. Pressed and disabled ancestors stay in looks_ for the whole canvas.
        ScanObject((*it)->gameObject());
        ScopeBelow(**it, map, top);
    }
    // Objects above the canvas are scanned but not drawn; their transforms enter through the
    // parent's world matrix.
    const Transform* parent = canvas.transform().parent();
    DrawUiTree(canvas.gameObject(), parent ? parent->localToWorldMatrix() : Mat4(), parent != nullptr, map, top);
    views_.clear();
}

// Sorts an object's components in one pass instead of searching once per type. The result is
// overwritten by the next call, so callers must finish with scan_ before they descend to a child.
// Selectables are different: pressed and disabled ones are pushed onto looks_, and the caller has
// to pop them.
void SdlRenderBackend::ScanObject(const GameObject& go) {
    scan_.graphics.clear();
    scan_.scrolls.clear();
    scan_.shadow = nullptr;
    scan_.shadowSeen = false;
    for (Component* c : go.GetComponents<Component>()) {
        if (c == &go.transform()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (g->enabled()) scan_.graphics.push_back(g);
        } else if (auto* s = dynamic_cast<Selectable*>(c)) {
            if (!s->enabled()) continue;
            const Selectable::SelectionState st = s->state();
            if (st == Selectable::SelectionState::Pressed || st == Selectable::SelectionState::Disabled)
                looks_.push_back({s, &go, st});
        } else if (auto* sr = dynamic_cast<ScrollRect*>(c)) {
            if (sr->enabled()) scan_.scrolls.push_back(sr);
        } else if (auto* sh = dynamic_cast<Shadow*>(c)) {
            // The first shadow component decides even when it is disabled, which agrees with
            // ShadowOf; a second, enabled one is not used instead.
            if (!scan_.shadowSeen) scan_.shadow = sh->enabled() ? sh : nullptr;
            scan_.shadowSeen = true;
        }
    }
}

// Narrows `scope` for the children of `t`, and expects scan_ to hold the components of `t`. An
// object's own graphics must be drawn before this call, otherwise a scroll view would clip its own
// background.
void SdlRenderBackend::ScopeBelow(const Transform& t, const WorldMap& map, UiScope& scope) {
    auto narrow = [&](const SDL_Rect& r) {
        SDL_Rect both = r;
        // Rectangles that do not meet give an empty clip that still counts as set, so DrawGraphic
        // draws nothing below; lifting the clip here would show everything.
        if (scope.clipped && !SDL_IntersectRect(&scope.clip, &r, &both)) both = {0, 0, 0, 0};
        scope.clip = both;
        scope.clipped = true;
    };
    // A scroll view clips what lies strictly inside its viewport, which may sit further down.
    for (ScrollRect* sr : scan_.scrolls) {
        RectTransform* view = sr->viewport.get() ? sr->viewport.get() : t.gameObject().rectTransform();
        if (!view) continue;
        Vec3 corners[4];
        view->GetWorldCorners(corners);
        // Takes the bounding box of the four mapped corners, as the batch clips to upright
        // rectangles only. A rotated viewport is thus clipped to its box, not to its slanted
        // edges.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec3& w : corners) {
            const Vec2 p = map(w);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
        r.w = std::max(0, static_cast<int>(std::lround(x1)) - r.x);
        r.h = std::max(0, static_cast<int>(std::lround(y1)) - r.y);
        // A viewport around `t` applies to the children at once. One further down is remembered
        // until the walk reaches its own transform, where the loop below applies it.
        if (t.IsChildOf(view))
            narrow(r);
        else
            views_.push_back({view, r});
    }
    for (const auto& [view, r] : views_)
        if (view == &t) narrow(r);
}

// Draws an object and then its children, so children cover their parent and later siblings cover
// earlier ones. `scope` is a copy: what one branch narrows does not reach its siblings. An
// inactive object ends the walk for its whole branch.
void SdlRenderBackend::DrawUiTree(const GameObject& go, const Mat4& parentWorld, bool hasParent,
                                  const WorldMap& map, UiScope scope) {
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    const Transform& t = go.transform();
    // Built downwards as localToWorldMatrix builds it upwards, so the numbers are the same.
    const Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    const Mat4 world = hasParent ? parentWorld * local : local;
    // Noted before ScanObject pushes this object's selectables, so the resize at the end removes
    // them together with anything left from below, and they affect just this branch.
    const size_t looks = looks_.size();
    ScanObject(go);
    for (Graphic* g : scan_.graphics) DrawGraphic(*g, world, scan_.shadow, map, scope);
    const size_t views = views_.size();
    ScopeBelow(t, map, scope);
    for (Transform* c : t.children()) DrawUiTree(c->gameObject(), world, true, map, scope);
    views_.resize(views);
    looks_.resize(looks);
}

// The pressed and disabled looks of the selectables at and above the graphic, nearest first.
void SdlRenderBackend::StateLook(const Graphic& g, UiLook& look) const {
    // Later entries in looks_ are nearer to the graphic, so it is read from the end. Selectables
    // of one object form a group that is handled in component order.
    for (size_t end = looks_.size(); end > 0;) {
        size_t begin = end;
        while (begin > 0 && looks_[begin - 1].go == looks_[end - 1].go) --begin;
        for (size_t i = begin; i < end; ++i) {
            const auto [s, go, st] = looks_[i];
            if (st == Selectable::SelectionState::Pressed) {
                if (RectTransform* srt = go->rectTransform()) {
                    // Shrinks about the centre of the control's rectangle, in its local space:
                    // with the centre at x 100, a point at 200 moves to 100 + 0.95 * 100 = 195.
                    const Vec2 c = srt->rect().center();
                    const Mat4 m = srt->localToWorldMatrix();
                    const Mat4 shrink =
                        Mat4::TRS({c.x, c.y, 0}, Quat::identity(), {kPressedScale, kPressedScale, 1}) *
                        Mat4::TRS({-c.x, -c.y, 0}, Quat::identity(), {1, 1, 1});
                    // The inverse takes a world point into the control's space, where it is shrunk
                    // and taken back. Multiplying on the left applies outer controls after inner
                    // ones, so two nested pressed controls shrink a graphic to 0.95 * 0.95 =
                    // 0.9025.
                    look.press = m * shrink * m.inverse() * look.press;
                    look.pressed = true;
                }
            }
            // The selectable tints its own target; the rest of the control follows it.
            if (s->targetGraphic.get() != &g) look.tint = Mul(look.tint, s->stateColor());
        }
        end = begin;
    }
}

// Draws one graphic, its shadow first. Tests run from cheap to costly: clip, alpha, geometry,
// bounds, and only then the texture. A graphic without a RectTransform has no rectangle to fill
// and is skipped.
void SdlRenderBackend::DrawGraphic(Graphic& g, const Mat4& world, const Shadow* shadow, const WorldMap& map,
                                   const UiScope& scope) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return;

    UiLook look;
    look.clip = scope.clip, look.clipped = scope.clipped;
    if (!looks_.empty()) StateLook(g, look);
    // An empty clip hides everything, so it ends here and is not handed to the batch.
    if (look.clipped && (look.clip.w <= 0 || look.clip.h <= 0)) return;
    batch_.SetClip(look.clipped ? &look.clip : nullptr);

    // Written as a negation so that a NaN alpha counts as invisible too. With a shadow the work
    // goes on, and the last line of this method decides again about the graphic itself.
    if (!(g.drawColor().a * look.tint.a > 0) && !shadow) return;

    auto localMap = [&](const Mat4& m) {
        const Vec2 p0 = map(m.MultiplyPoint({0, 0, 0}));
        return LocalMap{p0, map(m.MultiplyPoint({1, 0, 0})) - p0, map(m.MultiplyPoint({0, 1, 0})) - p0};
    };
    // `measure` ignores the pressed look and `place` includes it. Text is laid out with the first
    // and positioned with the second, so pressing a button shrinks its label without new font
    // sizes or line breaks.
    const LocalMap measure = localMap(world);
    const LocalMap place = look.pressed ? localMap(look.press * world) : measure;

    if (const Text* text = dynamic_cast<const Text*>(&g)) {
        DrawText(*text, place, measure, look.tint, shadow);
        return;
    }

    std::vector<UIVertex> verts;
    std::shared_ptr<Texture2D> texPtr;
    if (const Image* img = dynamic_cast<const Image*>(&g)) {
        verts = img->BuildFillGeometry();
        if (img->sprite) texPtr = img->sprite->texture();
    } else if (const RawImage* raw = dynamic_cast<const RawImage*>(&g)) {
        verts = raw->BuildGeometry();
        texPtr = raw->texture;
    } else {
        // A graphic that is neither text nor image fills its rectangle in its own colour, as two
        // triangles in the order the quad test below recognises.
        const Rect r = rt->rect();
        const Color c = g.drawColor();
        const UIVertex a{{r.xMin(), r.yMin(), 0}, {0, 0}, c}, b{{r.xMax(), r.yMin(), 0}, {1, 0}, c},
            cc{{r.xMax(), r.yMax(), 0}, {1, 1}, c}, d{{r.xMin(), r.yMax(), 0}, {0, 1}, c};
        verts = {a, b, cc, a, cc, d};
    }
    if (verts.empty()) return;
    // What lies wholly outside the clip (the pager's other pages) the batch would drop triangle by
    // triangle; dropped here it costs no texture look-up or vertex conversion.
    const SDL_Rect target{0, 0, targetW_, targetH_};
    // The clip may reach past the target, so the visible area is what they have in common; if that
    // is nothing, neither the graphic nor its shadow can show.
    SDL_Rect bounds = target;
    if (look.clipped && !SDL_IntersectRect(&look.clip, &target, &bounds)) return;
    auto outside = [&](Vec2 offset) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const UIVertex& v : verts) {
            const Vec2 p = place(Vec2(v.position) + offset);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // Edges that only touch count as outside, since they cover no pixel. The test is on the
        // bounding box, so a rotated shape near a corner may pass it and be left to the batch.
        return x1 <= static_cast<float>(bounds.x) || y1 <= static_cast<float>(bounds.y) ||
               x0 >= static_cast<float>(bounds.x + bounds.w) || y0 >= static_cast<float>(bounds.y + bounds.h);
    };
    // The shadow is shifted and can be visible while the graphic is not, so both have to be
    // outside.
    if (outside({}) && (!shadow || outside(shadow->effectDistance))) return;
    const SdlDrawTexture tex = textures_.Get(texPtr);
    if (texPtr && !tex.texture) return;

    auto emit = [&](Vec2 offset, bool asShadow) {
        std::vector<SDL_Vertex> out(verts.size());
        for (size_t i = 0; i < verts.size(); ++i) {
            const UIVertex& v = verts[i];
            Color c = Mul(v.color, look.tint);
            if (asShadow) c = shadow->ShadowColor(c);
            const Vec2 p = place(Vec2(v.position) + offset);
            out[i] = {{p.x, p.y}, ToSdl(c), {v.uv.x, 1.f - v.uv.y}};
        }
        // Two triangles sharing a diagonal (a b c, a c d) are one quad, which may take the fast copy.
        if (out.size() == 6 && verts[3].position == verts[0].position &&
            verts[4].position == verts[2].position) {
            // The six vertices are a b c a c d, so the corners around the quad are 0, 1, 2 and 5.
            const SDL_Vertex q[4] = {out[0], out[1], out[2], out[5]};
            batch_.Quad(tex, q);
        } else {
            batch_.Triangles(tex, out.data(), out.size());
        }
    };
    if (shadow) emit(shadow->effectDistance, true);
    if (g.drawColor().a * look.tint.a > 0) emit({}, false);
}

// Has the text rendered to a texture at its final pixel size, then places that texture as a quad
// in the rectangle's local units. `measure` gives the pixel size and `place` the position.
void SdlRenderBackend::DrawText(const Text& t, const LocalMap& place, const LocalMap& measure, Color tint,
                                const Shadow* shadow) {
    const Rect r = t.rectTransform()->rect();
    // Pixels per local unit along each axis, which also holds for rotated text because lengths are
    // taken. The negated comparisons below reject NaN as well as a scale near zero, which would
    // break the divisions further down.
    const float kx = measure.ax.magnitude(), ky = measure.ay.magnitude();
    if (!(kx > 1e-6f) || !(ky > 1e-6f) || t.text.empty()) return;
    SdlTextStyle style;
    style.font = t.font;
    // Sizes go to the text renderer in pixels: a font size of 24 at 1.5 pixels per unit is
    // rendered at 36. Heights use ky and the wrap width uses kx.
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * ky));
    style.wrapWidth = std::max(0, static_cast<int>(std::lround(r.width * kx)));
    style.alignX = AnchorFractionX(t.alignment);
    style.lineSpacing = t.lineSpacing;
    style.bestFit = t.bestFit;
    style.minSize = static_cast<int>(std::lround(static_cast<float>(t.resizeTextMinSize) * ky));
    style.maxSize = static_cast<int>(std::lround(static_cast<float>(t.resizeTextMaxSize) * ky));
    style.boxHeight = static_cast<int>(std::lround(r.height * ky));
    const SdlTextRenderer::Block* block = text_.Render(t.text, style);
    if (!block) return;

    // Back from pixels to local units. A block 300 pixels wide at 1.5 pixels per unit is 200
    // units; centred in a rectangle 400 wide, it starts (400 - 200) * 0.5 = 100 units from the
    // left edge.
    const float bw = static_cast<float>(block->width) / kx, bh = static_cast<float>(block->height) / ky;
    const float left = r.x + (r.width - bw) * AnchorFractionX(t.alignment);
    const float top = r.yMax() - (r.height - bh) * AnchorFractionFromTop(t.alignment);
    const Vec2 corners[4] = {{left, top}, {left + bw, top}, {left + bw, top - bh}, {left, top - bh}};
    // The rendered block has its first row at the top like SDL's coordinates, so v is not flipped
    // here as it is for engine textures.
    const SDL_FPoint uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Upright text sits on whole pixels so its glyphs are not resampled.
    const bool upright = std::fabs(place.ax.y) < 1e-4f && std::fabs(place.ay.x) < 1e-4f;
    const Color color = Mul(t.drawColor(), tint);
    auto emit = [&](Vec2 offset, Color c) {
        SDL_Vertex v[4];
        Vec2 snap{};
        if (upright) {
            // Only the first corner is rounded and the others get the same shift, so the block
            // keeps its size: a corner at (10.4, 20.7) moves everything by (-0.4, 0.3). It is
            // worked out per copy, as the shadow's offset can land on another fraction.
            const Vec2 p = place(corners[0] + offset);
            snap = Vec2{std::round(p.x), std::round(p.y)} - p;
        }
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = place(corners[i] + offset) + snap;
            v[i] = {{p.x, p.y}, ToSdl(c), uvs[i]};
        }
        batch_.Quad(block->texture, v);
    };
    if (shadow) emit(shadow->effectDistance, shadow->ShadowColor(color));
    if (color.a > 0) emit({}, color);
}

// Draws one GUI string inside `r`, which is already in target pixels. Alignment is the share of
// the free space put before the text, so 0 is left or top and 0.5 is the middle.
void SdlRenderBackend::DrawGuiText(const std::string& s, SDL_FRect r, Color c, float alignX,
                                   float alignFromTop) {
    if (s.empty() || !(c.a > 0)) return;
    SdlTextStyle style;
    // The size follows the rectangle's height: 50 pixels high gives 30 at scale 1. The limits of
    // 12 and 40 are in engine units and so are scaled, while r.h already is.
    const float px = std::clamp(r.h * 0.6f, 12.f * scale_.y, 40.f * scale_.y);
    style.pixelSize = static_cast<int>(std::lround(px));
    style.wrapWidth = std::max(0, static_cast<int>(std::lround(r.w)));
    style.alignX = alignX;
    const SdlTextRenderer::Block* block = text_.Render(s, style);
    if (!block) return;
    const float w = static_cast<float>(block->width), h = static_cast<float>(block->height);
    // Whole pixels, so the glyphs are copied and not resampled.
    const float x = std::round(r.x + (r.w - w) * alignX), y = std::round(r.y + (r.h - h) * alignFromTop);
    const SDL_Color sc = ToSdl(c);
    const SDL_Vertex v[4] = {{{x, y}, sc, {0, 0}},
                             {{x + w, y}, sc, {1, 0}},
                             {{x + w, y + h}, sc, {1, 1}},
                             {{x, y + h}, sc, {0, 1}}};
    batch_.Quad(block->texture, v);
}

// Draws the queued GUI commands in order, over the scene. When RenderScene did not run this frame
// it begins the frame itself, with a screen size of 0 if there is no world, and leaves the
// target's old contents in place.
void SdlRenderBackend::RenderGui() {
    if (!sceneDrawn_) {
        World* w = World::Current();
        BeginFrame(w ? w->screenWidth() : 0, w ? w->screenHeight() : 0);
    }
    // Reset each time, so a later frame without a scene is noticed.
    sceneDrawn_ = false;
    batch_.SetClip(nullptr);
    for (const GUIDrawCommand& cmd : GUI::commands()) {
        Rect gr = cmd.rect;
        // A negative size means the rectangle extends the other way: x 100 with width -30 becomes
        // x 70 with width 30. The position has to be moved before the sign changes.
        if (gr.width < 0) gr.x += gr.width, gr.width = -gr.width;
        if (gr.height < 0) gr.y += gr.height, gr.height = -gr.height;
        // GUI rectangles are measured from the top like the target, so they are scaled but not
        // flipped.
        const SDL_FRect r{gr.x * scale_.x, gr.y * scale_.y, gr.width * scale_.x, gr.height * scale_.y};
        switch (cmd.kind) {
            case GUIDrawCommand::Kind::Texture:
            case GUIDrawCommand::Kind::SliderThumb: {
                if (cmd.texture) {
                    const SdlDrawTexture tex = textures_.Get(cmd.texture);
                    if (!tex.texture) break;
                    const SDL_Color c = ToSdl(cmd.color);
                    const SDL_Vertex v[4] = {{{r.x, r.y}, c, {0, 0}},
                                             {{r.x + r.w, r.y}, c, {1, 0}},
                                             {{r.x + r.w, r.y + r.h}, c, {1, 1}},
                                             {{r.x, r.y + r.h}, c, {0, 1}}};
                    batch_.Quad(tex, v);
                } else if (cmd.kind == GUIDrawCommand::Kind::SliderThumb) {
                    // A thumb without a texture is drawn as a rim-coloured disc with a smaller,
                    // lighter one on top. The visible rim is 15% of the radius but at least 1.5
                    // pixels: 3 for a radius of 20, and 1.5 for a radius of 6.
                    const SDL_FPoint centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
                    const float radius = std::min(r.w, r.h) * 0.5f;
                    batch_.Circle(centre, radius, ToSdl(Mul(kGuiThumbRim, cmd.color)));
                    batch_.Circle(centre, radius - std::max(1.5f, radius * 0.15f),
                                  ToSdl(Mul(kGuiThumb, cmd.color)));
                }
                DrawGuiText(cmd.text, r, cmd.color, 0.5f, 0.5f);
                break;
            }
            case GUIDrawCommand::Kind::Box:
                // The corner radius is 8 scaled units but at most a quarter of the shorter side,
                // so a box 20 pixels high gets 5 and keeps straight edges.
                batch_.RoundedRect(r, std::min(8.f * scale_.y, std::min(r.w, r.h) * 0.25f),
                                   ToSdl(Mul(kGuiBox, cmd.color)));
                DrawGuiText(cmd.text, r, cmd.color, 0.5f, 0.5f);
                break;
            case GUIDrawCommand::Kind::Label:
                DrawGuiText(cmd.text, r, cmd.color, 0.f, 0.f);
                break;
        }
    }
    batch_.Flush();
}

// Reads back whatever target is bound at the moment and writes it as a PNG. The flush comes first,
// because drawing still waiting in the batch would be missing from the picture. False comes with
// an error in the log.
bool SdlRenderBackend::SaveScreenshot(const std::string& pngPath) {
    batch_.Flush();
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) {
        Log::Error("SdlRenderBackend: no picture to save to '" + pngPath + "'");
        return false;
    }
    // Widened before multiplying, so the byte count is not computed in int.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const int pitch = w * 4;
    // RGBA32 names the order of the bytes in memory, R first on any machine, which is the layout
    // PNG_FORMAT_RGBA expects below.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch) != 0) {
        Log::Error("SdlRenderBackend: cannot read the screenshot '" + pngPath + "': " + SDL_GetError());
        return false;
    }
    // The window has no alpha of its own; keep the picture opaque whatever was read.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // libpng's simplified interface requires the structure to be zeroed and its version set before
    // use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&image, pngPath.c_str(), 0, pixels.data(), pitch, nullptr) != 0;
    // The message is stored inside `image`, so it is read before the structure is freed.
    if (!ok) Log::Error("SdlRenderBackend: cannot save screenshot '" + pngPath + "': " + image.message);
    png_image_free(&image);
    return ok;
}

}  // namespace engine
