/*
 * Carries out render target operations on an in-memory RenderTexture. Blit() handles the fill
 * shader and DrawTexture() the tinted brush; a material with another shader leaves the pixels
 * unchanged.
 */
#include "platform/render/CpuRenderTarget.h"

#include <utility>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace engine {

CpuRenderTarget::CpuRenderTarget(int width, int height, std::string name)
    : RenderTarget(width, height, name), pixels_(width, height, std::move(name)) {}

void CpuRenderTarget::Blit(const Material& mat) {
    if (mat.shaderName() != Shader::Fill().name()) return;
    const Vec4 v = mat.GetVector("initialValue");
    pixels_.Clear(Color{v.x, v.y, v.z, v.w});
}

void CpuRenderTarget::DrawTexture(Rect rect, const Material& mat) {
    const std::shared_ptr<Texture2D> tex = mat.mainTexture();
    if (!tex) return;
    if (mat.shaderName() != Shader::TintedBrush().name()) return;
    // The rectangle comes from the top; the pixels run from the bottom.
    const Rect fromBottom{rect.x, static_cast<float>(height()) - rect.y - rect.height, rect.width, rect.height};
    // In a target 100 high, a rect at y 10 with height 20 starts at 70 from the bottom.
    pixels_.DrawTextureQuad(*tex, fromBottom, &mat);
}

void CpuRenderTarget::CopyFrom(const RenderTarget& src) {
    const auto* cpu = dynamic_cast<const CpuRenderTarget*>(&src);
    if (!CanCopy(src, cpu != nullptr) || cpu == this) return;
    RenderTexture::Copy(cpu->pixels_, pixels_);
}

}  // namespace engine
