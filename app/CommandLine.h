#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crayonix {

// What the command line asks of the desktop program.
struct AppOptions {
    std::string dataDir;  // settings store folder; empty: the user's data directory
    std::string channel = "desktop";
    std::string configName = "adconfig";
    std::string configHost;  // empty: the bundled offline server folder
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool mobile = false;
    std::string startScene;  // empty: the app's first scene
    std::optional<uint32_t> seed;
    std::string logFile;
    bool headless = false;
    int frames = 0;  // 0: until the program quits (or the script ends, headless)
    std::string screenshot;
    std::string script;
    bool showAdSpace = false;
    bool help = false;
};

struct CommandLineResult {
    AppOptions options;
    std::string error;  // empty when the command line is usable
    bool ok() const { return error.empty(); }
};

// `args` without the program name. Both "--name value" and "--name=value" are accepted.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace crayonix
