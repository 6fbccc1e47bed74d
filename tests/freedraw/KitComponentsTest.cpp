/*
 * Checks how the kit's shared components publish themselves through static pointers, and what they
 * do with the objects around them when the board or the scene changes. Each test adds the
 * components to the fixture's world and runs a frame before it reads the statics.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "freedraw/DrawCanvas.h"
#include "freedraw/FreeDrawAudioSources.h"
#include "freedraw/ShapesCanvas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace board_test {
namespace {

TEST_F(BoardTest, TheKitsSoundSourcesAndCanvasOutliveTheSceneOnceEach) {
    auto& sounds = world().CreateObject("FreeDrawAudioSources").AddComponent<FreeDrawAudioSources>();
    auto& canvas = world().CreateUIObject("ShapesCanvas").AddComponent<ShapesCanvas>();
    // This frame lets the first pair become the instances before the next scene brings its own
    // copies.
    Step();
    engine::SceneManager::Register("next", [](engine::World& w) {
        w.CreateObject("FreeDrawAudioSources").AddComponent<FreeDrawAudioSources>();
        w.CreateUIObject("ShapesCanvas").AddComponent<ShapesCanvas>();
    });
    world().scenes().LoadNow("next");
    // The copies need frames of their own to start and to leave the world before they are counted.
    Step(2);
    EXPECT_EQ(FreeDrawAudioSources::audioSourcesInstance.get(), &sounds);
    EXPECT_EQ(ShapesCanvas::instance.get(), &canvas);
    EXPECT_EQ(world().FindObjectsOfType<FreeDrawAudioSources>().size(), 1u) << "the copy removed itself";
}

TEST_F(BoardTest, TheShapeOrderLabelTakesTheChosenColorAndHidesWithTheBoard) {
    // The label is in the world before the canvas runs its first frame, after which the canvas's
    // static pointer must refer to it.
    auto& label = world().CreateUIObject("ShapeOrder").AddComponent<engine::Text>();
    world().CreateUIObject("ShapesCanvas").AddComponent<ShapesCanvas>();
    Step();
    ASSERT_EQ(ShapesCanvas::shapeOrder.get(), &label);
    events->ToolContentClickEvent(marker->contents[2]->gameObject().GetComponent<FreeDrawToolContent>());
    EXPECT_FLOAT_EQ(label.color.r, ContentColor(2).r);
    EXPECT_FLOAT_EQ(label.color.b, ContentColor(2).b);
    // Only the board's manager is destroyed. The label is deactivated, not removed, so the
    // reference to it can still be read.
    world().Destroy(&gm->gameObject());
    Step();
    EXPECT_FALSE(label.gameObject().activeSelf());
}

TEST_F(BoardTest, TheDrawCanvasFacesTheMainCameraInWorldSpace) {
    engine::GameObject& go = world().CreateUIObject("DrawCanvas");
    auto& canvas = go.AddComponent<engine::Canvas>();
    auto& draw = go.AddComponent<DrawCanvas>();
    Step();
    EXPECT_EQ(DrawCanvas::instance.get(), &draw);
    EXPECT_EQ(canvas.worldCamera.get(), engine::Camera::main());
    EXPECT_EQ(canvas.renderMode, engine::Canvas::RenderMode::WorldSpace);
}

}  // namespace
}  // namespace board_test
