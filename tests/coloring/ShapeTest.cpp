#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "platform/ui/PointerEventData.h"

namespace coloring_test {
namespace {

class ShapeTest : public GameScreenTest {
protected:
    History& history() { return HistoryOf(0, 0); }
    std::shared_ptr<Texture2D> painted() { return TextureOf(0, 0); }
    void ZoomTo(float size) {
        Tintery::CameraZoom::currentOrthographicSize = size;
        Step(120);
    }
};

// The centre of the picture object reads texture pixel (W/2, H/2) after truncation, with the fraction
// kept for the history, for even and odd sizes alike.
TEST_F(ShapeTest, CentreTapReadsTheMiddlePixel) {
    struct Case {
        int w, h;
        Vec2 seed;
    };
    const Case cases[] = {{8, 8, {4, 4}}, {9, 7, {4.5f, 3.5f}}};
    std::vector<std::shared_ptr<Texture2D>> pictures;
    for (const Case& c : cases) {
        // Grey everywhere but the one pixel the mapping must hit: grey cannot be filled.
        std::vector<std::string> art(static_cast<size_t>(c.h), std::string(static_cast<size_t>(c.w), 'g'));
        art[static_cast<size_t>(c.h - 1 - c.h / 2)][static_cast<size_t>(c.w / 2)] = '.';
        pictures.push_back(FromArt(art));
    }
    OpenAlbum(pictures);
    BuildScreen();
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Click({640, 360});
        Step();
        EXPECT_EQ(TextureOf(0, i)->GetPixel32(c.w / 2, c.h / 2), kRed);
        const History& h = HistoryOf(0, i);
        ASSERT_EQ(h.elements.size(), 1u);
        EXPECT_EQ(h.elements[0].position, c.seed);
        EXPECT_EQ(h.elements[0].oldColor, kWhite);
        screen->NextShape();
        Step();
    }
}

// The press camera does the mapping, so a zoomed and panned view still fills the pixel under the
// finger.
TEST_F(ShapeTest, TapMapsThroughTheZoomedPictureCamera) {
    OpenAlbum({Cells(4, 4)});
    BuildScreen();
    ZoomTo(2.5f);
    middleCamera->transform().setPosition({1.5f, -1, -10});
    Tintery::CameraZoom::isRunning = false;  // hold the view where it was put
    drag->setEnabled(false);
    Click(ScreenOf(7, 1, 9, 9));
    Step();
    EXPECT_EQ(painted()->GetPixel32(7, 1), kRed);
    EXPECT_EQ(history().elements.size(), 1u);
}

// Only a plain tap paints: one that moved the view, pinched, or came from another mouse button does
// not. Each case aims at its own cell; an ignored tap leaves the picture and the history as they were.
TEST_F(ShapeTest, OnlyAPlainTapFills) {
    OpenAlbum({Cells(4, 4)});
    BuildScreen();
    struct Case {
        std::string name;
        bool mobile;
        bool fills;
        std::function<void(Vec2)> gesture;
    };
    auto fingerTap = [this](Vec2 p) {
        input().TouchDown(0, p);
        Step();
        input().TouchUp(0, p);
        Step();
    };
    auto pinch = [this](Vec2 p, bool liftTogether) {
        input().TouchDown(0, p);
        input().TouchDown(1, p + Vec2{40, 0});
        Step();
        for (int i = 1; i <= 10; ++i) {
            input().TouchMove(1, p + Vec2{40.f + 10.f * static_cast<float>(i), 0});
            Step();
        }
        input().TouchUp(1, p + Vec2{140, 0});
        if (!liftTogether) Step(5);
        input().TouchUp(0, p);
        Step();
    };
    const Case cases[] = {
        {"left click", false, true, [this](Vec2 p) { Click(p); }},
        {"right click", false, false, [this](Vec2 p) { Click(p, 1); }},
        {"middle click", false, false, [this](Vec2 p) { Click(p, 2); }},
        {"click that dragged the zoomed view", false, false,
         [this](Vec2 p) {
             ZoomTo(3);
             input().MouseMove(p);
             input().MouseDown(0, p);
             Step();
             for (int i = 1; i <= 5; ++i) {
                 input().MouseMove(p + Vec2{-8.f * static_cast<float>(i), 0});
                 Step();
             }
             input().MouseUp(0, p + Vec2{-40, 0});
             Step();
         }},
        {"click without a brush", false, false,
         [this](Vec2 p) {
             screen->currentBrush = nullptr;
             Click(p);
             screen->currentBrush = brushes[0].get();
         }},
        {"finger tap", true, true, fingerTap},
        {"pinch lifted together", true, false, [pinch](Vec2 p) { pinch(p, true); }},
        {"pinch lifted one finger after the other", true, false, [pinch](Vec2 p) { pinch(p, false); }},
        {"finger tap after a pinch", true, true, fingerTap},
        {"finger tap on a desktop", false, false, fingerTap},
    };
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoomTo(5);
        middleCamera->transform().setPosition({0, 0, -10});
        input().mobile = c.mobile;
        const int x = 1 + 2 * (cell % 4), y = 1 + 2 * (cell / 4);
        ++cell;
        const std::vector<std::string> before = ToArt(*painted());
        const size_t recorded = history().elements.size();

        c.gesture(ScreenOf(static_cast<float>(x), static_cast<float>(y), 9, 9));
        Step();

        if (c.fills) {
            EXPECT_EQ(painted()->GetPixel32(x, y), kRed);
            EXPECT_EQ(history().elements.size(), recorded + 1);
        } else {
            EXPECT_EQ(ToArt(*painted()), before);
            EXPECT_EQ(history().elements.size(), recorded);
        }
        Step(5);
    }
}

