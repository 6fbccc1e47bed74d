/*
 * Presses the back key in loaded coloring scenes and checks which scene comes up, what is saved
 * and whether the album store is gone. A test loads a scene or opens an album, calls PressBack,
 * then reads the scene name, the store or the settings. Only the blank-scene test adds a handler
 * through Key; the others use what the loaded scenes bring. Frames must be stepped between
 * actions, since fills and scene changes take effect later.
 */
#include <gtest/gtest.h>

#include <string>

#include "coloring/ColoringSceneFixture.h"
#include "coloring/EscapeEvent.h"
#include "coloring/ShapesTable.h"
#include "coloring/TableShape.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "shell/Tintery/AudioClips.h"
#include "shell/Tintery/AudioSources.h"

namespace coloring_test {
namespace {

using Tintery::EscapeEvent;

class ColoringEscapeEventTest : public ColoringSceneTest {
protected:
    void SetUp() override {
        ColoringSceneTest::SetUp();
        engine::SceneManager::Register("menu", [](engine::World&) {});
        AddPictures(1);
    }
    // The coloring kit's channels, which the selection scene makes, with a music clip.
    engine::AudioSource& ColoringMusic(bool muted) {
        Tintery::AudioSources* channels = Tintery::AudioSources::instance.get();
        EXPECT_NE(channels, nullptr);
        Tintery::AudioClips::instance->backgroundMusic =
            engine::AudioClip::FromSamples("music", std::vector<float>(4000), 1, 1000);
        engine::AudioSource& music = *channels->MusicAudioSource();
        music.setMute(muted);
        // Stopped first, so that isPlaying() afterwards can be true only if the key press started
        // the music.
        music.Stop();
        return music;
    }
    EscapeEvent& Key(const std::string& scene, bool leave = false) {
        auto& key = world().CreateObject("Key").AddComponent<EscapeEvent>();
        key.sceneName = scene;
        key.leaveTheApplication = leave;
        return key;
    }
    // Holds the key for heldFrames frames, then releases it and runs three more, so that a
    // requested load can finish before the caller reads Scene().
    void PressBack(int heldFrames = 1) {
        input().KeyDown(engine::KeyCode::Escape);
        Step(heldFrames);
        input().KeyUp(engine::KeyCode::Escape);
        Step(3);
    }
};

TEST_F(ColoringEscapeEventTest, FromSelectionBackToTheMenuRestartsTheColoringMusicUnlessMuted) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted);
        Load("SelectAlbum");
        engine::AudioSource& music = ColoringMusic(muted);
        PressBack();
        EXPECT_EQ(Scene(), "menu");
        EXPECT_EQ(music.isPlaying(), !muted);
        if (!muted) {
            EXPECT_EQ(music.clip(), Tintery::AudioClips::instance->backgroundMusic);
        }
    }
}

TEST_F(ColoringEscapeEventTest, AlbumMeansTheTableOfTheOpenFamily) {
    struct Case {
        int flag;
        const char* scene;
    };
    for (const Case c : {Case{0, "Album"}, Case{1, "Album"}, Case{2, "AlbumB"}}) {
        SCOPED_TRACE(c.flag);
        Load("Game");
        // Set before the press because the handler picks the table from it: 0 and 1 lead to
        // "Album", 2 to "AlbumB".
        Tintery::UIEvents::flag = c.flag;
        PressBack(20);  // held: one load only
        EXPECT_EQ(Scene(), c.scene);
    }
}

TEST_F(ColoringEscapeEventTest, FromTheTableBackToSelectionSavesAndFreesTheAlbum) {
    OpenAlbum(1);
    // Recorded but silent. The fill is only queued here, so the two frames below must run before
    // the press or there is no history to save.
    Tintery::FloodFill::instance->Fill(HistoryOf(0).imageReference->sprite->texture(), {2.5f, 2.5f}, kRed,
                                       kWhite, true, false);
    Step(2);
    PressBack();
    EXPECT_EQ(Scene(), "SelectAlbum");
    EXPECT_EQ(store(), nullptr);
    EXPECT_EQ(world().Find("ShapesCanvas(Clone)"), nullptr);
    // OpenAlbum counts from 1 while the saved keys count from 0, so the first picture of album 1
    // is Album0-Shape0, with its one recorded fill.
    EXPECT_EQ(settings().GetInt("Album0-Shape0-HistorySize"), 1);

    // So the next album opened is that one, not the one left.
    AddPictures(2);
    OpenAlbum(2);
    EXPECT_EQ(store()->selectedAlbum, 1);
    EXPECT_EQ(Scene(), "Album");
}

TEST_F(ColoringEscapeEventTest, APressOfAnyLengthGoesUpOneLevelAndNeverLeavesTheApp) {
    for (int frames : {1, 6, 60}) {
        SCOPED_TRACE(frames);
        OpenAlbum(1);
        events().AlbumShapeEvent(Tintery::ShapesTable::shapes.at(0).get());
        Step(2);
        ASSERT_EQ(Scene(), "Game");
        // One press per level. The 30 extra frames after each would expose a long press that
        // carried over into the next scene and climbed twice.
        for (const char* up : {"Album", "SelectAlbum", "menu"}) {
            PressBack(frames);
            Step(30);
            EXPECT_EQ(Scene(), up);
        }
        EXPECT_EQ(store(), nullptr);
        EXPECT_FALSE(world().quitRequested());
    }
}

TEST_F(ColoringEscapeEventTest, ABackKeyInTheLoadingPauseLetsTheAlbumOpenAndEveryAlbumKeepsItsPictures) {
    AddPictures(2);
    // The waits put the press at the start, early and late in the pause; three more seconds then
    // let the pending load complete.
    for (float wait : {0.f, 0.2f, 1.f, 2.7f}) {
        SCOPED_TRACE(wait);
        Load("SelectAlbum");
        events().LoadAlbumScene(1);
        world().StepSeconds(wait);
        PressBack(6);
        world().StepSeconds(3);
        EXPECT_EQ(Scene(), "Album") << "the first way out wins";
        ASSERT_NE(store(), nullptr);
        EXPECT_EQ(store()->selectedAlbum, 0);

        // Back to selection and into album 2: its own store and pictures.
        PressBack();
        ASSERT_EQ(Scene(), "SelectAlbum");
        EXPECT_EQ(store(), nullptr);
        events().LoadAlbumScene(2);
        world().StepSeconds(3);
        ASSERT_NE(store(), nullptr);
        EXPECT_EQ(store()->selectedAlbum, 1);
        EXPECT_EQ(album().shapes.size(), static_cast<size_t>(coloring_scenes::kPicturesPerAlbum));
        EXPECT_NE(HistoryOf(0).imageReference.get(), nullptr);
        PressBack();
    }
}

TEST_F(ColoringEscapeEventTest, AnEmptySceneNameDoesNothing) {
    engine::SceneManager::Register("Blank", [](engine::World&) {});
    Load("Blank");
    Key("");
    PressBack();
    EXPECT_EQ(Scene(), "Blank");
}

}  // namespace
}  // namespace coloring_test
