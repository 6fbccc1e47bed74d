/*
 * Looks up material properties by name, with a separate map for each kind of value. One name can
 * thus hold a texture and a colour at once, and lookups of unset names return a default without
 * adding an entry.
 */
#include "platform/render/Material.h"

#include <utility>

#include "platform/render/RenderTarget.h"

namespace engine {

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<RenderTarget> Material::GetRenderTarget(const std::string& prop) const {
    auto it = targets_.find(prop);
    return it == targets_.end() ? nullptr : it->second;
}

// White is the neutral factor when multiplied as a tint, so an unset colour leaves pixels
// unchanged.
Color Material::GetColor(const std::string& prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::white() : it->second;
}

Vec4 Material::GetVector(const std::string& prop) const {
    auto it = vectors_.find(prop);
    return it == vectors_.end() ? Vec4{} : it->second;
}

float Material::GetFloat(const std::string& prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.f : it->second;
}

// Tests for entries, not values: a texture set to nullptr still counts as present.
bool Material::HasProperty(const std::string& prop) const {
    return textures_.count(prop) || targets_.count(prop) || colors_.count(prop) || vectors_.count(prop) || floats_.count(prop);
}

}  // namespace engine
