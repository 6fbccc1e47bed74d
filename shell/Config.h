#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The process-wide configuration record: advertising flags, the distribution channel and the
// configuration server. The splash screen swaps in a fresh one; readers always go through
// `sharedConfig`, never keep their own copy.
class Config {
public:
    bool isShowAd = true;
    bool isDrawShow = true;
    bool isJigsawShow = true;
    int32_t isIntVideo = 1;  // 0 none, 1 interstitial, anything else interstitial video
    bool isSupportPush = false;
    bool isLoadJson = false;
    std::string Channel;
    std::string Host = DefaultHost();

    static std::shared_ptr<Config> sharedConfig;

    // Kept in the settings store under "Rated"; reading it before any write stores 0.
    static bool Rated();
    static void setRated(bool value);

    // Base URL a fresh record starts with (always ends in "/"). The program points it at its
    // bundled server folder before the first scene; the current record follows the change.
    static const std::string& DefaultHost();
    static void SetDefaultHost(std::string host);
};
