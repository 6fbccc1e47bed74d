/*
 * Builds a horizontal strip of thumbnails, one for each level of the current classic album. Start
 * looks the album up by theme number, writes its level count to the shared config, then
 * instantiates the prefab under the parent and places each copy with ThumbnailX.
 */
#include "puzzle/LevelSelect1.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "puzzle/LevelManager.h"
#include "shell/Snapkit/Config.h"

using namespace engine;

float LevelSelect1::ThumbnailX(int i, int n) {
    // Thumbnails 256 wide with gaps of 130, evenly spaced and centred on the strip.
    const float width = 386.f * n + 130;
    // Left gap 130 plus half a thumbnail, 128, measured from the strip's left end. For n = 3 the
    // width is 1288 and the centres fall at -386, 0 and 386.
    return 130 + 128 + 386.f * i - width / 2;
}

void LevelSelect1::Start() {
    const LevelManager* m = LevelManager::Instance.get();
    const int theme = Snapkit::Config::sharedConfig.CurrentTheme;
    // Theme numbers start at 1. A missing manager or a number out of range gives no album, and a
    // count of 0 is still written to the config before the early return.
    const AlbumClassic* album = m && theme >= 1 && theme <= static_cast<int>(m->ClassicAlbums.size())
                                    ? &m->ClassicAlbums[static_cast<size_t>(theme - 1)]
                                    : nullptr;
    const int n = album ? static_cast<int>(album->Levels.size()) : 0;
    Snapkit::Config::sharedConfig.NLevelsInTheme = n;
    Log::Info("count =" + std::to_string(n));
    const int width = 386 * n + 130;
    Log::Info("width=" + std::to_string(width));
    Transform* parent = gameobjectParent.get();
    if (!parent || !album) return;
    for (int i = 0; i < n; ++i) {
        GameObject* thumb = Resources::Instantiate(albumPrefab);
        if (!thumb) return;
        // Read before SetParent, because this is a world position and the new parent could change
        // it.
        const float depth = thumb->transform().position().z;
        thumb->setName("album" + std::to_string(i));
        thumb->transform().SetParent(parent, false);
        thumb->transform().setLocalScale({1, 1, 1});
        thumb->transform().setLocalPosition({ThumbnailX(i, n), 0, depth});
        if (Image* img = thumb->GetComponent<Image>()) img->sprite = album->Levels[static_cast<size_t>(i)].Pic.get();
    }
}

void LevelSelect1::GoBack() {
    SceneManager::LoadScene("ThemeSelect");
}
