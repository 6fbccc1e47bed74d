#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

namespace engine {

class RenderTarget;

// Named shader plus its properties. The backend decides what a shader name means; the CPU paths
// only use "_Color" as a tint.
class Material {
public:
    explicit Material(std::string shaderName = "Sprites/Default");

    const std::string& shaderName() const { return shaderName_; }
    std::string name;

    void SetTexture(const std::string& prop, std::shared_ptr<Texture2D> tex) {
        textures_[prop] = std::move(tex);
    }
    std::shared_ptr<Texture2D> GetTexture(const std::string& prop) const;
    // A render target shown through the property, in place of a texture.
    void SetRenderTarget(const std::string& prop, std::shared_ptr<RenderTarget> target) {
        targets_[prop] = std::move(target);
    }
    std::shared_ptr<RenderTarget> GetRenderTarget(const std::string& prop) const;
    void SetColor(const std::string& prop, Color c) { colors_[prop] = c; }
    Color GetColor(const std::string& prop) const;  // white when unset
    void SetVector(const std::string& prop, Vec4 v) { vectors_[prop] = v; }
    Vec4 GetVector(const std::string& prop) const;
    void SetFloat(const std::string& prop, float f) { floats_[prop] = f; }
    float GetFloat(const std::string& prop) const;
    bool HasProperty(const std::string& prop) const;

    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture2D> tex) { SetTexture("_MainTex", std::move(tex)); }
    Color color() const { return GetColor("_Color"); }
    void setColor(Color c) { SetColor("_Color", c); }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::string shaderName_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    std::map<std::string, std::shared_ptr<RenderTarget>> targets_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vec4> vectors_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
