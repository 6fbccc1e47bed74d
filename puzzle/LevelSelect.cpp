/*
 * Drives a picker that shows one level picture at a time and lets the player step, go back or
 * start playing. The methods share the level number, level count and game mode held in the Snapkit
 * config; the class itself keeps only leaving_, a latch set before a scene load is requested.
 * Start launches a coroutine that fills in the level count one fixed step later, and
 * UpdateLevelText redraws from the shared values after each change.
 */
#include "puzzle/LevelSelect.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/LevelManager.h"
#include "shell/AdsInit.h"
#include "shell/Config.h"
#include "shell/PromotionObjects.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/Snapkit/Config.h"

using namespace engine;

namespace {
Snapkit::Config& Selection() {
    return Snapkit::Config::sharedConfig;
}
void ButtonSound() {
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->ButtonSFX();
}
bool Playable() {
    return Selection().GameMode == GameMode::ColorBlock || Selection().GameMode == GameMode::Classic;
}
}  // namespace

void LevelSelect::Start() {
    World& w = world();
    // The height test keeps the division away from zero. A 1920 x 1000 screen gives 1.92 and takes
    // the branch; 1920 x 1080 gives 1.78 and does not.
    if (w.screenHeight() > 0 && static_cast<float>(w.screenWidth()) / w.screenHeight() >= kWide)
        if (GameObject* img = Find("Image")) img->transform().setLocalScale({1, 1, 1});
    StartCoroutine(LoadCurrrSprite());
    AdsInit::InitNativeAds();
    AdsInit::InitBanner();
    if (Config::sharedConfig && Config::sharedConfig->isSupportPush)
        PromotionObjects::ShowItem(true);
}

Task LevelSelect::LoadCurrrSprite() {
    co_await WaitFixedStep();
    if (!Playable()) co_return;
    // The count has to be stored before the clamp and the label read it. A kept level 12 in a
    // theme of 8 becomes 8; an empty theme skips the clamp, whose upper bound must not be below
    // its lower one.
    Selection().NLevelsInTheme = LevelManager::LevelCount();
    // A level number kept from a longer theme shows this theme's last level.
    if (Selection().NLevelsInTheme > 0)
        Selection().CurrentLevel = std::clamp(Selection().CurrentLevel, 1, Selection().NLevelsInTheme);
    UpdateLevelText();
}

void LevelSelect::UpdateLevelText() {
    if (!Playable()) return;
    if (Image* img = image.get()) {
        img->sprite = LevelManager::CurrentPic();
        img->color = img->sprite ? Color::white() : Color::clear();
    }
    if (Text* label = levelLabel.get())
        label->text = std::to_string(Selection().CurrentLevel) + " / " + std::to_string(Selection().NLevelsInTheme);
}

void LevelSelect::GoNext() {
    ButtonSound();
    // Once a scene change is pending the click still sounds, but the level number must no longer
    // move under the scene being loaded.
    if (leaving_) return;
    Selection().NextLevel();
    UpdateLevelText();
}

void LevelSelect::GoLast() {
    ButtonSound();
    if (leaving_) return;
    Selection().LastLevel();
    UpdateLevelText();
}

void LevelSelect::GoBack() {
    ButtonSound();
    if (leaving_) return;
    AdsInit::ShowIntAds();
    // In a mode other than these two no scene is loaded and leaving_ stays false, so the buttons
    // keep working.
    if (Selection().GameMode == GameMode::ColorBlock) {
        leaving_ = true;
        SceneManager::LoadScene("ThemeSelectClassic");
    } else if (Selection().GameMode == GameMode::Classic) {
        leaving_ = true;
        SceneManager::LoadScene("ThemeSelect");
    }
}

void LevelSelect::GoGamePage() {
    // Once: the level shown is the level played, whatever else is tapped before the scene changes.
    if (leaving_) return;
    leaving_ = true;
    Snapkit::AudioSources* channels = Snapkit::AudioSources::instance.get();
    if (AudioSource* music = channels ? channels->MusicAudioSource() : nullptr)
        if (!music->mute()) music->Pause();
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->JigsawSFX("puzzle/sfx/startPlay");
    SceneManager::LoadScene("GamePage");
}
