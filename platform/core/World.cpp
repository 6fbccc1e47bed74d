/*
 * Runs a world one frame at a time and owns its objects, scenes, tasks and delayed calls. Step
 * advances the clock, wakes and starts components, then runs updates, tasks, delayed calls, late
 * updates and engine hooks, and leaves destruction and scene changes to the end. Component
 * callbacks may create or destroy objects, so they run inside Safely, weak handles are held across
 * them where needed, and a destroyed entry leaves a null slot in objects_ and behaviours_. Compact
 * later closes those gaps and renumbers the slots, so it must not run inside a loop over them.
 */
#include "platform/core/World.h"

#include <cmath>

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace engine {
namespace {
// The world behind the static calls and free functions. Step and the destructor switch to their
// own world, so callbacks reach the right one.
World* g_current = nullptr;
// Live worlds in creation order: when the current one goes, the newest survivor takes over.
std::vector<World*> g_worlds;
constexpr int kMaxTeardownRounds = 16;  // destruction callbacks that keep making objects must not hang us
// Slack in seconds for due times: added-up frame steps can land a hair short of the moment they
// should meet.
constexpr double kTimeEpsilon = 1e-9;
constexpr size_t kNoSlot = static_cast<size_t>(-1);

void CollectSubtree(GameObject* go, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(go);
    for (Transform* c : go->transform().children()) CollectSubtree(&c->gameObject(), out);
}
}  // namespace

World* World::Current() { return g_current; }

World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      scenes_(*this),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight) {
    time_.fixedStep = options_.fixedStep;
    // Stands in until the first load. Its empty path has no folder, so names asked for from here
    // resolve against the whole registry.
    active_ = std::make_unique<Scene>("", nextSceneHandle_++);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++);
    g_worlds.push_back(this);
    g_current = this;
}

World::~World() {
    World* saved = g_current;
    g_current = this;
    // Components added by OnDestroy now wake at once instead of waiting for a frame that will not
    // come.
    inFrame_ = true;
    // By rounds over weak handles: OnDestroy may destroy other roots or make new objects.
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        std::vector<Ref<GameObject>> roots;
        for (auto& g : objects_)
            if (g && !g->transform().parent()) roots.emplace_back(g.get());
        if (roots.empty()) break;
        for (auto& r : roots)
            if (r) DestroyNow(r.get());
    }
    for (auto& t : tasks_)
        if (t->handle) t->handle.destroy();
    tasks_.clear();
    objects_.clear();
    g_worlds.erase(std::remove(g_worlds.begin(), g_worlds.end(), this), g_worlds.end());
    g_current = saved && saved != this ? saved : (g_worlds.empty() ? nullptr : g_worlds.back());
}

// Runs a callback and turns what it throws into a log line, so one failing component or hook does
// not stop the rest of the frame.
template <class F>
void World::Safely(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}

void World::SetScreenSize(int w, int h) {
    // At least 1 each way, since viewRect divides by the height.
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
}

Rect World::viewRect() const {
    const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
    const float aspect = w / h;
    // With a minimum of 1.5, a 900 by 1000 screen has aspect 0.9 and gets a band 600 high starting
    // at y 200. A limit of 0 is switched off.
    if (options_.minAspect > 0 && aspect < options_.minAspect) {
        const float band = std::max(1.f, std::round(w / options_.minAspect));
        return {0, std::floor((h - band) / 2), w, band};
    }
    // With a maximum of 2, 2400 by 1000 gives a band 2000 wide from x 200.
    if (options_.maxAspect > 0 && aspect > options_.maxAspect) {
        const float band = std::max(1.f, std::round(h * options_.maxAspect));
        return {std::floor((w - band) / 2), 0, band, h};
    }
    return {0, 0, w, h};
}

void World::AddHook(Phase phase, std::function<void(World&)> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void World::RunHooks(Phase p) {
    // By index over the count at the start: a service may install another while it runs.
    auto& list = hooks_[static_cast<int>(p)];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        auto hook = list[i];
        Safely("engine service", [&] { hook(*this); });
    }
}

