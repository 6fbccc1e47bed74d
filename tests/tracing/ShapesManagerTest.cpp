#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "shell/Letterpath/Logo.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

using Letterpath::ShapesManager;

TEST_F(TracingTest, EachAlbumManagerExistsOncePerProcessWithItsContent) {
    ShapesManager* lower = &manager(0);
    EXPECT_EQ(lower->count(), 26);
    EXPECT_EQ(manager(2).count(), 2);
    EXPECT_EQ(manager(3).count(), 1);
    EXPECT_EQ(lower->shapes[2].pathKeys, (std::vector<std::array<int, 3>>{{0, 1, 2}, {0, 2, 3}}));
    EXPECT_EQ(manager(3).shapes[0].pathKeys.size(), 5u);  // l, i, t of the word

    // A second copy, from the same template, goes at the end of the frame and is never the one found.
    engine::GameObject* copy =
        engine::Resources::Instantiate(engine::Resources::GetTemplate("Letterpath/LShapesManager"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ShapesManager::Find("LShapesManager"), lower);
    engine::Ref<engine::GameObject> ref = copy;
    Step();
    EXPECT_FALSE(ref);
    // Scenes of the activity come and go; the managers stay.
    OpenAlbum(1);
    Play(1, 1);
    world().scenes().LoadNow(std::string(tracing_scenes::kFolder) + "Main");
    Step(2);
    EXPECT_EQ(ShapesManager::Find("LShapesManager"), lower);
    EXPECT_EQ(world().FindObjectsOfType<ShapesManager>().size(), 4u);
}

TEST_F(TracingTest, TheSplashMovesOnAfterItsTime) {
    engine::GameObject& go = world().CreateObject("Logo");
    auto& logo = go.AddComponent<Letterpath::Logo>();
    logo.nextSceneName = "LowercaseAlbum";
    Letterpath::ShapesManager::shapesManagerReference = "LShapesManager";
    Step(60 * 5 - 2);
    EXPECT_EQ(world().activeScene().name(), "Main");
    Step(3);
    EXPECT_EQ(world().activeScene().name(), "LowercaseAlbum");
}

}  // namespace
}  // namespace tracing_test
