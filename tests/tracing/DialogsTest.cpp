/*
 * Covers the dialogs around the tracing game: the timed star reveal on the win card, the mean
 * stars on the main scene's album tiles and the back key. Progress is set directly on the objects
 * or in the store, then frames are stepped and the animators, sprites and flags are read. The win
 * dialog takes its rating from the timer's progress object, so a reveal needs that value set
 * first. The final test runs without the fixture and traces the built content from end to end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "tracing/DataManager.h"
#include "tracing/Dialog.h"
#include "tracing/Progress.h"
#include "tracing/StarsAVG.h"
#include "tracing/Timer.h"
#include "tracing/TracingFixture.h"
#include "tracing/WinDialog.h"
#include "tracing/scenes/GlyphCheck.h"

namespace tracing_test {
namespace {

using Letterpath::DataManager;
using Stars = Letterpath::TableShape::StarsNumber;

class DialogsTest : public TracingTest {
protected:
    Letterpath::WinDialog& win() { return *world().FindObjectOfType<Letterpath::WinDialog>(); }
    // Running may be set as a bool or as a trigger, so either one counts as lit.
    bool Lit(const engine::Ref<engine::Animator>& star) {
        return star->GetBool("Running") || star->GetTrigger("Running");
    }
    // Each sound that is played shows up as an object of this name, so counting the objects counts
    // the sounds still present.
    int StarSounds() {
        int n = 0;
        for (engine::GameObject* g : world().AllObjects())
            if (g->name() == "One shot audio") ++n;
        return n;
    }
    Letterpath::Dialog& exitDialog() {
        return *world().Find("Canvas/ExitConfirmDialog")->GetComponent<Letterpath::Dialog>();
    }
};

TEST_F(DialogsTest, TwoStarsAreRevealedHalfASecondApartAndTheThirdStaysDark) {
    Play(0, 1);
    auto& w = win();
    ASSERT_TRUE(w.effectsAudioSource);  // the activity's own, started without the app's channels
    // The clip holds 2 x 44100 samples at 44100 per second, so two seconds of silence. It outlasts
    // the half-second gap, which lets both sound objects be counted together.
    w.starSoundEffect = engine::AudioClip::FromSamples("star", std::vector<float>(2 * 44100), 1, 44100);
    w.timer->progress->starsNumber = Letterpath::WinDialog::StarsNumber::TWO;
    w.StartCoroutine(w.FadeStars());
    Step();
    EXPECT_TRUE(Lit(w.firstStarFading));
    EXPECT_FALSE(Lit(w.secondStarFading));
    EXPECT_EQ(StarSounds(), 1);
    // Half a second is 30 frames. After 1 + 28 = 29 the second star must be dark, and after 3
    // more, at 32, it must be lit.
    Step(28);
    EXPECT_FALSE(Lit(w.secondStarFading));
    Step(3);
    EXPECT_TRUE(Lit(w.secondStarFading));
    EXPECT_EQ(StarSounds(), 2);
    Step(60);
    EXPECT_FALSE(Lit(w.thirdStarFading));

    // Hiding stops a reveal under way.
    w.timer->progress->starsNumber = Letterpath::WinDialog::StarsNumber::THREE;
    // This first Hide clears the stars lit above, so the reveal that follows starts from dark
    // ones.
    w.Hide();
    w.StartCoroutine(w.FadeStars());
    Step();
    w.Hide();
    // 90 frames are 1.5 s, long enough for the second star at 0.5 s and the third at 1 s had the
    // reveal gone on.
    Step(90);
    EXPECT_FALSE(Lit(w.secondStarFading));
    EXPECT_FALSE(Lit(w.thirdStarFading));
}

TEST_F(DialogsTest, TheMainSceneShowsEachAlbumsMeanStars) {
    DataManager::SaveShapeStars(1, Stars::THREE, &manager(2));
    DataManager::SaveShapeStars(2, Stars::TWO, &manager(2));  // numbers: two shapes, 5 of 6
    for (int id = 1; id <= 2; ++id) DataManager::SaveShapeStars(id, Stars::THREE, &manager(0));  // 6 of 78
    // Lit stars are told apart by comparing sprite pointers, so the two states need two distinct
    // sprites. If both were null, each star would count as lit. They are added before the load so
    // the scene can find them.
    for (const char* star : {"tracing/star_on", "tracing/star_off"})
        engine::Resources::Add<engine::Sprite>(star, engine::Sprite::Create(nullptr, {0, 0, 1, 1}));
    world().scenes().LoadNow(std::string(tracing_scenes::kFolder) + "Main");
    Step(3);
    auto lit = [&](const std::string& tile) {
        auto* avg = world().Find("Canvas/Albums/" + tile)->GetComponent<Letterpath::StarsAVG>();
        int n = 0;
        for (auto& s : avg->stars) n += s->sprite == avg->starOn;
        return n;
    };
    // 5 stars over two shapes give 2, and 6 over 26 round down to 0.
    EXPECT_EQ(lit("NumbersAlbumTile"), 2);
    EXPECT_EQ(lit("LowercaseAlbumTile"), 0);
    EXPECT_EQ(lit("SentenceAlbumTile"), 0);
}

TEST_F(DialogsTest, TheBackKeyAsksOnceBeforeLeavingTheActivity) {
    Letterpath::Dialog& dialog = exitDialog();
    input().KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(dialog.visible);
    Step();
    EXPECT_TRUE(dialog.IsShowing());
    // Clearing the flag by hand leaves the dialog showing, so the flag can only turn true again
    // through another Show.
    dialog.visible = false;  // marks a second Show
    Step(59);                // the key is still held
    EXPECT_FALSE(dialog.visible);
    input().KeyUp(engine::KeyCode::Escape);
    Step();
    // A fresh press is ignored as long as the dialog shows. After the Hide below, the next press
    // opens it again.
    input().KeyDown(engine::KeyCode::Escape);  // a new press while it shows
    Step();
    EXPECT_FALSE(dialog.visible);
    input().KeyUp(engine::KeyCode::Escape);
    dialog.Hide();
    Step();
    input().KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(dialog.visible);
    // Asking alone must not leave the activity, so the main scene is still active.
    EXPECT_EQ(world().activeScene().name(), "Main");
}

TEST_F(DialogsTest, TheBackKeyOfTheGameGoesToTheAlbumInUse) {
    // The album is opened before the game because it decides where the back key leads: here the
    // numbers album, not the main scene.
    OpenAlbum(2);
    Play(2, 1);
    input().KeyDown(engine::KeyCode::Escape);
    Step(3);
    EXPECT_EQ(world().activeScene().name(), "NumbersAlbum");
}

// The real content, as the build made it: every path of every shape can be traced.
TEST(TracingContent, EveryPathOfEveryShapeCanBeTraced) {
    const std::string file = tracing_scenes::GlyphFile();
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no built content at " << file;
    // A plain TEST has no fixture behind it, so static state left by earlier tests is cleared here
    // before the glyph book is loaded and the scenes are registered.
    engine::Statics::ResetAll();
    engine::Log::SetQuiet(true);
    engine::SettingsStore::SetInstance(nullptr);
    ASSERT_TRUE(tracing_scenes::LoadGlyphBook(file));
    RegisterTracingScenes();
    engine::World world;
    const auto failures = tracing_scenes::TraceEveryShape(world);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    for (const char* album : {"L", "U", "N", "S"})
        EXPECT_GT(tracing_scenes::Album(album).shapes.size(), 9u) << album;
    // The alphabets and the digits have exact sizes, while the sentence album may grow beyond 20.
    EXPECT_EQ(tracing_scenes::Album("L").shapes.size(), 26u);
    EXPECT_EQ(tracing_scenes::Album("U").shapes.size(), 26u);
    EXPECT_EQ(tracing_scenes::Album("N").shapes.size(), 10u);
    EXPECT_GE(tracing_scenes::Album("S").shapes.size(), 20u);
}

}  // namespace
}  // namespace tracing_test
