#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "coloring/ColoringFixture.h"
#include "coloring/FloodFill.h"
#include "coloring/GameManager.h"
#include "coloring/PictureLoader.h"
#include "coloring/ShapesCanvas.h"
#include "coloring/ShapesManager.h"
#include "coloring/UIEvents.h"
#include "coloring/scenes/ColoringArt.h"
#include "coloring/scenes/ColoringScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace coloring_test {

// The coloring book's real templates and scenes, with small pictures in place of the content: every
// picture of albums 1 and 5 is a frame split into two rooms, except those listed in `missing`.
//
//   ########
//   #...#..#    left room: columns 1-3; right room: columns 5-6
//   #...#..#
//   ########
class ColoringSceneTest : public testing_support::TestWorld {
protected:
    static inline const std::vector<std::string> kPicture = {"########", "#...#..#", "#...#..#", "########"};

    void SetUp() override {
        TestWorld::SetUp();
        // Pictures load as they would on a worker, but here and now: every run the same.
        Tintery::PictureLoader::mode = Tintery::PictureLoader::Mode::Inline;
        engine::AudioSystem::SetBackend(nullptr);
        OpenStore();
        engine::EventSystem::Install(world());
        RegisterColoringScenes();
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::SettingsStore::SetInstance(nullptr);
    }

    void OpenStore() {
        engine::SettingsStore::SetInstance(std::make_unique<engine::SettingsStore>(dir_.path() / "settings"));
    }
    engine::SettingsStore& settings() { return engine::SettingsStore::Instance(); }

    void AddPictures(int album, const std::set<int>& missing = {}) {
        for (int i = 1; i <= coloring_scenes::kPicturesPerAlbum; ++i) {
            if (missing.count(i)) continue;
            auto tex = FromArt(kPicture);
            auto sprite = engine::Sprite::Create(tex, {0, 0, 8, 4});
            sprite->name = "picture" + std::to_string(i);
            engine::Resources::Add<engine::Sprite>(coloring_scenes::art::AlbumPicture(album, i), sprite);
        }
    }

    void Load(const std::string& scene) {
        world().scenes().LoadNow(scene);
        Step();
    }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
    Tintery::UIEvents& events() { return *Tintery::UIEvents::instance; }
    Tintery::ShapesManager* store() { return Tintery::ShapesManager::instance.get(); }
    Tintery::ShapesManager::Album& album() { return *store()->SelectedAlbum(); }
    History& HistoryOf(int shape) { return album().shapes.at(static_cast<size_t>(shape)).history; }
    Texture2D& Painted(int shape) { return *HistoryOf(shape).imageReference->sprite->texture(); }

    // From its selection scene to the album's table, as a tap on its cover does.
    void OpenAlbum(int album) {
        const bool b = album > coloring_scenes::kAlbumsPerFamily;
        Load(b ? "SelectAlbumB" : "SelectAlbum");
        if (b)
            events().LoadAlbumSceneB(album);
        else
            events().LoadAlbumScene(album);
        world().StepSeconds(3);
    }

    TempDir dir_;
};

}  // namespace coloring_test
