#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Camera;
class GameObject;
class Graphic;
class World;

// Turns the mouse and touches into pointer events on UI objects, once per frame in Phase::Events.
// Every finger is its own pointer; on a mobile platform the mouse is ignored (touches drive it).
class EventSystem {
public:
    // Registers the per-frame processing on `world`; later calls return the same instance.
    static EventSystem& Install(World& world);
    // The event system of `world` / of the current world; null when none was installed.
    static EventSystem* Of(const World& world);
    static EventSystem* current();

    explicit EventSystem(World& world) : world_(world) {}

    bool enabled = true;
    int pixelDragThreshold = 10;   // screen pixels a press must move before it becomes a drag
    float doubleClickTime = 0.3f;  // seconds between presses that count up clickCount

    // Whether any tracked pointer (the mouse, or a touch of this frame) is over a UI raycast target.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Raycast targets under the point, front-most first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
    // The pointer as of this frame's processing; null when it isn't tracked.
    const PointerEventData* GetPointer(int pointerId) const;

    // One frame of input; the installed hook calls it.
    void Process();

private:
    struct Target {
        Ref<Graphic> graphic;
        Ref<Camera> camera;  // empty: screen pixels are world units
    };
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> hit;
        Ref<Camera> hitCamera;
        std::vector<Ref<GameObject>> hovered;  // every object that got an enter, target first
        Ref<GameObject> press, rawPress, drag, lastPress;
        Ref<Camera> pressCamera;
        bool down = false;
        bool fresh = true;   // no position yet
        bool ended = false;  // released for good this frame (touches); forgotten next frame
        bool seen = false;
    };

    static std::vector<Target> BuildTargets(World& world);
    const Target* RaycastTop(Vec2 screenPoint) const;
    void StepPointer(Pointer& p, Vec2 pos, bool pressed, bool released, bool cancelled, bool hovers,
                     bool touch);
    void UpdateHover(Pointer& p, GameObject* target);
    void Press(Pointer& p);
    void Drag(Pointer& p);
    void Release(Pointer& p, bool cancelled);
    void Fill(Pointer& p) const;
    template <class I>
    void Execute(GameObject* go, Pointer& p, void (I::*fn)(PointerEventData&));

    World& world_;
    std::map<int, Pointer> pointers_;
    std::vector<Target> targets_;  // front to back, rebuilt every frame
};

}  // namespace engine
