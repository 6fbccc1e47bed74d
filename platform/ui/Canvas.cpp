/*
 * Sizes and places root UI canvases and decides the order in which canvases and their graphics are
 * stacked. UpdateLayout picks overlay or camera layout, and both end in PlaceInWorld, which gives
 * the rectangle a uniform world scale. Nested canvases do no layout of their own and take scale
 * factor and event camera from their root. ForceUpdateCanvases runs the same layout on demand and
 * then the grid groups, which is how EventSystem gets current rectangles before it raycasts. The
 * constructor and destructor maintain the instance list that the static methods walk.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/core/InstanceList.h"

namespace engine {

namespace {

int HierarchyDepth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Walks depth first and adds an object's own graphics before those of its children, so the list
// runs back to front. An inactive or dying object cuts off its whole subtree; a nested canvas does
// not, so its graphics join the same list.
void CollectGraphics(const GameObject& go, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    for (Component* c : go.GetComponents<Component>()) {
        if (c == &go.transform()) continue;  // the most common component, and never a graphic
        if (auto* g = dynamic_cast<Graphic*>(c); g && g->enabled()) out.push_back(g);
    }
    for (Transform* c : go.transform().children()) CollectGraphics(c->gameObject(), out);
}

// A divisor smaller than 1e-12 in size returns a unchanged, so a parent scaled to zero does not
// put infinity into the local scale.
float SafeDiv(float a, float b) {
    return std::fabs(b) < 1e-12f ? a : a / b;
}

// Places a transform in world space with a uniform world scale, whatever its parent is.
void PlaceInWorld(RectTransform& rt, Vec3 position, Quat rotation, float scale) {
    rt.setRotation(rotation);
    Vec3 ps = rt.parent() ? rt.parent()->lossyScale() : Vec3{1, 1, 1};
    // Dividing by the parent's scale cancels it: a wanted world scale of 2 under a parent at 4
    // gives a local scale of 0.5.
    rt.setLocalScale({SafeDiv(scale, ps.x), SafeDiv(scale, ps.y), SafeDiv(scale, ps.z)});
    rt.setPosition(position);
}

}  // namespace

Canvas::Canvas() {
    InstanceList<Canvas>::Add(this);
}

Canvas::~Canvas() {
    InstanceList<Canvas>::Remove(this);
}

RectTransform* Canvas::rectTransform() const {
    return gameObject().rectTransform();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on to the top and keeps the last enabled canvas it meets, so a disabled one in
    // between is passed over. The result has no enabled canvas above it, which is why scaleFactor
    // and eventCamera forward at most once.
    for (Transform* t = transform().parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    if (renderMode == RenderMode::WorldSpace) return 1.f;
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.f;
    return scaler->ComputeScaleFactor(pixelRect().size());
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->eventCamera();
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera: {
            Camera* cam = worldCamera.get();
            return cam && cam->isActiveAndEnabled() ? cam : nullptr;  // no camera: drawn as an overlay
        }
        case RenderMode::WorldSpace: {
            Camera* cam = worldCamera.get();
            if (cam && cam->isActiveAndEnabled()) return cam;
            return Camera::main();
        }
    }
    return nullptr;
}

Rect Canvas::pixelRect() const {
    if (renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = eventCamera()) return cam->pixelRect();
    return world().viewRect();
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) {
        if (!warnedNoRect_)
            Log::Warning("Canvas on '" + name() + "' has no RectTransform; it is not laid out");
        warnedNoRect_ = true;
        return;
    }
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;
    if (cam)
        LayOutOnCamera(*rt, *cam);
    else
        LayOutOverlay(*rt);
}

void Canvas::LayOutOverlay(RectTransform& rt) {
    const float s = scaleFactor();
    const Rect px = pixelRect();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    // Overlay world units are screen pixels. A 1600x1200 view at scale 2 gives a rectangle of
    // 800x600 units, and the world scale of 2 stretches it back over 1600x1200.
    rt.sizeDelta = px.size() / s;
    PlaceInWorld(rt, {px.center().x, px.center().y, 0}, Quat::identity(), s);
}

void Canvas::LayOutOnCamera(RectTransform& rt, const Camera& cam) {
    const Rect px = cam.pixelRect();
    // Written as a negation so that NaN sizes are rejected too; the rectangle then keeps its last
    // layout.
    if (!(px.width > 0 && px.height > 0)) return;
    const float s = scaleFactor();
    const Vec2 size = px.size() / s;
    const Vec2 c = px.center();
    // Measured through the camera rather than from its projection, so any camera model fits.
    const Vec3 centre = cam.ScreenToWorldPoint({c.x, c.y, planeDistance});
    const Vec3 top = cam.ScreenToWorldPoint({c.x, px.yMax(), planeDistance});
    const Vec3 bottom = cam.ScreenToWorldPoint({c.x, px.yMin(), planeDistance});
    // World height of the view at planeDistance for one canvas unit: 60 world units across a
    // canvas 600 units high gives 0.1.
    const float worldPerUnit = Vec3::Distance(top, bottom) / size.y;
    if (!(worldPerUnit > 0) || !std::isfinite(worldPerUnit)) return;
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    PlaceInWorld(rt, centre, cam.transform().rotation(), worldPerUnit);
}

std::vector<Graphic*> Canvas::graphics() const {
    std::vector<Graphic*> out;
    CollectGraphics(gameObject(), out);
    return out;
}

void Canvas::OnEnable() {
    UpdateLayout();
}

void Canvas::LateUpdate() {
    UpdateLayout();
}

std::vector<Canvas*> Canvas::RootCanvasesFrontToBack(World& w) {
    std::vector<Canvas*> roots;
    for (Canvas* c : InstanceList<Canvas>::InWorld(w))
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    auto overlay = [](const Canvas* c) {
        return c->eventCamera() == nullptr && c->renderMode != RenderMode::WorldSpace;
    };
    // Among non-overlays a higher camera depth wins before sortingOrder is looked at, and a world
    // canvas with no camera counts as depth 0.
    std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) {
        bool oa = overlay(a), ob = overlay(b);
        if (oa != ob) return oa;  // overlays are drawn after every camera
        if (!oa) {
            float da = a->eventCamera() ? a->eventCamera()->depth : 0.f;
            float db = b->eventCamera() ? b->eventCamera()->depth : 0.f;
            if (da != db) return da > db;
        }
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->gameObject().creationOrder() > b->gameObject().creationOrder();
    });
    return roots;
}

void Canvas::ForceUpdateCanvases(World& w) {
    for (Canvas* c : InstanceList<Canvas>::InWorld(w))
        if (c->enabled()) c->UpdateLayout();
    // Outer groups first: an inner group's size can come from the outer one.
    std::vector<GridLayoutGroup*> grids;
    for (GridLayoutGroup* g : InstanceList<GridLayoutGroup>::InWorld(w))
        if (g->enabled()) grids.push_back(g);
    // Depth counts ancestors, so a parent sorts before its children; groups at equal depth keep
    // their list order.
    std::stable_sort(grids.begin(), grids.end(), [](const GridLayoutGroup* a, const GridLayoutGroup* b) {
        return HierarchyDepth(a->transform()) < HierarchyDepth(b->transform());
    });
    for (GridLayoutGroup* g : grids) g->SetLayout();
}

}  // namespace engine
