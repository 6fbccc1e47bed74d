#include <gtest/gtest.h>

#include <string>

#include "coloring/ColoringSceneFixture.h"
#include "coloring/ConfirmDialog.h"
#include "coloring/ShapesTable.h"
#include "coloring/TableShape.h"
#include "coloring/UIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/scenes/SceneArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace coloring_test {
namespace {

using Tintery::UIEvents;

class UIEventsTest : public ColoringSceneTest {
protected:
    void SetUp() override {
        ColoringSceneTest::SetUp();
        AddPictures(1);
        AddPictures(7);
    }
    // The coloring screen on picture `shape` (0-based) of the open album.
    void OpenPicture(int shape) {
        events().AlbumShapeEvent(Tintery::ShapesTable::shapes.at(static_cast<size_t>(shape)).get());
        Step(2);
    }
    // A tap fills the left room of the picture shown (texture pixel 2, 2) with the first brush.
    void FillLeftRoom() {
        Tintery::FloodFill::instance->Fill(
            HistoryOf(album().lastSelectedShape).imageReference->sprite->texture(), {2.5f, 2.5f}, kRed,
            kWhite, true, false);
        Step(2);
    }
    engine::GameObject* Find(const std::string& name) { return world().Find(name); }
};

TEST_F(UIEventsTest, OpeningAnAlbumMakesItsStoreAndPicturesAndShowsItsTableAfterThePause) {
    struct Case {
        int album;
        int flag;
        const char* table;
    };
    for (const Case c : {Case{1, 1, "Album"}, Case{7, 2, "AlbumB"}}) {
        SCOPED_TRACE(c.album);
        const bool b = c.flag == 2;
        Load(b ? "SelectAlbumB" : "SelectAlbum");
        if (b)
            events().LoadAlbumSceneB(c.album);
        else
            events().LoadAlbumScene(c.album);
        const std::string name = "ShapesManager" + std::to_string(c.album) + "(Clone)";
        EXPECT_TRUE(Logged("str=prefabs/ShapesManager" + std::to_string(c.album)));
        ASSERT_NE(Find(name), nullptr);
        ASSERT_NE(Find("ShapesCanvas(Clone)"), nullptr);
        EXPECT_EQ(store()->selectedAlbum, c.album - 1);
        EXPECT_EQ(UIEvents::flag, c.flag);
        for (int i = 0; i < 12; ++i) EXPECT_TRUE(HistoryOf(i).imageReference) << i;
        EXPECT_TRUE(world().Find("loading")->GetComponent<engine::Image>()->enabled());

        world().StepSeconds(2.7);
        EXPECT_EQ(Scene(), b ? "SelectAlbumB" : "SelectAlbum");
        world().StepSeconds(0.2);
        EXPECT_EQ(Scene(), c.table);
        EXPECT_EQ(Tintery::ShapesTable::shapes.size(), 12u);

        events().LoadSelectAlbumScene();
        Step();
    }
}

TEST_F(UIEventsTest, TapsDuringASceneChangeAreIgnoredAndLoseNoFill) {
    // A second cover tapped before the table shows would select its album on the first store.
    Load("SelectAlbum");
    events().LoadAlbumScene(1);
    events().LoadAlbumScene(2);
    Step();
    events().LoadAlbumScene(3);
    world().StepSeconds(3);
    EXPECT_EQ(Scene(), "Album");
    EXPECT_EQ(store()->selectedAlbum, 0);
    EXPECT_EQ(world().Find("ShapesManager2(Clone)"), nullptr);

    // Leaving the table, then a tile and the undo button in the same frame: the way back wins.
    Tintery::TableShape* tile = Tintery::ShapesTable::shapes.at(3).get();
    events().LoadSelectAlbumScene();
    events().AlbumShapeEvent(tile);
    events().UndoClickEvent();
    Step(2);
    EXPECT_EQ(Scene(), "SelectAlbum");
    EXPECT_EQ(store(), nullptr);

    // A fill asked for just before the way back still lands, and is saved with the album.
    OpenAlbum(1);
    OpenPicture(0);
    Tintery::FloodFill::instance->Fill(HistoryOf(0).imageReference->sprite->texture(), {2.5f, 2.5f}, kRed,
                                       kWhite, true, false);
    events().LoadAlbumScene();
    events().LoadGameScene();
    Step(2);
    EXPECT_EQ(Scene(), "Album");
    EXPECT_EQ(Painted(0).GetPixel32(2, 2), kRed);
    EXPECT_EQ(HistoryOf(0).elements.size(), 1u);
}

TEST_F(UIEventsTest, BackToSelectionSavesAndFreesTheStoreAndItsPictures) {
    OpenAlbum(7);
    OpenPicture(2);
    FillLeftRoom();
    events().LoadAlbumScene();
    Step(2);  // the new scene wakes at the start of the frame after the load
    ASSERT_EQ(Scene(), "AlbumB");

    events().LoadSelectAlbumSceneB();
    Step();
    EXPECT_TRUE(Logged("strname=ShapesManager7(Clone)"));
    EXPECT_EQ(Scene(), "SelectAlbumB");
    EXPECT_EQ(world().Find("ShapesManager7(Clone)"), nullptr);
    EXPECT_EQ(world().Find("ShapesCanvas(Clone)"), nullptr);
    EXPECT_EQ(store(), nullptr);
    EXPECT_EQ(Tintery::ShapesCanvas::instance.get(), nullptr);
    EXPECT_EQ(settings().GetInt("Album6-Shape2-HistorySize"), 1);
    EXPECT_EQ(UIEvents::flag, 2);

    // Opening it again replays the saved fill onto fresh copies.
    OpenAlbum(7);
    EXPECT_EQ(Painted(2).GetPixel32(2, 2), kRed);
    EXPECT_EQ(Painted(2).GetPixel32(5, 2), kWhite);
}

TEST_F(UIEventsTest, BackFromTheColoringScreenGoesToTheTableOfTheOpenFamily) {
    struct Case {
        int flag;
        const char* scene;
    };
    auto host = std::make_shared<engine::RecordingHost>();
    engine::HostBridge::SetInstance(host);
    // The app-wide music, which the coloring screen pauses.
    engine::GameObject& channels = world().CreateObject("AudioSources");
    auto& music = channels.AddComponent<engine::AudioSource>();
    channels.AddComponent<engine::AudioSource>();
    channels.AddComponent<Snapkit::AudioSources>();
    auto clip = engine::AudioClip::FromSamples("music", std::vector<float>(4000), 1, 1000);
    engine::Resources::Add<engine::AudioClip>(shell_scenes::art::kMusic, clip);  // the coloring kit's too
    music.setClip(clip);
    Step();  // kept across scenes from here on
    for (const Case c : {Case{0, "Game"}, Case{1, "Album"}, Case{2, "AlbumB"}}) {
        SCOPED_TRACE(c.flag);
        Load("Game");
        music.Pause();
        host->Clear();
        UIEvents::flag = c.flag;
        events().LoadAlbumScene();
        Step();
        EXPECT_EQ(Scene(), c.scene);
        // Without a family open only the scene load is left out.
        EXPECT_TRUE(music.isPlaying());
        EXPECT_EQ(host->CountOf("ShowIntAds"), 1);
    }
    engine::HostBridge::SetInstance(nullptr);
}

TEST_F(UIEventsTest, AFillIsRecordedOnThePictureItPaintsThoughThePictureChangesBeforeItRuns) {
    OpenAlbum(1);
    OpenPicture(0);
    auto first = HistoryOf(0).imageReference->sprite->texture();
    // The tap's fill runs a frame later; Next comes in between.
    Tintery::FloodFill::instance->Fill(first, {2.5f, 2.5f}, kRed, kWhite, true, false);
    events().NextButtonClickEvent();
    Step(2);
    EXPECT_EQ(album().lastSelectedShape, 1);
    EXPECT_EQ(first->GetPixel32(2, 2), kRed);
    EXPECT_EQ(HistoryOf(0).elements.size(), 1u);
    EXPECT_TRUE(HistoryOf(1).elements.empty());

    events().LoadSelectAlbumScene();
    Step();
    EXPECT_EQ(settings().GetInt("Album0-Shape0-HistorySize"), 1);
    EXPECT_EQ(settings().GetInt("Album0-Shape1-HistorySize"), 0);
}

TEST_F(UIEventsTest, FillsUndoAndClearingReachTheFileWithinHalfASecond) {
    OpenAlbum(1);
    OpenPicture(0);
    // What a kill would leave: the file as another program reads it.
    auto onDisk = [&](const std::string& key) { return engine::SettingsStore(settings().Path()).GetInt(key, -9); };
    FillLeftRoom();
    world().StepSeconds(0.5);
    EXPECT_EQ(onDisk("Album0-Shape0-HistorySize"), 1);
    EXPECT_EQ(onDisk("Album0-Shape0-HistoryPointer"), 0);
    EXPECT_EQ(onDisk("Album0-Shape1-HistorySize"), -9) << "that picture's records only";
    events().UndoClickEvent();
    world().StepSeconds(0.5);
    EXPECT_EQ(onDisk("Album0-Shape0-HistoryPointer"), -1);
    events().RedoClickEvent();
    world().StepSeconds(0.5);
    EXPECT_EQ(onDisk("Album0-Shape0-HistoryPointer"), 0);
    events().ShowTrashConfirmDialog();
    Step(2);
    events().TrashConfirmDialogEvent(Find("YesButton"));
    world().StepSeconds(0.5);
    EXPECT_EQ(onDisk("Album0-Shape0-HistorySize"), 0);
}

TEST_F(UIEventsTest, ATileOpensThePictureItShowsWhateverThePageShown) {
    OpenAlbum(1);
    // The table shows page 1, but the tile of picture 7 is tapped (as with several tiles a page).
    album().lastSelectedShape = 0;
    OpenPicture(6);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(album().lastSelectedShape, 6);
    EXPECT_EQ(Tintery::TableShape::selectedShape.get(), nullptr);  // its table is gone with its scene
    EXPECT_EQ(world().Find("ShapeOrder")->GetComponent<engine::Text>()->text, "7/12");
    EXPECT_TRUE(HistoryOf(6).imageReference->gameObject().activeSelf());

    events().AlbumShapeEvent(nullptr);  // nothing to open
    Step();
    EXPECT_EQ(Scene(), "Game");
}

TEST_F(UIEventsTest, TheTrashDialogClearsOnlyOnYes) {
    OpenAlbum(1);
    OpenPicture(0);
    FillLeftRoom();
    auto* gm = Tintery::GameManager::instance.get();
    auto* dialog = Find("TrashConfirmDialog")->GetComponent<Tintery::ConfirmDialog>();

    events().ShowTrashConfirmDialog();
    Step();
    EXPECT_TRUE(dialog->visible);
    EXPECT_FALSE(gm->interactable);
    EXPECT_NE(Find("YesButton"), nullptr);

    events().TrashConfirmDialogEvent(Find("NoButton"));
    Step(2);
    EXPECT_TRUE(Logged("Trash Confirm Dialog : No button clicked"));
    EXPECT_FALSE(dialog->visible);
    EXPECT_EQ(Find("YesButton"), nullptr);  // the panel is hidden
    EXPECT_TRUE(gm->interactable);
    EXPECT_EQ(Painted(0).GetPixel32(2, 2), kRed);
    EXPECT_EQ(HistoryOf(0).elements.size(), 1u);

    events().ShowTrashConfirmDialog();
    Step();
    events().TrashConfirmDialogEvent(Find("YesButton"));
    Step(2);
    EXPECT_TRUE(Logged("Trash Confirm Dialog : Yes button clicked"));
    EXPECT_TRUE(gm->interactable);
    EXPECT_EQ(Painted(0).GetPixel32(2, 2), kWhite);
    EXPECT_TRUE(HistoryOf(0).elements.empty());
    EXPECT_FALSE(Find("UndoButton")->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(Find("RedoButton")->GetComponent<engine::Button>()->interactable);
}

TEST_F(UIEventsTest, UndoAndRedoFollowTheShownPictureAndNeedAnAlbum) {
    Load("Game");
    events().UndoClickEvent();  // no store at all
    events().RedoClickEvent();
    Step();

    OpenAlbum(1);
    OpenPicture(4);
    FillLeftRoom();
    events().UndoClickEvent();
    Step(2);
    EXPECT_EQ(Painted(4).GetPixel32(2, 2), kWhite);
    EXPECT_EQ(HistoryOf(4).pointer, -1);
    events().RedoClickEvent();
    Step(2);
    EXPECT_EQ(Painted(4).GetPixel32(2, 2), kRed);

    store()->albums.clear();  // a store without albums: nothing happens
    events().UndoClickEvent();
    Step();
}

}  // namespace
}  // namespace coloring_test