// ---- objects ----

Scene* World::TargetScene() { return active_.get(); }

GameObject& World::MakeObject(const std::string& name, Transform* parent, bool rect) {
    objects_.push_back(std::make_unique<GameObject>(*this, name, rect));
    // Refers to the object itself, which stays put when objects_ grows.
    GameObject& go = *objects_.back();
    go.slot_ = objects_.size() - 1;
    go.order_ = nextOrder_++;
    // Set before SetParent, which clears it again for a child; UnloadActiveScene goes by the
    // scene_ of roots.
    go.scene_ = TargetScene();
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject& World::CreateObject(const std::string& name, Transform* parent) { return MakeObject(name, parent, false); }

GameObject& World::CreateUIObject(const std::string& name, Transform* parent) { return MakeObject(name, parent, true); }

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (g && !g->destroyPending()) out.push_back(g.get());
    return out;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (g && !g->destroyPending() && !g->transform().parent()) out.push_back(g.get());
    return out;
}

// A plain name matches an active object at whatever depth, the oldest first. With "Menu/Play",
// "Menu" must be a root and the rest goes through Transform::Find; if that finds nothing active,
// the next root called "Menu" is tried.
GameObject* World::Find(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string first = slash == std::string::npos ? nameOrPath : nameOrPath.substr(0, slash);
    for (auto& g : objects_) {
        if (!g || g->destroyPending() || !g->activeInHierarchy()) continue;
        if (slash == std::string::npos) {
            if (g->name() == first) return g.get();
            continue;
        }
        if (g->transform().parent() || g->name() != first) continue;
        Transform* t = g->transform().Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (auto& g : objects_)
        if (g && !g->destroyPending() && g->activeInHierarchy() && g->tag() == tag) return g.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (g && !g->destroyPending() && g->activeInHierarchy() && g->tag() == tag) out.push_back(g.get());
    return out;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || !go->alive()) return;
    GameObject* root = &go->transform().root()->gameObject();
    // The root alone is moved: an unload looks at roots, so the whole tree stays.
    root->scene_ = persistent_.get();
}

// ---- lifecycle ----

void World::OnComponentAdded(Component& c) {
    c.slot_ = behaviours_.size();
    behaviours_.push_back({&c, c.hooks_});
    // Bit b of the mask counts in hookUsers_[b]: a mask of 5 raises counters 0 and 2.
    for (int b = 0; b < 3; ++b)
        if (c.hooks_ & (1 << b)) ++hookUsers_[b];
    if (!c.gameObject().activeInHierarchy()) return;
    // Between frames or during an instantiation Awake is put off, so the caller can finish setting
    // the object up first.
    if (!inFrame_ || instantiateDepth_ > 0)
        pendingAwake_.push_back(&c);
    else
        AwakeComponent(c);
}

void World::AwakeComponent(Component& c) {
    if (c.awoken_ || c.destroyPending_) return;
    // Set before the call, so an activation from inside Awake cannot run it twice.
    c.awoken_ = true;
    startScan_ = true;
    Ref<Component> keep(&c);
    Safely("Awake", [&] { c.Awake(); });
    if (!keep || c.destroyPending_ || c.gameObject().destroyPending()) return;
    // onEnableCalled_ pairs the callbacks: OnDisable runs only after an OnEnable, and neither
    // twice in a row.
    if (c.enabled_ && c.gameObject().activeInHierarchy() && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        Safely("OnEnable", [&] { c.OnEnable(); });
    }
}

void World::FlushAwake() {
    while (!pendingAwake_.empty()) {
        // Taken out first because Awake can queue more, which the outer loop then handles. An
        // entry that is inactive by now is dropped; OnActivated sees to it later.
        std::vector<Ref<Component>> batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& r : batch)
            if (Component* c = r.get(); c && c->gameObject().activeInHierarchy()) AwakeComponent(*c);
    }
}

