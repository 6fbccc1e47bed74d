#pragma once
#include <string>
#include <utility>

namespace engine {

// A shader as materials name it. The render targets know the built-in ones below; what any other
// name means is up to the backend.
class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Writes the material's vector "initialValue" (r, g, b, a) to every pixel of the target.
    static const Shader& Fill();
    // Draws "_MainTex" multiplied by the color "_Color", blended over the target with straight alpha:
    // out = src * a + dst * (1 - a).
    static const Shader& TintedBrush();
    // A built-in shader by name; nullptr for names nobody knows.
    static const Shader* Find(const std::string& name);

private:
    std::string name_;
};

}  // namespace engine
