/*
 * Turns the argument list into an AppOptions, or into one error message for the first problem
 * found. ParseCommandLine builds two tables keyed by option name, one of flags and one of setters
 * that check a value and store it, then walks the arguments once. A setter returns an empty string
 * on success and otherwise the middle of the error sentence, to which the loop adds the option
 * name and the rejected value. Rules that span several options are checked after the loop.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>

namespace crayonix {
namespace {

// Succeeds only if the whole text is one number that fits T. from_chars skips no leading spaces
// and takes no plus sign, so " 5" and "+5" fail; "12px" fails because ptr stops before the end,
// and "-1" fails for an unsigned T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // bytes of a UTF-8 path can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}

bool IsAllowedHost(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "file://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

}  // namespace

std::string UsageText() {
    return R"(Usage: crayonix [options]

A creative-play app for young children.

Options:
  --data-dir DIR          folder of the settings store (default: $XDG_DATA_HOME/crayonix,
                          or ~/.local/share/crayonix)
  --channel NAME          distribution channel the host reports (default: desktop)
  --config-name NAME      configuration file name the host reports (default: adconfig)
  --config-host URL       base URL of the configuration server (http://, https:// or file://;
                          default: the bundled offline server folder)
  --width N, --height N   window size in pixels (default: 1280 x 720)
  --fullscreen            fill the screen
  --mobile                behave as on a phone: the mouse is one finger
  --start-scene NAME      first scene instead of the splash screen
  --seed N                seed of the random number generator
  --log FILE              write the engine log to FILE, one "level: text" line per message
  --headless              no window or sound: offscreen software rendering on a fixed clock
                          of 60 frames per second (frame f is at f / 60 s)
  --frames N              stop after frame N (frames count from 1)
  --screenshot FILE.png   write the last frame as a PNG picture
  --script FILE           play input from FILE, one event a line (see README)
  --show-ad-space         draw a strip where the host would show its banner advertisement
  --help                  show this text

A headless run needs --frames or a --script, and ends after the last frame or scripted event.
Exit status: 0 done, 1 the program could not start or write its output, 2 bad command line or
script.
)";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    AppOptions& o = result.options;

    // The setters hold references into result.options, so the tables must not outlive this call.
    auto text = [](std::string& field) {
        return [&field](const std::string& v) -> std::string {
            field = v;
            return "";
        };
    };
    auto size = [](int& field) {
        return [&field](const std::string& v) -> std::string {
            int n = 0;
            // The number goes through a local, so a rejected value leaves the field as it was.
            if (!ParseNumber(v, n) || n < 1 || n > 16384) return "must be a whole number from 1 to 16384";
            field = n;
            return "";
        };
    };
    using Setter = std::function<std::string(const std::string&)>;
    const std::map<std::string, Setter> valued = {
        {"--data-dir", text(o.dataDir)},
        {"--channel", text(o.channel)},
        {"--config-name", text(o.configName)},
        {"--config-host",
         [&o](const std::string& v) -> std::string {
             if (!IsAllowedHost(v)) return "must be an http://, https:// or file:// URL";
             o.configHost = v;
             return "";
         }},
        {"--width", size(o.width)},
        {"--height", size(o.height)},
        {"--start-scene", text(o.startScene)},
        {"--seed",
         [&o](const std::string& v) -> std::string {
             uint32_t n = 0;
             if (!ParseNumber(v, n)) return "must be a whole number from 0 to 4294967295";
             o.seed = n;
             return "";
         }},
        {"--log", text(o.logFile)},
        {"--frames",
         [&o](const std::string& v) -> std::string {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1) return "must be a whole number of at least 1";
             o.frames = n;
             return "";
         }},
        {"--screenshot",
         [&o](const std::string& v) -> std::string {
             if (!EndsWithPng(v)) return "must name a .png file";
             o.screenshot = v;
             return "";
         }},
        {"--script", text(o.script)},
    };
    const std::map<std::string, bool*> flags = {
        {"--fullscreen", &o.fullscreen},     {"--mobile", &o.mobile}, {"--headless", &o.headless},
        {"--show-ad-space", &o.showAdSpace}, {"--help", &o.help},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (auto f = flags.find(name); f != flags.end()) {
            // Even "--help=" is refused, since an empty value after '=' still counts as given.
            if (value) {
                result.error = name + " takes no value";
                return result;
            }
            *f->second = true;
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            result.error = name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument " + name;
            return result;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            // Takes the next argument whatever it looks like and steps over it, so "--log --help"
            // names a log file called "--help".
            value = args[++i];
        }
        // Catches both "--log=" and an empty separate argument, so the setters never see an empty
        // value.
        if (value->empty()) {
            result.error = name + " needs a value";
            return result;
        }
        // An option given twice runs its setter twice, and the later value stays.
        if (std::string problem = v->second(*value); !problem.empty()) {
            result.error = name + " " + problem + " (got \"" + *value + "\")";
            return result;
        }
    }
    // Help waives the check below, but a bad argument anywhere on the line has already returned an
    // error.
    if (o.help) return result;
    // Zero frames can only mean that --frames was not given, because its setter refuses values
    // below 1.
    if (o.headless && o.frames == 0 && o.script.empty())
        result.error = "--headless needs --frames N or --script FILE";
    return result;
}

}  // namespace crayonix
