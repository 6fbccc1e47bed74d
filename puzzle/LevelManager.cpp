/*
 * Turns the theme and level numbers of the shared selection record into entries of the current
 * catalogue. A lookup goes from Instance to the theme's album and then to the level in it; a
 * missing manager or an empty list on the way gives null, or a count of 0. The level pointers
 * point into the manager's own vectors, so they hold only while it lives and its lists are
 * unchanged.
 */
#include "puzzle/LevelManager.h"

#include <algorithm>

#include "platform/render/Sprite.h"
#include "shell/Snapkit/Config.h"

engine::Ref<LevelManager> LevelManager::Instance;

std::shared_ptr<engine::Sprite> SpriteAsset::get() const {
    return path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
}

// The manager that woke last is the one the lookups read.
void LevelManager::Awake() {
    Instance = this;
}

namespace {

// Numbers start at 1: in a list of 5, number 3 reads index 2, 0 reads index 0 and 9 reads index 4.
// The empty test must come first, because std::clamp is undefined when its upper bound is below
// its lower one.
template <class T>
const T* Clamped(const std::vector<T>& list, int number) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(std::clamp(number, 1, static_cast<int>(list.size())) - 1)];
}

template <class Album>
const Album* CurrentAlbum(const std::vector<Album>& albums) {
    return Clamped(albums, Snapkit::Config::sharedConfig.CurrentTheme);
}

}  // namespace

int LevelManager::LevelCount() {
    const LevelManager* m = Instance.get();
    if (!m) return 0;
    switch (Snapkit::Config::sharedConfig.GameMode) {
        case GameMode::ColorBlock: {
            const AlbumCB* a = CurrentAlbum(m->ColorBlockAlbums);
            return a ? static_cast<int>(a->Levels.size()) : 0;
        }
        case GameMode::Classic: {
            const AlbumClassic* a = CurrentAlbum(m->ClassicAlbums);
            return a ? static_cast<int>(a->Levels.size()) : 0;
        }
        default: return 0;
    }
}

const CBLevel* LevelManager::CurrentCBLevel() {
    const LevelManager* m = Instance.get();
    const AlbumCB* a = m ? CurrentAlbum(m->ColorBlockAlbums) : nullptr;
    return a ? Clamped(a->Levels, Snapkit::Config::sharedConfig.CurrentLevel) : nullptr;
}

const ClassicLevel* LevelManager::CurrentClassicLevel() {
    const LevelManager* m = Instance.get();
    const AlbumClassic* a = m ? CurrentAlbum(m->ClassicAlbums) : nullptr;
    return a ? Clamped(a->Levels, Snapkit::Config::sharedConfig.CurrentLevel) : nullptr;
}

std::shared_ptr<engine::Sprite> LevelManager::CurrentPic() {
    switch (Snapkit::Config::sharedConfig.GameMode) {
        case GameMode::ColorBlock:
            if (const CBLevel* l = CurrentCBLevel()) return l->Pic.get();
            return nullptr;
        case GameMode::Classic:
            if (const ClassicLevel* l = CurrentClassicLevel()) return l->Pic.get();
            return nullptr;
        default: return nullptr;
    }
}
