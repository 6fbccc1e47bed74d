/*
 * Checks that selecting and deselecting a brush turns its Animator's "RunScale" flag on and off,
 * and that a brush without an Animator accepts the call.
 */
#include <gtest/gtest.h>

#include "coloring/Brush.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "support/TestWorld.h"

namespace coloring_test {
namespace {

class BrushTest : public testing_support::TestWorld {};

TEST_F(BrushTest, SelectionDrivesRunScale) {
    engine::GameObject& go = world().CreateUIObject("Brush");
    auto& animator = go.AddComponent<engine::Animator>();
    auto& brush = go.AddComponent<Tintery::Brush>();
    // The world steps once before the selection; the bare brush below is selected without a step.
    Step();
    brush.EnableSelection();
    EXPECT_TRUE(animator.GetBool("RunScale"));
    brush.DisableSelection();
    EXPECT_FALSE(animator.GetBool("RunScale"));

    auto& bare = world().CreateUIObject("Bare").AddComponent<Tintery::Brush>();
    bare.EnableSelection();  // no animator: nothing to drive
}

}  // namespace
}  // namespace coloring_test
