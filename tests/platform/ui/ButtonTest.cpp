/*
 * Sends simulated mouse and touch input to buttons on a canvas and checks clicks, selection states
 * and tint. Input is set first and handled by the following Step, so a press, a move and a release
 * are stepped separately unless a test wants two changes in one frame. Clicks are counted through
 * the pointer given to MakeButton.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace ui_test {
namespace {

using namespace engine;
using State = Selectable::SelectionState;

class ButtonTest : public UiTest {};

// B covers 0 to 200 on both axes and Other starts at x = 1000, so (400, 100) hits neither. Leaving
// and coming back still clicks, because only the press and release points have to match.
TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
        bool interactable;
        int button;
        int clicks;
    };
    const Case cases[] = {
        {"tap", {{100, 100}}, true, 0, 1},
        {"dragged away", {{100, 100}, {400, 100}}, true, 0, 0},
        {"away and back", {{100, 100}, {400, 100}, {150, 120}}, true, 0, 1},
        {"released on the other button", {{100, 100}, {1100, 100}}, true, 0, 0},
        {"not interactable", {{100, 100}}, false, 0, 0},
        {"right mouse button", {{100, 100}}, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the world so that no button or held pointer carries over from the previous
        // case. The pair stays balanced with the SetUp and TearDown that the framework runs around
        // the test.
        TearDown();
        SetUp();
        auto& canvas = MakeCanvas();
        int clicks = 0, other = 0;
        auto& b = MakeButton("B", canvas, {0, 0, 200, 200}, &clicks);
        MakeButton("Other", canvas, {1000, 0, 200, 200}, &other);
        b.interactable = c.interactable;
        Step();
        input().MouseDown(c.button, c.path.front());
        Step();
        // The first point repeats the press position, so a plain tap also sees a move event that
        // must not cancel it.
        for (Vec2 p : c.path) {
            input().MouseMove(p);
            Step();
        }
        input().MouseUp(c.button, c.path.back());
        Step();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(other, 0);
    }
}

TEST_F(ButtonTest, LabelOnTheButtonPassesTheTapToIt) {
    int clicks = 0;
    auto& b = MakeButton("B", MakeCanvas(), {0, 0, 200, 200}, &clicks);
    auto& label = MakeRect("Label", b, {20, 20, 160, 160}).gameObject().AddComponent<Text>();
    label.text = "Jouer ▶";
    Step();
    // Makes sure the label really is the front hit. Otherwise the click could reach the button
    // directly and prove nothing about passing it up from child to parent.
    ASSERT_EQ(events->RaycastAll({100, 100}).front(), &label);
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, InactiveButtonIsNotHitAndDoesNotClick) {
    int clicks = 0;
    auto& b = MakeButton("B", MakeCanvas(), {0, 0, 200, 200}, &clicks);
    Step();
    input().MouseDown(0, {100, 100});
    Step();
    b.gameObject().SetActive(false);  // hidden mid-press, e.g. by the previous screen closing
    // No Step comes between hiding and releasing, so both changes meet in the same frame. The
    // later click shows that the broken-off press left nothing stuck.
    input().MouseUp(0, {100, 100});
    Step();
    EXPECT_EQ(clicks, 0);
    b.gameObject().SetActive(true);
    Step();
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, StateFollowsThePointerAndTintsTheGraphic) {
    int clicks = 0;
    auto& b = MakeButton("B", MakeCanvas(), {0, 0, 200, 200}, &clicks);
    auto& image = *b.gameObject().GetComponent<Image>();
    // A green of 0.5 makes the product visible: the tint multiplies the image's own colour when
    // drawn and doesn't overwrite it.
    image.color = {1, 0.5f, 1, 1};
    Step();
    ASSERT_EQ(b.targetGraphic.get(), &image);
    EXPECT_EQ(b.state(), State::Normal);

    input().MouseMove({100, 100});
    Step();
    EXPECT_EQ(b.state(), State::Highlighted);
    input().MouseDown(0, {100, 100});
    Step();
    EXPECT_EQ(b.state(), State::Pressed);
    EXPECT_EQ(image.tint, b.colors.pressedColor);
    EXPECT_FLOAT_EQ(image.drawColor().g, 0.5f * b.colors.pressedColor.g);
    input().MouseMove({400, 100});
    Step();
    EXPECT_EQ(b.state(), State::Normal);  // held but outside
    input().MouseMove({100, 100});
    Step();
    // The press still belongs to this button, so coming back with the mouse held shows Pressed,
    // not Highlighted.
    EXPECT_EQ(b.state(), State::Pressed);
    input().MouseUp(0, {100, 100});
    Step();
    EXPECT_EQ(b.state(), State::Highlighted);
    // Disabled wins over hovering: the pointer is still on the button here.
    b.interactable = false;
    Step();
    EXPECT_EQ(b.state(), State::Disabled);
    EXPECT_EQ(image.tint, b.colors.disabledColor);
}

// A list of buttons: swiping the list must scroll it, not press the button under the finger.
TEST_F(ButtonTest, DragOnButtonInsideScrollRectScrollsInstead) {
    input().mobile = true;
    auto& canvas = MakeCanvas();
    auto& view = MakeImage("View", canvas, {0, 0, 400, 400});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    auto& content = MakeRect("Content", view, {0, 0, 1200, 400});
    scroll.content = &content;
    // Only horizontal scrolling is left, and the content is 800 wider than the view, so a drag of
    // 80 stays well inside the range.
    scroll.vertical = false;
    int clicks = 0;
    auto& b = MakeButton("B", content, {100, 100, 200, 200}, &clicks);
    Step();
    input().TouchDown(0, {200, 200});
    Step();
    EXPECT_EQ(b.state(), State::Pressed);
    // These 20 px turn the press into a drag and are not added to the scroll. The content then
    // moves by 100 - 180 = -80, not by the full -100.
    input().TouchMove(0, {180, 200});
    Step();
    EXPECT_NE(b.state(), State::Pressed);  // the scroll took the press over
    input().TouchMove(0, {100, 200});
    Step();
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, -80.f);  // moved from where the drag began
    input().TouchUp(0, {100, 200});
    Step();
    EXPECT_EQ(clicks, 0);

    // Ends any leftover motion, so the button can't slide away between reading its corners and
    // tapping.
    scroll.StopMovement();
    Step();
    Vec3 corners[4];
    b.gameObject().rectTransform()->GetWorldCorners(corners);
    // The button moved along with the content: its left edge went from 100 to 20, so the tap lands
    // at x = 30. It must click again now that the drag is over.
    Tap({corners[0].x + 10, 200});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_test
