#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class World;

// A template ("prefab"): a named factory that builds an object tree in the current scene.
struct Template {
    std::string path;
    std::function<GameObject*(World&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
    // The last path component: clones are named after it.
    std::string name() const;
};

// Assets and templates by path. A missing path gives an empty result, never a crash.
class Resources {
public:
    static void RegisterTemplate(const std::string& path, std::function<GameObject*(World&)> build);
    static Template GetTemplate(const std::string& path);  // empty when unknown

    // Builds the template as "<name>(Clone)", under `parent` when given; Awake of the new objects has
    // run when this returns. nullptr for an empty template.
    static GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static GameObject* Instantiate(const Template& t, Vec3 position, Transform* parent = nullptr);

    // Typed assets: added directly, or made on first load by a loader for the type (backends register
    // file loaders). The first successful load is cached.
    template <class T>
    static void Add(const std::string& path, std::shared_ptr<T> asset) {
        Assets()[{typeid(T), path}] = std::move(asset);
    }
    template <class T>
    static void SetLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
        Loaders()[typeid(T)] = [loader](const std::string& p) -> std::shared_ptr<void> { return loader(p); };
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadRaw(typeid(T), path));
    }

    // Loading ahead, so a scene does not wait for files while it is built. A background loader must
    // be safe on a worker thread: it touches neither the world nor the log, and gives nullptr on any
    // failure (the main loader then tries again and reports it).
    template <class T>
    static void SetBackgroundLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
        BackgroundLoaders()[typeid(T)] = [loader](const std::string& p) -> std::shared_ptr<void> { return loader(p); };
    }
    // Starts loading `path` on a worker thread. A Load of it before a worker has got to it loads it
    // there and then; one already under way is waited for. Nothing when it is cached or on its way
    // already, or its type has no background loader.
    template <class T>
    static void Prefetch(const std::string& path) {
        PrefetchRaw(typeid(T), path);
    }
    // Main thread, once a frame: moves finished prefetches into the cache, shows each one that arrived
    // to `arrived`, and returns how many are still on their way.
    using Arrival = std::function<void(std::type_index, const std::shared_ptr<void>&)>;
    static int CollectPrefetched(const Arrival& arrived = {});
    // Prefetches not yet finished, without collecting any.
    static int PrefetchesPending();

    // The asset when it is cached; never loads.
    template <class T>
    static std::shared_ptr<T> Cached(const std::string& path) {
        return std::static_pointer_cast<T>(CachedRaw(typeid(T), path));
    }
    // The type's background loader itself, for assets a caller keeps to itself: what it loads is
    // never cached. Taken on the main thread; the function may then run on any thread. Empty when
    // the type has none.
    template <class T>
    static std::function<std::shared_ptr<T>(const std::string&)> BackgroundLoaderOf() {
        AnyLoader load = BackgroundLoaderRaw(typeid(T));
        if (!load) return {};
        return [load](const std::string& p) { return std::static_pointer_cast<T>(load(p)); };
    }

    static void UnloadAll();  // drops cached assets and prefetches (tests; loaders and templates stay)
    static void Clear();      // drops everything

private:
    using Key = std::pair<std::type_index, std::string>;
    using AnyLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    static std::map<Key, std::shared_ptr<void>>& Assets();
    static std::map<std::type_index, AnyLoader>& Loaders();
    static std::map<std::type_index, AnyLoader>& BackgroundLoaders();
    static void PrefetchRaw(std::type_index type, const std::string& path);
    static std::shared_ptr<void> CachedRaw(std::type_index type, const std::string& path);
    static AnyLoader BackgroundLoaderRaw(std::type_index type);
    static std::map<std::string, Template>& Templates();
    static std::shared_ptr<void> LoadRaw(std::type_index type, const std::string& path);
};

}  // namespace engine
