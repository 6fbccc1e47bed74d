/*
 * Runs the main menu and its advertising set-up. Start takes the channel from the host once per
 * process, then either reuses the configuration already read or launches GetADInfo, which
 * downloads it, fills the flags and then creates the promotion item and list. The button handlers
 * load scenes asynchronously, switch the opinion panel or call the host. Config::sharedConfig
 * carries the flags from one menu start to the next and must already be set when Start runs.
 */
#include "shell/menu.h"

#include <cstdint>
#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "promo/PushController.h"
#include "shell/AdsInit.h"
#include "shell/Config.h"
#include "shell/ConfigServer.h"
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

// A JSON integer that fits the 32-bit flag.
bool IsInt32(const nlohmann::json& v) {
    // Unsigned values are tested as uint64_t first: 18446744073709551615 read as int64_t would
    // turn into -1 and pass the range test below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= INT32_MAX;
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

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

    // The flags read earlier are reused without a download. isLoadJson is also true after a read
    // that stopped part-way, so that case comes here too and is not retried.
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
    // A 1280 x 1100 screen gives about 1.16 and counts as narrow; 1024 x 768 gives about 1.33 and
    // leaves the scaler as the scene set it.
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
    // The matching restart is back::PlayMusic, which also leaves a muted source alone.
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

// The channel is taken by value so the coroutine keeps its own copy across the waits; SetShowAD is
// handed a reference into the shared record, which may be replaced meanwhile.
engine::Task menu::GetADInfo(std::string channel) {
    channel = ConfigServer::NormaliseChannel(channel);
    engine::Log::Info("channel=" + channel);
    const std::string url = Config::sharedConfig->Host + HostActivity::GetJsonName() + ".json";
    auto download = ConfigServer::GetDocument(url);
    co_await engine::WaitFor(download);
    // A failed download still sets up advertising with the current flags, and isLoadJson stays
    // false so the next menu start downloads again.
    if (ConfigServer::DownloadFailed(*download)) {
        engine::Log::Info("读取ADJSON失败");
        ApplyWithoutConfiguration();
        co_return;
    }
    co_await engine::EndOfFrame();
    const std::optional<nlohmann::json> doc = ConfigServer::ReadDocument(*download, "advertising configuration");
    // The document is held separately from the download, which can therefore be released before
    // the values are read.
    download.reset();
    if (!doc) co_return;  // not even isLoadJson: the next menu start tries again

    // Fetched after the last wait, because the shared record may be replaced while the task is
    // suspended and an earlier reference would then miss the new one.
    Config& config = *Config::sharedConfig;
    config.isLoadJson = true;
    // A missing entry or key, or a value of another type, stops here; flags read so far keep their values.
    const auto entry = doc->is_object() ? doc->find(channel) : doc->end();
    if (entry == doc->end() || !entry->is_object()) {
        engine::Log::Warning("advertising configuration has no entry \"" + channel + "\"");
        co_return;
    }
    engine::Log::Info(entry->dump());
    // Returns a pointer into the document, valid as long as `doc` lives, or null after logging.
    // With `integer` set, 3 is accepted while 3.0 and true are refused.
    auto value = [&](const char* key, bool integer) -> const nlohmann::json* {
        const auto it = entry->find(key);
        if (it != entry->end() && (integer ? IsInt32(*it) : it->is_boolean())) return &*it;
        engine::Log::Warning(std::string("advertising configuration: \"") + key + "\" missing or of another type");
        return nullptr;
    };
    // Both arrays must keep the same order, which also decides what a faulty entry leaves behind:
    // without isDrawShow, isShowAd is already updated, isJigsawShow keeps its old value and the
    // advertising set-up below is not reached.
    bool* const flags[] = {&config.isShowAd, &config.isDrawShow, &config.isJigsawShow};
    const char* const flagKeys[] = {"isShowAd", "isDrawShow", "isJigsawShow"};
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json* v = value(flagKeys[i], false);
        if (!v) co_return;
        *flags[i] = v->get<bool>();
    }
    const nlohmann::json* intVideo = value("isIntVideo", true);
    if (!intVideo) co_return;
    // IsInt32 has already checked the range, so the cast loses nothing.
    config.isIntVideo = static_cast<int32_t>(intVideo->get<int64_t>());
    const nlohmann::json* push = value("isSupportPush", false);
    if (!push) co_return;
    config.isSupportPush = push->get<bool>();

    AdsInit::InitBanner();
    AdsInit::InitIntAds();
    AdsInit::InitNativeAds();
    StartBannerTimer();
    auto show = [](bool b) { return b ? "True" : "False"; };
    engine::Log::Info(std::string("isShowAd:") + show(config.isShowAd));
    engine::Log::Info(std::string("isDrawShow:") + show(config.isDrawShow));
    engine::Log::Info(std::string("isJigsawShow:") + show(config.isJigsawShow));
    engine::Log::Info("isIntVideo:" + std::to_string(config.isIntVideo));
    engine::Log::Info(std::string("isSupportPush:") + show(config.isSupportPush));

    Push::PushController* promotion = Push::PushController::instance.get();
    if (!promotion || !promotion->itemParent) {
        engine::Log::Warning("menu: no promotion controller to create the item and list");
        co_return;
    }
    // 134 units left of the parent's right edge and 105 above its bottom, for a centred pivot.
    const engine::Vec2 size = promotion->itemParent->rect().size();
    // The position counts from the parent's centre: a 1280 x 720 parent gives x = 640 - 134 = 506
    // and y = -(360 - 105) = -255.
    promotion->CreateItem({size.x * 0.5f - 134, -(size.y * 0.5f - 105), 0}, 1.1f);
    if (config.isSupportPush) promotion->CreateList(-100, 1.0f);
}

void menu::ApplyWithoutConfiguration() {
    AdsInit::InitBanner();
    AdsInit::InitIntAds();
    AdsInit::InitNativeAds();
    StartBannerTimer();
}

// The first repeat comes only after a full period of 30 seconds, so callers first call InitBanner
// themselves to have a banner at once.
void menu::StartBannerTimer() {
    InvokeRepeating(
        "ShowBanner", [this] { ShowBanner(); }, kBannerPeriod, kBannerPeriod);
}
