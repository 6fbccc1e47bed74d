/*
 * Plays the tracing game through simulated mouse and touch input and checks the shapes, the
 * dialogs and the stored progress. A test typically opens an album, plays a shape, drags along its
 * paths and steps frames so that the timer, fills and animators can advance. Completing the last
 * path leads to the win card, to stored stars and colors and to the unlocking of the next shape.
 * The running game, the selected shape and the albums are reached through statics, so a scene must
 * be loaded before the helpers can use them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tracing/CompoundShape.h"
#include "tracing/DataManager.h"
#include "tracing/Dialog.h"
#include "tracing/Pencil.h"
#include "tracing/Progress.h"
#include "tracing/ShapesTable.h"
#include "tracing/Timer.h"
#include "tracing/TracingFixture.h"
#include "tracing/UIEvents.h"
#include "tracing/WinDialog.h"

namespace tracing_test {
namespace {

using Letterpath::DataManager;
using Stars = Letterpath::TableShape::StarsNumber;

constexpr int kL = 1, kO = 2, kI = 3, kT = 4;  // shape IDs of the lowercase album

class GameManagerTest : public TracingTest {
protected:
    // The table of the album exists, as when the child came from it; then shape `id` is played.
    void PlayFromTable(int id, int album = 0) {
        // The album comes first because moving on and going back both depend on its table and on
        // the selected shape.
        OpenAlbum(album);
        Play(album, id);
    }
    // A missing card or animator counts as not shown, so this can be asked at any point of a game.
    bool WinShown() {
        engine::GameObject* card = world().Find("WinDialog");
        auto* a = card ? card->GetComponent<engine::Animator>() : nullptr;
        return a && (a->GetBool("Running") || a->GetTrigger("Running"));
    }
    int StoredStars(int id, int album = 0) {
        // The fallback of -9 is neither a star count nor the -1 saved for an invalid one, so a
        // missing entry can't be mistaken for a stored value.
        return settings().GetInt(DataManager::GetStarsStrKey(id, &manager(album)), -9);
    }
    Letterpath::UIEvents& events() { return *Letterpath::UIEvents::instance; }
    // Writes the lock straight to the store, which saves playing through the shapes before it.
    void Unlock(int id, int album = 0) { DataManager::SaveShapeLockedStatus(id, false, &manager(album)); }
};

TEST_F(GameManagerTest, CompletingShapeThreeInTwelveSecondsStoresTwoStarsAndUnlocksShapeFour) {
    PlayFromTable(kI);
    ASSERT_EQ(shape().GetTitle(), "i");
    // 660 frames are 11 s, and the tracing itself takes the rest. The finish needs only to land
    // after 10 s and by 20 s to earn two stars.
    Step(12 * 60 - 60);
    TraceShape();
    EXPECT_TRUE(shape().completed);
    EXPECT_TRUE(WinShown());
    EXPECT_EQ(StoredStars(kI), 2);
    // The fallback of 1 stands for locked, so the check passes only if a 0 was really written.
    EXPECT_EQ(settings().GetInt(DataManager::GetLockedStrKey(kT, &manager(0)), 1), 0);
    EXPECT_FALSE(settings().HasUnsavedChanges());
    // The paths' colors, under the shape and its two paths.
    engine::Color red;
    EXPECT_TRUE(DataManager::TryGetShapePathColor(kI, 0, 1, 2, &manager(0), red));
    EXPECT_TRUE(DataManager::TryGetShapePathColor(kI, 0, 2, 3, &manager(0), red));
    // Both paths were traced with the current pencil, so the stored color must match its value.
    EXPECT_EQ(red, game().currentPencil->value);
}

TEST_F(GameManagerTest, TheLastShapeWritesNoLockAndAReplayStoresTheLatestStars) {
    PlayFromTable(26);
    TraceShape();
    EXPECT_EQ(StoredStars(26), 3);
    // The album ends at 26, so there is no next shape and no stray key may be written for a 27th.
    EXPECT_FALSE(settings().HasKey(DataManager::GetLockedStrKey(27, &manager(0))));

    events().ResetShape();  // completed: at once, without asking
    Step();
    EXPECT_FALSE(shape().completed);
    // 25 s is past the 20 s limit and earns one star. It replaces the three stored before: the
    // latest result counts, not the best.
    Step(25 * 60);
    TraceShape();
    EXPECT_EQ(StoredStars(26), 1);
}

TEST_F(GameManagerTest, TheStarRuleFollowsTheTenAndTwentySecondLimits) {
    PlayFromTable(kL);
    auto& progress = *game().timer->progress;
    struct Case {
        float t;
        Letterpath::WinDialog::StarsNumber stars;
        engine::Color bar;
    };
    using W = Letterpath::WinDialog::StarsNumber;
    // Both limits are inclusive: exactly 10 s still gives three stars and exactly 20 s still gives
    // two. A hundredth of a second more drops the rating and changes the bar's color with it.
    for (const Case& c : {Case{0, W::THREE, Letterpath::Progress::kGreen},
                          {10, W::THREE, Letterpath::Progress::kGreen},
                          {10.01f, W::TWO, Letterpath::Progress::kYellow},
                          {20, W::TWO, Letterpath::Progress::kYellow},
                          {20.01f, W::ONE, Letterpath::Progress::kRed},
                          {300, W::ONE, Letterpath::Progress::kRed}}) {
        progress.SetProgress(c.t);
        EXPECT_EQ(progress.starsNumber, c.stars) << c.t;
        EXPECT_EQ(progress.progressImage->color, c.bar) << c.t;
    }
    // The counted seconds follow the clock, though a frame is longer than a step.
    game().timer->Reset();
    Step(600);
    EXPECT_NEAR(game().timer->timeCounter, 10, 0.05);
    // Rounding may leave the counter just under or just over 10 after 600 frames, so the whole
    // seconds are checked against the counter itself: 9.99 must give 9 and 10.0 must give 10.
    EXPECT_EQ(game().timer->timeInSeconds, 9 + (game().timer->timeCounter >= 10));
}

TEST_F(GameManagerTest, AVerticalPathCompletesAtEightyFivePercentAndDrainsBelow) {
    PlayFromTable(kL);
    Path& stem = path(0);
    Press(stem);
    // 0.84 is just short of the 0.85 needed, so the path stays open and the fill drains to nothing
    // once the finger lifts.
    Drag(stem, 0, 0.84f);
    Step(3);
    EXPECT_FALSE(stem.completed);
    EXPECT_NEAR(stem.FillImage()->fillAmount, 0.84f, 0.01f);
    Release();
    Step(60);
    EXPECT_EQ(stem.FillImage()->fillAmount, 0.f);

    Press(stem);
    // 0.855 is just past the threshold. The path counts as completed at once, while the fill needs
    // more frames to reach the end.
    Drag(stem, 0, 0.855f);
    EXPECT_TRUE(stem.completed);
    Step(60);
    EXPECT_EQ(stem.FillImage()->fillAmount, 1.f);  // it fills itself to the end
    EXPECT_TRUE(shape().completed);
}

TEST_F(GameManagerTest, ARadialPathMayRunOnlyAQuarterAheadOfWhatIsTraced) {
    PlayFromTable(kO);
    Path& ring = path(0);
    Press(ring);
    MoveTo(Screen(ring.GuidePoint(0.4f)));  // a jump of 144 degrees
    // The limit starts at 90 degrees, so the jump to 144 is ignored: the fill stays empty and the
    // limit doesn't move. This stops a child from skipping around the ring.
    EXPECT_EQ(ring.FillImage()->fillAmount, 0.f);
    EXPECT_EQ(game().targetQuarter, 90.f);

    Drag(ring, 0, 0.15f, 5);  // 54 degrees: past half the limit
    EXPECT_EQ(game().targetQuarter, 180.f);
    // 0.3 of the ring is 108 degrees, past half of the 180 limit, so the limit moves on to 270.
    Drag(ring, 0.15f, 0.3f, 5);
    EXPECT_EQ(game().targetQuarter, 270.f);
    EXPECT_NEAR(ring.FillImage()->fillAmount, 0.3f, 0.01f);
    // The finger now advances gradually, so the limit keeps ahead of it up to 324 degrees and the
    // ring completes.
    Drag(ring, 0.3f, 0.9f, 20);
    EXPECT_TRUE(ring.completed);
}

TEST_F(GameManagerTest, APointPathCompletesOnTheFirstTouch) {
    PlayFromTable(kI);
    Press(path(0));
    // The stem is path 0 and is finished first, which leaves the dot as the only open path.
    Drag(path(0), 0, 1);
    Release();
    Press(path(1));
    // No drag is needed: the press alone completes the dot, and with it the shape.
    EXPECT_TRUE(path(1).completed);
    EXPECT_TRUE(shape().completed);
}

TEST_F(GameManagerTest, ContinuesIntoTheNextPathWithoutLifting) {
    Unlock(kT);
    PlayFromTable(kT);
    // Make the second stem start where the first one ends.
    Path& first = path(0);
    Path& second = path(1);
    // The 450 is a length in the stem's own units, so it is multiplied by the world scale before
    // it is added to a world position.
    second.transform().setPosition(first.transform().position() +
                                   engine::Vec3{0, -first.transform().lossyScale().y * 450, 0});
    Step();
    Press(first);
    // 0.8 is below the completion threshold, so the first stem is still open when the finger
    // reaches the joint.
    Drag(first, 0, 0.8f);
    ASSERT_FALSE(first.completed);
    // One move does two things: it completes the first stem and starts the second. There is no
    // release in between, so the second path can't depend on a new press.
    MoveTo(Screen(second.GuidePoint(0)));  // the end of the first stem: it completes there
    ASSERT_TRUE(first.completed);
    EXPECT_EQ(game().path.get(), &second);  // started under the finger
    Drag(second, 0, 1);
    EXPECT_TRUE(shape().completed);
}

TEST_F(GameManagerTest, AThreeLetterWordIsTracedLetterByLetterAndStoredOnce) {
    PlayFromTable(1, 3);
    auto* word = Letterpath::GameManager::compoundShape.get();
    ASSERT_NE(word, nullptr);
    ASSERT_EQ(word->shapes.size(), 3u);
    EXPECT_EQ(shape().GetTitle(), "lit");
    EXPECT_EQ(game().writeText->text, "Write the word 'lit'");

    TraceShape();
    // The current shape moves to the next letter as soon as one is finished, so each further
    // TraceShape call works on a new letter.
    EXPECT_EQ(&shape(), word->shapes[1].get());
    EXPECT_FALSE(WinShown());
    // A finished letter stores no stars. They are written once for the whole word, under the
    // word's own ID.
    EXPECT_FALSE(settings().HasKey(DataManager::GetStarsStrKey(1, &manager(3))));
    TraceShape();
    EXPECT_EQ(&shape(), word->shapes[2].get());
    TraceShape();
    EXPECT_TRUE(word->IsCompleted());
    EXPECT_TRUE(WinShown());
    EXPECT_EQ(StoredStars(1, 3), 3);
    engine::Color c;
    // The first number is the letter's place in the word and the other two name the path. One path
    // for l and two each for i and t make five colors, and without the letter's place the paths
    // named 1-2 would overwrite each other.
    for (const auto& k : {std::array<int, 3>{0, 1, 2}, {1, 1, 2}, {1, 2, 3}, {2, 1, 2}, {2, 2, 3}})
        EXPECT_TRUE(DataManager::TryGetShapePathColor(1, k[0], k[1], k[2], &manager(3), c))
            << k[0] << k[1] << k[2];
}

TEST_F(GameManagerTest, NextAndPreviousStopAtLockedShapesAndTheEnds) {
    PlayFromTable(kL);
    // There is nothing before shape 1, so the selection must stay where it is and not wrap round
    // to 26.
    events().PreviousClickEvent();  // before the first
    Step();
    EXPECT_EQ(Letterpath::TableShape::selectedShape->ID, kL);
    events().NextClickEvent();  // shape 2 is locked
    Step();
    EXPECT_EQ(Letterpath::TableShape::selectedShape->ID, kL);
    EXPECT_EQ(shape().GetTitle(), "l");

    TraceShape();
    events().NextClickEvent();  // now unlocked by the completion
    Step(2);
    EXPECT_EQ(shape().GetTitle(), "o");
    EXPECT_EQ(game().shapeOrder->text, "2/26");

    // With shapes 3 to 26 unlocked as well, no lock stands in the way, so what Next meets at 26 is
    // the end of the album.
    for (int id = 3; id <= 26; ++id) Unlock(id);
    OpenAlbum(0);
    Play(0, 26);
    events().NextClickEvent();  // the last: back to the album
    Step(3);
    EXPECT_EQ(world().activeScene().name(), "LowercaseAlbum");
}

TEST_F(GameManagerTest, ResetAsksFirstAndNoKeepsTheShape) {
    PlayFromTable(kT - 1);  // i: a stem and a dot
    // One path is finished and one is open. A shape in this state makes ResetShape ask, whereas a
    // completed one is reset at once.
    TracePath(0);
    events().ResetShape();
    Step();
    EXPECT_FALSE(game().isRunning);
    auto* dialog = world().Find("ResetConfirmDialog")->GetComponent<Letterpath::Dialog>();
    EXPECT_TRUE(dialog->visible);
    engine::Text* message = nullptr;
    // The argument true includes inactive children, so the text is found whatever the state of the
    // dialog's objects.
    for (auto* t : dialog->gameObject().GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject().CompareTag("Message")) message = t;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "Reset Letter i ?");

    // Tracing is paused while it asks.
    Press(path(1));
    EXPECT_FALSE(path(1).completed);
    Release();

    // The handler tells Yes from No by the button object it is given, so the real buttons of the
    // scene are passed in.
    events().ResetConfirmDialogEvent(world().Find("Canvas/ResetConfirmDialog/Panel/NoButton"));
    Step();
    EXPECT_TRUE(Logged("Reset Confirm Dialog : No button clicked"));
    EXPECT_TRUE(game().isRunning);
    EXPECT_FALSE(dialog->visible);
    // No leaves the finished stem as it was and lets the game run on.
    EXPECT_TRUE(path(0).completed);

    events().ResetShape();
    Step();
    events().ResetConfirmDialogEvent(world().Find("Canvas/ResetConfirmDialog/Panel/YesButton"));
    // The frames give the fill time to empty after Yes, so both the completed flag and the visible
    // fill are back at the start.
    Step(60);
    EXPECT_TRUE(Logged("Reset Confirm Dialog : Yes button clicked"));
    EXPECT_FALSE(path(0).completed);
    EXPECT_EQ(path(0).FillImage()->fillAmount, 0.f);
}

TEST_F(GameManagerTest, OnlyStartsAndTraceableAreasStopTheDemonstration) {
    PlayFromTable(kL);
    Step(30);  // the hand starts 0.2 s after the shape
    auto* a = shape().gameObject().GetComponent<engine::Animator>();
    const std::string hand = shape().HandTrigger(path(0));
    // The name joins the shape's title to the path's numbers, and the animator must have a bool of
    // exactly this name.
    EXPECT_EQ(hand, "l-1-2");
    EXPECT_TRUE(a->GetBool(hand));

    // A collider that is neither: a press on it starts nothing and the hand goes on.
    engine::GameObject& other = world().CreateObject("Decoration");
    other.transform().setPosition({-6, 3, 0});
    other.AddComponent<engine::BoxCollider2D>().size = {2, 2};
    MoveTo(Screen({-6, 3, 0}));
    input().MouseDown(0, at_);
    Step();
    EXPECT_EQ(game().path.get(), nullptr);
    EXPECT_TRUE(a->GetBool(hand));
    Release();

    // A press on the traceable area stops it; a release brings it back a second later.
    Press(path(0), 0.5f);
    EXPECT_FALSE(a->GetBool(hand));
    EXPECT_EQ(game().path.get(), nullptr);  // not a start
    Release();
    // 61 frames are just over one second, so the hand has had time to return.
    Step(61);
    EXPECT_TRUE(a->GetBool(hand));
}

TEST_F(GameManagerTest, PressesOfOneSixAndSixtyFramesAndTwoFingers) {
    PlayFromTable(kL);
    for (int frames : {1, 6, 60}) {
        Press(path(0));
        // The press already takes one frame, so frames - 1 more make up the full length, and a
        // one-frame tap adds none.
        Step(frames - 1);
        Release();
        Step(40);
        // Unlike a dot, a stem is not completed by a touch on its start, however long it is held,
        // and no fill is left behind.
        EXPECT_FALSE(path(0).completed) << frames;
        EXPECT_EQ(path(0).FillImage()->fillAmount, 0.f) << frames;
    }
    // On a phone the first finger traces; a second one anywhere changes nothing.
    input().mobile = true;
    const engine::Vec2 start = Screen(path(0).GuidePoint(0));
    input().TouchDown(0, start);
    Step();
    // At 0.95 this touch is beyond the completion threshold. If it were taken for the tracing
    // finger, the stem would fill or complete, so the fill must stay under 0.1.
    input().TouchDown(1, Screen(path(0).GuidePoint(0.95f)));
    Step();
    EXPECT_LT(path(0).FillImage()->fillAmount, 0.1f);
    // The first finger covers the stem in 20 moves of 5% each while the second one stays down.
    for (int i = 1; i <= 20; ++i) {
        input().TouchMove(0, Screen(path(0).GuidePoint(i / 20.f)));
        Step();
    }
    EXPECT_TRUE(shape().completed);
    input().TouchUp(0, Screen(path(0).GuidePoint(1)));
    input().TouchUp(1, start);
    Step(2);
    // The taps, waits and moves come to roughly 210 frames, about 3.5 s, so the result is still
    // within the ten seconds for three stars.
    EXPECT_EQ(StoredStars(kL), 3);
}

TEST_F(GameManagerTest, WithoutAnAlbumTheGameSaysSoAndHasNoShape) {
    // Emptying the list and loading the scene directly imitates a game started without coming
    // through an album.
    Letterpath::ShapesManager::shapesManagerReference.clear();
    world().scenes().LoadNow(std::string(tracing_scenes::kFolder) + "Game");
    Step(3);
    EXPECT_TRUE(
        engine::Log::Contains("You have to start the game from the Main scene", engine::LogLevel::Error));
    EXPECT_EQ(game().shape.get(), nullptr);
    // Nothing is checked after these calls: each handler has to cope with a null shape, and one
    // that used it would crash the test.
    events().NextClickEvent();
    events().ResetShape();
    events().SpeechClickEvent();
    Step(2);
}

}  // namespace
}  // namespace tracing_test
