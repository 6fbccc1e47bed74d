#include "app/AllScenes.h"

#include "coloring/scenes/ColoringScenes.h"
#include "freedraw/scenes/FreeDrawScenes.h"
#include "piano/scenes/PianoScenes.h"
#include "shell/scenes/ShellScenes.h"

namespace crayonix {

void RegisterAllScenes() {
    RegisterPianoScenes();
    RegisterColoringScenes();
    RegisterFreeDrawScenes();
    RegisterShellScenes();
}

}  // namespace crayonix
