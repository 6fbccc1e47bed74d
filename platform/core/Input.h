#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom left
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None, Escape, LeftArrow, RightArrow, UpArrow, DownArrow, Space, Return, Backspace, Tab,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};
// "escape", "left", "a", ... ; None when unknown.
KeyCode KeyCodeFromName(const std::string& name);

// Touches, mouse and keys as of this frame. Backends and tests queue raw events;
// the world applies them at the start of each frame.
class Input {
public:
    // Static queries on the current world's input.
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch when out of range
    static const std::vector<Touch>& touches();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition();
    static Vec2 mouseScrollDelta();
    static float GetAxis(const std::string& axis);  // "Mouse ScrollWheel"
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static bool isMobile();  // the platform is a phone or tablet
    static Input* Current();

    // Event queue (tests and backends). Positions in screen pixels from the bottom left.
    void TouchDown(int fingerId, Vec2 pos);
    void TouchMove(int fingerId, Vec2 pos);
    void TouchUp(int fingerId, Vec2 pos);
    void TouchCancel(int fingerId);
    void MouseMove(Vec2 pos);
    void MouseDown(int button, Vec2 pos);
    void MouseUp(int button, Vec2 pos);
    void Scroll(float dy);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    bool mobile = false;
    // A touch of finger 0 also drives mouse button 0, as phones do for mouse-only code.
    bool simulateMouseWithTouches = true;

    // Applies the queued events: called once per frame by the world.
    void BeginFrame();

    // State after BeginFrame.
    std::vector<Touch> touchList;
    Vec2 mousePos;
    Vec2 scroll;
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, Scroll, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        int id = 0;
        Vec2 pos;
        float value = 0;
    };
    void Apply(const Event& e);
    Touch* FindTouch(int id);
    std::vector<Event> queue_;
};

}  // namespace engine
