/*
 * Stores the tapped level in the shared config, then opens scenes by name without passing
 * arguments.
 */
#include "puzzle/SelectLevel.h"

#include "platform/core/SceneManager.h"
#include "shell/Snapkit/Config.h"

void SelectLevel::GoGamePage(int number) {
    Snapkit::Config::sharedConfig.CurrentLevel = number;
    engine::SceneManager::LoadScene("GamePage");
}

void SelectLevel::GoBack() {
    engine::SceneManager::LoadScene("ThemeSelect");
}
