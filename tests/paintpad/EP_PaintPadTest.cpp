#include <string>
#include <vector>

#include "PadFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"

namespace paintpad_test {
namespace {

using engine::KeyCode;

// Both pads in their real scenes, at the full 1280 x 720.
class PadSceneTest : public PadTest {
protected:
    void SetUp() override {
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
        EXPECT_EQ(pad.currentColor, paintpad_scenes::kPalette[0]);
        EXPECT_EQ(pad.colorShadow->localPosition(), world().Find("Color1")->transform().localPosition());

        Click("EraserButton");
        EXPECT_EQ(pad.currentColor, pad.canvasColorRaw);
        EXPECT_FLOAT_EQ(pad.currentBrushSize, 4 * pad.rawBrushSize);
        Click("Color5");
        EXPECT_EQ(pad.currentColor, pad.canvasColorRaw) << "ignored while erasing";
        EXPECT_EQ(pad.colorShadow->localPosition(), world().Find("Color1")->transform().localPosition());
        Click("EraserButton");  // the active tool again: the saved pen color must survive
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
    Step();
    input().KeyDown(KeyCode::Escape);
    Step(30);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(PadSceneTest, UndoAndRedoButtonsFollowTheStrokes) {
    EP_PaintPad& pad = Enter(kDrawPadRTScene);
    const std::vector<Color32> blank = Canvas(pad);
    Stroke({{400, 400}, {500, 420}, {600, 380}});
    const std::vector<Color32> stroked = Canvas(pad);
    ASSERT_GT(Changed(blank, stroked), 0);
    Click("UndoButton");
    EXPECT_EQ(Canvas(pad), blank);
    Click("RedoButton");
    EXPECT_EQ(Canvas(pad), stroked);
    Click("ClearButton");
    EXPECT_EQ(Canvas(pad), blank);
    Click("UndoButton");
    EXPECT_EQ(Canvas(pad), blank);
}

}  // namespace
}  // namespace paintpad_test
