/*
 * Checks how the renderer turns a world into a draw list, how an installed backend is driven by
 * frame steps, and how a sprite's world bounds follow its transform. CollectWorld yields a flat
 * list in which a BeginCamera item precedes the items that camera sees. Tests build objects in the
 * fixture's world and compare the list as a string of object names, so one comparison covers both
 * filtering and order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessRenderBackend.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class RenderCollect : public testing_support::TestWorld {
protected:
    std::shared_ptr<Texture2D> tex = std::make_shared<Texture2D>(100, 100);
    std::shared_ptr<Sprite> sprite = Sprite::Create(tex, {0, 0, 100, 100});

    // Returns a reference to the component so that a test can disable it, move it to another layer
    // or take its sprite away after creation.
    SpriteRenderer& AddSprite(const std::string& name, int order, const std::string& layer = "Default") {
        auto& r = world().CreateObject(name).AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        r.sortingOrder = order;
        r.sortingLayerName = layer;
        return r;
    }
    // Cameras are put in brackets to separate them from drawn objects, e.g. "[early] back line".
    static std::string Describe(const std::vector<DrawItem>& items) {
        std::string s;
        for (const DrawItem& i : items) {
            if (!s.empty()) s += " ";
            if (i.kind == DrawItem::Kind::BeginCamera) s += "[" + i.camera->gameObject().name() + "]";
            if (i.kind == DrawItem::Kind::Sprite) s += i.sprite->gameObject().name();
            if (i.kind == DrawItem::Kind::Line) s += i.line->gameObject().name();
        }
        return s;
    }
};

TEST_F(RenderCollect, DrawListIsPerCameraBackToFront) {
    // The order of this list is the drawing order and outranks sortingOrder: "back" has order 50
    // yet comes first, and "sticker" has -5 yet comes last.
    SortingLayer::SetLayers({"Background", "Default", "Stickers"});
    auto& late = world().CreateObject("late").AddComponent<Camera>();
    late.depth = 1;
    world().CreateObject("early").AddComponent<Camera>().depth = -1;
    world().CreateObject("off").AddComponent<Camera>().setEnabled(false);

    AddSprite("sticker", -5, "Stickers");
    // tie1 and tie2 share layer and order, so they must keep the order in which they were created.
    AddSprite("tie1", 2);
    AddSprite("back", 50, "Background");
    AddSprite("tie2", 2);
    AddSprite("unknownLayer", 0, "NoSuchLayer");  // draws as Default
    auto& line = world().CreateObject("line").AddComponent<LineRenderer>();
    line.SetPositions({{0, 0}, {1, 1}});
    line.sortingOrder = 1;
    // A single point spans no segment, so this line must not appear in the list.
    world().CreateObject("shortLine").AddComponent<LineRenderer>().setPositionCount(1);
    AddSprite("disabled", 0).setEnabled(false);
    AddSprite("inactive", 0).gameObject().SetActive(false);
    AddSprite("noSprite", 0).sprite = nullptr;
    AddSprite("hiddenFromLate", 0).gameObject().layer = 5;
    // Clears bit 5 of the mask, which hides objects on layer 5 from this camera alone.
    late.cullingMask = ~(1 << 5);

    EXPECT_EQ(Describe(Renderer::CollectWorld(world())),
              "[early] back unknownLayer hiddenFromLate line tie1 tie2 sticker "
              "[late] back unknownLayer line tie1 tie2 sticker");
}

TEST_F(RenderCollect, InstalledBackendRunsEachFrameAndTakesUploads) {
    auto backend = std::make_shared<HeadlessRenderBackend>();
    InstallRenderer(world(), backend);
    world().CreateObject("cam").AddComponent<Camera>();
    AddSprite("s", 0);
    tex->MarkDirty(0, 0, 4, 4);
    tex->Apply();

    // The first frame takes the pending upload and clears the dirty state, so the second has
    // nothing to upload and the count stays at 1.
    Step(2);
    EXPECT_EQ(backend->frameCount(), 2);
    // One item opens the camera and one draws the sprite.
    EXPECT_EQ(backend->lastFrame().size(), 2u);
    EXPECT_FALSE(tex->dirty());
    EXPECT_EQ(tex->uploadCount(), 1);
}

TEST_F(RenderCollect, SpriteWorldBoundsFollowPivotTransformAndFlip) {
    auto corner = Sprite::Create(tex, {0, 0, 100, 50}, {0, 0}, 50);  // 2 x 1 units from its bottom-left
    struct Case {
        const char* name;
        Vec3 pos;
        float zDeg;
        Vec3 scale;
        bool flipX;
        Rect expected;
    };
    // The pivot is the bottom-left corner, so flipping mirrors the sprite to x from -2 to 0. A
    // quarter turn counter-clockwise takes the far corner (2, 1) to (-1, 2), giving a box one wide
    // and two high.
    const Case cases[] = {
        {"placed", {1, 1, 0}, 0, {1, 1, 1}, false, {1, 1, 2, 1}},
        {"scaled", {0, 0, 0}, 0, {2, 3, 1}, false, {0, 0, 4, 3}},
        {"flipped about the pivot", {0, 0, 0}, 0, {1, 1, 1}, true, {-2, 0, 2, 1}},
        {"turned a quarter", {0, 0, 0}, 90, {1, 1, 1}, false, {-1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = world().CreateObject(c.name).AddComponent<SpriteRenderer>();
        r.sprite = corner;
        r.flipX = c.flipX;
        r.transform().setPosition(c.pos);
        r.transform().setEulerAngles({0, 0, c.zDeg});
        r.transform().setLocalScale(c.scale);
        Rect b = r.worldBounds();
        // Compared with a tolerance because the sine and cosine of 90 degrees are not exact in
        // floating point.
        EXPECT_NEAR(b.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(b.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(b.width, c.expected.width, 1e-5f);
        EXPECT_NEAR(b.height, c.expected.height, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
