/*
 * Passes each line to the installed sink, or to stderr when there is no sink and quiet is off, and
 * also stores a copy while a capture runs. Starting a capture empties the list but stopping one
 * keeps it, so the queries can be asked afterwards.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink g_sink;
bool g_quiet = false;
bool g_capturing = false;
std::vector<LogEntry> g_captured;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (g_capturing) g_captured.push_back({level, std::string(text)});
    if (g_sink) {
        g_sink(level, text);
    } else if (!g_quiet) {
        // A string_view need not end in a null byte, so the length goes in as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetSink(Sink sink) { g_sink = std::move(sink); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

void Log::StartCapture() {
    g_captured.clear();
    g_capturing = true;
}

void Log::StopCapture() { g_capturing = false; }

const std::vector<LogEntry>& Log::Captured() { return g_captured; }

bool Log::Contains(std::string_view text, LogLevel level) {
    for (const auto& e : g_captured)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Contains(std::string_view text) {
    for (const auto& e : g_captured)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts only entries whose whole text matches, whereas Contains accepts a substring.
int Log::Count(std::string_view text) {
    int n = 0;
    for (const auto& e : g_captured)
        if (e.text == text) ++n;
    return n;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace engine
