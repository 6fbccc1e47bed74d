#pragma once
#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace crayonix {

// The desktop program: opens the window (or the offscreen one), installs the engine services and the
// desktop backends, loads the first scene and runs frames until the program is asked to end.
class DesktopApp {
public:
    explicit DesktopApp(AppOptions options) : options_(std::move(options)) {}
    // The exit status: 0 done, 1 could not start or write an output, 2 bad script or scene name.
    int Run();

    // Where the settings store lives without --data-dir; empty when the user has no home.
    static std::filesystem::path DefaultDataDir();
    // The content folder (fonts, pictures, sounds, the offline server): $CRAYONIX_CONTENT, else the one
    // built with the program, else "content" beside the program.
    static std::filesystem::path ContentDir();
    // A file:// URL of a folder, ending in "/".
    static std::string FileUrl(const std::filesystem::path& folder);

private:
    int RunFrames();

    AppOptions options_;
};

}  // namespace crayonix
