// The two other level pickers: a strip of every picture of a classic theme, and numbered buttons.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelSelect1.h"
#include "puzzle/SelectLevel.h"
#include "shell/Snapkit/Config.h"
#include "support/TestWorld.h"

namespace {

// Registers empty scenes under the names the pickers may open, so a scene change can be checked by
// its path alone without building a real page.
class LevelPickersTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        for (const char* scene : {"GamePage", "ThemeSelect"})
            engine::SceneManager::Register(scene, [](engine::World&) {});
    }
};

TEST_F(LevelPickersTest, TheStripShowsEveryClassicLevelOfTheThemeWhateverTheMode) {
    // Only ClassicAlbums is filled below, so with the mode on ColorBlock the strip can reach three
    // levels only by ignoring the mode.
    Snapkit::Config::sharedConfig.GameMode = GameMode::ColorBlock;
    // Themes count from 1: theme 2 is the second album, with three levels. The first has one, so
    // an index off by one would change the count.
    Snapkit::Config::sharedConfig.CurrentTheme = 2;
    engine::Resources::RegisterTemplate("test/thumb", [](engine::World& w) -> engine::GameObject* {
        engine::GameObject& go = w.CreateUIObject("thumb");
        go.AddComponent<engine::Image>();
        return &go;
    });
    LoadScene("Strip", [](engine::World& w) {
        auto& m = w.CreateObject("LevelManager").AddComponent<LevelManager>();
        m.ClassicAlbums = {AlbumClassic{{{"A", {"a"}, {"Mask1"}}}},
                           AlbumClassic{{{"B", {"b"}, {"Mask1"}}, {"C", {"c"}, {"Mask1"}}, {"D", {"d"}, {"Mask1"}}}}};
        auto& strip = w.CreateObject("Strip").AddComponent<LevelSelect1>();
        strip.albumPrefab = engine::Resources::GetTemplate("test/thumb");
        strip.gameobjectParent = &w.CreateUIObject("Row").transform();
    });
    Step();
    EXPECT_EQ(Snapkit::Config::sharedConfig.NLevelsInTheme, 3);
    EXPECT_TRUE(Logged("count =3"));
    EXPECT_TRUE(Logged("width=1288"));
    engine::GameObject* row = world().Find("Row");
    ASSERT_EQ(row->transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Children are expected in level order. Their x is compared with the same ThumbnailX the
        // strip offers, so this checks the placing, and the two sums below pin down the formula
        // itself.
        engine::Transform* t = row->transform().GetChild(i);
        EXPECT_EQ(t->gameObject().name(), "album" + std::to_string(i));
        EXPECT_FLOAT_EQ(t->localPosition().x, LevelSelect1::ThumbnailX(i, 3));
    }
    // Evenly spaced and centred.
    EXPECT_FLOAT_EQ(LevelSelect1::ThumbnailX(1, 3) - LevelSelect1::ThumbnailX(0, 3), 386);
    // With a pitch of 386, three centred thumbnails stand at -386, 0 and 386.
    EXPECT_FLOAT_EQ(LevelSelect1::ThumbnailX(0, 3) + LevelSelect1::ThumbnailX(2, 3), 0);
}

TEST_F(LevelPickersTest, ANumberedButtonPlaysThatLevel) {
    LoadScene("Numbers", [](engine::World& w) { w.CreateObject("Numbers").AddComponent<SelectLevel>(); });
    // The button's number is stored as it is, with no shift between 0-based and 1-based levels.
    // The scene is checked after the next step.
    world().FindObjectOfType<SelectLevel>()->GoGamePage(4);
    Step();
    EXPECT_EQ(Snapkit::Config::sharedConfig.CurrentLevel, 4);
    EXPECT_EQ(world().activeScene().path(), "GamePage");
}

}  // namespace
