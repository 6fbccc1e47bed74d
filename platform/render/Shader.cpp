/*
 * Creates the two built-in shaders on first use and finds them by name, so a lookup returns the
 * same objects each time.
 */
#include "platform/render/Shader.h"

namespace engine {

const Shader& Shader::Fill() {
    static const Shader shader("Crayonix/Fill");
    return shader;
}

const Shader& Shader::TintedBrush() {
    static const Shader shader("Crayonix/TintedBrush");
    return shader;
}

const Shader* Shader::Find(const std::string& name) {
    for (const Shader* s : {&Fill(), &TintedBrush()})
        if (s->name() == name) return s;
    return nullptr;
}

}  // namespace engine
