/*
 * Checks the coloring scenes as they are really assembled, with small pictures in place of the
 * content. The tests move through selection, album and coloring screens by raising the same events
 * as the buttons, stepping frames after each change so that the new scene can settle. They cover
 * button size and spacing on several screen shapes, the objects that handlers look up by name, the
 * sharing of sound channels, and the loading of stored histories that do not fit the album.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coloring/Brush.h"
#include "coloring/CameraZoom.h"
#include "coloring/ColoringSceneFixture.h"
#include "coloring/ShapesTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/audio/AudioSource.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/Tintery/AudioClips.h"
#include "shell/Tintery/AudioSources.h"

namespace coloring_test {
namespace {

// A rectangle in screen pixels, with x0, y0 as its lowest corner and x1, y1 as its highest.
struct Box {
    float x0, y0, x1, y1;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

// Corners 0 and 2 lie diagonally opposite, so those two are enough for an upright rectangle.
Box ScreenBox(const engine::RectTransform& rt) {
    engine::Vec3 c[4];
    rt.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Room between two boxes (negative when they overlap).
float Gap(const Box& a, const Box& b) {
    // Boxes are apart if either axis separates them, so the larger axis gap counts. Two buttons of
    // 64 by 64 in one row, at x = 0 and x = 80, have 16 across and -64 upwards, which gives 16.
    return std::max(std::max(b.x0 - a.x1, a.x0 - b.x1), std::max(b.y0 - a.y1, a.y0 - b.y1));
}

class ColoringScenesTest : public ColoringSceneTest {
protected:
    void SetUp() override {
        ColoringSceneTest::SetUp();
        AddPictures(1);
        AddPictures(5);
    }
    // Every button that shows: big enough for a small finger, apart from the others, on screen.
    void CheckButtons(const std::string& where) {
        // Brings the layout up to date first; otherwise the corners could still belong to the
        // previous screen size.
        engine::Canvas::ForceUpdateCanvases(world());
        std::vector<std::pair<std::string, Box>> boxes;
        for (engine::Button* b : world().FindObjectsOfType<engine::Button>()) {
            if (b->gameObject().name().rfind("Shape-", 0) == 0) continue;  // the pager's cards, one on screen
            boxes.emplace_back(b->gameObject().name(), ScreenBox(*b->gameObject().rectTransform()));
        }
        // With no buttons found, the loops below would pass without checking anything.
        ASSERT_FALSE(boxes.empty());
        const float W = static_cast<float>(world().screenWidth()),
                    H = static_cast<float>(world().screenHeight());
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto& [name, box] = boxes[i];
            SCOPED_TRACE(where + " " + name);
            EXPECT_GE(std::min(box.w(), box.h()), 64.f);
            EXPECT_GE(box.x0, 0.f);
            EXPECT_GE(box.y0, 0.f);
            EXPECT_LE(box.x1, W);
            EXPECT_LE(box.y1, H);
            // Starting after i compares each pair once and never a button with itself.
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_GE(Gap(box, boxes[j].second), 12.f) << "next to " << boxes[j].first;
        }
    }
};

TEST_F(ColoringScenesTest, ButtonsAreChildSizedAndApartFromFourThreeToTwentyOneNine) {
    // These are 4:3, 16:9 and 21:9 at the same height, then 4:3 again at a much higher resolution.
    for (auto [w, h] :
         {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1680, 720}, std::pair{2048, 1536}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        world().SetScreenSize(w, h);
        Load("SelectAlbumB");
        CheckButtons(size + " SelectAlbumB");
        OpenAlbum(5);
        CheckButtons(size + " AlbumB");
        events().AlbumShapeEvent(Tintery::ShapesTable::shapes[0].get());
        Step(2);
        CheckButtons(size + " Game");
        // Walks back through the album to the selection screen, so the next size begins from there
        // instead of from an open picture.
        events().LoadAlbumScene();
        Step(2);
        events().LoadSelectAlbumSceneB();
        Step(2);
    }
}

TEST_F(ColoringScenesTest, TheColoringScreenHasWhatItsHandlersLookFor) {
    OpenAlbum(1);
    events().AlbumShapeEvent(Tintery::ShapesTable::shapes[0].get());
    Step(2);
    for (const char* name : {"UndoButton", "RedoButton", "TrashConfirmDialog", "whiteArea", "PreviousButton",
                             "NextButton", "ShapeOrder", "MiddleCamera", "MainCamera", "Cursor"})
        EXPECT_NE(world().Find(name), nullptr) << name;
    EXPECT_GE(world().FindObjectsOfType<Tintery::Brush>().size(), 12u);
    // A failed lookup shows up only as a log line here, so the absence of that line is the check.
    EXPECT_FALSE(Logged("Undefined Undo/Redo references"));
    EXPECT_FALSE(Logged("222222222222222222"));  // the pan controller is there
    EXPECT_TRUE(HistoryOf(0).imageReference->gameObject().activeInHierarchy());
    auto* zoom = world().FindObjectOfType<Tintery::CameraZoom>();
    ASSERT_NE(zoom, nullptr);
    // The zoom range set in the scene: the camera size may go from 2 to 5.
    EXPECT_EQ(zoom->cameraScope, engine::Vec2(2, 5));
}

TEST_F(ColoringScenesTest, TheColoringKitsChannelsShareTheAppWideOnesSoOneMusicPlays) {
    // The app-wide channels must exist before the first coloring scene loads, so that the coloring
    // kit can take them over.
    engine::GameObject& app = world().CreateObject("AudioSources");
    app.AddComponent<engine::AudioSource>();
    app.AddComponent<engine::AudioSource>();
    app.AddComponent<Snapkit::AudioSources>();
    Step();
    Load("SelectAlbum");
    Step();
    ASSERT_NE(Tintery::AudioSources::instance.get(), nullptr);
    ASSERT_NE(Tintery::AudioClips::instance.get(), nullptr);
    // Comparing the sources themselves matters: two separate music sources could both play at
    // once.
    EXPECT_EQ(Tintery::AudioSources::instance->MusicAudioSource(),
              Snapkit::AudioSources::instance->MusicAudioSource());
    // Every coloring scene keeps the one set.
    for (const char* scene : {"Album", "Game", "SelectAlbum"}) {
        Load(scene);
        // Exactly one is expected, so both a duplicate added by a scene load and a set lost with
        // the old scene would fail.
        EXPECT_EQ(world().FindObjectsOfType<Tintery::AudioSources>().size(), 1u) << scene;
        EXPECT_EQ(world().FindObjectsOfType<Tintery::AudioClips>().size(), 1u) << scene;
    }
    EXPECT_NE(Snapkit::AudioSources::instance.get(), nullptr);
}

TEST_F(ColoringScenesTest, StoredRecordsOfPicturesTheAlbumLacksAreIgnored) {
    // Album index 0 has 12 pictures; records for pictures 12 and 40 come from an older, larger album.
    settings().SetInt("Album0-Shape0-HistoryPointer", 0);
    settings().SetInt("Album0-Shape0-HistorySize", 1);
    // This point lies in pixel (5, 1), inside the right room of the test picture.
    settings().SetString("Album0-Shape0-Element0-position", "5.5,1.5");
    settings().SetString("Album0-Shape0-Element0-oldColor", "255,255,255,255");
    settings().SetString("Album0-Shape0-Element0-newColor", "231,76,60,255");
    // With 12 pictures the last index is 11, so 12 is just past the end and 40 far past it. Both
    // records also claim three elements but store only one position and no colors.
    for (const char* shape : {"12", "40"}) {
        const std::string p = std::string("Album0-Shape") + shape;
        settings().SetInt(p + "-HistoryPointer", 0);
        settings().SetInt(p + "-HistorySize", 3);
        settings().SetString(p + "-Element0-position", "2,2");
    }
    OpenAlbum(1);
    EXPECT_EQ(Scene(), "Album");
    EXPECT_EQ(album().shapes.size(), 12u);
    EXPECT_EQ(Tintery::ShapesTable::shapes.size(), 12u);
    // The valid record still has to be replayed: the right room turns red, while pixel (2, 1),
    // across the dividing wall, stays white.
    EXPECT_EQ(Painted(0).GetPixel32(5, 1), kRed);
    EXPECT_EQ(Painted(0).GetPixel32(2, 1), kWhite);
}

}  // namespace
}  // namespace coloring_test
