/*
 * Checks the flood fill at two levels. FillTexture is called directly to compare pixels, against
 * drawn pictures and against a simple breadth-first fill on random ones. The later tests go
 * through Fill, which screens a request and queues it, so a frame must be stepped before pixels,
 * history or sound can change. Pictures are written as rows of characters with the top row first,
 * while y counts up from the bottom: in a three-row picture, y = 2 is string 0.
 */
#include <cmath>
#include <limits>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "ColoringFixture.h"
#include "platform/core/SceneManager.h"

namespace coloring_test {
namespace {

using Tintery::FloodFill;

// A picture before and after one fill from white to red. The tap is in texture pixels with a
// fraction: in the first case {2.5, 3.5} is column 2, row 3 from the bottom, which is the third of
// the six strings.
struct ArtCase {
    const char* name;
    std::vector<std::string> before;
    Vec2 tap;
    std::vector<std::string> after;  // filled with red
};

class FloodFillTest : public ColoringTest {};

TEST_F(FloodFillTest, FillsExactlyTheFourConnectedRegionOfTheOldColor) {
    // clang-format off
    const ArtCase cases[] = {
        {"diagonal neighbours and grey outline pixels stay",
         {"......",
          ".####.",
          ".#..#.",
          ".#..g.",
          ".###.#",
          "......"},
         {2.5f, 3.5f},
         {"......",
          ".####.",
          ".#RR#.",
          ".#RRg.",
          ".###.#",
          "......"}},
        {"a region touching every border stops at the borders",
         {"....",
          ".##.",
          ".##.",
          "...."},
         {0, 0},
         {"RRRR",
          "R##R",
          "R##R",
          "RRRR"}},
        {"U shape from the left arm",
         {".#.#.",
          ".#.#.",
          ".###.",
          "....."},
         {0.2f, 3.9f},
         {"R#.#R",
          "R#.#R",
          "R###R",
          "RRRRR"}},
        {"U shape from the right arm",
         {".#.#.",
          ".#.#.",
          ".###.",
          "....."},
         {4.9f, 3.1f},
         {"R#.#R",
          "R#.#R",
          "R###R",
          "RRRRR"}},
        {"a comb is filled tooth by tooth",
         {".#.#.#.",
          ".#.#.#.",
          "......."},
         {6, 2},
         {"R#R#R#R",
          "R#R#R#R",
          "RRRRRRR"}},
        {"a seed on another color fills nothing, not even the region to its right",
         {"#...",
          "#...",
          "####"},
         {0, 2},
         {"#...",
          "#...",
          "####"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tex = FromArt(c.before);
        // No queue or history here: the texture has changed when the call returns. White is passed
        // as the old color each time, so the last case, seeded on black, must leave its picture
        // alone.
        FloodFill::FillTexture(*tex, c.tap, kRed, kWhite);
        EXPECT_EQ(ToArt(*tex), c.after);
    }
}

// Plain breadth-first reference of what a fill must change.
std::vector<Color32> ReferenceFill(std::vector<Color32> px, int w, int h, int x, int y, Color32 nc,
                                   Color32 oc) {
    auto at = [&](int i, int j) -> Color32& { return px[static_cast<size_t>(i + j * w)]; };
    if (!(at(x, y) == oc)) return px;
    std::queue<std::pair<int, int>> q;
    q.push({x, y});
    // A pixel is recolored when it is queued, not when it is taken out, so it enters the queue
    // once at most. This needs nc to differ from oc; with equal colors, neighbours would be queued
    // again without end.
    at(x, y) = nc;
    while (!q.empty()) {
        auto [i, j] = q.front();
        q.pop();
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& v : d) {
            const int a = i + v[0], b = j + v[1];
            if (a < 0 || b < 0 || a >= w || b >= h || !(at(a, b) == oc)) continue;
            at(a, b) = nc;
            q.push({a, b});
        }
    }
    return px;
}

TEST_F(FloodFillTest, RandomPicturesMatchAReferenceFillAndMarkOnlyTheChangedBox) {
    std::mt19937 rng(7);
    const Color32 palette[] = {kWhite, kBlack, kRed};
    for (int iter = 0; iter < 400; ++iter) {
        const int w = 1 + static_cast<int>(rng() % 24), h = 1 + static_cast<int>(rng() % 24);
        const int density = static_cast<int>(rng() % 60);
        std::vector<Color32> px(static_cast<size_t>(w * h));
        // density is the percentage of pixels that are not white, from 0 to 59; those are black or
        // red with equal chance.
        for (auto& p : px) p = static_cast<int>(rng() % 100) < density ? palette[1 + rng() % 2] : kWhite;
        auto tex = Texture2D::FromPixels(w, h, px);
        const int x = static_cast<int>(rng() % static_cast<unsigned>(w));
        const int y = static_cast<int>(rng() % static_cast<unsigned>(h));
        // oc is drawn without looking at the seed pixel, so some rounds ask for a color that is
        // not there and cover the no-change branch. Blue is not in the palette, which makes every
        // filled pixel differ from px.
        const Color32 oc = palette[rng() % 3], nc = kBlue;

        const auto region = FloodFill::FillTexture(*tex, {x + 0.75f, y + 0.25f}, nc, oc);
        const auto expected = ReferenceFill(px, w, h, x, y, nc, oc);
        ASSERT_EQ(tex->pixels(), expected) << "iteration " << iter;

        // The marked box is exactly the bounding box of the changed pixels.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (!(px[static_cast<size_t>(i + j * w)] == expected[static_cast<size_t>(i + j * w)]))
                    x0 = std::min(x0, i), y0 = std::min(y0, j), x1 = std::max(x1, i), y1 = std::max(y1, j);
        // x1 starts at -1 and rises only for a changed pixel, so a negative value means that
        // nothing changed.
        if (x1 < 0) {
            EXPECT_TRUE(region.empty());
            EXPECT_EQ(tex->applyCount(), 0);
        } else {
            EXPECT_EQ(tex->applyCount(), 1);
            // The corners are inclusive, so the size needs the + 1: changes in columns 2 to 4 give
            // a width of 3.
            EXPECT_EQ(tex->dirtyRect(),
                      engine::Rect(static_cast<float>(x0), static_cast<float>(y0),
                                   static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)));
        }
    }
}

TEST_F(FloodFillTest, AnAcceptedRequestFillsOnTheNextFrameRecordsAndPops) {
    MakeStore({{FromArt({"...", "###", "..."})}});
    Step();
    auto tex = TextureOf(0, 0);
    fill().Fill(tex, {1.5f, 2.25f}, kRed, kWhite, true, true);
    EXPECT_EQ(ToArt(*tex)[0], "...");
    EXPECT_FALSE(PoppingSoundPlayed());

    Step();
    EXPECT_EQ(ToArt(*tex), (std::vector<std::string>{"RRR", "###", "..."}));
    EXPECT_EQ(tex->applyCount(), 1);
    ASSERT_EQ(HistoryOf(0, 0).elements.size(), 1u);
    const Element& e = HistoryOf(0, 0).elements[0];
    EXPECT_EQ(e.position, Vec2(1.5f, 2.25f));  // fraction kept
    EXPECT_EQ(e.newColor, kRed);
    EXPECT_EQ(e.oldColor, kWhite);
    EXPECT_EQ(HistoryOf(0, 0).pointer, 0);
    EXPECT_TRUE(PoppingSoundPlayed());
}

TEST_F(FloodFillTest, ScreeningRejectsSameAndUnlistedColorsSilently) {
    MakeStore({{FromArt({"..", "#."})}});
    Step();
    auto tex = TextureOf(0, 0);
    fill().Fill(tex, {0, 1}, kWhite, kWhite, true, true);  // same color
    fill().Fill(tex, {0, 0}, kRed, kBlack, true, true);    // outline: black is not allowed
    Step(2);
    EXPECT_EQ(ToArt(*tex), (std::vector<std::string>{"..", "#."}));
    EXPECT_TRUE(HistoryOf(0, 0).elements.empty());
    EXPECT_FALSE(PoppingSoundPlayed());
    EXPECT_EQ(tex->applyCount(), 0);

    // A brush of the outline's own color makes it fillable.
    fill().allowedColors.push_back(kBlack);
    fill().Fill(tex, {0, 0}, kRed, kBlack, true, true);
    Step();
    EXPECT_EQ(ToArt(*tex), (std::vector<std::string>{"..", "R."}));
}

TEST_F(FloodFillTest, RequestsOfOneFrameRunInOrderEachOnTheResultOfTheOneBefore) {
    auto tex = FromArt({"...", "###", "..."});
    // Red must be allowed as an old color, or the second request would be turned away when it is
    // made, before the first fill has run.
    fill().allowedColors.push_back(kRed);
    fill().Fill(tex, {0, 0}, kRed, kWhite, false, false);
    fill().Fill(tex, {2, 0}, kBlue, kRed, false, false);  // red only exists once the first has run
    fill().Fill(tex, {0, 2}, kGreen, kWhite, false, false);
    Step();
    EXPECT_EQ(ToArt(*tex), (std::vector<std::string>{"GGG", "###", "BBB"}));
    EXPECT_EQ(tex->applyCount(), 3);
}

TEST_F(FloodFillTest, AFillWhoseRegionChangedBeforeItRunsChangesRecordsAndPlaysNothing) {
    MakeStore({{FromArt({"..#..", "..#.."})}});
    Step();
    auto tex = TextureOf(0, 0);
    // Lets the later tap with old color red pass the screening, so that it is stopped by the
    // pixels and not by the list.
    fill().allowedColors.push_back(kRed);
    // Two fingers on one region with two colors in one frame: the first fill has it.
    fill().Fill(tex, {1, 0}, kRed, kWhite, true, false);
    fill().Fill(tex, {1, 1}, kBlue, kWhite, true, true);
    Step();
    EXPECT_EQ(ToArt(*tex), (std::vector<std::string>{"RR#..", "RR#.."}));
    ASSERT_EQ(HistoryOf(0, 0).elements.size(), 1u);
    EXPECT_EQ(HistoryOf(0, 0).elements[0].newColor, kRed);
    EXPECT_FALSE(PoppingSoundPlayed());

    // An undo and a tap on the same region in one frame: the tap finds its red gone.
    HistoryOf(0, 0).Undo(false);
    fill().Fill(tex, {1, 0}, kBlue, kRed, true, true);
    Step();
    EXPECT_EQ(ToArt(*tex), (std::vector<std::string>{"..#..", "..#.."}));
    EXPECT_EQ(HistoryOf(0, 0).elements.size(), 1u);
    // The undone element stays available for redo with the pointer at -1; recording the tap would
    // have moved the pointer to 0.
    EXPECT_EQ(HistoryOf(0, 0).pointer, -1);
    EXPECT_FALSE(PoppingSoundPlayed());
}

TEST_F(FloodFillTest, SeedsOutsideTheTextureOrNotFiniteChangeRecordAndPlayNothing) {
    MakeStore({{FromArt({"....", "...."})}});
    Step();
    auto tex = TextureOf(0, 0);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // For a 4 x 2 picture, 4 and 2 are the first coordinates past the edge. NaN, the infinities,
    // 3e9 and 1e38 have no int value, and C++ leaves such a conversion undefined, so a range test
    // made after the cast could not be relied on.
    const Vec2 taps[] = {{-1, 0},  {0, -1},   {4, 0},   {0, 2},    {nan, 0},   {0, nan},
                         {inf, 0}, {-inf, 1}, {0, inf}, {3e9f, 0}, {0, -3e9f}, {1e38f, 1e38f}};
    for (Vec2 tap : taps) fill().Fill(tex, tap, kRed, kWhite, true, true);
    Step(2);
    EXPECT_EQ(ToArt(*tex), (std::vector<std::string>{"....", "...."}));
    EXPECT_TRUE(HistoryOf(0, 0).elements.empty());
    EXPECT_FALSE(PoppingSoundPlayed());

    // Truncation toward zero: -0.9 is column 0.
    fill().Fill(tex, {-0.9f, 1.9f}, kRed, kWhite, true, true);
    Step();
    // 1.9 truncates to y = 1, the upper of the two rows, which ToArt lists first.
    EXPECT_EQ(ToArt(*tex)[0], "RRRR");
}

TEST_F(FloodFillTest, WithoutALiveStoreTheFillStaysButNothingIsRecordedOrPlayed) {
    auto tex = FromArt({"..", ".."});
    fill().Fill(tex, {0, 0}, kRed, kWhite, true, true);
    Step();
    EXPECT_EQ(ToArt(*tex)[0], "RR");
    // Recording was asked for but had no store to go to, and that keeps the sound back too. The
    // next request asks only for the sound and gets it.
    EXPECT_FALSE(PoppingSoundPlayed());

    // The sound does not depend on recording.
    auto other = FromArt({".."});
    fill().Fill(other, {0, 0}, kRed, kWhite, false, true);
    Step();
    EXPECT_TRUE(PoppingSoundPlayed());
}

TEST_F(FloodFillTest, TheEngineIsASingletonAndItsPendingFillsSurviveASceneChange) {
    engine::GameObject& second = world().CreateObject("FloodFill copy");
    second.AddComponent<FloodFill>();
    Step();
    EXPECT_EQ(world().FindObjectsOfType<FloodFill>().size(), 1u);

    engine::SceneManager::Register("Other", [](engine::World&) {});
    auto tex = FromArt({".."});
    // Still queued when the scene changes; the Step after LoadNow is the first frame that can run
    // it.
    fill().Fill(tex, {0, 0}, kRed, kWhite, false, false);
    world().scenes().LoadNow("Other");
    Step();
    ASSERT_TRUE(Tintery::FloodFill::instance);
    EXPECT_EQ(ToArt(*tex)[0], "RR");
}

}  // namespace
}  // namespace coloring_test
