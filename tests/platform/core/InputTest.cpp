/*
 * Checks how queued input events turn into the per-frame state that game code reads through the
 * static Input calls. A test queues touch, mouse or key events on the world's input, runs Step to
 * apply them, and then reads the result. The tables describe consecutive frames, and later rows
 * build on state left by earlier ones, so rows cannot be reordered or run alone. Presses,
 * releases, movement deltas and scroll last for one frame, while held buttons and the mouse
 * position carry over.
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// The helpers search by finger id because a touch's place in the list is unrelated to it: a lone
// finger 3 sits at index 0.
class CoreInput : public testing_support::TestWorld {
protected:
    // Phase of a finger this frame, or "gone".
    static std::string PhaseOf(int finger) {
        // The result is a std::string, so comparing it with the tables' const char* compares text,
        // not pointers.
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger) {
                switch (t.phase) {
                    case TouchPhase::Began:
                        return "Began";
                    case TouchPhase::Moved:
                        return "Moved";
                    case TouchPhase::Stationary:
                        return "Stationary";
                    case TouchPhase::Ended:
                        return "Ended";
                    case TouchPhase::Canceled:
                        return "Canceled";
                }
            }
        return "gone";
    }
    static Touch TouchOf(int finger) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger) return t;
        // An absent finger gives a default Touch with fingerId 0, so this result alone cannot tell
        // it from a still finger 0; PhaseOf can.
        return {};
    }
};

TEST_F(CoreInput, TouchPhasesFollowTheFingersFrameByFrame) {
    input().simulateMouseWithTouches = false;
    // Per frame: events queued before it, then the expected phase of fingers 1 and 2.
    const struct {
        std::function<void(Input&)> events;
        const char* finger1;
        const char* finger2;
    } frames[] = {
        {[](Input& in) {
             in.TouchDown(1, {10, 10});
         },
         "Began", "gone"},
        {[](Input&) {}, "Stationary", "gone"},
        {[](Input& in) {
             in.TouchMove(1, {15, 12});
             in.TouchDown(2, {100, 100});
         },
         "Moved", "Began"},
        {[](Input& in) {
             in.TouchMove(2, {90, 100});
         },
         "Stationary", "Moved"},
        {[](Input& in) {
             in.TouchUp(1, {20, 12});
         },
         "Ended", "Stationary"},
        {[](Input& in) { in.TouchCancel(2); }, "gone", "Canceled"},
        {[](Input&) {}, "gone", "gone"},
    };
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << ++n);
        // Events have to be queued before Step, which applies them to the frame it runs.
        f.events(input());
        Step();
        // A lifted or cancelled finger stays listed for one more frame with its final phase:
        // finger 1 is Ended in frame 5 and gone in frame 6.
        EXPECT_EQ(PhaseOf(1), f.finger1);
        EXPECT_EQ(PhaseOf(2), f.finger2);
        // Finger 1 went from (10, 10) to (15, 12), hence the delta (5, 2); finger 2 landed in the
        // same frame and counts as well.
        if (n == 3) {
            EXPECT_EQ(Input::touchCount(), 2);
            EXPECT_EQ(TouchOf(1).deltaPosition, Vec2(5, 2));
            EXPECT_EQ(TouchOf(1).position, Vec2(15, 12));
        }
        // This frame has an event for finger 2 alone, so the delta of finger 1 from frame 3 must
        // have been reset without an event of its own.
        if (n == 4) {
            EXPECT_EQ(TouchOf(1).deltaPosition, Vec2(0, 0)) << "a still finger has no delta";
        }
        // The finger last moved to (15, 12), so (20, 12) can only come from the TouchUp event
        // itself.
        if (n == 5) {
            EXPECT_EQ(TouchOf(1).position, Vec2(20, 12)) << "the lift point is reported";
        }
    }
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "mouse simulation was off";
}

TEST_F(CoreInput, SeveralMovesInOneFrameAddUp) {
    input().TouchDown(3, {0, 0});
    Step();
    input().TouchMove(3, {4, 0});
    input().TouchMove(3, {4, 6});
    Step();
    // The delta is measured from where the finger was in the previous frame, (0, 0), not from the
    // last event, which would give (0, 6).
    EXPECT_EQ(TouchOf(3).deltaPosition, Vec2(4, 6));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range gives a default touch";
}

TEST_F(CoreInput, MouseButtonsAndScroll) {
    const struct {
        std::function<void(Input&)> events;
        // Here held is the state after the frame's events, whereas down and up record that a
        // change took place during the frame, even if it was undone again.
        bool down, held, up;
        Vec2 position;
    } frames[] = {
        {[](Input& in) {
             in.MouseMove({5, 6});
         },
         false,
         false,
         false,
         {5, 6}},
        {[](Input& in) {
             in.MouseDown(0, {7, 8});
         },
         true,
         true,
         false,
         {7, 8}},
        {[](Input&) {}, false, true, false, {7, 8}},
        {[](Input& in) {
             in.MouseUp(0, {9, 9});
         },
         false,
         false,
         true,
         {9, 9}},
        {[](Input&) {}, false, false, false, {9, 9}},
        // A click shorter than a frame still reads as both down and up.
        {[](Input& in) {
             in.MouseDown(0, {1, 1});
             in.MouseUp(0, {1, 1});
         },
         true,
         false,
         true,
         {1, 1}},
        {[](Input&) {}, false, false, false, {1, 1}},
    };
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << ++n);
        f.events(input());
        Step();
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
        // Button 1 is checked in each frame to show that button 0's state does not spill over.
        EXPECT_FALSE(Input::GetMouseButton(1));
        EXPECT_EQ(Vec2(Input::mousePosition()), f.position);
    }
    input().MouseDown(1, {0, 0});
    input().Scroll(2);
    input().Scroll(1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Scroll events within a frame add up, 2 + 1 = 3, and land in y. The wheel axis reports a
    // tenth of that, 0.3.
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 3));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    // No key was pressed in this frame, so a mouse button press counts for anyKeyDown too.
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0)) << "scroll lasts one frame";
    // Button numbers that were never pressed, a negative one included, read as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(CoreInput, KeysDownHeldUp) {
    const struct {
        std::function<void(Input&)> events;
        bool down, held, up;
    } frames[] = {
        {[](Input& in) { in.KeyDown(KeyCode::Escape); }, true, true, false},
        {[](Input&) {}, false, true, false},
        {[](Input& in) { in.KeyUp(KeyCode::Escape); }, false, false, true},
        {[](Input&) {}, false, false, false},
        {[](Input& in) {
             in.KeyDown(KeyCode::Escape);
             in.KeyUp(KeyCode::Escape);
         },
         true, false, true},
    };
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << ++n);
        f.events(input());
        Step();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), f.down);
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), f.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), f.up);
        // Another key stays up throughout, so state is kept per key.
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    }
    // Names need not match the enumerators: "Back" stands for Escape, a lower-case letter finds
    // its key, a digit finds the Alpha key, and an unknown name gives None.
    EXPECT_EQ(KeyCodeFromName("Back"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("q"), KeyCode::Q);
    EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(KeyCodeFromName("nonsense"), KeyCode::None);
    // Neither None nor Count is accepted as a pressed key, so anyKeyDown stays false.
    input().KeyDown(KeyCode::None);
    input().KeyDown(KeyCode::Count);
    Step();
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(CoreInput, FingerZeroDrivesTheMouseAndTheMobileFlagIsReported) {
    EXPECT_FALSE(Input::isMobile());
    input().mobile = true;
    EXPECT_TRUE(Input::isMobile());

    // The simulateMouseWithTouches setting is left at its default here, and the checks below
    // depend on that default being on.
    input().TouchDown(0, {30, 40});
    input().TouchDown(1, {300, 400});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(30, 40)) << "only finger 0 moves the mouse";
    input().TouchMove(0, {35, 45});
    input().TouchMove(1, {310, 410});
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(35, 45));
    input().TouchUp(1, {310, 410});
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "another finger lifting does not release the mouse";
    input().TouchUp(0, {36, 46});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The mouse takes over the lift point (36, 46), although no move event led there from (35,
    // 45).
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(36, 46));
}

}  // namespace
}  // namespace engine
