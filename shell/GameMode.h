#pragma once
#include <cstdint>

// The puzzle's modes; only color-block and classic have scenes and levels.
enum class GameMode : int32_t { ColorBlock = 0, Classic = 1, Sticker = 2, Tangram = 3 };
