/*
 * Checks point queries over all colliders in a world: the order in which hits are returned and
 * which colliders are left out. The boxes are stacked at the origin, so one point lies in all of
 * them and only draw order, creation order and filters decide the result. Draw order comes from a
 * sprite renderer on the same object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class Physics2DQuery : public testing_support::TestWorld {
protected:
    // A unit box at the origin, optionally drawn at a sorting order.
    BoxCollider2D& Box(const std::string& name, const int* order = nullptr,
                       const std::string& layer = "Default") {
        GameObject& go = world().CreateObject(name);
        // Null means no renderer at all, which is a different case from a renderer with order 0.
        if (order) {
            auto& r = go.AddComponent<SpriteRenderer>();
            r.sortingOrder = *order;
            r.sortingLayerName = layer;
        }
        return go.AddComponent<BoxCollider2D>();
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (Collider2D* c : cs) out.push_back(c->gameObject().name());
        return out;
    }
};

TEST_F(Physics2DQuery, TopmostDrawnColliderWinsThenTheLatest) {
    // Layers are listed from back to front, and the layer outranks the order within it: "topLayer"
    // at -1 later beats "high" at 7.
    SortingLayer::SetLayers({"Default", "Top"});
    const int low = -1, high = 7;
    Box("plain");
    Box("high", &high);
    Box("low", &low);
    Box("plainLater");
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->gameObject().name(), "high");
    // Boxes without a renderer rank as order 0 on the default layer, between 7 and -1. Of two
    // equal ones, the later created comes first.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.2f, 0.2f})),
              (std::vector<std::string>{"high", "plainLater", "plain", "low"}));

    Box("topLayer", &low, "Top");
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->gameObject().name(), "topLayer");
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
}

TEST_F(Physics2DQuery, SkipsDisabledInactiveMaskedAndOptionallyTriggers) {
    Box("disabled").setEnabled(false);
    Box("inactive").gameObject().SetActive(false);
    // This object stays active itself; it is skipped only because its parent is inactive.
    auto& child = Box("childOfInactive");
    auto& parent = world().CreateObject("parent");
    child.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    Box("layer3").gameObject().layer = 3;
    auto& trigger = Box("trigger");
    trigger.isTrigger = true;

    // The default mask includes layer 3, and triggers count until the switch below is turned off.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"trigger", "layer3"}));
    // The mask has one bit per layer, so 1 << 3 selects layer 3 alone.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, 1 << 3)), (std::vector<std::string>{"layer3"}));
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"layer3"}));
}

}  // namespace
}  // namespace engine
