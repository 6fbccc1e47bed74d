/*
 * Runs the component in a test world: stepping the world lets it start, and it then switches the
 * canvas on its own object to world space or, where the object has no canvas, logs a message
 * saying so.
 */
#include <gtest/gtest.h>

#include "coloring/WorldSpaceRender.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

namespace coloring_test {
namespace {

class WorldSpaceRenderTest : public testing_support::TestWorld {};

TEST_F(WorldSpaceRenderTest, CanvasTurnsToWorldSpaceAtStart) {
    engine::GameObject& go = world().CreateUIObject("ShapesCanvas");
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    go.AddComponent<Tintery::WorldSpaceRender>();
    Step();
    EXPECT_EQ(canvas.renderMode, engine::Canvas::RenderMode::WorldSpace);

    world().CreateObject("No canvas").AddComponent<Tintery::WorldSpaceRender>();
    Step();
    EXPECT_TRUE(Logged("has no canvas"));
}

}  // namespace
}  // namespace coloring_test
