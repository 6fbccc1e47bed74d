/*
 * Gives each instance its template's exact name, because that name is what the next check looks
 * for; empty templates are skipped.
 */
#include "tracing/SingletonManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Letterpath {

void SingletonManager::Awake() {
    for (const engine::Template& t : values) {
        if (!t) continue;
        const std::string name = t.name();
        if (world().Find(name)) continue;
        if (engine::GameObject* made = engine::Resources::Instantiate(t, engine::Vec3{0, 0, 0}))
            made->setName(name);
    }
}

}  // namespace Letterpath