void World::OnActivated(GameObject& go) {
    startScan_ = true;
    // A snapshot, since the callbacks may add or remove components.
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_)
        if (c.get() != &go.transform()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !go.activeInHierarchy()) continue;
        if (!c->awoken_) {
            if (!inFrame_ || instantiateDepth_ > 0)
                pendingAwake_.push_back(c);
            else
                AwakeComponent(*c);
        } else if (c->enabled_ && !c->onEnableCalled_) {
            c->onEnableCalled_ = true;
            Safely("OnEnable", [&] { c->OnEnable(); });
        }
    }
}

void World::OnDeactivated(GameObject& go) {
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_)
        if (c.get() != &go.transform()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        // Tasks end here for good and do not resume on reactivation, whereas delayed calls keep
        // running. Disabling just the component stops neither.
        StopTasksOf(*c);
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            Safely("OnDisable", [&] { c->OnDisable(); });
        }
    }
}

void World::OnComponentEnabled(Component& c, bool on) {
    startScan_ = true;
    if (on) {
        if (!c.gameObject().activeInHierarchy()) return;
        if (!c.awoken_) {
            if (!inFrame_ || instantiateDepth_ > 0)
                pendingAwake_.push_back(&c);
            else
                AwakeComponent(c);
        } else if (!c.onEnableCalled_) {
            c.onEnableCalled_ = true;
            Safely("OnEnable", [&] { c.OnEnable(); });
        }
    } else if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        Safely("OnDisable", [&] { c.OnDisable(); });
    }
}

void World::RunStarts() {
    // Only a wake, an enable or an activation can make a component ready to start.
    if (!startScan_) return;
    // Cleared before the pass, so a wake inside Start asks for another scan next frame.
    startScan_ = false;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i].c;
        // An object already on its way out (a duplicate removing itself in Awake) never starts.
        if (!c || c->started_ || !c->awoken_ || c->destroyPending_ || c->gameObject_->destroyPending_ ||
            !c->isActiveAndEnabled())
            continue;
        // Set first, so a Start that throws is not tried again.
        c->started_ = true;
        Safely("Start", [&] { c->Start(); });
    }
}

void World::SetPaused(bool paused) {
    paused_ = paused;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i].c;
        if (c && c->awoken_ && !c->destroyPending_ && c->gameObject().activeInHierarchy())
            Safely("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

// ---- destruction ----

void World::Destroy(GameObject* go) {
    if (!go || !go->alive() || go->destroyPending_) return;
    std::vector<Ref<GameObject>> tree;
    CollectSubtree(go, tree);
    // The marks make searches and RunStarts pass the tree over at once. Its components keep
    // getting Update and LateUpdate until DestroyPending frees them at the end of the frame.
    for (auto& g : tree) g->destroyPending_ = true;
    pendingDestroy_.push_back(go);
}

void World::Destroy(Component* c) {
    if (!c || !c->alive() || c->destroyPending_) return;
    if (c == &c->gameObject().transform()) {
        Log::Warning("a transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    c->destroyPending_ = true;
    pendingComponentDestroy_.push_back(c);
}

void World::Destroy(GameObject* go, float delaySeconds) {
    if (!go || !go->alive()) return;
    // NaN fails the comparison too and takes the undelayed way.
    if (!(delaySeconds > 0)) {
        Destroy(go);
        return;
    }
    // The weak handle lets the target go earlier by other means; the entry is then dropped.
    delayedDestroy_.push_back({Ref<GameObject>(go), time_.now + Time::FromFloatSeconds(delaySeconds)});
}

void World::DestroyImmediate(GameObject* go) {
    if (!go || !go->alive()) return;
    DestroyNow(go);
}

void World::DestroyImmediate(Component* c) {
    if (!c || !c->alive()) return;
    if (c == &c->gameObject().transform()) return;
    DestroyComponentNow(c);
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroying_) return;  // a destroy from its own OnDisable/OnDestroy
    Ref<Component> keep(c);
    c->destroying_ = true;
    c->destroyPending_ = true;
    StopTasksOf(*c);
    CancelInvokes(*c, nullptr);
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        Safely("OnDisable", [&] { c->OnDisable(); });
    }
    // OnDisable may destroy the whole object, and this component with it.
    if (!keep) return;
    if (c->awoken_) Safely("OnDestroy", [&] { c->OnDestroy(); });
    if (!keep) return;
    Unlist(*c);
    auto& comps = c->gameObject().components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        // Moved out before the erase, so the destructor runs when components_ no longer lists it.
        std::unique_ptr<Component> dying = std::move(*it);
        comps.erase(it);
    }
}

