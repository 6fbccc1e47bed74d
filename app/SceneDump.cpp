/*
 * Describes the live scene as JSON: the active objects that show something or take pointer input,
 * each with its screen rectangle, state and component types. ToJson hands the root objects to
 * Visit, which recurses depth first and has Inspect fold an object's enabled components into one
 * Entry. UI graphics are projected with their canvas's event camera, while sprites, lines and
 * colliders use the camera that CameraFor picks. Bounds are gathered with a bottom-left origin and
 * flipped to a top-left one only on output.
 */
#include "app/SceneDump.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace crayonix {
namespace {

using engine::Vec2;
using engine::Vec3;

// Screen-space bounds (bottom-left origin) grown point by point.
struct Bounds {
    // Starts inside out, so empty() holds until a point is added and the first point sets all four
    // sides. A single point then counts as not empty, with zero width and height.
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    // lowest() and not min(), which for float is the smallest positive value and would spoil
    // bounds at negative coordinates.
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
    void Add(Vec2 p) {
        // One NaN or infinite coordinate drops the whole point, so the rectangle stays finite.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    void Add(const Bounds& b) {
        // The starting values of an empty box are finite and would pass the check above,
        // stretching this box to the float limits.
        if (b.empty()) return;
        Add(Vec2{b.x0, b.y0});
        Add(Vec2{b.x1, b.y1});
    }
    bool empty() const { return x0 > x1 || y0 > y1; }
};

// Widened to double before scaling, so that 0.1f is written as 0.1 and not with the float's extra
// digits.
double Round2(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// Falls back to the mangled name if demangling fails. The demangled buffer comes from malloc,
// hence free, which accepts null.
std::string TypeName(const engine::Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return out;
}

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The camera that draws world objects of `layer` last, so on top.
engine::Camera* CameraFor(int layer) {
    engine::Camera* found = nullptr;
    // Has no early exit: the last matching camera in the list wins. Cameras that render to a
    // texture are passed over, and the mask with 31 keeps the shift within the 32 layer bits. The
    // result is null when no camera fits.
    for (engine::Camera* cam : engine::Camera::allCameras())
        if (!cam->targetTexture && (cam->cullingMask & (1 << (layer & 31)))) found = cam;
    return found;
}

Bounds WorldRectOnScreen(const engine::Camera& cam, engine::Rect r) {
    Bounds b;
    // All four corners are projected because a rotated camera can put any of them at an extreme.
    for (Vec2 p : {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMax(), r.yMin()}, Vec2{r.xMax(), r.yMax()},
                   Vec2{r.xMin(), r.yMax()}}) {
        Vec3 s = cam.WorldToScreenPoint(Vec3{p.x, p.y, 0});
        b.Add(Vec2{s.x, s.y});
    }
    return b;
}

struct Entry {
    Bounds bounds;
    bool shows = false;
    bool pointer = false;
    std::optional<bool> selectable;  // a Selectable's say on interactability
    bool handler = false;            // receives pointer events itself
};

Entry Inspect(const engine::GameObject& go) {
    Entry e;
    for (const auto& owned : go.components()) {
        engine::Component* c = owned.get();
        // Disabled components add nothing to the entry, though Visit still lists their types.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<engine::Selectable*>(c))
            e.selectable = e.selectable.value_or(true) && s->IsInteractable();
        if (dynamic_cast<engine::IPointerDownHandler*>(c) || dynamic_cast<engine::IPointerUpHandler*>(c) ||
            dynamic_cast<engine::IPointerClickHandler*>(c) || dynamic_cast<engine::IBeginDragHandler*>(c) ||
            dynamic_cast<engine::IDragHandler*>(c))
            e.handler = true;
        // From here a component is treated as the first kind it matches.
        if (auto* g = dynamic_cast<engine::Graphic*>(c)) {
            engine::Canvas* canvas = g->canvas();
            engine::RectTransform* rt = g->rectTransform();
            if (!canvas || !rt) continue;
            // A fully transparent graphic does not count as visible, but it still adds its bounds
            // and can be a pointer target.
            if (g->drawColor().a > 0) e.shows = true;
            if (g->raycastTarget) e.pointer = true;
            Vec3 corners[4];
            rt->GetWorldCorners(corners);
            const engine::Camera* cam = canvas->rootCanvas() ? canvas->rootCanvas()->eventCamera() : nullptr;
            for (const Vec3& p : corners)
                e.bounds.Add(engine::RectTransformUtility::WorldToScreenPoint(cam, p));
        } else if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(c)) {
            engine::Camera* cam = CameraFor(go.layer);
            if (!sr->sprite || !cam) continue;
            e.shows = true;
            e.bounds.Add(WorldRectOnScreen(*cam, sr->worldBounds()));
        } else if (auto* line = dynamic_cast<engine::LineRenderer*>(c)) {
            engine::Camera* cam = CameraFor(go.layer);
            // A line needs two points to have a segment to show.
            if (line->positionCount() < 2 || !cam) continue;
            e.shows = true;
            for (int i = 0; i < line->positionCount(); ++i) {
                Vec3 p = line->GetPosition(i);
                // Points are relative to the object unless the line uses world space, and the
                // camera expects world positions.
                if (!line->useWorldSpace) p = go.transform().TransformPoint(p);
                Vec3 s = cam->WorldToScreenPoint(p);
                e.bounds.Add(Vec2{s.x, s.y});
            }
        } else if (auto* col = dynamic_cast<engine::Collider2D*>(c)) {
            engine::Camera* cam = CameraFor(go.layer);
            if (!cam) continue;
            e.pointer = true;
            e.handler = true;  // game code asks for the collider under a touch
            e.bounds.Add(WorldRectOnScreen(*cam, col->bounds()));
        }
    }
    return e;
}

