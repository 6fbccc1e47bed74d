#include "shell/Snapkit/Config.h"

#include "platform/core/Statics.h"

namespace Snapkit {

Config Config::sharedConfig;

void Config::NextLevel() {
    CurrentLevel = CurrentLevel == NLevelsInTheme ? 1 : CurrentLevel + 1;
}

void Config::LastLevel() {
    CurrentLevel = CurrentLevel == 1 ? NLevelsInTheme : CurrentLevel - 1;
}

}  // namespace Snapkit

// Each app start begins from the defaults; tests get the same.
ENGINE_STATIC_RESET(Snapkit_Config_sharedConfig) {
    Snapkit::Config::sharedConfig = Snapkit::Config{};
}