void World::DestroyNow(GameObject* go) {
    if (go->destroying_) return;  // the destroy under way finishes it
    std::vector<Ref<GameObject>> tree;
    CollectSubtree(go, tree);
    // Marking the whole tree first makes a destroy of its parts from a callback return early, and
    // tells children made meanwhile apart.
    for (auto& g : tree) {
        g->destroyPending_ = true;
        g->destroying_ = true;
    }
    // Callbacks first, while the whole tree still exists. They may destroy parts of it (or all of it)
    // again, so everything below goes through weak handles.
    for (auto& g : tree) {
        if (!g) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : g->components_)
            if (c.get() != &g->transform() && !c->destroying_) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            c->destroyPending_ = true;
            c->destroying_ = true;
            StopTasksOf(*c);
            CancelInvokes(*c, nullptr);
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                Safely("OnDisable", [&] { c->OnDisable(); });
            }
        }
        // A second pass, so the object's components are disabled before the first OnDestroy runs.
        for (auto& r : comps) {
            Component* c = r.get();
            if (c && c->awoken_) Safely("OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // Children made during the callbacks are not in the tree: they go the usual way first.
    for (auto& g : tree) {
        if (!g) continue;
        std::vector<Ref<GameObject>> kids;
        for (Transform* k : g->transform().children())
            if (!k->gameObject().destroying_) kids.emplace_back(&k->gameObject());
        for (auto& k : kids)
            if (k) DestroyNow(k.get());
    }
    // tree.front() tells whether go still exists, so it must be tested before go is used. The
    // surviving parent would otherwise keep a dangling child pointer.
    if (tree.front() && go->transform().parent()) go->transform().DetachFromParent();
    // Links inside the tree are cut before the first delete, since a Transform destructor follows
    // them.
    for (auto& g : tree) {
        if (!g) continue;
        g->transform().parent_ = nullptr;
        g->transform().children_.clear();
    }
    for (auto& g : tree) {
        GameObject* p = g.get();
        if (!p) continue;
        for (auto& c : p->components_) Unlist(*c);
        if (p->slot_ < objects_.size() && objects_[p->slot_].get() == p) {
            // Moving the pointer out leaves a null slot, so indexes held by running loops stay
            // right; the object dies at the closing brace.
            std::unique_ptr<GameObject> dying = std::move(objects_[p->slot_]);
        }
    }
    needsCompact_ = true;
}

void World::DestroyPending() {
    for (size_t i = 0; i < delayedDestroy_.size();) {
        auto& d = delayedDestroy_[i];
        if (!d.target) {
            // No step forward after an erase: the next entry has moved to i.
            delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
        } else if (time_.now + kTimeEpsilon >= d.at) {
            Destroy(d.target.get());
            delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Destruction callbacks may destroy more: loop until nothing is left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Ref<Component>> comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& r : comps)
            if (r) DestroyComponentNow(r.get());
        std::vector<Ref<GameObject>> gos = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : gos)
            if (r) DestroyNow(r.get());
    }
}

