#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Calls into the program hosting the engine (on a phone, the activity that runs it), by method name.
// Host failures are not caught here: an exception ends the operation that made the call.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual void Call(const std::string& method) = 0;
    virtual void Call(const std::string& method, int32_t arg) = 0;
    virtual void Call(const std::string& method, const std::vector<std::string>& args) = 0;
    // The host's answer; empty when it has none.
    virtual std::string CallString(const std::string& method) = 0;

    // The installed host; a RecordingHost until one is set. Never null: setting nullptr puts a
    // fresh RecordingHost back.
    static HostBridge& Instance();
    static void SetInstance(std::shared_ptr<HostBridge> host);
};

}  // namespace engine