void Visit(const engine::GameObject& go, int screenHeight, nlohmann::ordered_json& out) {
    // Returning here also leaves out the whole subtree.
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    Entry e = Inspect(go);
    if ((e.shows || e.pointer) && !e.bounds.empty()) {
        nlohmann::ordered_json o;
        o["name"] = go.name();
        o["path"] = PathOf(go);
        const float h = static_cast<float>(screenHeight);
        // The top edge becomes y: on a screen 720 high, bounds from 600 to 700 give y = 20 and
        // height = 100.
        o["rect"] = {{"x", Round2(e.bounds.x0)},
                     {"y", Round2(h - e.bounds.y1)},
                     {"width", Round2(e.bounds.x1 - e.bounds.x0)},
                     {"height", Round2(e.bounds.y1 - e.bounds.y0)}};
        // A Selectable's answer outranks the handler flag, so a disabled button with a click
        // handler is reported as not interactable.
        o["interactable"] = e.selectable.value_or(e.handler);
        o["visible"] = e.shows;
        o["pointer"] = e.pointer;
        nlohmann::ordered_json types = nlohmann::ordered_json::array();
        for (const auto& c : go.components()) types.push_back(TypeName(*c));
        o["components"] = types;
        if (auto* text = go.GetComponent<engine::Text>()) o["text"] = text->text;
        if (auto* image = go.GetComponent<engine::Image>(); image && image->sprite)
            o["sprite"] = image->sprite->name;
        out.push_back(std::move(o));
    }
    // Children are visited even when this object was not listed, so an empty grouping object does
    // not hide them. Parents come before their children in the flat list.
    for (int i = 0; i < go.transform().childCount(); ++i)
        if (engine::Transform* child = go.transform().GetChild(i))
            Visit(child->gameObject(), screenHeight, out);
}

}  // namespace

std::string SceneDump::ToJson(engine::World& world) {
    // The ordered variant keeps keys in the order they are set here, where the plain json type
    // would sort them.
    nlohmann::ordered_json doc;
    doc["frame"] = world.time().frames;
    doc["time"] = std::round(world.time().now * 1e6) / 1e6;  // without the drift of summed steps
    doc["scene"] = world.activeScene().name();
    doc["screen"] = {{"width", world.screenWidth()}, {"height", world.screenHeight()}};
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (engine::GameObject* root : world.RootObjects()) Visit(*root, world.screenHeight(), objects);
    doc["objects"] = std::move(objects);
    // Names are UTF-8 from scene data; a broken byte must not stop the dump.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool SceneDump::Write(engine::World& world, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson(world);
    // A file that did not open skips the JSON and lands here too, as does a failed write to the
    // stream.
    if (!out) {
        engine::Log::Error("dump: cannot write " + file);
        return false;
    }
    return true;
}

}  // namespace crayonix