void World::Unlist(Component& c) {
    // The entry must still be this component's, so a second call does nothing.
    if (c.slot_ != kNoSlot && c.slot_ < behaviours_.size() && behaviours_[c.slot_].c == &c) {
        behaviours_[c.slot_].c = nullptr;
        needsCompact_ = true;
    }
}

void World::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    behaviours_.erase(
        std::remove_if(behaviours_.begin(), behaviours_.end(), [](const Behaviour& b) { return !b.c; }),
        behaviours_.end());
    // Recounted from scratch, as Unlist does not lower the counters. Until then they can be too
    // high, which costs an idle pass, but not too low.
    std::fill(std::begin(hookUsers_), std::end(hookUsers_), 0);
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        behaviours_[i].c->slot_ = i;
        for (int b = 0; b < 3; ++b)
            if (behaviours_[i].hooks & (1 << b)) ++hookUsers_[b];
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

// ---- scenes ----

void World::UnloadActiveScene() {
    Scene* old = active_.get();
    // By rounds: OnDestroy may make objects in the scene being left, which must not outlive it.
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        std::vector<Ref<GameObject>> roots;
        // Roots moved to the persistent scene have another scene_ and stay, along with their
        // children.
        for (auto& g : objects_)
            if (g && !g->transform().parent() && g->scene_ == old) roots.emplace_back(g.get());
        if (roots.empty()) break;
        for (auto& r : roots)
            if (r) DestroyNow(r.get());
    }
    Compact();
}

void World::BeginBuild(const std::string& scenePath) {
    active_ = std::make_unique<Scene>(scenePath, nextSceneHandle_++);
    // Keeps components queued instead of woken during the build, even when the load happens inside
    // a frame.
    ++instantiateDepth_;
}

void World::EndBuild() {
    --instantiateDepth_;
    // Awake of the new scene's objects waits for the next frame's start.
}

void World::BeginInstantiate() {
    // The outermost call notes the queue length. With 3 components already waiting and 2 added,
    // EndInstantiate wakes entries 3 and 4 and leaves the first three.
    if (instantiateDepth_++ == 0) instantiateMark_ = pendingAwake_.size();
}

void World::EndInstantiate() {
    if (--instantiateDepth_ > 0) return;  // nested, or inside a scene build: the frame start wakes them
    // Only what this instantiation queued (and what its Awakes queue in turn) wakes now, in or out of a
    // frame; objects made earlier between frames keep waiting for the frame start.
    while (pendingAwake_.size() > instantiateMark_) {
        const auto from = pendingAwake_.begin() + static_cast<std::ptrdiff_t>(instantiateMark_);
        std::vector<Ref<Component>> batch(from, pendingAwake_.end());
        // Removed before waking, so entries queued by an Awake land at the mark for the next
        // round.
        pendingAwake_.erase(from, pendingAwake_.end());
        for (auto& r : batch)
            if (Component* c = r.get(); c && c->gameObject().activeInHierarchy()) AwakeComponent(*c);
    }
}

// ---- tasks ----

TaskHandle World::StartTask(Component& owner, Task task) {
    // The coroutine frame is ours from here on, so a refused start has to destroy it.
    Task::Handle h = task.release();
    if (!h) return {};
    if (!owner.alive() || owner.destroyPending_ || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("task not started: object \"" + owner.gameObject().name() + "\" is inactive");
        h.destroy();
        return {};
    }
    auto r = std::make_shared<TaskRecord>();
    r->handle = h;
    r->owner = &owner;
    // Outlives the owner, so RunTasks can ask whether it is alive without touching it.
    r->ownerToken = owner.token();
    r->order = nextTaskOrder_++;
    h.promise().record = r.get();
    tasks_.push_back(r);
    // The body runs at once up to its first wait. The record is already in tasks_, so StopTasksOf
    // from inside finds it.
    Resume(*r);
    return TaskHandle(r);
}

