#pragma once
#include "shell/GameMode.h"

// The puzzle mode chosen on the menu, for the rest of the process (mode Classic at start).
// The puzzle's own selection record takes it over once the puzzle exists.
class PuzzleChoice {
public:
    static GameMode mode;
};
