/*
 * Keeps assets and templates in process-wide tables keyed by path, with assets also keyed by type.
 * A prefetch runs a background loader on a worker and leaves a ticket in the in-flight table,
 * until CollectPrefetched or LoadRaw takes the result into the cache. LoadRaw tries the cache,
 * then a ticket, then the main loader. Templates are factories, not cached objects: each
 * successful Instantiate has run the factory again in the current world.
 */
#include "platform/core/Resources.h"


#include "platform/core/BackgroundLoader.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

std::string Template::name() const {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The type in the key lets one path hold assets of different types and makes the cast back from
// void valid. The local static is built on first use, so registration during static start-up works
// too.
std::map<Resources::Key, std::shared_ptr<void>>& Resources::Assets() {
    static std::map<Key, std::shared_ptr<void>> a;
    return a;
}

std::map<std::type_index, Resources::AnyLoader>& Resources::Loaders() {
    static std::map<std::type_index, AnyLoader> l;
    return l;
}

std::map<std::type_index, Resources::AnyLoader>& Resources::BackgroundLoaders() {
    static std::map<std::type_index, AnyLoader> l;
    return l;
}

namespace {
using Pending = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<BackgroundLoader::Ticket>>;
Pending& InFlight() {
    static Pending p;
    return p;
}
// Two threads keep decoding off the main thread without taking the machine from it.
BackgroundLoader& Workers() {
    static BackgroundLoader workers(2);
    return workers;
}
}  // namespace

void Resources::PrefetchRaw(std::type_index type, const std::string& path) {
    const Key key{type, path};
    if (path.empty() || Assets().count(key) || InFlight().count(key)) return;
    auto it = BackgroundLoaders().find(type);
    if (it == BackgroundLoaders().end()) return;
    // The loader and path are copied into the job, so it does not depend on the loader table once
    // started.
    InFlight()[key] = Workers().Run([load = it->second, path] { return load(path); });
}

std::shared_ptr<void> Resources::CachedRaw(std::type_index type, const std::string& path) {
    auto it = Assets().find({type, path});
    return it == Assets().end() ? nullptr : it->second;
}

Resources::AnyLoader Resources::BackgroundLoaderRaw(std::type_index type) {
    auto it = BackgroundLoaders().find(type);
    return it == BackgroundLoaders().end() ? AnyLoader{} : it->second;
}

int Resources::CollectPrefetched(const Arrival& arrived) {
    auto& pending = InFlight();
    for (auto it = pending.begin(); it != pending.end();) {
        if (!it->second->ready()) {
            ++it;
            continue;
        }
        // If the asset was added in the meantime, that one stays and this result is dropped
        // without a callback.
        std::shared_ptr<void> made = it->second->Get();
        // A failed one is left to the main loader, which says why when the asset is asked for.
        if (made && !Assets().count(it->first)) {
            // Cached before the callback runs, so a Load of it from there finds it and does not
            // erase the entry `it` points at. The callback must not call UnloadAll, which would.
            Assets()[it->first] = made;
            if (arrived) arrived(it->first.first, made);
        }
        it = pending.erase(it);
    }
    return static_cast<int>(pending.size());
}

std::map<std::string, Template>& Resources::Templates() {
    static std::map<std::string, Template> t;
    return t;
}

void Resources::RegisterTemplate(const std::string& path, std::function<GameObject*(World&)> build) {
    Templates()[path] = Template{path, std::move(build)};
}

Template Resources::GetTemplate(const std::string& path) {
    auto it = Templates().find(path);
    // An unknown path keeps its name but has no factory, so it tests false and Build returns
    // nullptr.
    return it == Templates().end() ? Template{path, nullptr} : it->second;
}

namespace {
// Name, parent and position are all in place before Awake runs, as scripts read them there.
GameObject* Build(const Template& t, Transform* parent, const Vec3* position) {
    World* w = World::Current();
    if (!w || !t.build) return nullptr;
    w->BeginInstantiate();
    GameObject* go = nullptr;
    try {
        // A std::exception is caught here so that EndInstantiate still runs and matches
        // BeginInstantiate.
        go = t.build(*w);
    } catch (const std::exception& e) {
        Log::Error("template \"" + t.path + "\" failed to build: " + e.what());
    }
    if (go) {
        go->setName(t.name() + "(Clone)");
        if (parent) go->transform().SetParent(parent, false);
        if (position) go->transform().setPosition(*position);
    }
    w->EndInstantiate();
    return go;
}
}  // namespace

GameObject* Resources::Instantiate(const Template& t, Transform* parent) { return Build(t, parent, nullptr); }

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    return Instantiate(GetTemplate(path), parent);
}

GameObject* Resources::Instantiate(const Template& t, Vec3 position, Transform* parent) {
    return Build(t, parent, &position);
}

int Resources::PrefetchesPending() {
    int n = 0;
    for (const auto& [key, ticket] : InFlight()) n += !ticket->ready();
    return n;
}

std::shared_ptr<void> Resources::LoadRaw(std::type_index type, const std::string& path) {
    auto& assets = Assets();
    auto it = assets.find({type, path});
    if (it != assets.end()) return it->second;
    if (auto pit = InFlight().find({type, path}); pit != InFlight().end()) {
        // Takes over the prefetch instead of loading twice. The ticket goes even when the result
        // is null, and the main loader below then gets its try.
        std::shared_ptr<void> made = pit->second->Get();
        InFlight().erase(pit);
        if (made) return assets[{type, path}] = made;
    }
    auto lit = Loaders().find(type);
    if (lit == Loaders().end() || path.empty()) return nullptr;
    std::shared_ptr<void> made;
    try {
        made = lit->second(path);
    } catch (const std::exception& e) {
        Log::Warning("resource \"" + path + "\" failed to load: " + e.what());
    }
    // Failures are not cached, so the next Load tries again.
    if (made) assets[{type, path}] = made;
    return made;
}

void Resources::UnloadAll() {
    // Assets still held elsewhere through a shared_ptr live on.
    Assets().clear();
    InFlight().clear();
}

void Resources::Clear() {
    UnloadAll();
    Loaders().clear();
    BackgroundLoaders().clear();
    Templates().clear();
}

}  // namespace engine
