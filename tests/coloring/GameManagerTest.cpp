/*
 * Runs the coloring screen's manager on a fixture-built album and checks pictures, label, buttons,
 * cursor, banners and rating. Order matters: OpenAlbum makes the store and the picture container,
 * then BuildScreen adds the manager and steps the frame in which its Start runs, so platform,
 * configuration and screen size must be set before that. Clicks pass through simulated input, and
 * the fill they ask for runs a frame later. Tests that start the screen more than once call
 * Restart in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "platform/core/SceneManager.h"
#include "shell/Config.h"
#include "support/FakePromotion.h"

namespace coloring_test {
namespace {

using engine::Vec3;
using Tintery::GameManager;

class GameManagerTest : public GameScreenTest {
protected:
    std::string Label() const { return label->text; }
    // Collects the zero-based indices of the pictures whose object exists and is active, so a test
    // can tell that no other picture is on view besides the expected one.
    std::vector<int> ShownPictures() {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(album().shapes.size()); ++i)
            if (Shown(i)) shown.push_back(i);
        return shown;
    }
    engine::SpriteRenderer& CursorRenderer(const char* name) {
        return *world().Find(name)->GetComponent<engine::SpriteRenderer>();
    }
    float CursorTilt() {
        const float z = world().Find("Cursor")->transform().localEulerAngles().z;
        // fmod keeps the sign of its first argument, so 360 is added first: -50 becomes 310, and
        // 310 stays 310.
        return std::fmod(z + 360.f, 360.f);
    }
    bool Allowed(Color32 c) {
        const auto& a = fill().allowedColors;
        return std::find(a.begin(), a.end(), c) != a.end();
    }
};

TEST_F(GameManagerTest, StartShowsTheCurrentPictureWithTheScreenReady) {
    OpenAlbum({Cells(1, 1), Cells(1, 1), Cells(1, 1)}, 1);
    BuildScreen();

    EXPECT_TRUE(screen->interactable);
    // lastSelectedShape counts from 0 and the label from 1, so index 1 of three pictures reads
    // "2/3".
    EXPECT_EQ(Label(), "2/3");
    EXPECT_EQ(ShownPictures(), std::vector<int>{1});
    EXPECT_FALSE(undoButton()->interactable);
    EXPECT_FALSE(redoButton()->interactable);
    EXPECT_EQ(screen->cursorDefaultSize, (Vec3{0.6f, 0.6f, 1}));
    // The pressed size is the cursor's starting scale divided by 1.2, so 0.6 becomes 0.5 in x and
    // y.
    EXPECT_EQ(screen->cursorClickSize, (Vec3{0.6f, 0.6f, 1} / 1.2f));
    EXPECT_TRUE(brushes[0]->gameObject().GetComponent<engine::Animator>()->GetBool("RunScale"));
    EXPECT_FALSE(brushes[1]->gameObject().GetComponent<engine::Animator>()->GetBool("RunScale"));
    EXPECT_EQ(container->gameObject().GetComponent<engine::Canvas>()->worldCamera.get(), middleCamera.get());
    EXPECT_EQ(screen->cameraDrag.get(), drag.get());
    EXPECT_TRUE(world().Find("Cursor")->activeSelf()) << "the cursor shows on desktops";
    for (Color32 c : {kRed, kBlue, kGreen}) EXPECT_TRUE(Allowed(c));
}

// Once a red brush is on the screen, red regions can be painted over.
TEST_F(GameManagerTest, BrushColorsCanBePaintedOver) {
    OpenAlbum({Cells(1, 1)});
    BuildScreen();
    // Pixel (1, 1) is the centre of the 3 x 3 picture and maps to the world origin: (1 + 0.5) / 3
    // - 0.5 = 0.
    const Vec2 cell = ScreenOf(1, 1, 3, 3);
    Click(cell);
    // Click ends on the release frame; one more frame runs the fill, so the blue click finds red
    // under it.
    Step();
    screen->currentBrush = brushes[1].get();
    Click(cell);
    Step();
    EXPECT_EQ(TextureOf(0, 0)->GetPixel32(1, 1), kBlue);
    EXPECT_EQ(HistoryOf(0, 0).elements.size(), 2u);
}

TEST_F(GameManagerTest, PhoneHidesTheCursor) {
    OpenAlbum({Cells(1, 1)});
    // Has to come before BuildScreen, whose frame runs Start. The cursor object is kept and only
    // deactivated.
    input().mobile = true;
    BuildScreen();
    ASSERT_TRUE(screen->cursor);
    EXPECT_FALSE(screen->cursor->activeSelf());
}

TEST_F(GameManagerTest, MissingPanControllerIsLoggedAndTolerated) {
    OpenAlbum({Cells(1, 1)});
    BuildScreen(false);
    EXPECT_TRUE(Logged("222222222222222222"));
    screen->ChangeCursorToArrow();
    EXPECT_TRUE(Logged("333333333333333333"));
    EXPECT_EQ(CursorRenderer("Cursor").sprite, arrow);
}

// With banners on, the screen asks for one at start and again every 30 s; with them off it closes
// the banner and never asks. The promotion objects are hidden when promotion is supported.
TEST_F(GameManagerTest, BannerFollowsTheDrawShowFlag) {
    struct Case {
        bool isDrawShow;
        int closes;
        std::vector<int> bannersAt;  // requests at start and 29.9, 30 and 60 s later
    };
    for (const Case& c : {Case{true, 0, {1, 1, 2, 3}}, Case{false, 1, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.isDrawShow ? "isDrawShow" : "no isDrawShow");
        Restart();
        // Restart keeps the host and its record, so the calls of the previous case must be cleared
        // here.
        host_->Clear();
        Config::sharedConfig->isDrawShow = c.isDrawShow;
        Config::sharedConfig->isSupportPush = true;
        engine::GameObject& item = world().CreateObject("PushItem");
        engine::GameObject& list = world().CreateObject("PushList");
        testing_support::UsePromotion(world(), &item, &list);
        OpenAlbum({Cells(1, 1)});
        BuildScreen();
        const double started = world().time().now;
        // CountOf is a running total: with banners on it reads 1 after Start, still 1 at 29.9 s, 2
        // just past 30 s and 3 just past 60 s. The extra 0.05 s leaves room for rounding in the
        // summed frame times.
        std::vector<int> banners{host_->CountOf("AddBanner")};
        for (double at : {29.9, 30.05, 60.05}) {
            while (world().time().now < started + at) Step();
            banners.push_back(host_->CountOf("AddBanner"));
        }
        EXPECT_EQ(banners, c.bannersAt);
        EXPECT_EQ(host_->CountOf("DestoryAds"), c.closes);
        EXPECT_FALSE(item.activeSelf());
        EXPECT_FALSE(list.activeSelf());
    }
}

// Only a screen wider than 2.1 moves "PreviousButton"; exactly 2.1 leaves it.
TEST_F(GameManagerTest, VeryWideScreenMovesThePreviousButton) {
    struct Case {
        int width;
        Vec2 expected;
    };
    // At height 720, a width of 1280 gives a ratio of about 1.78, 1512 gives 2.1 and 1520 about
    // 2.11, so only the last moves the button from the fixture's (-560, -300).
    for (const Case& c : {Case{1280, {-560, -300}}, Case{1512, {-560, -300}}, Case{1520, {100, 0}}}) {
        SCOPED_TRACE(c.width);
        Restart();
        world().SetScreenSize(c.width, 720);
        OpenAlbum({Cells(1, 1)});
        BuildScreen();
        EXPECT_EQ(previousButton->anchoredPosition(), c.expected);
    }
}

// Next after the last picture shows the first and previous before the first shows the last; the
// label and the shown picture follow, from the buttons and from the arrow keys.
TEST_F(GameManagerTest, NextAndPreviousWrapAround) {
    OpenAlbum({Cells(1, 1), Cells(1, 1), Cells(1, 1)});
    BuildScreen();
    struct Step_ {
        std::string action;
        std::string label;
        int shown;
    };
    // The screen starts at picture 0, so the first step wraps back to index 2 and the second wraps
    // forward to 0. Each row depends on where the one before it ended.
    const Step_ steps[] = {
        {"previous", "3/3", 2}, {"next", "1/3", 0}, {"next", "2/3", 1},  {"next", "3/3", 2},
        {"next", "1/3", 0},     {"left", "3/3", 2}, {"right", "1/3", 0},
    };
    for (const Step_& s : steps) {
        SCOPED_TRACE(s.action + " to " + s.label);
        if (s.action == "next") screen->NextShape();
        if (s.action == "previous") screen->PreviousShape();
        if (s.action == "left") input().KeyDown(engine::KeyCode::LeftArrow);
        if (s.action == "right") input().KeyDown(engine::KeyCode::RightArrow);
        Step();
        EXPECT_EQ(Label(), s.label);
        EXPECT_EQ(album().lastSelectedShape, s.shown);
        EXPECT_EQ(ShownPictures(), std::vector<int>{s.shown});
    }

    screen->interactable = false;  // the trash dialog is open
    input().KeyDown(engine::KeyCode::RightArrow);
    Step();
    EXPECT_EQ(Label(), "1/3");
}

// An album that lost its pictures, or whose current picture has no object, shows nothing and
// moves nowhere; nothing breaks.
TEST_F(GameManagerTest, AlbumWithoutPicturesOrObjects) {
    OpenAlbum({});
    BuildScreen();
    EXPECT_TRUE(engine::Log::Contains("No Shapes Found in the selected album", engine::LogLevel::Warning));
    // With no pictures there is no index to wrap to; all three calls must return with the
    // selection still at 0.
    screen->NextShape();
    screen->PreviousShape();
    screen->CleanCurrentShape();
    EXPECT_EQ(album().lastSelectedShape, 0);

    Restart();
    // The null entry becomes a picture without a sprite, which ends up with no object to show.
    // Next still moves onto it, so the label reads "2/2" over an empty screen, and another next
    // leads back to the first.
    OpenAlbum({Cells(1, 1), nullptr});
    BuildScreen();
    screen->NextShape();
    EXPECT_EQ(Label(), "2/2");
    EXPECT_TRUE(Logged("image is null"));
    EXPECT_TRUE(ShownPictures().empty());
    screen->NextShape();
    EXPECT_EQ(ShownPictures(), std::vector<int>{0});
}

// Clearing reverts only the applied fills, newest first, then forgets every element including the
// redo tail; both buttons end disabled.
TEST_F(GameManagerTest, ClearingWithARedoTail) {
    const auto picture = Cells(3, 1);
    const std::vector<std::string> clean = ToArt(*picture);
    OpenAlbum({picture});
    BuildScreen();
    for (int i = 0; i < 3; ++i) {
        // One brush per cell at x = 1, 3 and 5 turns the middle row into "#R#B#G#". Undoing the
        // green leaves the pointer at 1 with three elements, so element 2 is the redo tail.
        screen->currentBrush = brushes[static_cast<size_t>(i)].get();
        Click(ScreenOf(static_cast<float>(1 + 2 * i), 1, 7, 3));
    }
    Step();
    History& h = HistoryOf(0, 0);
    h.Undo(false);
    Step(2);
    ASSERT_EQ(h.pointer, 1);
    ASSERT_EQ(ToArt(*TextureOf(0, 0))[1], "#R#B#.#");
    ASSERT_TRUE(redoButton()->interactable);

    screen->CleanCurrentShape();
    // Checked before a frame is stepped: history and buttons are reset during the call, while the
    // pixels are compared only after three frames in which the reverts can run.
    EXPECT_TRUE(h.elements.empty());
    EXPECT_EQ(h.pointer, -1);
    EXPECT_FALSE(undoButton()->interactable);
    EXPECT_FALSE(redoButton()->interactable);
    Step(3);
    EXPECT_EQ(ToArt(*TextureOf(0, 0)), clean);
}

TEST_F(GameManagerTest, LeavingTheScreenHidesEveryPicture) {
    engine::SceneManager::Register("Album", [](engine::World&) {});
    OpenAlbum({Cells(1, 1), Cells(1, 1)});
    BuildScreen();
    ASSERT_EQ(ShownPictures(), std::vector<int>{0});
    world().scenes().LoadNow("Album");
    Step();
    // Loading another scene removes the manager but not the picture objects, so one left active
    // would stay visible there.
    EXPECT_FALSE(GameManager::instance);
    ASSERT_TRUE(PictureObject(0)) << "picture objects live on with their container";
    EXPECT_TRUE(ShownPictures().empty());
}

// The cursor follows the pointer, shrinks while pressed, wears the brush inside the picture and the
// arrow outside, where an unfinished pan gesture ends.
TEST_F(GameManagerTest, CursorFollowsPointerAndBrush) {
    OpenAlbum({Cells(1, 1)});
    BuildScreen();
    engine::GameObject& cursor = *world().Find("Cursor");

    input().MouseMove({1000, 200});
    Step();
    Vec3 expected = mainCamera->ScreenToWorldPoint({1000, 200, 0});
    // The conversion starts from a camera at z = -10; the cursor keeps only x and y of the result
    // and stays on the z = 0 plane.
    expected.z = 0;
    EXPECT_EQ(cursor.transform().position(), expected);

    input().MouseDown(0, {1000, 200});
    Step();
    EXPECT_EQ(cursor.transform().localScale(), screen->cursorClickSize);
    EXPECT_TRUE(Tintery::CameraDrag::touchBegan);
    screen->ChangeCursorToArrow();
    EXPECT_FALSE(Tintery::CameraDrag::touchBegan) << "the pan gesture ended";
    EXPECT_EQ(CursorRenderer("Cursor").sprite, arrow);
    EXPECT_EQ(CursorRenderer("Shadow").sprite, arrow);
    EXPECT_NEAR(CursorTilt(), 310, 1e-3);
    input().MouseUp(0, {1000, 200});
    Step();
    EXPECT_EQ(cursor.transform().localScale(), screen->cursorDefaultSize);

    for (size_t b : {0u, 2u}) {
        SCOPED_TRACE(b);
        screen->currentBrush = brushes[b].get();
        screen->ChangeCursorToCurrentBrush();
        const auto& brushSprite = brushes[b]->gameObject().GetComponent<engine::Image>()->sprite;
        EXPECT_EQ(CursorRenderer("Cursor").sprite, brushSprite);
        EXPECT_EQ(CursorRenderer("Shadow").sprite, brushSprite);
        EXPECT_NEAR(CursorTilt(), 52, 1e-3);
    }
    // The loop left the tilt at 52, which is the value that a call without a brush must preserve.
    screen->currentBrush = nullptr;
    screen->ChangeCursorToCurrentBrush();
    EXPECT_NEAR(CursorTilt(), 52, 1e-3) << "no brush: unchanged";
}

TEST_F(GameManagerTest, RateAsksTheHostAndRemembers) {
    OpenAlbum({Cells(1, 1)});
    BuildScreen();
    EXPECT_FALSE(Config::Rated());
    screen->GoRate();
    ASSERT_EQ(host_->CountOf("GoRate"), 1);
    for (const engine::HostCall& call : host_->calls()) {
        // The host records other calls too. The assertion above has made sure that there is one
        // GoRate among them, so the checks below run exactly once.
        if (call.method != "GoRate") continue;
        EXPECT_EQ(call.kind, engine::HostCallKind::Int);
        EXPECT_EQ(call.arg, 1);
    }
    EXPECT_TRUE(Config::Rated());
}

}  // namespace
}  // namespace coloring_test
