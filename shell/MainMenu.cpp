/*
 * Records the chosen mode in the shared Snapkit configuration, plays the button sound and starts a
 * coroutine that opens the mode's theme screen.
 */
#include "shell/MainMenu.h"

#include "platform/core/SceneManager.h"
#include "shell/Snapkit/Config.h"
#include "shell/Snapkit/AudioClips.h"

namespace {
// Lets the button sound play before the scene changes.
constexpr double kSceneDelay = 0.5;
}  // namespace

void MainMenu::ChoseNextScene(int play) {
    // Buttons count from 1 and the enum from 0: button 2 gives 1, Classic.
    if (play >= 1 && play <= 4) Snapkit::Config::sharedConfig.GameMode = static_cast<GameMode>(play - 1);
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->ButtonSFX();
    StartCoroutine(GoNextScene());
}

engine::Task MainMenu::GoNextScene() {
    // Chosen before the wait, so a mode change during the delay does not alter the destination.
    const char* scene = nullptr;
    if (Snapkit::Config::sharedConfig.GameMode == GameMode::ColorBlock)
        scene = "ThemeSelectClassic";
    else if (Snapkit::Config::sharedConfig.GameMode == GameMode::Classic)
        scene = "ThemeSelect";
    if (!scene) co_return;
    co_await engine::WaitForSeconds(kSceneDelay);
    engine::SceneManager::LoadScene(scene);
}
