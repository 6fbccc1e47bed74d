#include "app/AllScenes.h"

#include "piano/scenes/PianoScenes.h"
#include "shell/scenes/ShellScenes.h"

namespace crayonix {

void RegisterAllScenes() {
    RegisterPianoScenes();
    RegisterShellScenes();
}

}  // namespace crayonix
