/*
 * Runs the registration function of each area in a fixed order, with the shell's after all the
 * activities'.
 */
#include "app/AllScenes.h"

#include "coloring/scenes/ColoringScenes.h"
#include "freedraw/scenes/FreeDrawScenes.h"
#include "paintpad/scenes/PaintPadScenes.h"
#include "piano/scenes/PianoScenes.h"
#include "puzzle/scenes/PuzzleScenes.h"
#include "shell/scenes/ShellScenes.h"
#include "tracing/scenes/TracingScenes.h"

namespace crayonix {

void RegisterAllScenes() {
    RegisterPianoScenes();
    RegisterColoringScenes();
    RegisterFreeDrawScenes();
    RegisterPaintPadScenes();
    RegisterPuzzleScenes();
    RegisterTracingScenes();
    // Keep this call last; a new activity's registration goes above it.
    RegisterShellScenes();
}

}  // namespace crayonix