void World::Resume(TaskRecord& r) {
    if (r.done || !r.handle) return;
    r.wait = WaitKind::Run;
    // A coroutine must not be destroyed while it executes. While this is set StopTask only marks
    // the record done, and the frame is freed below after it suspends.
    r.running = true;
    r.handle.resume();
    r.running = false;
    // Reading done() and the stored exception is possible because final_suspend suspends, leaving
    // the frame for us to destroy.
    if (r.handle.done()) {
        if (auto e = r.handle.promise().error) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                Log::Error(std::string("task failed: ") + ex.what());
            } catch (...) {
                Log::Error("task failed");
            }
        }
        r.done = true;
    }
    if (r.done) {
        r.handle.destroy();
        r.handle = nullptr;
    }
}

void World::SetWaitFor(TaskRecord& r, WaitKind kind, double seconds, std::function<bool()> pred) {
    r.wait = kind;
    // RunTasks wants a later frame than this, so WaitForSeconds(0) still waits one frame.
    r.waitFrame = time_.frames;
    r.until = time_.now + seconds;
    r.predicate = std::move(pred);
}

void World::StopTask(const TaskHandle& h) {
    auto r = h.lock();
    if (!r || r->done) return;
    r->done = true;
    if (!r->running && r->handle) {
        r->handle.destroy();
        r->handle = nullptr;
    }
}

void World::StopTasksOf(const Component& owner) {
    // Copy: destroying a frame runs destructors that may start or stop other tasks.
    auto copy = tasks_;
    for (auto& r : copy)
        if (r->owner == &owner && !r->done) StopTask(TaskHandle(r));
}

void World::RunTasks(bool endOfFrame) {
    // Tasks started during the pass have already run to their first wait and are not visited until
    // the next one.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        std::shared_ptr<TaskRecord> r = tasks_[i];
        if (r->done) continue;
        if (!r->ownerToken->alive) {
            StopTask(TaskHandle(r));
            continue;
        }
        bool ready = false;
        // End-of-frame waits need no frame to pass: one begun during the earlier pass ends in the
        // same frame.
        if (endOfFrame) {
            ready = r->wait == WaitKind::EndOfFrame;
        } else if (time_.frames > r->waitFrame) {
            switch (r->wait) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::FixedStep: ready = time_.fixedStepsThisFrame > 0; break;
                case WaitKind::Seconds: ready = time_.now + kTimeEpsilon >= r->until; break;
                case WaitKind::Until:
                    try {
                        ready = !r->predicate || r->predicate();
                    } catch (const std::exception& e) {
                        Log::Error(std::string("task failed: ") + e.what());
                        StopTask(TaskHandle(r));
                    }
                    break;
                case WaitKind::EndOfFrame:
                case WaitKind::Run: break;
            }
        }
        // The predicate itself may have stopped the task.
        if (ready && !r->done) {
            r->predicate = nullptr;
            Resume(*r);
        }
    }
    // A stopped task that is still executing stays listed until Resume has freed its frame.
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& r) { return r->done && !r->running; }),
                 tasks_.end());
}

// ---- delayed calls ----

void World::AddInvoke(Component& owner, const std::string& name, std::function<void()> fn, double delay,
                      double rate) {
    if (!fn) return;
    if (!(delay >= 0)) delay = 0;
    invokes_.push_back({&owner, owner.token(), name, std::move(fn), time_.now + delay, rate});
}

void World::CancelInvokes(const Component& owner, const std::string* name) {
    // Marked rather than erased, as RunInvokes may be in the middle of the list. A null name
    // matches whatever the owner has queued.
    for (auto& inv : invokes_)
        if (inv.owner == &owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool World::IsInvoking(const Component& owner, const std::string* name) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.owner == &owner && (!name || inv.name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || !invokes_[i].token->alive) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_.now + kTimeEpsilon < invokes_[i].next) continue;
        std::function<void()> fn = invokes_[i].fn;  // the vector may grow inside the call
        // Advanced from the due time, not from now, so lateness does not add up: due at 1.0 with
        // rate 0.5 and run at 1.02, it is next due at 1.5. Done before the call, so a cancel from
        // inside it holds.
        if (invokes_[i].rate > 0)
            invokes_[i].next += invokes_[i].rate;
        else
            invokes_[i].cancelled = true;
        Safely("delayed call", fn);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& v) { return v.cancelled; }),
                   invokes_.end());
}

