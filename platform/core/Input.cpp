/*
 * Turns raw events into the touch, mouse and key state that game code reads during a frame. The
 * event methods only append to queue_; BeginFrame clears the marks of the last frame and then
 * plays the queue through Apply in order of arrival. Held buttons and keys carry over between
 * frames, while the down and up marks and the scroll last for one. The static queries read the
 * current world's input through Cur.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cctype>

#include "platform/core/World.h"

namespace engine {

KeyCode KeyCodeFromName(const std::string& raw) {
    std::string n = raw;
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "escape" || n == "back") return KeyCode::Escape;
    if (n == "left") return KeyCode::LeftArrow;
    if (n == "right") return KeyCode::RightArrow;
    if (n == "up") return KeyCode::UpArrow;
    if (n == "down") return KeyCode::DownArrow;
    if (n == "space") return KeyCode::Space;
    if (n == "return" || n == "enter") return KeyCode::Return;
    if (n == "backspace") return KeyCode::Backspace;
    if (n == "tab") return KeyCode::Tab;
    // Letters follow one another in KeyCode, so "c" gives A + 2, which is C. Digits work the same
    // way from Alpha0, so both runs must stay in order in the enum.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    return KeyCode::None;
}

namespace {
// Read when there is no world: queries then give no touches, false or zero, and touches() still
// has a lasting list to refer to.
const Input kEmpty;
const Input& Cur() {
    Input* i = Input::Current();
    return i ? *i : kEmpty;
}
bool ValidButton(int b) { return b >= 0 && b < 3; }
size_t KeyIndex(KeyCode k) { return static_cast<size_t>(k); }
// None and Count are not keys. The check also keeps the index inside the key arrays, which have
// Count entries.
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
}  // namespace

Input* Input::Current() {
    World* w = World::Current();
    return w ? &w->input() : nullptr;
}

int Input::touchCount() { return static_cast<int>(Cur().touchList.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = Cur().touchList;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return Cur().touchList; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && Cur().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && Cur().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && Cur().mouseUp[static_cast<size_t>(b)]; }
Vec3 Input::mousePosition() { return Cur().mousePos; }
Vec2 Input::mouseScrollDelta() { return Cur().scroll; }
// A scroll.y of 2 reads as 0.2; any other axis name reads 0.
float Input::GetAxis(const std::string& axis) {
    // One wheel notch reads 0.1 on the scroll axis, as desktop engines report it.
    if (axis == "Mouse ScrollWheel") return Cur().scroll.y * 0.1f;
    return 0;
}
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && Cur().keyDown[KeyIndex(k)]; }
bool Input::GetKey(KeyCode k) { return ValidKey(k) && Cur().keyHeld[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && Cur().keyUp[KeyIndex(k)]; }
// Mouse buttons count too, and so does a touch that is simulating one.
bool Input::anyKeyDown() {
    const auto& c = Cur();
    return std::any_of(c.keyDown.begin(), c.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(c.mouseDown.begin(), c.mouseDown.end(), [](bool b) { return b; });
}
bool Input::isMobile() { return Cur().mobile; }

// Depending on the kind, id holds a finger, a mouse button or a key code; only Scroll fills in
// value.
void Input::TouchDown(int id, Vec2 pos) { queue_.push_back({Kind::TouchDown, id, pos}); }
void Input::TouchMove(int id, Vec2 pos) { queue_.push_back({Kind::TouchMove, id, pos}); }
void Input::TouchUp(int id, Vec2 pos) { queue_.push_back({Kind::TouchUp, id, pos}); }
void Input::TouchCancel(int id) { queue_.push_back({Kind::TouchCancel, id, {}}); }
void Input::MouseMove(Vec2 pos) { queue_.push_back({Kind::MouseMove, 0, pos}); }
void Input::MouseDown(int b, Vec2 pos) { queue_.push_back({Kind::MouseDown, b, pos}); }
void Input::MouseUp(int b, Vec2 pos) { queue_.push_back({Kind::MouseUp, b, pos}); }
void Input::Scroll(float dy) { queue_.push_back({Kind::Scroll, 0, {}, dy}); }
void Input::KeyDown(KeyCode k) { queue_.push_back({Kind::KeyDown, static_cast<int>(k), {}}); }
void Input::KeyUp(KeyCode k) { queue_.push_back({Kind::KeyUp, static_cast<int>(k), {}}); }

Touch* Input::FindTouch(int id) {
    for (auto& t : touchList)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    // A touch that ended stays listed for the rest of that frame, so game code can see its last
    // phase, and is removed here at the start of the next.
    touchList.erase(std::remove_if(touchList.begin(), touchList.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    touchList.end());
    for (auto& t : touchList) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    mouseDown.fill(false);
    mouseUp.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    scroll = {};
    // The queue is emptied before any event is applied, so events queued later wait for the next
    // frame.
    auto events = std::move(queue_);
    queue_.clear();
    for (const auto& e : events) Apply(e);
}

void Input::Apply(const Event& e) {
    // Only the touch cases read this. The mouse events they pass to Apply therefore go no further,
    // even though button 0 has the same id as finger 0.
    const bool drivesMouse = simulateMouseWithTouches && e.id == 0;
    switch (e.kind) {
        case Kind::TouchDown: {
            // A finger that is still listed starts over in its own entry, so the list does not
            // hold the same id twice.
            if (Touch* t = FindTouch(e.id)) {
                *t = Touch{e.id, e.pos, {}, TouchPhase::Began, 1};
            } else {
                touchList.push_back(Touch{e.id, e.pos, {}, TouchPhase::Began, 1});
            }
            if (drivesMouse) Apply({Kind::MouseDown, 0, e.pos});
            break;
        }
        case Kind::TouchMove: {
            Touch* t = FindTouch(e.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
            // Moves within a frame add up: from x = 10, moves to 14 and then 20 give a delta of 4
            // + 6 = 10. The delta must be taken before the position is overwritten.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            // Began outlasts moves in the same frame, so code waiting for the start of a touch
            // does not miss it.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (drivesMouse) mousePos = e.pos;
            break;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            Touch* t = FindTouch(e.id);
            if (!t) break;
            // A cancel event carries no position, so the touch keeps its last one, and the
            // simulated mouse release uses that.
            if (e.kind == Kind::TouchUp) {
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
            }
            t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            if (drivesMouse) Apply({Kind::MouseUp, 0, t->position});
            break;
        }
        case Kind::MouseMove: mousePos = e.pos; break;
        case Kind::MouseDown:
            if (!ValidButton(e.id)) break;
            mousePos = e.pos;
            mouseDown[static_cast<size_t>(e.id)] = true;
            mouseHeld[static_cast<size_t>(e.id)] = true;
            break;
        // mouseDown is left alone, so a press and release within one frame show both down and up,
        // with held false, and a quick click is not lost.
        case Kind::MouseUp:
            if (!ValidButton(e.id)) break;
            mousePos = e.pos;
            mouseUp[static_cast<size_t>(e.id)] = true;
            mouseHeld[static_cast<size_t>(e.id)] = false;
            break;
        case Kind::Scroll: scroll.y += e.value; break;
        case Kind::KeyDown:
            // Drops None, which KeyCodeFromName gives for an unknown name.
            if (!ValidKey(static_cast<KeyCode>(e.id))) break;
            keyDown[static_cast<size_t>(e.id)] = true;
            keyHeld[static_cast<size_t>(e.id)] = true;
            break;
        case Kind::KeyUp:
            if (!ValidKey(static_cast<KeyCode>(e.id))) break;
            keyUp[static_cast<size_t>(e.id)] = true;
            keyHeld[static_cast<size_t>(e.id)] = false;
            break;
    }
}

}  // namespace engine
