#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coloring/ColoringSceneFixture.h"
#include "coloring/CommonUtil.h"
#include "coloring/DataManager.h"
#include "coloring/PictureLoader.h"
#include "coloring/Pointer.h"
#include "coloring/ScrollSlider.h"
#include "coloring/ShapesTable.h"
#include "coloring/TableShape.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace coloring_test {
namespace {

using Tintery::PictureLoader;
using Tintery::ShapesTable;

const std::vector<std::string> kClean = {"########", "#...#..#", "#...#..#", "########"};
const std::vector<std::string> kLeftRed = {"########", "#RRR#..#", "#RRR#..#", "########"};
const std::vector<std::string> kRightBlue = {"########", "#...#BB#", "#...#BB#", "########"};
const std::vector<std::string> kBothRed = {"########", "#RRR#RR#", "#RRR#RR#", "########"};
const std::vector<std::string> kRightGreen = {"########", "#...#GG#", "#...#GG#", "########"};
const std::vector<std::string> kLeftGreen = {"########", "#GGG#..#", "#GGG#..#", "########"};
constexpr Vec2 kLeftRoom{2.5f, 1.5f}, kRightRoom{5.5f, 1.5f};

class PictureLoaderTest : public ColoringSceneTest {
protected:
    void SetUp() override {
        ColoringSceneTest::SetUp();
        PictureLoader::mode = PictureLoader::Mode::Manual;
        AddPictures(1);
        AddPictures(2);
        SeedAlbums();
    }

    // Saved histories as the program writes them, `pointer` marking the newest fill applied.
    void Seed(int album, int shape, const std::vector<Element>& fills, int pointer) {
        const std::string p = Tintery::DataManager::ShapePrefix(album, shape);
        settings().SetInt(p + "-HistoryPointer", pointer);
        settings().SetInt(p + "-HistorySize", static_cast<int>(fills.size()));
        for (size_t i = 0; i < fills.size(); ++i) {
            const std::string e = p + "-Element" + std::to_string(i);
            settings().SetString(e + "-position", Tintery::CommonUtil::Vector2ToString(fills[i].position));
            settings().SetString(e + "-oldColor", Tintery::CommonUtil::Color32ToString(fills[i].oldColor));
            settings().SetString(e + "-newColor", Tintery::CommonUtil::Color32ToString(fills[i].newColor));
        }
    }
    // Album 1: picture 1 red on the left, picture 2 blue on the right and a redo tail that must not
    // show, the last picture green on the left. Album 2: picture 1 green on the right.
    void SeedAlbums() {
        Seed(0, 0, {{kLeftRoom, kRed, kWhite}}, 0);
        Seed(0, 1, {{kRightRoom, kBlue, kWhite}, {kLeftRoom, kGreen, kWhite}}, 0);
        Seed(0, 11, {{kLeftRoom, kGreen, kWhite}}, 0);
        Seed(1, 0, {{kRightRoom, kGreen, kWhite}}, 0);
    }

