/*
 * Turns each frame's touches and mouse buttons into calls on UI handler interfaces. Process lays
 * out the canvases, caches the raycast targets front to back, then feeds each pointer through
 * StepPointer, which raycasts and runs hover, press, drag and release in that order. What a
 * pointer is over, pressing and dragging is kept in its Pointer entry between frames, keyed by
 * finger id or by -1 to -3 for the mouse buttons. Execute makes all the handler calls, and because
 * a handler may destroy objects, that kept state is held in Ref and not in raw pointers.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {

// The world pointer is only compared, never followed, so an entry may outlive its world.
struct Installed {
    const World* world;
    std::weak_ptr<EventSystem> system;
};

// The hook owns its event system, so the entry expires with the world's hooks; a later world at
// the same address then starts fresh.
std::vector<Installed>& Registry() {
    static std::vector<Installed> r;
    return r;
}

template <class I>
bool HasHandler(const GameObject& go) {
    for (Component* c : go.GetComponents<Component>())
        if (dynamic_cast<I*>(c) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `go` up the hierarchy with an active handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

bool Contains(const std::vector<GameObject*>& v, const GameObject* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
}

}  // namespace

EventSystem& EventSystem::Install(World& world) {
    if (EventSystem* es = Of(world)) return *es;
    auto& reg = Registry();
    std::erase_if(reg, [](const Installed& e) { return e.system.expired(); });
    auto es = std::make_shared<EventSystem>(world);
    reg.push_back({&world, es});
    world.AddHook(Phase::Events, [es](World&) { es->Process(); });
    return *es;
}

EventSystem* EventSystem::Of(const World& world) {
    for (auto& e : Registry())
        if (e.world == &world)
            if (auto s = e.system.lock()) return s.get();
    return nullptr;
}

EventSystem* EventSystem::current() {
    World* w = World::Current();
    return w ? Of(*w) : nullptr;
}

// ---- raycasting ----

std::vector<EventSystem::Target> EventSystem::BuildTargets(World& world) {
    std::vector<Target> out;
    for (Canvas* canvas : Canvas::RootCanvasesFrontToBack(world)) {
        Camera* cam = canvas->eventCamera();
        const std::vector<Graphic*> gs = canvas->graphics();
        for (auto it = gs.rbegin(); it != gs.rend(); ++it)  // later in the hierarchy draws on top
            if ((*it)->raycastTarget) out.push_back({Ref<Graphic>(*it), Ref<Camera>(cam)});
    }
    return out;
}

// The first hit wins, so a graphic without any handler still blocks what lies behind it. The
// result points into targets_ and holds until Process rebuilds that list.
const EventSystem::Target* EventSystem::RaycastTop(Vec2 screenPoint) const {
    for (const Target& t : targets_) {
        const Graphic* g = t.graphic.get();
        // Re-checked: handlers earlier this frame may have hidden or destroyed it.
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || g->gameObject().destroyPending()) continue;
        if (g->Raycast(screenPoint, t.camera.get())) return &t;
    }
    return nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    // Builds a fresh list instead of using targets_, so the answer reflects the scene at the time
    // of the call.
    for (const Target& t : BuildTargets(world_))
        if (Graphic* g = t.graphic.get(); g && g->Raycast(screenPoint, t.camera.get())) hits.push_back(g);
    return hits;
}

// ---- queries ----

bool EventSystem::IsPointerOverGameObject() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const auto& kv) { return bool(kv.second.hit); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.hit;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Points into the map entry, which for a touch that has ended is erased at the start of the
    // next processed frame.
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// ---- dispatch ----

void EventSystem::Fill(Pointer& p) const {
    // Handlers get raw pointers, so these are copied from the refs before each call; an object
    // destroyed by an earlier handler then shows as null.
    PointerEventData& d = p.data;
    d.pointerPress = p.press.get();
    d.rawPointerPress = p.rawPress.get();
    d.pointerDrag = p.drag.get();
    d.pointerCurrentRaycast = p.hit.get();
    d.pointerEnter = p.hovered.empty() ? nullptr : p.hovered.front().get();
    d.pressEventCamera = p.pressCamera.get();
    d.enterEventCamera = p.hitCamera.get();
}

template <class I>
void EventSystem::Execute(GameObject* go, Pointer& p, void (I::*fn)(PointerEventData&)) {
    if (!go) return;
    // Collected up front because a handler may add or remove components while the loop runs; each
    // ref is checked again before its call.
    std::vector<std::pair<Ref<Component>, I*>> handlers;
    for (Component* c : go->GetComponents<Component>())
        if (I* h = dynamic_cast<I*>(c)) handlers.emplace_back(Ref<Component>(c), h);
    for (auto& [ref, h] : handlers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        Fill(p);
        // A throwing handler is logged and the loop goes on, so the remaining handlers and the
        // pointer's own state changes still happen.
        try {
            (h->*fn)(p.data);
        } catch (const std::exception& e) {
            Log::Error(std::string("UI event handler on '") + go->name() + "' failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("UI event handler on '") + go->name() + "' failed");
        }
    }
}

// ---- processing ----

void EventSystem::Process() {
    if (!enabled) return;
    Canvas::ForceUpdateCanvases(world_);
    targets_ = BuildTargets(world_);
    std::erase_if(pointers_, [](const auto& kv) { return kv.second.ended; });
    for (auto& [id, p] : pointers_) p.seen = false;

    const Input& in = world_.input();
    bool touchDrivesMouse = false;
    const std::vector<Touch> touches = in.touchList;  // copy: handlers may inject input
    for (const Touch& t : touches) {
        if (t.fingerId == 0 && in.simulateMouseWithTouches) touchDrivesMouse = true;
        Pointer& p = pointers_[t.fingerId];
        p.data.pointerId = t.fingerId;
        p.data.button = PointerEventData::InputButton::Left;
        const bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A touch that began and ended within one frame arrives as Ended only.
        const bool began = t.phase == TouchPhase::Began || (over && !p.down);
        // The finger lifted and touched again within one frame: end the old press first.
        if (t.phase == TouchPhase::Began && p.down)
            StepPointer(p, t.position, false, true, false, true, true);
        // For a finger first seen as Ended, began and over are both true, so this one call presses
        // and releases, and a quick tap can still click.
        StepPointer(p, t.position, began, over, t.phase == TouchPhase::Canceled, true, true);
        p.seen = true;
        if (over) p.ended = true;
    }
    for (auto& [id, p] : pointers_)
        if (id >= 0 && !p.seen && !p.ended) {  // vanished without an end: treat as cancelled
            StepPointer(p, p.data.position, false, true, true, true, true);
            p.ended = true;
        }

    // With finger 0 standing in for the mouse, reading the mouse as well would handle the same tap
    // twice.
    if (in.mobile || touchDrivesMouse) return;
    for (int b = 0; b < 3; ++b) {
        const int id = -1 - b;
        const auto ub = static_cast<size_t>(b);
        const bool pressed = in.mouseDown[ub];
        // A release we never saw (focus lost, the platform switched) ends the press as cancelled.
        const bool lost = pointers_.count(id) && pointers_[id].down && !in.mouseHeld[ub] && !in.mouseUp[ub];
        const bool released = in.mouseUp[ub] || lost;
        if (b > 0 && !pressed && !released && !pointers_.count(id)) continue;  // only the left button hovers
        Pointer& p = pointers_[id];
        p.data.pointerId = id;
        p.data.button = static_cast<PointerEventData::InputButton>(b);
        const bool hovers = b == 0;
        if (pressed && released) {
            // Both in one frame: the held state tells which came last.
            if (in.mouseHeld[ub]) {
                // StepPointer handles a press before a release, so a release that came first needs
                // its own call.
                StepPointer(p, in.mousePos, false, true, false, hovers, false);
                StepPointer(p, in.mousePos, true, false, false, hovers, false);
            } else {
                StepPointer(p, in.mousePos, true, false, false, hovers, false);
                StepPointer(p, in.mousePos, false, true, false, hovers, false);
            }
        } else {
            StepPointer(p, in.mousePos, pressed, released, lost, hovers, false);
        }
    }
}

void EventSystem::StepPointer(Pointer& p, Vec2 pos, bool pressed, bool released, bool cancelled, bool hovers,
                              bool touch) {
    PointerEventData& d = p.data;
    // A new pointer or press starts with no movement, so the jump from an old position to a new
    // touch is not taken for a drag.
    d.delta = p.fresh || pressed ? Vec2{} : pos - d.position;
    d.position = pos;
    p.fresh = false;
    const Target* t = RaycastTop(pos);
    p.hit = t ? &t->graphic->gameObject() : nullptr;
    p.hitCamera = t ? t->camera : Ref<Camera>{};

    if (hovers) UpdateHover(p, touch && !p.down && !pressed ? nullptr : p.hit.get());
    if (pressed && !p.down) Press(p);
    // Drag runs before Release so that the last move counts: with a drag target, crossing the
    // threshold in the release frame makes a drag and not a click.
    if (p.down) Drag(p);
    if (released && p.down) Release(p, cancelled);
    if (touch && released) UpdateHover(p, nullptr);  // a lifted finger hovers nothing
    Fill(p);
}

// Compares the ancestor chain of the new target with that of the old one and notifies only the
// difference. Moving between two children of one panel sends exit to the first and enter to the
// second, while the panel hears nothing.
void EventSystem::UpdateHover(Pointer& p, GameObject* target) {
    std::vector<GameObject*> chain;
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        chain.push_back(&t->gameObject());
    std::vector<GameObject*> old;
    for (auto& r : p.hovered)
        if (GameObject* g = r.get()) old.push_back(g);
    if (old == chain) return;

    std::vector<Ref<GameObject>> next;
    for (GameObject* g : chain) next.emplace_back(g);
    // Left objects hear the exit before new ones hear the enter.
    std::vector<Ref<GameObject>> leaving;
    for (GameObject* g : old)
        if (!Contains(chain, g)) leaving.emplace_back(g);
    // Stored before the exits are sent, so pointerEnter already names the new target in
    // OnPointerExit.
    p.hovered = next;
    for (auto& r : leaving) Execute<IPointerExitHandler>(r.get(), p, &IPointerExitHandler::OnPointerExit);
    std::vector<Ref<GameObject>> entering;
    for (GameObject* g : chain)
        if (!Contains(old, g)) entering.emplace_back(g);
    for (auto& r : entering) Execute<IPointerEnterHandler>(r.get(), p, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* hit = p.hit.get();
    d.pressPosition = d.position;
    d.delta = {};
    d.eligibleForClick = true;
    d.dragging = false;
    d.used = false;
    p.down = true;
    p.rawPress = hit;
    p.pressCamera = p.hitCamera;

    // The press goes to the nearest down handler, or failing that the nearest click handler, so an
    // object that only handles clicks can still be pressed. The drag target is searched for
    // separately and may be a different object further up.
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    GameObject* pressTarget = downTarget ? downTarget : FindHandler<IPointerClickHandler>(hit);
    const float now = static_cast<float>(world_.time().now);
    // Each press restarts the interval: with doubleClickTime at 0.3, mouse presses on one object
    // at 0.0, 0.2 and 0.4 s count 1, 2 and 3. Another object or a longer gap starts again at 1.
    if (pressTarget && pressTarget == p.lastPress.get() && now - d.clickTime < doubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    p.lastPress = pressTarget;
    p.press = pressTarget;
    p.drag = FindHandler<IDragHandler>(hit);

    Execute<IPointerDownHandler>(downTarget, p, &IPointerDownHandler::OnPointerDown);
    Execute<IInitializePotentialDragHandler>(p.drag.get(), p,
                                             &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* dragTarget = p.drag.get();
    if (!dragTarget) return;
    if (!d.dragging) {
        const float th = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths: at a threshold of 10 a move of (6, 8) gives 100, which is not
        // below 100, so the drag begins.
        if ((d.position - d.pressPosition).sqrMagnitude() < th * th) return;
        d.dragging = true;
        d.eligibleForClick = false;
        Execute<IBeginDragHandler>(dragTarget, p, &IBeginDragHandler::OnBeginDrag);
        // A drag on an outer object (a list under a button) takes the press away from the inner one.
        if (GameObject* press = p.press.get(); press && press != p.drag.get()) {
            Execute<IPointerUpHandler>(press, p, &IPointerUpHandler::OnPointerUp);
            // Cleared so that Release sends no second up and no click.
            p.press = nullptr;
        }
    }
    if (d.delta.sqrMagnitude() > 0) Execute<IDragHandler>(p.drag.get(), p, &IDragHandler::OnDrag);
}

void EventSystem::Release(Pointer& p, bool cancelled) {
    PointerEventData& d = p.data;
    GameObject* press = p.press.get();
    Execute<IPointerUpHandler>(press, p, &IPointerUpHandler::OnPointerUp);
    press = p.press.get();
    // The nearest click handler under the pointer must be the pressed object, so a release after
    // sliding off a button sends the up but no click.
    if (!cancelled && press && d.eligibleForClick && !d.dragging &&
        FindHandler<IPointerClickHandler>(p.hit.get()) == press)
        Execute<IPointerClickHandler>(press, p, &IPointerClickHandler::OnPointerClick);
    if (d.dragging) Execute<IEndDragHandler>(p.drag.get(), p, &IEndDragHandler::OnEndDrag);
    // Cleared only after the handlers have run, because Fill reads these refs for each call.
    // lastPress and clickTime stay, as the next press needs them for clickCount.
    p.down = false;
    d.dragging = false;
    d.eligibleForClick = false;
    p.press = nullptr;
    p.rawPress = nullptr;
    p.drag = nullptr;
    p.pressCamera = nullptr;
}

}  // namespace engine
