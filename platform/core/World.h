#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

// Points in the frame where engine services run (see Step).
enum class Phase { Input, Events, Tweens, Render, GuiBegin, GuiEnd, Present, Count };

struct WorldOptions {
    double fixedStep = 1.0 / 60.0;  // seconds per frame when no real clock is given
    uint32_t seed = 12345;
    int screenWidth = 1280;
    int screenHeight = 720;
    // Real time source in seconds (the desktop program); empty: fixed steps.
    std::function<double()> realClock;
    // The narrowest and widest screen shapes (width over height) the scenes are laid out for; 0 for
    // no limit. A window beyond them is letterboxed (see viewRect).
    float minAspect = 0, maxAspect = 0;
};

// Owns every scene and object, and runs one frame at a time:
// input → Awake/OnEnable of new objects → Start → Update → tasks → delayed calls → LateUpdate →
// tweens → rendering → GUI pass → end-of-frame tasks → destruction → pending scene load.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being stepped (the most recently created one that is alive).
    static World* Current();

    void Step();
    void StepFrames(int n);
    void StepSeconds(double seconds);

    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    const Scene& activeScene() const { return *active_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h);
    // The part of the screen that cameras and screen-space canvases fill, in screen pixels from the
    // bottom left: the whole screen, or for a screen narrower or wider than the options allow, the
    // centred band of the allowed shape, so that every control stays on screen; the rest is bars.
    Rect viewRect() const;

    // Objects. New objects go to the scene being built, or else the active scene.
    GameObject& CreateObject(const std::string& name, Transform* parent = nullptr);
    GameObject& CreateUIObject(const std::string& name, Transform* parent = nullptr);
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void Destroy(GameObject* go, float delaySeconds);
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);
    void DontDestroyOnLoad(GameObject* go);

    // Active objects only, in creation order.
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& g : objects_)
            if (g && !g->destroyPending() && (includeInactive || g->activeInHierarchy()))
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& g : objects_)
            if (g && !g->destroyPending() && (includeInactive || g->activeInHierarchy()))
                for (T* t : g->GetComponents<T>()) out.push_back(t);
        return out;
    }
    // Root objects of the active and the persistent scene, in creation order.
    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> AllObjects() const;

    // The app went to the background (true) or came back (false).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Quit request (host "DoExit", back key with leave-the-application).
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void AddHook(Phase phase, std::function<void(World&)> hook);

    // Called by GameObject and the scene loader.
    void OnComponentAdded(Component& c);
    void OnActivated(GameObject& go);
    void OnDeactivated(GameObject& go);
    void OnComponentEnabled(Component& c, bool on);
    TaskHandle StartTask(Component& owner, Task task);
    void StopTask(const TaskHandle& h);
    void StopTasksOf(const Component& owner);
    void AddInvoke(Component& owner, const std::string& name, std::function<void()> fn, double delay, double rate);
    void CancelInvokes(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string* name) const;
    void SetWaitFor(TaskRecord& r, WaitKind kind, double seconds, std::function<bool()> pred);

    // Scene building (SceneManager): objects made meanwhile wait for the next frame's Awake.
    void BeginBuild(const std::string& scenePath);
    void EndBuild();
    void UnloadActiveScene();
    // Instantiation: objects made inside get Awake when it ends.
    void BeginInstantiate();
    void EndInstantiate();
    bool inFrame() const { return inFrame_; }

private:
    struct Invocation {
        const Component* owner;
        std::shared_ptr<LifeToken> token;
        std::string name;
        std::function<void()> fn;
        double next;
        double rate;  // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double at;
    };

    void RunHooks(Phase p);
    template <class F>
    void RunFrameHook(uint8_t bit, size_t users, F&& call);
    void Unlist(Component& c);
    void FlushAwake();
    void AwakeComponent(Component& c);
    void RunStarts();
    void RunTasks(bool endOfFrame);
    void Resume(TaskRecord& r);
    void RunInvokes();
    void DestroyPending();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Compact();
    template <class F>
    void Safely(const char* what, F&& f);
    Scene* TargetScene();
    GameObject& MakeObject(const std::string& name, Transform* parent, bool rect);

    WorldOptions options_;
    Time time_;
    Random random_;
    Input input_;
    SceneManager scenes_;
    int screenWidth_, screenHeight_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> building_;
    int nextSceneHandle_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every non-transform component in add order, with its frame hooks kept beside it so that passes
    // over components that do not implement a hook never touch them.
    struct Behaviour {
        Component* c;
        uint8_t hooks;
    };
    std::vector<Behaviour> behaviours_;
    size_t hookUsers_[3] = {};  // per hook bit: components listed with it (may over-count until Compact)
    bool startScan_ = false;    // a component may have become ready for Start since the last scan
    // Weak: a queued object may be destroyed at once before its turn comes.
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<std::shared_ptr<TaskRecord>> tasks_;
    std::vector<Invocation> invokes_;
    std::vector<std::function<void(World&)>> hooks_[static_cast<int>(Phase::Count)];
    uint64_t nextOrder_ = 0;
    uint64_t nextTaskOrder_ = 0;
    int instantiateDepth_ = 0;
    size_t instantiateMark_ = 0;  // pendingAwake_ size when the outermost instantiation began
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool needsCompact_ = false;
    double lastReal_ = -1;
};

// Free functions in the style of the engines the game code is written against.
void Destroy(GameObject* go);
void Destroy(Component* c);
void Destroy(GameObject* go, float delaySeconds);
void DestroyImmediate(GameObject* go);
void DontDestroyOnLoad(GameObject* go);
GameObject* Find(const std::string& name);

}  // namespace engine
