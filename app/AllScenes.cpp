#include "app/AllScenes.h"

#include "coloring/scenes/ColoringScenes.h"
#include "piano/scenes/PianoScenes.h"
#include "puzzle/scenes/PuzzleScenes.h"
#include "shell/scenes/ShellScenes.h"

namespace crayonix {

void RegisterAllScenes() {
    RegisterPianoScenes();
    RegisterColoringScenes();
    RegisterPuzzleScenes();
    RegisterShellScenes();
}

}  // namespace crayonix
