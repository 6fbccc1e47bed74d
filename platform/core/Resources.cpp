#include "platform/core/Resources.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

std::string Template::name() const {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::map<Resources::Key, std::shared_ptr<void>>& Resources::Assets() {
    static std::map<Key, std::shared_ptr<void>> a;
    return a;
}

std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Resources::Loaders() {
    static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> l;
    return l;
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

std::shared_ptr<void> Resources::LoadRaw(std::type_index type, const std::string& path) {
    auto& assets = Assets();
    auto it = assets.find({type, path});
    if (it != assets.end()) return it->second;
    auto lit = Loaders().find(type);
    if (lit == Loaders().end() || path.empty()) return nullptr;
    std::shared_ptr<void> made;
    try {
        made = lit->second(path);
    } catch (const std::exception& e) {
        Log::Warning("resource \"" + path + "\" failed to load: " + e.what());
    }
    if (made) assets[{type, path}] = made;
    return made;
}

void Resources::UnloadAll() { Assets().clear(); }

void Resources::Clear() {
    Assets().clear();
    Loaders().clear();
    Templates().clear();
}

}  // namespace engine
