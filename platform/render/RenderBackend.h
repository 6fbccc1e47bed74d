#pragma once

namespace engine {

class World;

// Draws a frame of a world. The desktop program plugs in a real one; tests use HeadlessRenderBackend.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Called once per frame from the world's Render phase.
    virtual void RenderFrame(World& world) = 0;
};

}  // namespace engine
