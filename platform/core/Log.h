#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine log. Text is kept byte for byte (UTF-8 passes through untouched).
// A sink receives every line (the desktop program writes a file); tests capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetSink(Sink sink);  // empty sink: write to stderr
    static void SetQuiet(bool quiet);  // drop the default stderr output (tests)

    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogEntry>& Captured();
    static bool Contains(std::string_view text, LogLevel level);
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
