/*
 * Decides which kind of render target callers get and holds the copy check that targets share.
 * Create asks the maker stored by SetFactory first, and falls back to a CPU target when there is
 * none or it returns null.
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/render/CpuRenderTarget.h"

namespace engine {

namespace {
// Built on first use, so it is ready even if called while other statics are being initialised.
RenderTarget::Factory& factory() {
    static RenderTarget::Factory f;
    return f;
}
}  // namespace

ENGINE_STATIC_RESET(render_target_factory) {
    factory() = nullptr;
}

RenderTarget::RenderTarget(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {}

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string name) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The maker gets the name by const reference, which leaves it intact for the fallback to move
    // from.
    if (factory())
        if (auto t = factory()(width, height, name)) return t;
    return std::make_shared<CpuRenderTarget>(width, height, std::move(name));
}

void RenderTarget::SetFactory(Factory f) {
    factory() = std::move(f);
}

bool RenderTarget::CanCopy(const RenderTarget& src, bool sameKind) {
    if (sameKind && src.width_ == width_ && src.height_ == height_) return true;
    if (!warned_)
        Log::Warning("RenderTarget: cannot copy '" + src.name_ + "' (" + std::to_string(src.width_) + "x" +
                     std::to_string(src.height_) + ") into '" + name_ + "' (" + std::to_string(width_) + "x" +
                     std::to_string(height_) + ")");
    // Keeps a copy that fails every frame from flooding the log.
    warned_ = true;
    return false;
}

}  // namespace engine
