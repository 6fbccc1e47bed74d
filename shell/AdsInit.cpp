/*
 * Forwards advertising requests to the host bridge by method name, gated by the flags of the
 * current Config record. Simple requests go through CallAd; interstitial ones go through
 * CallInterstitial, which also picks between two method names. The flags are read at each call, so
 * a swapped-in record takes effect at once.
 */
#include "shell/AdsInit.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "platform/host/HostBridge.h"
#include "shell/Config.h"
#include "shell/PromotionObjects.h"

namespace {
bool AdsOn() {
    return Config::sharedConfig->isShowAd;
}

void CallAd(const char* method) {
    if (AdsOn()) engine::HostBridge::Instance().Call(method, 1);
}

// Interstitial kind by isIntVideo: 0 none, 1 plain, anything else video.
void CallInterstitial(const char* plain, const char* video) {
    if (!AdsOn()) return;
    int32_t kind = Config::sharedConfig->isIntVideo;
    if (kind == 0) return;
    engine::HostBridge::Instance().Call(kind == 1 ? plain : video, 1);
}
}  // namespace

void AdsInit::InitBanner() {
    CallAd("AddBanner");
}
void AdsInit::CloseBanner() {
    // The string goes to the host as it stands, so another spelling here would ask for another
    // method.
    CallAd("DestoryAds");
}
void AdsInit::InitNativeAds() {
    CallAd("InitNativeAd");
}
void AdsInit::ShowNativeAds(int /*where*/) {
    CallAd("ShowNativeAd");
}
void AdsInit::HideNativeAds() {
    CallAd("HideNativeAd");
}
void AdsInit::InitIntAds() {
    CallInterstitial("InitIntAds", "InitIntVideoAds");
}
void AdsInit::ShowIntAds() {
    CallInterstitial("ShowIntAds", "ShowIntVideo");
}

void AdsInit::Start() {
    InitBanner();
    // This step depends on the scene name and isSupportPush alone; it runs even while isShowAd is
    // false.
    if (engine::SceneManager::GetActiveScene().name() == "SelectAlbum" && Config::sharedConfig->isSupportPush)
        PromotionObjects::ShowItem(false);
}
