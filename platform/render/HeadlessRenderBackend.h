#pragma once
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

namespace engine {

// Draws nothing. Keeps the last frame's draw list for tests and acknowledges texture uploads the way a
// real backend would, so upload counting behaves the same without a window.
class HeadlessRenderBackend : public RenderBackend {
public:
    void RenderFrame(World& world) override;

    int frameCount() const { return frames_; }
    // Valid until objects are destroyed.
    const std::vector<DrawItem>& lastFrame() const { return items_; }

private:
    int frames_ = 0;
    std::vector<DrawItem> items_;
};

}  // namespace engine
