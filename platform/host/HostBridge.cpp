/*
 * Keeps the installed host in a function-local static, built on first use, so Instance can
 * dereference it without a null check.
 */
#include "platform/host/HostBridge.h"

#include "platform/core/Statics.h"
#include "platform/host/RecordingHost.h"

namespace engine {
namespace {
std::shared_ptr<HostBridge>& Installed() {
    static std::shared_ptr<HostBridge> host = std::make_shared<RecordingHost>();
    return host;
}
}  // namespace

ENGINE_STATIC_RESET(host_bridge) {
    Installed() = std::make_shared<RecordingHost>();
}

// The reference does not keep the host alive once SetInstance replaces it.
HostBridge& HostBridge::Instance() {
    return *Installed();
}

void HostBridge::SetInstance(std::shared_ptr<HostBridge> host) {
    Installed() = host ? std::move(host) : std::make_shared<RecordingHost>();
}

}  // namespace engine
