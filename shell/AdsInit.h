#pragma once
#include "platform/core/Component.h"

// Advertising requests to the host. Every call is silent while Config::sharedConfig->isShowAd is
// false. As a scene component it opens the banner when its scene starts.
class AdsInit : public engine::Component {
public:
    static void InitBanner();
    static void CloseBanner();
    static void InitNativeAds();
    static void ShowNativeAds(int where);  // `where` stays on this side of the bridge
    static void HideNativeAds();
    static void InitIntAds();
    static void ShowIntAds();

    void Start() override;
};