// ---- the frame ----

// One pass of a per-frame hook, over the components that implement it and may run now. Components
// added during the pass have not started, so the length at entry is enough.
template <class F>
void World::RunFrameHook(uint8_t bit, size_t users, F&& call) {
    if (users == 0) return;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        const Behaviour b = behaviours_[i];
        if (!(b.hooks & bit) || !b.c) continue;
        Component* c = b.c;
        // Asked anew for each component, so one switched off earlier in the pass is left out.
        if (c->started_ && c->enabled_ && !c->destroyPending_ && c->gameObject_->activeInHierarchy()) call(c);
    }
}

void World::Step() {
    World* saved = g_current;
    g_current = this;
    double dt = options_.fixedStep;
    if (options_.realClock) {
        double now = options_.realClock();
        // The first frame has nothing to measure from and takes the fixed step; a gap of 3 seconds
        // counts as 0.25.
        dt = lastReal_ < 0 ? options_.fixedStep : std::clamp(now - lastReal_, 0.0, 0.25);
        lastReal_ = now;
    }
    time_.Advance(dt);
    inFrame_ = true;

    RunHooks(Phase::Input);
    input_.BeginFrame();
    FlushAwake();
    RunStarts();
    RunHooks(Phase::Events);

    RunFrameHook(Component::kUpdateHook, hookUsers_[0], [this](Component* c) {
        Safely("Update", [c] { c->Update(); });
    });
    // Tasks and delayed calls run between Update and LateUpdate, so LateUpdate sees their changes.
    RunTasks(false);
    RunInvokes();
    RunFrameHook(Component::kLateUpdateHook, hookUsers_[1], [this](Component* c) {
        Safely("LateUpdate", [c] { c->LateUpdate(); });
    });
    RunHooks(Phase::Tweens);
    RunHooks(Phase::Render);
    RunHooks(Phase::GuiBegin);
    RunFrameHook(Component::kGuiHook, hookUsers_[2], [this](Component* c) {
        Safely("OnGUI", [c] { c->OnGUI(); });
    });
    RunHooks(Phase::GuiEnd);
    RunHooks(Phase::Present);
    RunTasks(true);
    // Marked objects go first, then the scene may change, and gaps are closed last, when no pass
    // is walking the lists.
    DestroyPending();
    scenes_.ProcessLoads();
    Compact();
    inFrame_ = false;
    g_current = saved ? saved : this;
}

void World::StepFrames(int n) {
    for (int i = 0; i < n; ++i) Step();
}

void World::StepSeconds(double seconds) {
    // At a step of 1/60, 0.05 s is 3 frames and 0.06 s is 4; the small subtraction keeps rounding
    // from turning 3 into 4.
    int frames = static_cast<int>(std::ceil(seconds / options_.fixedStep - 1e-9));
    StepFrames(std::max(frames, 0));
}

// ---- free functions ----

void Destroy(GameObject* go) {
    // Without a current world these calls do nothing, and the Find below returns null.
    if (World* w = World::Current()) w->Destroy(go);
}
void Destroy(Component* c) {
    if (World* w = World::Current()) w->Destroy(c);
}
void Destroy(GameObject* go, float delaySeconds) {
    if (World* w = World::Current()) w->Destroy(go, delaySeconds);
}
void DestroyImmediate(GameObject* go) {
    if (World* w = World::Current()) w->DestroyImmediate(go);
}
void DontDestroyOnLoad(GameObject* go) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(go);
}
GameObject* Find(const std::string& name) {
    World* w = World::Current();
    return w ? w->Find(name) : nullptr;
}

}  // namespace engine
