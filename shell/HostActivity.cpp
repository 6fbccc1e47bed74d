/*
 * Passes each request to the host bridge under a fixed method name, using CallString where the
 * answer is returned and Call elsewhere. The argument lists differ by method and belong to the
 * request.
 */
#include "shell/HostActivity.h"

#include "platform/host/HostBridge.h"

using engine::HostBridge;

std::string HostActivity::GetChannel() {
    return HostBridge::Instance().CallString("GetChannel");
}
std::string HostActivity::GetJsonName() {
    return HostBridge::Instance().CallString("GetJsonName");
}
void HostActivity::DoExit() {
    HostBridge::Instance().Call("DoExit", 1);
}
void HostActivity::GoPrivacy() {
    HostBridge::Instance().Call("GoPrivacy");
}
void HostActivity::GoRate() {
    HostBridge::Instance().Call("GoRate", 1);
}
void HostActivity::GoLLK(const std::string& id, const std::string& name) {
    HostBridge::Instance().Call("GoLLK", {id, name});
}
