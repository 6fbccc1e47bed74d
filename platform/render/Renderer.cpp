/*
 * Builds the ordered draw list of a frame and hooks a backend into the world's Render phase.
 * CollectWorld sorts the enabled cameras, gathers and sorts the drawables of the whole world once,
 * then filters that one list through Culled for each camera. The items hold raw pointers to live
 * cameras and renderers, so the list has to be used up before one of those is destroyed.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/core/InstanceList.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

// The sort keys are copied out, so comparing two candidates repeats no layer name search.
// item.camera stays null until a camera accepts the candidate.
struct Candidate {
    int layer;
    int order;
    uint64_t created;
    int objectLayer;
    DrawItem item;
};

bool Culled(const Camera& cam, int objectLayer) {
    if (objectLayer < 0 || objectLayer > 31) return (cam.cullingMask & 1) == 0;
    return (static_cast<unsigned>(cam.cullingMask) & (1u << objectLayer)) == 0;
}

}  // namespace

std::vector<DrawItem> Renderer::CollectWorld(World& world) {
    std::vector<DrawItem> out;
    std::vector<Camera*> cameras;
    for (Camera* c : InstanceList<Camera>::InWorld(world))
        if (c->enabled()) cameras.push_back(c);
    if (cameras.empty()) return out;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Objects come in creation order and stable sorting keeps it among equal keys.
    std::vector<Candidate> drawables;
    for (SpriteRenderer* r : InstanceList<SpriteRenderer>::InWorld(world))
        if (r->enabled() && r->sprite)
            drawables.push_back({SortingLayer::IndexOf(r->sortingLayerName),
                                 r->sortingOrder,
                                 r->gameObject().creationOrder(),
                                 r->gameObject().layer,
                                 {nullptr, DrawItem::Kind::Sprite, r, nullptr}});
    for (LineRenderer* r : InstanceList<LineRenderer>::InWorld(world))
        if (r->enabled() && r->positionCount() >= 2)
            drawables.push_back({SortingLayer::IndexOf(r->sortingLayerName),
                                 r->sortingOrder,
                                 r->gameObject().creationOrder(),
                                 r->gameObject().layer,
                                 {nullptr, DrawItem::Kind::Line, nullptr, r}});
    // Sprites and lines share this order, so a line can lie between two sprites.
    std::stable_sort(drawables.begin(), drawables.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.layer, a.order, a.created) < std::tie(b.layer, b.order, b.created);
    });

    for (Camera* cam : cameras) {
        out.push_back({cam, DrawItem::Kind::BeginCamera, nullptr, nullptr});
        for (const Candidate& c : drawables) {
            if (Culled(*cam, c.objectLayer)) continue;
            DrawItem item = c.item;
            item.camera = cam;
            out.push_back(item);
        }
    }
    return out;
}

void InstallRenderer(World& world, std::shared_ptr<RenderBackend> backend) {
    // A null backend adds no hook; otherwise the hook's shared_ptr keeps the backend alive.
    if (!backend) return;
    world.AddHook(Phase::Render, [backend = std::move(backend)](World& w) { backend->RenderFrame(w); });
}

}  // namespace engine
