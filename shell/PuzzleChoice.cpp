/*
 * Defines the process-wide mode and its static reset, both giving Classic.
 */
#include "shell/PuzzleChoice.h"

#include "platform/core/Statics.h"

GameMode PuzzleChoice::mode = GameMode::Classic;

ENGINE_STATIC_RESET(PuzzleChoice_mode) {
    PuzzleChoice::mode = GameMode::Classic;
}
