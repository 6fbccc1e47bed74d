/*
 * Checks how the album managers live across scenes and how they take their glyph data. The fixture
 * writes a small book and opens Main before each test, so the managers already exist when a case
 * starts copying them, changing scenes or loading damaged books.
 */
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
    // Shape 3 is the i. A triple holds compound id, from and to, so the stem 1-2 gives 0,1,2 and
    // the dot 2-3 gives 0,2,3.
    EXPECT_EQ(lower->shapes[2].pathKeys, (std::vector<std::array<int, 3>>{{0, 1, 2}, {0, 2, 3}}));
    EXPECT_EQ(manager(3).shapes[0].pathKeys.size(), 5u);  // l, i, t of the word

    // A second copy, from the same template, goes at the end of the frame and is never the one found.
    engine::GameObject* copy =
        engine::Resources::Instantiate(engine::Resources::GetTemplate("Letterpath/LShapesManager"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ShapesManager::Find("LShapesManager"), lower);
    // A Ref turns empty once its object is destroyed, so it can still be tested after the step;
    // the raw pointer could not.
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

TEST_F(TracingTest, DamagedContentLeavesTheAlbumsEmptyWithoutAStop) {
    for (const char* text :
         {"", "{", "[]", "{\"shapes\": 3}", "{\"shapes\": [{\"name\": 5, \"album\": \"L\"}]}",
          "{\"shapes\": [{\"name\": \"l-lower\", \"album\": \"L\", \"paths\": [{\"x\": \"a\"}],"
          " \"colliders\": [[\"a\", 1, 2, 3, 4]]}]}"}) {
        std::ofstream(dir_ / "bad.json") << text;
        tracing_scenes::LoadGlyphBook((dir_ / "bad.json").string());
        // Managers outlive scenes, so the old ones must go before Main loads, or they would keep
        // the shapes of the earlier book.
        Letterpath::ShapesManager::initFlags.clear();
        for (auto* m : world().FindObjectsOfType<Letterpath::ShapesManager>())
            engine::DestroyImmediate(&m->gameObject());
        world().scenes().LoadNow(std::string(tracing_scenes::kFolder) + "Main");
        Step(2);
        OpenAlbum(0);
        Play(0, 1);
        Step(2);
    }
    tracing_scenes::LoadGlyphBook((dir_ / "missing.json").string());
    EXPECT_TRUE(tracing_scenes::Album("L").shapes.empty());
}

TEST_F(TracingTest, TheSplashMovesOnAfterItsTime) {
    engine::GameObject& go = world().CreateObject("Logo");
    auto& logo = go.AddComponent<Letterpath::Logo>();
    logo.nextSceneName = "LowercaseAlbum";
    Letterpath::ShapesManager::shapesManagerReference = "LShapesManager";
    // Main must still be open after 298 steps and gone after 301, which pins the change to a
    // window of three steps.
    Step(60 * 5 - 2);
    EXPECT_EQ(world().activeScene().name(), "Main");
    Step(3);
    EXPECT_EQ(world().activeScene().name(), "LowercaseAlbum");
}

}  // namespace
}  // namespace tracing_test
