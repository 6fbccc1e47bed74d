// Build-time check of the tracing book: every path of every shape in CONTENT_DIR/tracing/glyphs.json
// is traced with a simulated finger in the real game scene; a path that cannot be completed fails
// the build.
//
//   tracing_check CONTENT_DIR
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tracing/scenes/GlyphBook.h"
#include "tracing/scenes/GlyphCheck.h"
#include "tracing/scenes/TracingScenes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tracing_check CONTENT_DIR\n");
        return 2;
    }
    engine::Log::SetQuiet(true);
    const std::string file = std::string(argv[1]) + "/tracing/glyphs.json";
    if (!tracing_scenes::LoadGlyphBook(file)) {
        std::fprintf(stderr, "tracing_check: cannot read %s\n", file.c_str());
        return 1;
    }
    RegisterTracingScenes();
    engine::World world;
    const auto failures = tracing_scenes::TraceEveryShape(world);
    for (const std::string& f : failures) std::fprintf(stderr, "tracing_check: %s\n", f.c_str());
    return failures.empty() ? 0 : 1;
}
