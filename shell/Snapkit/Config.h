#pragma once
#include <cstdint>

#include "shell/GameMode.h"

namespace Snapkit {

// The puzzle's selection: mode, theme and level, in memory for the life of the process. The mode
// buttons on the menu write the mode; the puzzle's screens write and read the rest.
class Config {
public:
    static Config sharedConfig;

    int32_t CurrentTheme = 1;     // 1-based album of the current mode
    int32_t CurrentLevel = 1;     // 1-based level of the current album
    int32_t NLevelsInTheme = 10;  // level count of the current album, set when the level picker opens
    ::GameMode GameMode = ::GameMode::Classic;

    // Level steps with wrap: forward from the last level gives 1, back from 1 gives the last.
    void NextLevel();
    void LastLevel();
};

}  // namespace Snapkit
