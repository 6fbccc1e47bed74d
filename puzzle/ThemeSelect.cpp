/*
 * Turns taps into delayed scene changes: a handler plays the click, passes the `leaving_` guard
 * shared by both and starts the coroutine that loads the next scene. The flag is not lowered
 * again, so one accepted tap settles the visit.
 */
#include "puzzle/ThemeSelect.h"

#include "platform/core/SceneManager.h"
#include "shell/AdsInit.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/Config.h"

namespace {
void ButtonSound() {
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->ButtonSFX();
}
}  // namespace

void ThemeSelect::Start() {
    AdsInit::InitBanner();
}

void ThemeSelect::GoLevelSelect(int themeIndex) {
    ButtonSound();
    // The first choice wins: a second tap during the wait neither changes the theme nor loads twice.
    if (leaving_) return;
    leaving_ = true;
    Snapkit::Config::sharedConfig.CurrentTheme = themeIndex;
    StartCoroutine(LoadAfterSound(false, "LevelSelect"));
}

void ThemeSelect::GoBack() {
    ButtonSound();
    if (leaving_) return;
    leaving_ = true;
    StartCoroutine(LoadAfterSound(true, "Menu"));
}

// `scene` is kept as a bare pointer across the wait, so callers must pass text that outlives it,
// such as the literals above.
engine::Task ThemeSelect::LoadAfterSound(bool showAd, const char* scene) {
    if (showAd) AdsInit::ShowIntAds();
    co_await engine::WaitForSeconds(0.5f);
    engine::SceneManager::LoadScene(scene);
}
