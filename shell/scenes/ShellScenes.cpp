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

// Every scene the menu and its puzzle buttons open.
constexpr ComingSoon kActivities[] = {
    {"SelectAlbum", shell_scenes::art::kColoringA},
    {"SelectAlbumB", shell_scenes::art::kColoringB},
    {"FreeDraw/FreeDraw", shell_scenes::art::kFreeDraw},
    {"PianoAsset/Scenes/PianoScene", shell_scenes::art::kPiano},
    {"Letterpath/Scenes/Main", shell_scenes::art::kTracing},
    {"ThemeSelectClassic", shell_scenes::art::kPuzzleModes[0]},
    {"ThemeSelect", shell_scenes::art::kPuzzleModes[1]},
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
