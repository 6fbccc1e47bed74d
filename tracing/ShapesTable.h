#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Task.h"

namespace engine {
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Letterpath {

class ShapesManager;
class TableShape;

// Builds an album's table: one thumbnail per shape, on pages, each showing the stored stars, lock
// and the colors its paths were traced in.
class ShapesTable : public engine::Component {
public:
    bool createGroupsPointers = true;
    // The thumbnails of the table built last, in album order. They are kept on an object that
    // outlives the album scene, so the game scene can step through them.
    static std::vector<engine::Ref<TableShape>> shapes;
    engine::Ref<engine::Transform> groupsParent;
    engine::Ref<engine::Transform> pointersParent;
    engine::Ref<engine::Text> collectedStarsText;
    engine::Ref<engine::Transform> shapeBright;
    std::shared_ptr<engine::Sprite> starOn, starOff;
    engine::Template shapePrefab;
    engine::Template shapesGroupPrefab;
    engine::Template pointerPrefab;
    float shapeScaleFactor = 0.7f;
    int shapesPerGroup = 12;
    int columnsPerGroup = 3;
    bool EnableGroupGridLayout = true;
    engine::Ref<engine::Transform> lastShape;
    int collectedStars = 0;
    engine::Ref<ShapesManager> shapesManager;

    engine::Task CreateShapes();
    void SettingUpShape(TableShape* tableShape, int ID, int groupIndex);
    void SetSelectedGroup(int groupIndex);
    // The kept twin of a thumbnail (same ID), or the thumbnail itself when there is none.
    static TableShape* Kept(TableShape* thumbnail);

    void Awake() override;
    void Update() override;

private:
    void MakeStill(engine::GameObject& made, int ID);
    void KeepThumbnails();
    std::vector<engine::Ref<TableShape>> built_;
};

}  // namespace Letterpath
