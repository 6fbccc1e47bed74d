/*
 * Plays scripted mouse and touch input into the UI event system and checks which objects hear
 * which pointer events, and in what order. A test builds canvases and images with the fixture's
 * helpers and calls Step so that they exist for raycasts, then sets input and steps again, since
 * events are sent during a frame. Results are read from the log that the fixture shares with its
 * TapEvents and DragEvents components, from click counters, or from the event system itself. Tests
 * that loop over a table rebuild the world in every pass, so references taken in one pass must not
 * be kept for the next.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Camera.h"

namespace ui_test {
namespace {

using namespace engine;
using Strings = std::vector<std::string>;

class EventSystemTest : public UiTest {};

// Panel (the handlers) holding Leaf (what the pointer hits): events bubble up from the hit.
TEST_F(EventSystemTest, TapAndDragSequencesOnNestedObjects) {
    // One gesture that presses at (640, 360), visits the moves as absolute screen positions with
    // one frame for each, and lifts at the last of them. The expected list is the whole log, so an
    // extra event fails the case just as a missing one does.
    struct Case {
        const char* name;
        bool splitHandlers;  // taps on Leaf, drags on Panel (a button inside a list)
        std::vector<Vec2> moves;
        Strings expected;
    };
    // The wobble goes 5 and 4 pixels from the press, about 6.4 in all, and still ends in a click.
    // The drags first go 20 pixels, which is enough: beginDrag and the first drag come in that
    // same frame, the second move adds the second drag, and no click follows.
    const Case cases[] = {
        {"tap, one object",
         false,
         {},
         {"Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"}},
        {"wobble under the threshold still taps",
         false,
         {{645, 364}},
         {"Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"}},
        {"drag, one object",
         false,
         {{660, 360}, {680, 360}},
         {"Panel:enter", "Panel:down", "Panel:beginDrag", "Panel:drag", "Panel:drag", "Panel:up",
          "Panel:endDrag", "Panel:exit"}},
        {"tap, split", true, {}, {"Leaf:enter", "Leaf:down", "Leaf:up", "Leaf:click", "Leaf:exit"}},
        // The outer drag takes the press over: the inner object hears its up when the drag begins.
        {"drag, split",
         true,
         {{660, 360}, {680, 360}},
         {"Leaf:enter", "Leaf:down", "Panel:beginDrag", "Leaf:up", "Panel:drag", "Panel:drag",
          "Panel:endDrag", "Leaf:exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, not once per table row, so the loop does it by
        // hand. Without this the objects and log entries of the previous case would mix with the
        // new ones.
        TearDown();
        SetUp();
        input().mobile = true;
        auto& canvas = MakeCanvas();
        // Panel spans 440 to 840 by 160 to 560. Leaf is placed relative to it and so spans 540 to
        // 740 by 260 to 460. The press is the centre of both, and the furthest move, x 680, is
        // still on Leaf, so no exit can come before the finger lifts.
        auto& panel = MakeImage("Panel", canvas, {440, 160, 400, 400});
        auto& leaf = MakeImage("Leaf", panel, {100, 100, 200, 200});
        if (c.splitHandlers) {
            leaf.gameObject().AddComponent<TapEvents>(&log);
            panel.gameObject().AddComponent<DragEvents>(&log);
        } else {
            // Leaf gets no handlers here but is still what the raycast hits, so Panel hears these
            // events through bubbling alone.
            panel.gameObject().AddComponent<TapEvents>(&log);
            panel.gameObject().AddComponent<DragEvents>(&log);
        }
        Step();
        Vec2 at{640, 360};
        input().TouchDown(0, at);
        Step();
        for (Vec2 m : c.moves) {
            // The assignment inside the call remembers the last position, so that the release
            // below happens where the finger is and adds no movement of its own.
            input().TouchMove(0, at = m);
            Step();
        }
        input().TouchUp(0, at);
        // A lifted finger still counts as over its target in the frame of the release, as
        // IsPointerOverGameObject below checks. The second frame lets the exit reach the log.
        Step(2);
        EXPECT_EQ(log, c.expected);
    }
}

// The first move, 30 by 10 pixels, starts the drag and the second continues it, which makes two
// OnDrag calls. The last one must report the movement since the previous frame, 150 - 130 = 20,
// while the press position stays at (100, 100).
TEST_F(EventSystemTest, PointerDataDescribesThePress) {
    input().mobile = true;
    auto& canvas = MakeCanvas();
    auto& panel = MakeImage("Panel", canvas, {0, 0, 1280, 720});
    struct Probe : Component, IDragHandler {
        std::vector<PointerEventData> seen;
        // Stores a copy for each call, so the data can be examined after the frames have passed.
        void OnDrag(PointerEventData& e) override { seen.push_back(e); }
    };
    auto& probe = panel.gameObject().AddComponent<Probe>();
    Step();
    input().TouchDown(3, {100, 100});
    Step();
    input().TouchMove(3, {130, 90});
    Step();
    input().TouchMove(3, {150, 90});
    Step();
    ASSERT_EQ(probe.seen.size(), 2u);
    const PointerEventData& e = probe.seen.back();
    EXPECT_EQ(e.pointerId, 3);
    EXPECT_EQ(e.position, (Vec2{150, 90}));
    EXPECT_EQ(e.pressPosition, (Vec2{100, 100}));
    EXPECT_EQ(e.delta, (Vec2{20, 0}));
    EXPECT_TRUE(e.dragging);
    EXPECT_EQ(e.pointerDrag, &panel.gameObject());
    // The canvas is an overlay, which is drawn without a camera, so the press has none to report.
    EXPECT_EQ(e.pressEventCamera, nullptr);
}

// Front-most target decides: canvas sorting order, then later siblings; a hit without handlers blocks.
TEST_F(EventSystemTest, TopMostTargetWins) {
    struct Case {
        const char* name;
        int sortA, sortB;    // A and B on their own canvases (A made first)
        bool sameCanvas;     // or both on one canvas, B the later sibling
        bool bFirstSibling;  // B moved before A
        bool bIgnoresRaycast;
        bool coverWithBlank;   // an image without handlers over both
        const char* expected;  // which one hears the click ("" none)
    };
    const Case cases[] = {
        {"later sibling", 0, 0, true, false, false, false, "B"},
        {"sibling order changed", 0, 0, true, true, false, false, "A"},
        {"raycastTarget off lets through", 0, 0, true, false, true, false, "A"},
        {"higher sorting order", 5, 1, false, false, false, false, "A"},
        {"equal order: later canvas", 0, 0, false, false, false, false, "B"},
        {"blank image blocks", 0, 0, true, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto& canvasA = MakeCanvas("CanvasA", c.sortA);
        Canvas& canvasB = c.sameCanvas ? canvasA : MakeCanvas("CanvasB", c.sortB);
        // A spans 100 to 300 and B 150 to 350 on both axes, so the tap at (200, 200) lies inside
        // both and only their order decides.
        auto& a = MakeImage("A", canvasA, {100, 100, 200, 200});
        auto& b = MakeImage("B", canvasB, {150, 150, 200, 200});
        a.gameObject().AddComponent<TapEvents>(&log);
        b.gameObject().AddComponent<TapEvents>(&log);
        if (c.bFirstSibling) b.transform().SetAsFirstSibling();
        b.raycastTarget = !c.bIgnoresRaycast;
        // Made last, so it is the last sibling on its canvas and lies over both targets.
        if (c.coverWithBlank) MakeImage("Blank", canvasB, {0, 0, 1280, 720});
        Step();
        input().mobile = true;
        Tap({200, 200});
        Strings clicks;
        // Keeps the click entries and cuts each at the colon, so "B:click" becomes "B"; the enter,
        // down, up and exit entries are of no interest here.
        for (auto& s : log)
            if (s.ends_with(":click")) clicks.push_back(s.substr(0, s.find(':')));
        // An empty name has to become an empty list. Strings{""} would instead expect one click
        // from an object with no name.
        EXPECT_EQ(clicks, c.expected[0] ? Strings{c.expected} : Strings{});
    }
}

// The camera canvas has the higher sorting order, 100 against 0, and its image covers the same
// point, yet the overlay's image must come first in the front-to-back list. Sorting order alone
// therefore can't decide between the two render modes.
TEST_F(EventSystemTest, OverlayCanvasIsAboveCameraCanvas) {
    auto& camGo = world().CreateObject("Camera");
    auto& cam = camGo.AddComponent<Camera>();
    camGo.transform().setPosition({0, 0, -10});
    auto& onCamera = MakeCanvas("OnCamera", 100);
    onCamera.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    onCamera.worldCamera = &cam;
    auto& overlay = MakeCanvas("Overlay", 0);
    auto& low = MakeImage("Low", overlay, {0, 0, 1280, 720});
    auto& high = MakeImage("High", onCamera, {0, 0, 1280, 720});
    Step();
    auto hits = events->RaycastAll({640, 360});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &low);
    EXPECT_EQ(hits[1], &high);
}

TEST_F(EventSystemTest, HoverSendsEnterAndExitAlongTheHierarchy) {
    auto& canvas = MakeCanvas();
    auto& a = MakeImage("A", canvas, {0, 0, 100, 100});
    auto& b = MakeImage("B", canvas, {200, 0, 300, 300});
    // Placed relative to B, so on screen it spans 210 to 260 by 10 to 60 and contains the point
    // (220, 20) used below.
    auto& inner = MakeImage("Inner", b, {10, 10, 50, 50});
    for (Component* c :
         {static_cast<Component*>(&a), static_cast<Component*>(&b), static_cast<Component*>(&inner)})
        c->gameObject().AddComponent<TapEvents>(&log);
    Step();
    // The rows are one continuous path: each expectation depends on where the row before it left
    // the mouse, so they can't be reordered. The second row moves within A and must be silent.
    const std::pair<Vec2, Strings> path[] = {
        {{50, 50}, {"A:enter"}},      {{60, 50}, {}},           {{400, 200}, {"A:exit", "B:enter"}},
        {{220, 20}, {"Inner:enter"}},  // B stays entered: Inner is inside it
        {{300, 200}, {"Inner:exit"}}, {{900, 600}, {"B:exit"}},
    };
    for (const auto& [pos, expected] : path) {
        log.clear();
        input().MouseMove(pos);
        Step();
        EXPECT_EQ(log, expected) << "at " << pos.x << "," << pos.y;
    }
    // The target moving away from a still mouse counts too.
    input().MouseMove({50, 50});
    Step();
    log.clear();
    // No other image lies under (50, 50), so the pointer is over nothing once A is gone.
    a.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(log, Strings{});  // inactive objects hear nothing, not even the exit
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
    input().mobile = true;
    auto& canvas = MakeCanvas();
    int left = 0, right = 0;
    auto& bl = MakeButton("Left", canvas, {0, 0, 200, 200}, &left);
    auto& br = MakeButton("Right", canvas, {1000, 0, 200, 200}, &right);
    Step();
    input().TouchDown(0, {100, 100});
    // Both fingers land before the same Step, so one frame has to handle two presses and keep a
    // separate pressed object for each.
    input().TouchDown(1, {1100, 100});
    Step();
    EXPECT_EQ(bl.state(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(br.state(), Selectable::SelectionState::Pressed);
    input().TouchUp(0, {100, 100});
    Step();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(br.state(), Selectable::SelectionState::Pressed);  // finger 1 still holds it
    input().TouchUp(1, {1100, 100});
    Step();
    EXPECT_EQ(right, 1);
    // A finger that lands on one button and lifts on the other clicks neither.
    input().TouchDown(5, {100, 100});
    Step();
    input().TouchMove(5, {1100, 100});
    Step();
    input().TouchUp(5, {1100, 100});
    Step();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST_F(EventSystemTest, IsPointerOverGameObject) {
    auto& canvas = MakeCanvas();
    MakeImage("Panel", canvas, {0, 0, 300, 300});
    // Covers x 600 to 900, so the mouse at (700, 100) is on a visible image and still must not
    // count as over an object.
    MakeImage("Decor", canvas, {600, 0, 300, 300}).raycastTarget = false;
    Step();
    struct Case {
        Vec2 mouse;
        bool over;
    };
    for (Case c : {Case{{100, 100}, true}, Case{{700, 100}, false}, Case{{1000, 600}, false}}) {
        input().MouseMove(c.mouse);
        Step();
        EXPECT_EQ(events->IsPointerOverGameObject(), c.over) << c.mouse.x;
        // The call without an argument asks about the pointers in general, the other about the
        // left mouse button alone. With just the mouse in play they must agree.
        EXPECT_EQ(events->IsPointerOverGameObject(PointerEventData::kMouseLeft), c.over) << c.mouse.x;
    }

    input().mobile = true;
    input().TouchDown(2, {100, 100});
    Step();
    EXPECT_TRUE(events->IsPointerOverGameObject(2));
    EXPECT_FALSE(events->IsPointerOverGameObject(PointerEventData::kMouseLeft));  // mouse ignored on mobile
    // An id with no finger down gives false rather than an error.
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
    input().TouchUp(2, {100, 100});
    Step();
    // Still true in the frame the finger lifts, so game code in Update skips that tap too.
    EXPECT_TRUE(events->IsPointerOverGameObject(2));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    Step();
    EXPECT_FALSE(events->IsPointerOverGameObject(2));
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

// Phones drive the mouse from finger 0 as well; one tap must still click once.
TEST_F(EventSystemTest, MouseAndTouchSourcesClickOnce) {
    struct Case {
        bool mobile;
        bool touch;
        int clicks;
    };
    // A touch must also click when the platform isn't mobile, while on mobile the mouse by itself
    // must not. In the case with both true, a count of 2 would mean that the tap was handled once
    // as a touch and again as a mouse press.
    for (Case c : {Case{false, false, 1}, Case{false, true, 1}, Case{true, true, 1}, Case{true, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "mobile " << c.mobile << " touch " << c.touch);
        TearDown();
        SetUp();
        input().mobile = c.mobile;
        int clicks = 0;
        MakeButton("B", MakeCanvas(), {0, 0, 200, 200}, &clicks);
        Step();
        if (c.touch)
            Tap({100, 100});
        else
            Click({100, 100});
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, InstallIsOncePerWorld) {
    // A second Install must return the system that is already there. Two systems in one world
    // would each handle the mouse, and the click below would count twice.
    EXPECT_EQ(&EventSystem::Install(world()), events);
    EXPECT_EQ(EventSystem::Of(world()), events);
    int clicks = 0;
    MakeButton("B", MakeCanvas(), {0, 0, 200, 200}, &clicks);
    Step();
    Click({100, 100});
    EXPECT_EQ(clicks, 1);

    // Event systems belong to a world: a new one has none until Install, and then gets its own.
    World other;
    EXPECT_EQ(EventSystem::Of(other), nullptr);
    EXPECT_NE(&EventSystem::Install(other), events);
}

TEST_F(EventSystemTest, HandlerThatThrowsDoesNotBreakTheFrame) {
    struct Throws : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    int clicks = 0;
    auto& b = MakeButton("B", MakeCanvas(), {0, 0, 200, 200}, &clicks);
    // Sits on the same object as the button, so both hear the same press. The exception must be
    // logged and must stop neither the button's press nor the release that completes the click.
    b.gameObject().AddComponent<Throws>();
    Step();
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Logged("boom"));
}

TEST_F(EventSystemTest, CameraCanvasTargetsAreHitThroughTheCamera) {
    auto& camGo = world().CreateObject("Camera");
    auto& cam = camGo.AddComponent<Camera>();
    // Away from the origin on purpose, so that a hit test which ignored the camera's position
    // would miss the button.
    camGo.transform().setPosition({50, -20, -10});
    auto& canvas = MakeCanvas();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &cam;
    int clicks = 0;
    MakeButton("B", canvas, {1000, 500, 100, 100}, &clicks);
    Step();
    Click({1050, 550});
    // Outside the button, which spans 1000 to 1100 by 500 to 600, so the count must stay at 1.
    Click({500, 100});
    EXPECT_EQ(clicks, 1);
    ASSERT_NE(events->GetPointer(PointerEventData::kMouseLeft), nullptr);
}

}  // namespace
}  // namespace ui_test
