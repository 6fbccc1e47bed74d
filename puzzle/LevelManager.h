#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace engine {
class Sprite;
}

// A picture known by its resource path, loaded when first shown (the catalogue lists every level
// of every theme, and a scene shows only a few of them).
struct SpriteAsset {
    std::string path;
    std::shared_ptr<engine::Sprite> get() const;
};

struct CBLevel {
    std::string Name;
    SpriteAsset Pic;
    engine::Template PrefabWithParts;
};
struct AlbumCB {
    std::vector<CBLevel> Levels;
};
struct ClassicLevel {
    std::string Name;
    SpriteAsset Pic;
    SpriteAsset Mask;
};
struct AlbumClassic {
    std::vector<ClassicLevel> Levels;
};

// The puzzle's catalogue of themes and levels. Every puzzle scene that reads level content carries
// one with the same content.
class LevelManager : public engine::Component {
public:
    static engine::Ref<LevelManager> Instance;

    std::vector<AlbumCB> ColorBlockAlbums;
    std::vector<AlbumClassic> ClassicAlbums;

    void Awake() override;

    // Lookups by the selection record. A theme or level number beyond its list reads the last entry
    // (a level number kept from a longer theme); null when there is nothing to read.
    static int LevelCount();
    static const CBLevel* CurrentCBLevel();
    static const ClassicLevel* CurrentClassicLevel();
    // The finished picture of the current level, in either playable mode.
    static std::shared_ptr<engine::Sprite> CurrentPic();
};
