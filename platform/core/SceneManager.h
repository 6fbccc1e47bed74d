#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace engine {

class World;

// An asynchronous scene load: ready (progress 0.9) one frame after the request, activated at the end
// of a later frame once `allowSceneActivation` is true.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string path_;
    int framesWaited_ = 0;
    bool done_ = false;
    float progress_ = 0;
};

// Scene builders by path name, and the loads of the current world.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    // Process-wide registry (the scenes compiled into the app); a second registration replaces the first.
    static void Register(const std::string& path, Builder builder);
    static bool IsRegistered(const std::string& path);
    static std::vector<std::string> RegisteredPaths();

    // Resolution from the scene `fromPath`: inside its activity folder first (exact, then ignoring letter
    // case, walking up the folders), then the whole registry exactly, then ignoring letter case.
    static std::optional<std::string> Resolve(const std::string& name, const std::string& fromPath);

    // Scene changes of every world wait while `ready` says no, the old scene showing meanwhile;
    // nullptr (the default) lets them through at once.
    static void SetActivationGate(std::function<bool()> ready);

    // Static calls on the current world.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static const Scene& GetActiveScene();

    explicit SceneManager(World& world) : world_(world) {}
    void RequestLoad(const std::string& name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& name);
    // End of frame: advance asynchronous loads, then carry out a pending synchronous one.
    void ProcessLoads();
    // Immediately replaces the active scene (used at start-up and by the loads above).
    bool LoadNow(const std::string& name);
    bool hasPendingLoad() const { return pending_.has_value(); }
    // Scenes this manager has made active so far, however they were asked for.
    int loadCount() const { return loadCount_; }

private:
    static std::map<std::string, Builder>& Registry();
    std::optional<std::string> ResolveFromActive(const std::string& name) const;
    // Replaces the active scene with an already resolved path (resolving again from a newer scene could
    // pick a different one).
    void Activate(const std::string& path);
    World& world_;
    std::optional<std::string> pending_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    int loadCount_ = 0;
};

}  // namespace engine
