/*
 * Finds the colliders under a point by testing those of a world one by one and sorting the matches
 * from top to bottom. OverlapPointAll does the work, and OverlapPoint takes the first of its
 * results. The overloads without a world use the current one and report nothing when there is
 * none.
 */
#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

bool Physics2D::queriesHitTriggers = true;

ENGINE_STATIC_RESET(physics2d_triggers) {
    Physics2D::queriesHitTriggers = true;
}

namespace {

struct Hit {
    int layer;
    int order;
    uint64_t serial;
    Collider2D* collider;
};

bool LayerAccepted(int mask, int layer) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are refused first.
    if (layer < 0 || layer > 31) return false;
    // Mask 5 accepts layers 0 and 2; mask -1 accepts all 32.
    return (static_cast<unsigned>(mask) >> layer) & 1u;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(World& world, Vec2 p, int layerMask) {
    std::vector<Hit> hits;
    for (Collider2D* c : world.FindObjectsOfType<Collider2D>()) {
        if (!c->enabled() || (c->isTrigger && !queriesHitTriggers)) continue;
        if (!LayerAccepted(layerMask, c->gameObject().layer) || !c->OverlapPoint(p)) continue;
        const auto* r = c->gameObject().GetComponent<SpriteRenderer>();
        hits.push_back({SortingLayer::IndexOf(r ? r->sortingLayerName : "Default"), r ? r->sortingOrder : 0,
                        c->serial(), c});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Greater-than puts the topmost hit first. The serial settles ties, so the result does not
        // depend on the order the world lists its colliders in.
        return std::tie(a.layer, a.order, a.serial) > std::tie(b.layer, b.order, b.serial);
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}

Collider2D* Physics2D::OverlapPoint(World& world, Vec2 p, int layerMask) {
    auto all = OverlapPointAll(world, p, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, int layerMask) {
    World* w = World::Current();
    return w ? OverlapPointAll(*w, p, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, int layerMask) {
    World* w = World::Current();
    return w ? OverlapPoint(*w, p, layerMask) : nullptr;
}

}  // namespace engine
