/*
 * Turns scene names into registered paths and swaps the active scene through that path's builder.
 * A request resolves its name at once against the active scene and then waits as pending_ or in
 * async_; ProcessLoads carries it out later, once the activation gate is open. Both kinds of load,
 * and LoadNow, end in Activate, which unloads the old scene before it builds the new one. Registry
 * and gate are process-wide, while the waiting loads belong to one world.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"

namespace engine {
namespace {
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // Sizes are compared first because std::equal reads b for as many characters as a has;
    // unsigned char keeps tolower away from negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

std::map<std::string, SceneManager::Builder>& SceneManager::Registry() {
    // Built on first use, so scenes can register during static initialisation in whatever order
    // the files run.
    static std::map<std::string, Builder> r;
    return r;
}

namespace {
std::function<bool()>& Gate() {
    static std::function<bool()> gate;
    return gate;
}
bool GateOpen() { return !Gate() || Gate()(); }
}  // namespace

ENGINE_STATIC_RESET(scene_activation_gate) {
    Gate() = nullptr;
}

void SceneManager::SetActivationGate(std::function<bool()> ready) { Gate() = std::move(ready); }

void SceneManager::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& path) { return Registry().count(path) > 0; }

std::vector<std::string> SceneManager::RegisteredPaths() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

std::optional<std::string> SceneManager::Resolve(const std::string& name, const std::string& fromPath) {
    if (name.empty()) return std::nullopt;
    auto& reg = Registry();
    // An exact key wins over one that differs in case; among several of those, the first in map
    // order is taken.
    auto lookup = [&](const std::string& candidate) -> std::optional<std::string> {
        if (reg.count(candidate)) return candidate;
        for (auto& [path, b] : reg)
            if (EqualsIgnoreCase(path, candidate)) return path;
        return std::nullopt;
    };
    // Inside the activity first, so "Game" from letter tracing is not taken by a top-level "Game".
    std::string folder = fromPath;
    for (;;) {
        // From "Letterpath/Scenes/Main", "Game" is tried as "Letterpath/Scenes/Game", then
        // "Letterpath/Game", and last as plain "Game".
        size_t slash = folder.rfind('/');
        if (slash == std::string::npos) break;
        folder.resize(slash);
        if (auto hit = lookup(folder + "/" + name)) return hit;
    }
    return lookup(name);
}

void SceneManager::LoadScene(const std::string& name) {
    if (World* w = World::Current()) w->scenes().RequestLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    World* w = World::Current();
    return w ? w->scenes().RequestLoadAsync(name) : nullptr;
}

const Scene& SceneManager::GetActiveScene() {
    static const Scene none("", 0);
    World* w = World::Current();
    return w ? w->activeScene() : none;
}

std::optional<std::string> SceneManager::ResolveFromActive(const std::string& name) const {
    auto hit = Resolve(name, world_.activeScene().path());
    if (!hit) Log::Error("scene \"" + name + "\" is not registered; the load is skipped");
    return hit;
}

void SceneManager::RequestLoad(const std::string& name) {
    // A later request replaces an earlier one, but a name that does not resolve leaves the earlier
    // one waiting.
    if (auto path = ResolveFromActive(name)) pending_ = *path;
}

std::shared_ptr<AsyncOperation> SceneManager::RequestLoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    auto path = ResolveFromActive(name);
    if (!path) {
        // Reads as finished so waiting tasks move on; nothing is loaded.
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    op->path_ = *path;
    async_.push_back(op);
    return op;
}

void SceneManager::ProcessLoads() {
    // The first asynchronous load in line becomes ready after one frame and activates when allowed.
    if (!async_.empty()) {
        // Only the front operation advances, so one held back by allowSceneActivation keeps those
        // behind it waiting, though not a synchronous load.
        auto op = async_.front();
        if (++op->framesWaited_ >= 1) op->progress_ = std::max(op->progress_, 0.9f);
        if (op->framesWaited_ >= 2 && op->allowSceneActivation && GateOpen()) {
            // Taken off the queue before Activate, whose callbacks may queue further loads.
            async_.erase(async_.begin());
            Activate(op->path_);
            op->progress_ = 1;
            op->done_ = true;
            return;  // a synchronous request from the old scene went with it
        }
    }
    if (pending_ && GateOpen()) {
        // Copied out because Activate clears pending_ while it still uses the path.
        std::string path = *pending_;
        pending_.reset();
        Activate(path);
    }
}

bool SceneManager::LoadNow(const std::string& name) {
    auto path = Resolve(name, world_.activeScene().path());
    if (!path) {
        Log::Error("scene \"" + name + "\" is not registered; the load is skipped");
        return false;
    }
    Activate(*path);
    return true;
}

void SceneManager::Activate(const std::string& path) {
    auto it = Registry().find(path);
    Builder builder = it == Registry().end() ? Builder{} : it->second;
    pending_.reset();
    ++loadCount_;
    world_.UnloadActiveScene();
    world_.BeginBuild(path);
    try {
        if (builder) builder(world_);
    } catch (const std::exception& e) {
        Log::Error("scene \"" + path + "\" failed to build: " + e.what());
    }
    // Runs after a failed build too, to undo the depth raised by BeginBuild; the half-built scene
    // stays active.
    world_.EndBuild();
}

}  // namespace engine
