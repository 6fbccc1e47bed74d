#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {

class Material;

// A canvas that lives with the drawing backend: 8-bit ARGB, no depth buffer, clamped addressing.
// Draws go to the backend as they are made and nothing is read back. Which kind of target Create
// makes is up to the backend that is installed; without one the pixels are kept on the CPU.
class RenderTarget {
public:
    RenderTarget(int width, int height, std::string name);
    virtual ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    // A full-target pass with `mat` and no source texture (Shader::Fill).
    virtual void Blit(const Material& mat) = 0;
    // Draws the material's "_MainTex" into `rect`, in pixels from the top-left corner (the pixel
    // projection of a 2D overlay), the way the material's shader says (Shader::TintedBrush).
    virtual void DrawTexture(Rect rect, const Material& mat) = 0;
    // Exact copy of `src`, which must be a target of the same kind and size (otherwise a warning and
    // nothing happens).
    virtual void CopyFrom(const RenderTarget& src) = 0;

    // Sizes below 1 become 1, so a target always has a pixel to draw on.
    static std::shared_ptr<RenderTarget> Create(int width, int height, std::string name = "");

    using Factory = std::function<std::shared_ptr<RenderTarget>(int width, int height, const std::string& name)>;
    // The backend's maker of targets; an empty one goes back to CPU targets.
    static void SetFactory(Factory factory);

protected:
    // Logs the mismatch once per target and answers false when `src` cannot be copied here.
    bool CanCopy(const RenderTarget& src, bool sameKind);

private:
    int width_;
    int height_;
    std::string name_;
    bool warned_ = false;
};

}  // namespace engine
