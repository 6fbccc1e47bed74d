#pragma once
#include <memory>
#include <vector>

namespace engine {

class Camera;
class LineRenderer;
class RenderBackend;
class SpriteRenderer;
class World;

// One step of a frame, in drawing order.
struct DrawItem {
    enum class Kind {
        BeginCamera,  // start of a camera's pass: set its viewport and clear per its clear flags
        Sprite,
        Line,
    };
    Camera* camera = nullptr;
    Kind kind = Kind::BeginCamera;
    SpriteRenderer* sprite = nullptr;  // Kind::Sprite
    LineRenderer* line = nullptr;      // Kind::Line
};

// Decides what a frame draws; the backend only turns the items into pixels.
class Renderer {
public:
    // For each enabled camera on an active object, by depth: a BeginCamera item, then the active and enabled
    // renderers its culling mask accepts, back to front by (sorting layer, sortingOrder, creation order).
    // Sprite renderers without a sprite and lines with fewer than two points are left out.
    static std::vector<DrawItem> CollectWorld(World& world);
};

// Runs backend->RenderFrame(world) in every frame's Render phase.
void InstallRenderer(World& world, std::shared_ptr<RenderBackend> backend);

}  // namespace engine
