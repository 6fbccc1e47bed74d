/*
 * Plays both paint pads in their registered scenes with simulated mouse, touch and key input and
 * compares canvas pixels and pad state before and after. A test enters a scene through the
 * fixture, which loads it, installs the event system and steps a frame, and then finds controls by
 * name and clicks their centres. Two helpers hide the difference between the pads, so loops over
 * both scenes share their expectations: one copies the pixels of either pad, the other reports
 * zero snapshots for EP_DrawPad.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PadFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace paintpad_test {
namespace {

using engine::KeyCode;

// Both pads in their real scenes, at the full 1280 x 720.
class PadSceneTest : public PadTest {
protected:
    void SetUp() override {
        // options() reads these fields, which default to 64 x 48, so the full size has to be set
        // before the base class sets up the world.
        screenW = 1280;
        screenH = 720;
        PadTest::SetUp();
        RegisterPaintPadScenes();
        engine::SceneManager::Register("menu", [this](engine::World&) { ++menuLoads; });
    }
    EP_PaintPad& Enter(const char* scene) {
        world().scenes().LoadNow(scene);
        engine::EventSystem::Install(world());
        Step();
        EP_PaintPad* pad = world().FindObjectOfType<EP_PaintPad>();
        EXPECT_NE(pad, nullptr);
        return *pad;
    }
    // The pixels come back as a copy, so a canvas read before a stroke stays as it was while the
    // pad paints on. The reference cast throws for a pad of neither type.
    std::vector<Color32> Canvas(const EP_PaintPad& pad) const {
        if (auto* t = dynamic_cast<const EP_DrawPad*>(&pad)) return Pixels(*t);
        return Pixels(dynamic_cast<const EP_DrawPadRT&>(pad));
    }
    static size_t Snapshots(const EP_PaintPad& pad) {
        auto* rt = dynamic_cast<const EP_DrawPadRT*>(&pad);
        return rt ? rt->historyRT.size() : 0;
    }
    int menuLoads = 0;
};

const char* const kScenes[] = {kDrawPadScene, kDrawPadRTScene};

TEST_F(PadSceneTest, APressOnAControlStartsNoStrokeEvenWhenItMovesOntoTheCanvas) {
    for (const char* scene : kScenes) {
        for (const char* control : {"Color3", "ToolBox", "SwitchButton", "ClearButton"}) {
            SCOPED_TRACE(std::string(scene) + " " + control);
            EP_PaintPad& pad = Enter(scene);
            const std::vector<Color32> before = Canvas(pad);
            Press(Centre(*world().Find(control)));
            MoveTo({600, 400});
            MoveTo({700, 300});
            // Checked while the button is still down, since a release ends a stroke and would
            // leave the flag false either way.
            EXPECT_FALSE(pad.isStartDrawing);
            Release();
            EXPECT_EQ(Changed(before, Canvas(pad)), 0);
            EXPECT_EQ(Snapshots(pad), 0u);
        }
    }
}

TEST_F(PadSceneTest, ColorButtonsChooseAndMarkTheColorButNotWhileErasing) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        EP_PaintPad& pad = Enter(scene);
        EXPECT_EQ(pad.currentColor, Color::black());
        EXPECT_EQ(pad.currentTool.get(), pad.btnPen.get());
        Click("Color1");
        // Button names count from 1 and the palette from 0: Color1 is kPalette[0] and Color7 is
        // kPalette[6].
        EXPECT_EQ(pad.currentColor, paintpad_scenes::kPalette[0]);
        EXPECT_EQ(pad.colorShadow->localPosition(), world().Find("Color1")->transform().localPosition());

        Click("EraserButton");
        EXPECT_EQ(pad.currentColor, pad.canvasColorRaw);
        EXPECT_FLOAT_EQ(pad.currentBrushSize, 4 * pad.rawBrushSize);
        Click("Color5");
        EXPECT_EQ(pad.currentColor, pad.canvasColorRaw) << "ignored while erasing";
        EXPECT_EQ(pad.colorShadow->localPosition(), world().Find("Color1")->transform().localPosition());
        Click("EraserButton");  // the active tool again: the saved pen color must survive
        // The first eraser click saved the pen color. If the second saved the current color again,
        // savedColor would now be the canvas color and the pen below would come back with that.
        EXPECT_EQ(pad.savedColor, paintpad_scenes::kPalette[0]);

        Click("PenButton");
        EXPECT_EQ(pad.currentColor, paintpad_scenes::kPalette[0]) << "the pen color chosen before";
        EXPECT_FLOAT_EQ(pad.currentBrushSize, pad.rawBrushSize);
        EXPECT_FLOAT_EQ(pad.btnPen->gameObject().GetComponent<engine::Image>()->color.a, 1);
        EXPECT_FLOAT_EQ(pad.btnEraser->gameObject().GetComponent<engine::Image>()->color.a, 0.5f);
        Click("Color7");
        Click("PenButton");  // the active tool again: no "Pen", so savedColor does not come back
        EXPECT_EQ(pad.currentColor, paintpad_scenes::kPalette[6]);
    }
}

TEST_F(PadSceneTest, TheToolboxSlidesDownAndUpByAHundred) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        EP_PaintPad& pad = Enter(scene);
        const float open = pad.toolBox->localPosition().y;
        Click("SwitchButton");
        EXPECT_FALSE(pad.isToolBoxOpen);
        // Click steps two frames, one for the press and one for the release, and the panel has to
        // be fully down by then.
        EXPECT_FLOAT_EQ(pad.toolBox->localPosition().y, open - 100);
        Click("SwitchButton");  // the switch stays on screen with its panel away
        EXPECT_TRUE(pad.isToolBoxOpen);
        EXPECT_FLOAT_EQ(pad.toolBox->localPosition().y, open);
    }
}

TEST_F(PadSceneTest, TheBackKeyLoadsTheMenuOncePerPress) {
    for (const char* scene : kScenes) {
        for (int frames : {1, 6, 60}) {
            SCOPED_TRACE(std::string(scene) + " held " + std::to_string(frames));
            Enter(scene);
            menuLoads = 0;
            input().KeyDown(KeyCode::Escape);
            Step(frames);
            input().KeyUp(KeyCode::Escape);
            Step(30);
            EXPECT_EQ(menuLoads, 1);
        }
    }
}

TEST_F(PadSceneTest, ABackKeyAlreadyDownWhenThePadStartsCountsOnlyAfterItsRelease) {
    input().KeyDown(KeyCode::Escape);
    Enter(kDrawPadRTScene);
    Step(30);
    EXPECT_EQ(menuLoads, 0);
    input().KeyUp(KeyCode::Escape);
    // The pad needs one frame with the key up; without it the release and the new press would
    // reach it together and the key would seem held throughout.
    Step();
    input().KeyDown(KeyCode::Escape);
    Step(30);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(PadSceneTest, ControlsStayBigApartAndOnScreenFromFourThirdsToTwentyOneNinths) {
    struct Screen {
        int w, h;
    };
    for (const char* scene : kScenes) {
        for (Screen s : {Screen{960, 720}, Screen{1280, 720}, Screen{1680, 720}, Screen{2560, 1080},
                         Screen{2048, 1536}}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(s.w) + "x" + std::to_string(s.h));
            world().SetScreenSize(s.w, s.h);
            Enter(scene);
            Step();
            // Dividing by the canvas scale turns pixels into canvas units, so one limit fits all
            // the screens: at a scale of 1.5 a control of 96 pixels measures 64 units.
            const float unit = world().Find("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
            std::vector<std::pair<std::string, engine::Rect>> controls;
            for (engine::Button* b : world().FindObjectsOfType<engine::Button>()) {
                engine::Vec3 c[4];
                b->gameObject().rectTransform()->GetWorldCorners(c);
                controls.emplace_back(b->gameObject().name(), engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
            }
            // A fixed count keeps the loops below from passing on a scene with missing buttons.
            EXPECT_EQ(controls.size(), std::string(scene) == kDrawPadRTScene ? 19u : 17u);
            for (size_t i = 0; i < controls.size(); ++i) {
                const auto& [name, r] = controls[i];
                SCOPED_TRACE(name);
                EXPECT_GE(r.width / unit, 64.f - 1e-3f);
                EXPECT_GE(r.height / unit, 64.f - 1e-3f);
                EXPECT_GE(r.xMin(), 0.f);
                EXPECT_GE(r.yMin(), 0.f);
                EXPECT_LE(r.xMax(), static_cast<float>(s.w));
                EXPECT_LE(r.yMax(), static_cast<float>(s.h));
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const engine::Rect& o = controls[j].second;
                    // The largest of the four signed distances is the gap along the axis that
                    // separates the pair, and it is negative when they overlap. With r from x 0 to
                    // 64 and o from 76 to 140 in the same row, 64 high, the distances are 12,
                    // -140, -64 and -64, so the gap is 12.
                    const float gap = std::max(std::max(o.xMin() - r.xMax(), r.xMin() - o.xMax()),
                                               std::max(o.yMin() - r.yMax(), r.yMin() - o.yMax()));
                    EXPECT_GE(gap / unit, 12.f - 1e-3f) << "next to " << controls[j].first;
                }
            }
        }
    }
}

TEST_F(PadSceneTest, ASecondFingerNeitherBreaksNorDoublesTheStroke) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        EP_PaintPad& pad = Enter(scene);
        const std::vector<Color32> before = Canvas(pad);
        input().TouchDown(0, {400, 400});
        Step();
        input().TouchMove(0, {450, 420});
        input().TouchDown(1, {800, 300});
        Step();
        input().TouchMove(0, {500, 440});
        input().TouchMove(1, {850, 320});
        Step();
        input().TouchUp(0, {500, 440});
        Step();
        input().TouchMove(1, {900, 340});  // the finger left behind starts nothing
        Step();
        input().TouchUp(1, {900, 340});
        Step();
        EXPECT_FALSE(pad.isStartDrawing);
        const std::vector<Color32> after = Canvas(pad);
        EXPECT_GT(Changed(before, after), 0);
        EXPECT_EQ(after[900 + 380 * 1280], before[900 + 380 * 1280]);
        // One stroke leaves two snapshots in the history; a stroke started by the second finger
        // would add to them.
        EXPECT_EQ(Snapshots(pad), std::string(scene) == kDrawPadRTScene ? 2u : 0u) << "one stroke";
    }
}

TEST_F(PadSceneTest, UndoAndRedoButtonsFollowTheStrokes) {
    EP_PaintPad& pad = Enter(kDrawPadRTScene);
    const std::vector<Color32> blank = Canvas(pad);
    Stroke({{400, 400}, {500, 420}, {600, 380}});
    const std::vector<Color32> stroked = Canvas(pad);
    // Without painted pixels the comparisons after undo and redo would hold for a canvas that
    // never changed, so the test stops here.
    ASSERT_GT(Changed(blank, stroked), 0);
    Click("UndoButton");
    EXPECT_EQ(Canvas(pad), blank);
    Click("RedoButton");
    EXPECT_EQ(Canvas(pad), stroked);
    Click("ClearButton");
    EXPECT_EQ(Canvas(pad), blank);
    // Clearing leaves nothing to go back to: a stroked snapshot still in the history would
    // reappear on this undo.
    Click("UndoButton");
    EXPECT_EQ(Canvas(pad), blank);
}

}  // namespace
}  // namespace paintpad_test
