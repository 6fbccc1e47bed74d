/*
 * Appends calls in order to one list and answers questions from a table filled beforehand; each
 * entry point goes through Record, so a method set to fail throws from all of them.
 */
#include "platform/host/RecordingHost.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void RecordingHost::Record(HostCall call) {
    // Copied because the move below empties call, while the failure check still needs the name.
    // Recording comes before the throw, so CountOf includes failed calls.
    const std::string method = call.method;
    calls_.push_back(std::move(call));
    if (failing_.count(method)) throw std::runtime_error("host call " + method + " failed");
}

void RecordingHost::Call(const std::string& method) {
    Record({method, HostCallKind::Plain, 0, {}});
}

void RecordingHost::Call(const std::string& method, int32_t arg) {
    Record({method, HostCallKind::Int, arg, {}});
}

void RecordingHost::Call(const std::string& method, const std::vector<std::string>& args) {
    Record({method, HostCallKind::Strings, 0, args});
}

std::string RecordingHost::CallString(const std::string& method) {
    Record({method, HostCallKind::String, 0, {}});
    auto it = answers_.find(method);
    return it == answers_.end() ? std::string() : it->second;
}

int RecordingHost::CountOf(const std::string& method) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.method == method; }));
}

}  // namespace engine
