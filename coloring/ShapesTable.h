#pragma once
#include <vector>

#include "coloring/ScrollSlider.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace engine {
class Image;
class Transform;
}

namespace Tintery {

class TableShape;

// Builds the album table: one tile per picture of the open album, on pages of the paged scroller,
// each tile showing the picture's painted copy so it follows every fill. A tile stays white until
// its picture is loaded and the tile is on screen.
class ShapesTable : public engine::Component, public IScrollSliderMessageReceiver {
public:
    bool createGroupsPointers = true;
    // Keep the album's `lastSelectedShape` on the page shown and open the table on its page.
    bool saveLastSelectedGroup = true;
    static std::vector<engine::Ref<TableShape>> shapes;
    engine::Ref<engine::Transform> groupsParent;
    engine::Ref<engine::Transform> pointersParent;
    engine::Ref<engine::Transform> shapeBright;
    engine::Template tableShapePrefab;   // button, TableShape, a child "Content"
    engine::Template shapePrefab;        // the picture object copied into each tile
    engine::Template shapesGroupPrefab;  // Group and a grid layout
    engine::Template pointerPrefab;      // Pointer, button, image
    int shapesPerGroup = 12;
    int columnsPerGroup = 3;
    float contentScaleRatio = 0.5f;  // tile content scale = this x screen width / screen height
    bool EnableGroupGridLayout = true;
    engine::Ref<engine::Transform> lastShape;

    void CreateShapes();
    void OnChangeGroup(int currentGroup);
    void OnScrollSliderMessage(const std::string& operation, int groupIndex) override;
    void Start() override;
    void Update() override;

    // New pictures a tile may take in one frame: each is a whole texture to upload.
    static constexpr int kTilePicturesPerFrame = 1;

private:
    struct TilePicture {
        engine::Ref<engine::Image> image;  // the tile's copy
        int shape = -1;
    };
    bool OnScreen(const engine::Image& image) const;
    void ShowTilePictures();
    std::vector<TilePicture> tilePictures_;
};

}  // namespace Tintery
