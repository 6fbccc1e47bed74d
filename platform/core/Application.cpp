/*
 * Keeps the version and data path in strings shared by the whole process, and passes questions
 * about the platform and requests to quit on to the input and world code.
 */
#include "platform/core/Application.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace engine {
namespace {
std::string g_version = "1.0";
std::string g_dataPath;
}  // namespace

const std::string& Application::version() { return g_version; }
void Application::SetVersion(std::string v) { g_version = std::move(v); }
bool Application::isMobilePlatform() { return Input::isMobile(); }
const std::string& Application::persistentDataPath() { return g_dataPath; }
void Application::SetPersistentDataPath(std::string path) { g_dataPath = std::move(path); }
void Application::Quit() {
    // With no current world the request is dropped.
    if (World* w = World::Current()) w->Quit();
}

}  // namespace engine
