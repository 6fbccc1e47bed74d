#include "tracing/ShapesManager.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"

namespace Letterpath {

std::string ShapesManager::shapesManagerReference;
std::set<std::string> ShapesManager::initFlags;

ENGINE_STATIC_RESET(Letterpath_ShapesManager) {
    ShapesManager::shapesManagerReference.clear();
    ShapesManager::initFlags.clear();
}

void ShapesManager::Awake() {
    // Made from a template the object is still "<name>(Clone)" here; the manager is known by <name>.
    std::string own = gameObject().name();
    constexpr std::string_view kClone = "(Clone)";
    if (own.size() > kClone.size() && own.ends_with(kClone)) own.resize(own.size() - kClone.size());
    gameObject().setName(own);
    if (initFlags.count(own)) {
        // Gone by the end of the frame, and never found meanwhile; destroying it here would pull it
        // from under the code that is making it.
        engine::Destroy(&gameObject());
        return;
    }
    initFlags.insert(own);
    engine::DontDestroyOnLoad(&gameObject());
}

ShapesManager* ShapesManager::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::World* w = engine::World::Current();
    if (!w) return nullptr;
    for (ShapesManager* m : w->FindObjectsOfType<ShapesManager>(true))
        if (m->gameObject().name() == name) return m;
    return nullptr;
}

ShapesManager* ShapesManager::InUse() {
    if (shapesManagerReference.empty()) {
        engine::Log::Error("You have to start the game from the Main scene");
        return nullptr;
    }
    return Find(shapesManagerReference);
}

}  // namespace Letterpath
