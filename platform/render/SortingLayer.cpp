/*
 * Keeps one list of layer names whose positions are the layer sort keys in Renderer::CollectWorld;
 * SetLayers and the reset block both leave "Default" in it.
 */
#include "platform/render/SortingLayer.h"

#include <algorithm>
#include <utility>

#include "platform/core/Statics.h"

namespace engine {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

ENGINE_STATIC_RESET(sorting_layers) {
    Layers() = {"Default"};
}

void SortingLayer::SetLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() {
    return Layers();
}

int SortingLayer::IndexOf(const std::string& name) {
    const auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    // Relies on "Default" being listed: with {"Default", "Top"}, the unknown name "Fog" gives 0.
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}

}  // namespace engine