// Twenty fingers tapping twenty cells in one frame: every fill happens on the next frame and is
// recorded in tap order.
TEST_F(ShapeTest, TwentyTapsInOneFrameAllFillInOrder) {
    OpenAlbum({Cells(5, 4)});
    BuildScreen();
    input().mobile = true;
    std::vector<Vec2> seeds;
    for (int k = 0; k < 20; ++k) {
        const int cell = (k * 7) % 20;  // not in reading order, so the order shows
        seeds.push_back({static_cast<float>(1 + 2 * (cell % 5)), static_cast<float>(1 + 2 * (cell / 5))});
    }
    for (int k = 0; k < 20; ++k) {
        const Vec2 p = ScreenOf(seeds[static_cast<size_t>(k)].x, seeds[static_cast<size_t>(k)].y, 11, 9);
        input().TouchDown(k, p);
        input().TouchUp(k, p);
    }
    Step();
    EXPECT_EQ(history().elements.size(), 0u) << "fills run on the next frame";
    Step();

    ASSERT_EQ(history().elements.size(), 20u);
    EXPECT_EQ(history().pointer, 19);
    for (size_t k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const Vec2 at = history().elements[k].position;
        EXPECT_EQ(static_cast<int>(at.x), static_cast<int>(seeds[k].x));
        EXPECT_EQ(static_cast<int>(at.y), static_cast<int>(seeds[k].y));
        EXPECT_EQ(painted()->GetPixel32(static_cast<int>(seeds[k].x), static_cast<int>(seeds[k].y)), kRed);
    }
}

