#include "app/AllScenes.h"

#include "coloring/scenes/ColoringScenes.h"
#include "piano/scenes/PianoScenes.h"
#include "shell/scenes/ShellScenes.h"
#include "tracing/scenes/TracingScenes.h"

namespace crayonix {

void RegisterAllScenes() {
    RegisterPianoScenes();
    RegisterColoringScenes();
    RegisterTracingScenes();
    RegisterShellScenes();
}

}  // namespace crayonix
