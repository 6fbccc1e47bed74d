#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/HostBridge.h"

namespace engine {

// The host as the desktop program plays it: it answers the channel and configuration name it was
// given, quits on "DoExit", keeps track of the banner and writes every call to the log as
// `host call: Method(arguments)`. Advertising, rating, privacy and promotion calls do nothing else.
class DesktopHost : public HostBridge {
public:
    // `quit` runs on "DoExit"; by default it ends the program after the current frame.
    DesktopHost(std::string channel, std::string configName, std::function<void()> quit = {});

    void Call(const std::string& method) override;
    void Call(const std::string& method, int32_t arg) override;
    void Call(const std::string& method, const std::vector<std::string>& args) override;
    std::string CallString(const std::string& method) override;

    // Between "AddBanner" and "DestoryAds" (sic: the name the host activity exposes).
    bool bannerShown() const { return bannerShown_; }

private:
    void Handle(const std::string& method, const std::string& arguments);

    std::string channel_;
    std::string configName_;
    std::function<void()> quit_;
    bool bannerShown_ = false;
};

}  // namespace engine
