/*
 * Parses the arguments, then runs the desktop app and returns its result as the exit code. Bad
 * arguments print the error and usage to stderr and return 2; help returns 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopApp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    crayonix::CommandLineResult parsed = crayonix::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "crayonix: %s\n\n%s", parsed.error.c_str(), crayonix::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(crayonix::UsageText().c_str(), stdout);
        return 0;
    }
    return crayonix::DesktopApp(std::move(parsed.options)).Run();
}
