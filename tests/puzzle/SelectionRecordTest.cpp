/*
 * Checks the shared puzzle selection directly, without opening a scene: its starting values, and
 * that stepping the level past either end of the theme wraps round, so with twelve levels 12 leads
 * to 1 and 1 leads back to 12.
 */
#include <gtest/gtest.h>

#include "shell/Snapkit/Config.h"
#include "support/TestWorld.h"

namespace {

using PuzzleConfigTest = testing_support::TestWorld;

TEST_F(PuzzleConfigTest, StartsAtThemeOneLevelOneOfTenInClassicMode) {
    const Snapkit::Config& c = Snapkit::Config::sharedConfig;
    EXPECT_EQ(c.CurrentTheme, 1);
    EXPECT_EQ(c.CurrentLevel, 1);
    EXPECT_EQ(c.NLevelsInTheme, 10);
    EXPECT_EQ(c.GameMode, GameMode::Classic);
}

TEST_F(PuzzleConfigTest, LevelStepsWrapAtBothEnds) {
    Snapkit::Config& c = Snapkit::Config::sharedConfig;
    c.NLevelsInTheme = 12;
    c.CurrentLevel = 12;
    c.NextLevel();
    EXPECT_EQ(c.CurrentLevel, 1);
    c.LastLevel();
    EXPECT_EQ(c.CurrentLevel, 12);
    c.LastLevel();
    EXPECT_EQ(c.CurrentLevel, 11);
    c.NextLevel();
    EXPECT_EQ(c.CurrentLevel, 12);
}

}  // namespace