// Releases off the picture, taps beside it and taps on its lines fill nothing; a tap on the last
// column inside the edge still fills.
TEST_F(ShapeTest, TapsOffThePictureOrOnItsLinesFillNothing) {
    auto picture = Cells(4, 4);
    picture->SetPixel32(8, 7, kWhite);  // an opening in the right border
    OpenAlbum({picture});
    BuildScreen();
    struct Case {
        std::string name;
        Vec2 press, release;
        bool fills;
    };
    const Vec2 cell = ScreenOf(1, 1, 9, 9);
    const Case cases[] = {
        {"released beside the picture", cell, {1200, 360}, false},
        {"released far off the screen", cell, {-1e9f, 3e9f}, false},
        {"beside the picture", {200, 360}, {200, 360}, false},
        {"on a line", ScreenOf(0, 4, 9, 9), ScreenOf(0, 4, 9, 9), false},
        {"just inside the right edge", ScreenOf(8, 7, 9, 9) + Vec2{31, 0}, ScreenOf(8, 7, 9, 9) + Vec2{31, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t recorded = history().elements.size();
        const std::vector<std::string> before = ToArt(*painted());
        input().MouseMove(c.press);
        input().MouseDown(0, c.press);
        Step();
        input().MouseMove(c.release);
        input().MouseUp(0, c.release);
        Step(2);
        EXPECT_EQ(history().elements.size(), recorded + (c.fills ? 1 : 0));
        if (!c.fills) {
            EXPECT_EQ(ToArt(*painted()), before);
        }
    }
    EXPECT_EQ(painted()->GetPixel32(8, 7), kRed);
}

// A picture object without an image, a sprite or a texture says which is missing and fills nothing.
TEST_F(ShapeTest, BrokenPictureObjectSaysWhatIsMissing) {
    OpenAlbum({Cells(1, 1)});
    BuildScreen();
    struct Case {
        std::string message;
        std::function<void(engine::GameObject&)> breakIt;
    };
    const Case cases[] = {
        {"Image is undefined", [](engine::GameObject&) {}},
        {"Sprite is undefined", [](engine::GameObject& go) { go.AddComponent<engine::Image>(); }},
        {"Texture is undefined",
         [](engine::GameObject& go) {
             go.AddComponent<engine::Image>().sprite = engine::Sprite::Create(nullptr, {0, 0, 8, 8});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        engine::GameObject& go = world().CreateUIObject("Broken", &container->transform());
        go.rectTransform()->sizeDelta = {kPictureUnits, kPictureUnits};
        c.breakIt(go);
        Tintery::Shape& shape = go.AddComponent<Tintery::Shape>();
        Step();
        engine::PointerEventData e;
        e.position = {640, 360};
        e.pressEventCamera = middleCamera.get();
        shape.OnPointerUp(e);
        EXPECT_EQ(engine::Log::Count(c.message), 1);
        world().DestroyImmediate(&go);
    }
    Step(2);
    EXPECT_TRUE(history().elements.empty());
}

// A fill asked for in frame f is uploaded in frame f + 1 before that frame renders, so the image drawn
// at the end of f + 1 shows it; nothing changes in the frame of the tap.
TEST_F(ShapeTest, FillIsOnScreenInTheFrameAfterTheTap) {
    OpenAlbum({Cells(2, 2)});
    BuildScreen();
    struct Seen {
        Color32 pixel;
        bool dirty;
        int applies;
    };
    std::vector<Seen> seen;
    world().AddHook(engine::Phase::Render, [&](engine::World&) {
        const auto t = painted();
        seen.push_back({t->GetPixel32(1, 1), t->dirty(), t->applyCount()});
        t->ClearDirty();  // as a drawing backend takes the upload
    });
    const Vec2 p = ScreenOf(1, 1, 5, 5);
    input().MouseMove(p);
    input().MouseDown(0, p);
    Step();
    input().MouseUp(0, p);
    Step();  // frame f: the release requests the fill
    Step();  // frame f + 1
    Step();
    ASSERT_EQ(seen.size(), 4u);
    const int applies = seen[0].applies;
    EXPECT_EQ(seen[1].pixel, kWhite);
    EXPECT_FALSE(seen[1].dirty);
    EXPECT_EQ(seen[1].applies, applies);
    EXPECT_EQ(seen[2].pixel, kRed);
    EXPECT_TRUE(seen[2].dirty);
    EXPECT_EQ(seen[2].applies, applies + 1) << "one upload per fill";
    EXPECT_FALSE(seen[3].dirty);
}

}  // namespace
}  // namespace coloring_test
