#pragma once
#include <memory>
#include <string>

#include "platform/render/RenderTarget.h"
#include "platform/render/RenderTexture.h"

namespace engine {

// A render target whose pixels stay on the CPU (headless runs and tests). Its draws follow the
// built-in shaders exactly, so tests can read what a backend would show.
class CpuRenderTarget : public RenderTarget {
public:
    CpuRenderTarget(int width, int height, std::string name);

    void Blit(const Material& mat) override;
    void DrawTexture(Rect rect, const Material& mat) override;
    void CopyFrom(const RenderTarget& src) override;

    // The pixels, bottom row first.
    const Texture2D& texture() const { return pixels_.texture(); }
    const std::shared_ptr<Texture2D>& sharedTexture() const { return pixels_.sharedTexture(); }
    Color32 GetPixel32(int x, int y) const { return pixels_.GetPixel32(x, y); }

private:
    RenderTexture pixels_;
};

}  // namespace engine
