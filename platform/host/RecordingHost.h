#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/HostBridge.h"

namespace engine {

enum class HostCallKind { Plain, Int, Strings, String };

struct HostCall {
    std::string method;
    HostCallKind kind = HostCallKind::Plain;
    int32_t arg = 0;                // Int calls
    std::vector<std::string> args;  // Strings calls
};

// A host that only remembers what was asked of it: the default on the desktop and in tests.
class RecordingHost : public HostBridge {
public:
    void Call(const std::string& method) override;
    void Call(const std::string& method, int32_t arg) override;
    void Call(const std::string& method, const std::vector<std::string>& args) override;
    std::string CallString(const std::string& method) override;

    void SetAnswer(const std::string& method, std::string value) { answers_[method] = std::move(value); }
    // Calls to `method` are recorded, then throw std::runtime_error.
    void FailOn(const std::string& method) { failing_.insert(method); }

    std::vector<HostCall> calls() const { return calls_; }
    int CountOf(const std::string& method) const;
    void Clear() { calls_.clear(); }

private:
    void Record(HostCall call);

    std::vector<HostCall> calls_;
    std::map<std::string, std::string> answers_;
    std::set<std::string> failing_;
};

}  // namespace engine
