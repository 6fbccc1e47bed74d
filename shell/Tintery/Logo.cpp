/*
 * Start logs the time and schedules LoadScene, which replaces the shared configuration before it
 * requests the next scene, so that scene begins on the new record.
 */
#include "shell/Tintery/Logo.h"

#include <ctime>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "shell/Config.h"

namespace Tintery {
namespace {
// A time such as 14:05:09 needs nine bytes with its terminator; if strftime returns 0 the result
// is empty.
std::string LocalLongTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    return std::strftime(buf, sizeof buf, "%H:%M:%S", &local) ? std::string(buf) : std::string();
}
}  // namespace

void Logo::Start() {
    engine::Log::Info("Logo的start" + LocalLongTime());
    Invoke(
        "LoadScene", [this] { LoadScene(); }, sleepTime);
}

void Logo::LoadScene() {
    auto fresh = std::make_shared<Config>();
    fresh->Channel = "QQ";
    Config::sharedConfig = fresh;
    // With no scene name the fresh record is still in place, but the splash stays.
    if (!nextSceneName.empty()) engine::SceneManager::LoadScene(nextSceneName);
}

}  // namespace Tintery