    PictureLoader& loader() { return Tintery::ShapesCanvas::instance->loader(); }
    // From the selection to the album's store and pictures, the table not shown yet.
    void StartOpening(int album) {
        Load("SelectAlbum");
        events().LoadAlbumScene(album);
        Step();
    }
    std::vector<std::string> ArtOf(int shape) { return ToArt(Painted(shape)); }
    engine::Image& TilePicture(int shape) {
        engine::GameObject& tile = ShapesTable::shapes.at(static_cast<size_t>(shape))->gameObject();
        return *tile.transform().Find("Content")->GetChild(0)->gameObject().GetComponent<engine::Image>();
    }
    // Presses the middle of a tile for `frames` frames, running one job a frame meanwhile.
    void PressTile(int shape, int frames) {
        engine::Canvas::ForceUpdateCanvases(world());
        engine::Vec3 c[4];
        ShapesTable::shapes.at(static_cast<size_t>(shape))->gameObject().rectTransform()->GetWorldCorners(c);
        const Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        input().MouseMove(at);
        input().MouseDown(0, at);
        for (int i = 0; i < frames; ++i) {
            Step();
            loader().RunJobs(1);
        }
        input().MouseUp(0, at);
        Step(2);
    }
};

// A picture shows nothing until its whole saved replay is on it, and then exactly what a replay on
// the main thread would make; the line pictures stay clean. The workers give the same pictures.
TEST_F(PictureLoaderTest, OpenedPicturesShowTheirSavedFillsOnceLoaded) {
    for (PictureLoader::Mode mode : {PictureLoader::Mode::Manual, PictureLoader::Mode::Threads}) {
        SCOPED_TRACE(static_cast<int>(mode));
        PictureLoader::mode = mode;
        StartOpening(1);
        if (mode == PictureLoader::Mode::Manual) {
            EXPECT_EQ(loader().pending(), 12);
            for (int i = 0; i < 12; ++i) EXPECT_EQ(HistoryOf(i).imageReference->sprite, nullptr) << i;
            EXPECT_EQ(loader().RunJobs(), 12);
            Step();
        } else {
            for (int i = 0; i < 12; ++i) loader().Finish(0, i);
        }
        EXPECT_EQ(loader().pending(), 0);
        EXPECT_EQ(ArtOf(0), kLeftRed);
        EXPECT_EQ(ArtOf(1), kRightBlue);
        for (int i = 2; i < 11; ++i) EXPECT_EQ(ArtOf(i), kClean) << i;
        EXPECT_EQ(ArtOf(11), kLeftGreen);
        EXPECT_EQ(ToArt(*album().shapes[0].sprite->texture()), kClean);
        EXPECT_EQ(HistoryOf(1).pointer, 0);
        ASSERT_EQ(HistoryOf(1).elements.size(), 2u);  // the tail stays to redo
        world().StepSeconds(3);
        events().LoadSelectAlbumScene();
        Step();
    }
}

// The table's tiles show the painted pictures; one off screen stays white until its page shows, so
// only pictures drawn are uploaded.
TEST_F(PictureLoaderTest, TilesShowTheirPicturesWhenOnScreen) {
    StartOpening(1);
    loader().RunJobs();
    world().StepSeconds(3);
    ASSERT_EQ(Scene(), "Album");
    EXPECT_EQ(TilePicture(0).sprite, HistoryOf(0).imageReference->sprite);
    EXPECT_EQ(ToArt(*TilePicture(0).sprite->texture()), kLeftRed);
    EXPECT_EQ(TilePicture(1).sprite, nullptr);
    EXPECT_TRUE(TilePicture(1).enabled());

    Tintery::Pointer::clickHandler(*world().FindObjectOfType<Tintery::ScrollSlider>()->pointers[1]->GetComponent<Tintery::Pointer>());
    world().StepSeconds(1);
    EXPECT_EQ(TilePicture(1).sprite, HistoryOf(1).imageReference->sprite);
    EXPECT_EQ(ToArt(*TilePicture(1).sprite->texture()), kRightBlue);
    EXPECT_EQ(TilePicture(11).sprite, nullptr);
}

// Leaving an album whose pictures are still loading drops their loads: nothing lands on the next
// album's pictures, and the saved fills of the first come back when it is opened again.
TEST_F(PictureLoaderTest, LeavingBeforeTheLoadsFinishMisappliesNothing) {
    OpenAlbum(1);
    ASSERT_EQ(Scene(), "Album");
    loader().RunJobs(3);  // done, not yet given out
    events().LoadSelectAlbumScene();
    Step();
    ASSERT_EQ(Tintery::ShapesCanvas::instance.get(), nullptr);
    EXPECT_EQ(settings().GetInt("Album0-Shape1-HistorySize", 0), 2);

    StartOpening(2);
    ASSERT_EQ(store()->selectedAlbum, 1);
    loader().RunJobs();
    Step();
    EXPECT_EQ(ArtOf(0), kRightGreen);
    EXPECT_EQ(ArtOf(1), kClean);
    world().StepSeconds(3);
    events().LoadSelectAlbumScene();
    Step();

    StartOpening(1);
    loader().RunJobs();
    Step();
    EXPECT_EQ(ArtOf(0), kLeftRed);
    EXPECT_EQ(ArtOf(1), kRightBlue);
}

// A tile pressed while the album's pictures load, briefly or long, opens its picture whole; a fill
// then goes to its history, a picture not loaded yet comes whole when turned to, and every picture
// loads in the end.
TEST_F(PictureLoaderTest, ATilePressedWhileLoadingOpensTheWholePicture) {
    for (int frames : {1, 6, 60}) {
        SCOPED_TRACE(frames);
        SeedAlbums();
        StartOpening(1);
        world().StepSeconds(3);
        ASSERT_EQ(Scene(), "Album");
        EXPECT_EQ(loader().pending(), 11);  // the page shown took its picture at once
        PressTile(0, frames);
        ASSERT_EQ(Scene(), "Game");
        EXPECT_TRUE(HistoryOf(0).imageReference->gameObject().activeSelf());
        EXPECT_EQ(ArtOf(0), kLeftRed);

        Tintery::FloodFill::instance->Fill(HistoryOf(0).imageReference->sprite->texture(), kRightRoom, kRed, kWhite, true, false);
        Step(2);
        EXPECT_EQ(ArtOf(0), kBothRed);
        EXPECT_EQ(HistoryOf(0).pointer, 1);
        events().PreviousButtonClickEvent();  // to the last picture, loaded last
        ASSERT_NE(HistoryOf(11).imageReference->sprite, nullptr);
        EXPECT_EQ(ArtOf(11), kLeftGreen);

        loader().RunJobs();
        Step();
        EXPECT_EQ(loader().pending(), 0);
        EXPECT_EQ(ArtOf(1), kRightBlue);
        for (int i = 2; i < 11; ++i) EXPECT_EQ(ArtOf(i), kClean) << i;
        events().LoadSelectAlbumScene();
        Step();
        EXPECT_EQ(settings().GetInt("Album0-Shape0-HistorySize", 0), 2);
    }
}

}  // namespace
}  // namespace coloring_test
