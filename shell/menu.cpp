#include "shell/menu.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "shell/AdsInit.h"
#include "shell/Config.h"
#include "shell/HostActivity.h"
#include "shell/PromotionObjects.h"
#include "shell/Snapkit/AudioSources.h"

bool menu::isStarted = false;

ENGINE_STATIC_RESET(menu_isStarted) {
    menu::isStarted = false;
}

namespace {
constexpr float kBannerPeriod = 30.f;
// Narrower screens than this fit the menu by blending the canvas match towards the height.
constexpr float kNarrowAspect = 1.2f;
constexpr float kNarrowMatch = 0.75f;

void PauseMusicUnlessMuted() {
    Snapkit::AudioSources* channels = Snapkit::AudioSources::instance.get();
    engine::AudioSource* music = channels ? channels->MusicAudioSource() : nullptr;
    if (music && !music->mute()) music->Pause();
}
}  // namespace

void menu::Start() {
    Config& config = *Config::sharedConfig;
    if (!isStarted) {
        config.Channel = GetChannel();
        isStarted = true;
    }

    if (config.isLoadJson) {
        PromotionObjects::ShowItem(true);
        if (config.isSupportPush) PromotionObjects::ShowList(true);
        AdsInit::InitBanner();
        StartBannerTimer();
    } else {
        // Retried on every entry into the menu until one download has succeeded.
        SetShowAD(config.Channel);
    }

    if (VersionChannel)
        VersionChannel->text = Config::sharedConfig->Channel + "_" + engine::Application::version();
    else
        engine::Log::Warning("menu: VersionChannel is not set");

    const engine::World& w = world();
    const float aspect = static_cast<float>(w.screenWidth()) / static_cast<float>(w.screenHeight());
    if (aspect < kNarrowAspect) {
        auto* scaler = canvas ? canvas->gameObject().GetComponent<engine::CanvasScaler>() : nullptr;
        if (scaler)
            scaler->matchWidthOrHeight = kNarrowMatch;
        else
            engine::Log::Warning("menu: canvas has no canvas scaler");
    }
}

void menu::Update() {
    if (lastBackKey.Pressed()) HostActivity::DoExit();
}

void menu::Gopaint() {
    if (!Config::sharedConfig->isSupportPush) PromotionObjects::ShowItem(false);
    engine::SceneManager::LoadSceneAsync("SelectAlbum");
}

void menu::GopaintB() {
    engine::SceneManager::LoadSceneAsync("SelectAlbumB");
}

void menu::Goeasypaint() {
    PauseMusicUnlessMuted();
    engine::SceneManager::LoadSceneAsync("FreeDraw/FreeDraw");
}

void menu::Gopiano() {
    PauseMusicUnlessMuted();
    engine::SceneManager::LoadSceneAsync("PianoAsset/Scenes/PianoScene");
}

void menu::Goabc() {
    engine::SceneManager::LoadSceneAsync("Letterpath/Scenes/Main");
}

void menu::BtnOpinion() {
    if (opinionPanel) opinionPanel->SetActive(true);
}

void menu::HideOpinionPanel() {
    if (opinionPanel) opinionPanel->SetActive(false);
}

void menu::GoPrivacy() {
    HostActivity::GoPrivacy();
}

void menu::ShowBanner() {
    AdsInit::InitBanner();
}

std::string menu::GetChannel() {
    return HostActivity::GetChannel();
}

void menu::SetShowAD(const std::string& channel) {
    StartCoroutine(GetADInfo(channel));
}

engine::Task menu::GetADInfo(std::string channel) {
    // The download of the configuration file for `channel` belongs here; until it exists every run
    // takes the path of a failed download, which leaves isLoadJson false so the next menu start
    // tries again.
    (void)channel;
    engine::Log::Info("读取ADJSON失败");
    ApplyWithoutConfiguration();
    co_return;
}

void menu::ApplyWithoutConfiguration() {
    AdsInit::InitBanner();
    AdsInit::InitIntAds();
    AdsInit::InitNativeAds();
    StartBannerTimer();
}

void menu::StartBannerTimer() {
    InvokeRepeating(
        "ShowBanner", [this] { ShowBanner(); }, kBannerPeriod, kBannerPeriod);
}
