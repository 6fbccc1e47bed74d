#include "shell/scenes/ShellScenes.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "shell/scenes/SceneArt.h"
#include "shell/scenes/ShellSceneBuilders.h"

namespace {
struct ComingSoon {
    const char* scene;
    const char* picture;
};

// Menu entries whose activity has not landed yet. The letter-tracing book replaces this one.
constexpr ComingSoon kActivities[] = {
    {"Letterpath/Scenes/Main", shell_scenes::art::kTracing},
};
}  // namespace

void RegisterShellScenes() {
    using engine::SceneManager;
    SceneManager::Register(kShellFirstScene, shell_scenes::BuildSplashScene);
    SceneManager::Register("menu", shell_scenes::BuildMenuScene);
    for (const ComingSoon& a : kActivities) {
        if (SceneManager::IsRegistered(a.scene)) continue;
        std::string picture = a.picture;
        SceneManager::Register(
            a.scene, [picture](engine::World& w) { shell_scenes::BuildComingSoonScene(w, picture); });
    }
}
