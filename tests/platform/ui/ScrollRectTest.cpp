#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ScrollRect.h"

namespace ui_test {
namespace {

using namespace engine;
using Movement = ScrollRect::MovementType;

// Canvas units are 2 screen pixels. The 400x300 view sits at the bottom left of the screen, the
// 1000x1000 content at the view's bottom left, so it can move left and down.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas();
        canvas.gameObject().AddComponent<CanvasScaler>().scaleFactor = 2;
        auto& view = MakeImage("View", canvas, {0, 0, 400, 300});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &MakeRect("Content", view, {0, 0, 1000, 1000});
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vec2 v) { changes.push_back(v); });
        Step();
    }
    // Press, pass the drag threshold, then move by `delta` pixels in one frame (no release).
    void DragBy(Vec2 delta) {
        const Vec2 start{400, 300}, begin = start + Vec2{0, -20};
        input().MouseDown(0, start);
        Step();
        input().MouseMove(begin);
        Step();
        input().MouseMove(begin + delta);
        Step();
    }
    void Release() {
        input().MouseUp(0, Input::mousePosition());
        Step();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vec2> changes;
};

TEST_F(ScrollRectTest, DragMovesContentByThePointerInCanvasUnits) {
    scroll->movementType = Movement::Unrestricted;
    DragBy({-100, -60});
    EXPECT_EQ(content->anchoredPosition(), (Vec2{-50, -30}));
    EXPECT_TRUE(scroll->dragging());
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().x, 50.f / 600, 1e-5f);  // 600 of the content's width is hidden

    Release();
    scroll->StopMovement();
    scroll->vertical = false;
    const Vec2 before = content->anchoredPosition();
    DragBy({-100, -60});
    EXPECT_EQ(content->anchoredPosition(), (before + Vec2{-50, 0}));  // locked axis untouched
}

TEST_F(ScrollRectTest, FlingDecaysByDecelerationRatePerSecondAndStops) {
    scroll->movementType = Movement::Unrestricted;
    DragBy({-100, 0});
    Release();
    const Vec2 v0 = scroll->velocity;
    ASSERT_LT(v0.x, -100);
    EXPECT_FLOAT_EQ(v0.y, 0);
    const float x0 = content->anchoredPosition().x;
    Step();
    EXPECT_NEAR(scroll->velocity.x / v0.x, std::pow(0.135f, 1 / 60.f), 1e-5f);
    Step(59);
    EXPECT_NEAR(scroll->velocity.x / v0.x, 0.135f, 1e-3f);
    EXPECT_LT(content->anchoredPosition().x, x0);  // kept gliding after the release

    scroll->StopMovement();
    EXPECT_EQ(scroll->velocity, Vec2{});
    const Vec2 stopped = content->anchoredPosition();
    Step(10);
    EXPECT_EQ(content->anchoredPosition(), stopped);

    // Any new press catches a running fling.
    DragBy({-100, 0});
    Release();
    input().MouseDown(0, {200, 200});
    Step();
    EXPECT_EQ(scroll->velocity, Vec2{});
    input().MouseUp(0, {200, 200});
    Step();

    scroll->inertia = false;
    DragBy({-100, 0});
    Release();
    EXPECT_EQ(scroll->velocity, Vec2{});
}

TEST_F(ScrollRectTest, EdgesHoldOrSpringBack) {
    struct Case {
        Movement movement;
        float minWhileHeld, maxWhileHeld;  // x of the content while pulled 100 units past its left edge
    };
    for (Case c : {Case{Movement::Clamped, 0, 0}, Case{Movement::Elastic, 1, 99}}) {
        SCOPED_TRACE(static_cast<int>(c.movement));
        TearDown();
        SetUp();
        scroll->movementType = c.movement;
        DragBy({200, 0});
        const float held = content->anchoredPosition().x;
        EXPECT_GE(held, c.minWhileHeld);
        EXPECT_LE(held, c.maxWhileHeld);
        Release();
        Step(60);
        EXPECT_NEAR(content->anchoredPosition().x, 0, 0.05f);
        EXPECT_EQ(scroll->velocity, Vec2{});
    }
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenPart) {
    EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 0}));
    scroll->setNormalizedPosition({0.5f, 1});
    EXPECT_EQ(content->anchoredPosition(), (Vec2{-300, -700}));
    EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0.5f, 1}));
    Step();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (Vec2{0.5f, 1}));
    Step();
    EXPECT_EQ(changes.size(), 1u);  // only when it moved
}

}  // namespace
}  // namespace ui_test
