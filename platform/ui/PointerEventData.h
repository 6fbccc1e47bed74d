#pragma once
#include "platform/core/Math.h"

namespace engine {

class Camera;
class GameObject;

// One pointer (a mouse button or a finger) as the handlers see it. The object pointers are valid
// for the duration of the call only; the event system keeps its own weak handles between frames.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    int pointerId = kMouseLeft;  // mouse buttons are negative; touches use their finger id
    InputButton button = InputButton::Left;
    Vec2 position;                                // screen pixels from the bottom left
    Vec2 pressPosition;                           // where the current press began
    Vec2 delta;                                   // movement since the previous frame
    Camera* pressEventCamera = nullptr;           // camera of the canvas hit at the press (null: overlay)
    Camera* enterEventCamera = nullptr;           // camera of the canvas under the pointer now
    GameObject* pointerPress = nullptr;           // receiver of down/up/click of the current press
    GameObject* rawPointerPress = nullptr;        // the object hit at the press, handler or not
    GameObject* pointerEnter = nullptr;           // the object under the pointer
    GameObject* pointerDrag = nullptr;            // receiver of the drag events of the current press
    GameObject* pointerCurrentRaycast = nullptr;  // the raycast target under the pointer
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;   // presses in quick succession at this pointer
    float clickTime = 0;  // world time of the last press
    bool used = false;    // a handler took the event

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine
