/*
 * Runs the screen after a solved puzzle: Start shows the picture and launches the waves as
 * parallel coroutines that share one random kind, Update counts up to the button's glide, and the
 * two exits share the `leaving_` guard. The three move methods only choose templates, drift and
 * duration; `Wave` does the spawning for each kind.
 */
#include "puzzle/Vectory.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "puzzle/LevelManager.h"
#include "shell/AdsInit.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/Snapkit/Config.h"

using namespace engine;

Ref<Vectory> Vectory::instance;

void Vectory::Start() {
    if (!instance) instance = this;
    World& w = world();
    // The cast keeps the ratio from being cut to a whole number: 2400 x 1080 gives 2.22 and
    // shrinks the picture, 1920 x 1080 gives 1.78 and leaves it alone.
    if (w.screenHeight() > 0 && static_cast<float>(w.screenWidth()) / w.screenHeight() >= 1.89f)
        if (GameObject* bg = Find("bg")) bg->transform().setLocalScale({0.9f, 0.9f, 0.9f});
    const GameMode mode = Snapkit::Config::sharedConfig.GameMode;
    if (mode == GameMode::ColorBlock || mode == GameMode::Classic)
        if (Image* img = image.get()) {
            img->sprite = LevelManager::CurrentPic();
            // The tint turns white only once a sprite is there; without one the image keeps the
            // colour it was built with.
            if (img->sprite) img->color = Color::white();
        }
    // Drawn once, ahead of the loop, so that the waves agree on a kind.
    const int r = Random::Range(0, 3);
    for (int num = 0; num < kWaves; ++num)
        StartCoroutine(r == 0 ? BallonMove(num) : r == 1 ? BubblenMove(num) : RocketMove(num));
    AdsInit::CloseBanner();
}

Task Vectory::BallonMove(int num) {
    return Wave(num, {{{&ballonPrefb, "", 100, 45}, {&blueBallonPrefb, "", -100, 30},
                         {&purpleBallonPrefb, "", -100, 30}}});
}

Task Vectory::BubblenMove(int num) {
    return Wave(num, {{{&redBubblePrefb, "redbubble", -100, 30}, {&blueBubblePrefb, "bluebubble", -100, 30},
                         {&purpleBubblePrefb, "purplebubble", -100, 30}}});
}

Task Vectory::RocketMove(int num) {
    return Wave(num, {{{&redRocketPrefb, "redrocket", -100, 30}, {&blueRocketPrefb, "bluerocket", -100, 30},
                         {&purpleRocketPrefb, "purplerocket", -100, 30}}});
}

// `flights` is taken by value because the coroutine sleeps before reading it, when the caller's
// temporary is already gone. Wave 0 waits zero seconds and wave 6 six, so the waves follow one
// another a second apart.
Task Vectory::Wave(int num, std::array<Flight, 3> flights) {
    co_await WaitForSeconds(static_cast<double>(num));
    Transform* parent = Canvas.get();
    if (!parent) co_return;
    const float depth = 0;  // the templates' own depth
    for (const Flight& flight : flights) {
        GameObject* go = Resources::Instantiate(*flight.prefab);
        if (!go) continue;
        go->setName(*flight.name ? std::string(flight.name) : "ballon" + std::to_string(num));
        go->transform().SetParent(parent, false);
        go->transform().setLocalPosition({static_cast<float>(Random::Range(-800, 800)), -600, depth});
        go->transform().setLocalScale({1, 1, 1});
        // Read after parenting and placing, so that the drift is added to the final world
        // position; at a screen height of 1080 the target y is 1620.
        const Vec3 p = go->transform().position();
        Tween::Move(*go, {p.x + flight.dx, 3.f * (world().screenHeight() / 2), p.z}, flight.seconds);
    }
}

void Vectory::Update() {
    timeSpace += Time::deltaTime();
    // One glide: a tween restarted every frame would start from zero every frame and never move.
    if (timeSpace > 10 && !gliding_)
        if (GameObject* button = nextLevel.get()) {
            gliding_ = true;
            Tween::Move(*button, {0, 0, button->transform().position().z}, 2);
        }
}

void Vectory::GoBack() {
    // The click sounds ahead of the guard, so extra taps are still heard but do nothing more.
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->ButtonSFX();
    if (leaving_) return;
    leaving_ = true;
    Snapkit::AudioSources* channels = Snapkit::AudioSources::instance.get();
    if (AudioSource* music = channels ? channels->MusicAudioSource() : nullptr)
        if (!music->mute()) music->Play();
    // Leaving a puzzle screen shows an interstitial, as the picker and the game page do.
    AdsInit::ShowIntAds();
    SceneManager::LoadScene("LevelSelect");
}

void Vectory::GoNextLevel() {
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->ButtonSFX();
    // The level steps once, whatever a held or repeated tap does before the scene changes.
    if (leaving_) return;
    leaving_ = true;
    Snapkit::Config::sharedConfig.NextLevel();
    SceneManager::LoadScene("GamePage");
}
