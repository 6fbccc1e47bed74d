#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "coloring/FloodFill.h"
#include "coloring/ShapesManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/SoundSwitch.h"
#include "support/TestWorld.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "rgba(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
}
}  // namespace engine

namespace coloring_test {

using engine::Color32;
using engine::Texture2D;
using engine::Vec2;
using History = Tintery::ShapesManager::Shape::History;
using Element = History::HistoryElement;

inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};
inline constexpr Color32 kGrey{128, 128, 128, 255};
inline constexpr Color32 kRed{231, 76, 60, 255};
inline constexpr Color32 kBlue{52, 152, 219, 255};
inline constexpr Color32 kGreen{46, 204, 113, 255};

// Pictures are written as text, top row first: '.' white, '#' black, 'g' grey, 'R' red, 'B' blue,
// 'G' green. The texture itself keeps its rows from the bottom.
Color32 ArtColor(char c);
char ArtChar(Color32 c);
std::shared_ptr<Texture2D> FromArt(const std::vector<std::string>& rows);
std::vector<std::string> ToArt(const Texture2D& tex);

// Writes to a fresh temporary folder, removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A world with the fill engine, the sound channels (effects on) and the undo/redo buttons.
class ColoringTest : public testing_support::TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a new process on the same settings file: fresh world and class-level state.
    void NewProcess();
    // Opens the settings store on `file` as the program does.
    static void OpenStore(const std::filesystem::path& file);

    void MakeServices();
    Tintery::FloodFill& fill() { return *Tintery::FloodFill::instance; }

    // A store with one album per entry, each picture painted through its own image object. Its
    // creation (and so its load) happens on the next Step.
    Tintery::ShapesManager& MakeStore(const std::vector<std::vector<std::shared_ptr<Texture2D>>>& albums,
                                      int selectedAlbum = 0);
    Tintery::ShapesManager& store() { return *Tintery::ShapesManager::instance; }
    History& HistoryOf(int album, int shape);
    std::shared_ptr<Texture2D> TextureOf(int album, int shape);

    engine::Button* undoButton() { return undo_.get(); }
    engine::Button* redoButton() { return redo_.get(); }
    bool PoppingSoundPlayed() const;

    std::shared_ptr<engine::AudioClip> pop_;
    engine::Ref<engine::Button> undo_, redo_;
    engine::Ref<engine::AudioSource> sfx_;
};

}  // namespace coloring_test
