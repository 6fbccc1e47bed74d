#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
class Sprite;
class Texture2D;
}  // namespace engine

namespace Tintery {

// The coloring book's store: albums of line pictures, each picture with its fill history. The first
// store made is the live one; it loads every saved history when created and saves the open album
// when the app goes to the background and when it is destroyed.
class ShapesManager : public engine::Component {
public:
    class Shape {
    public:
        // The fills made on one picture, oldest first; `pointer` marks the newest one applied.
        class History {
        public:
            struct HistoryElement {
                engine::Vec2 position;  // texture pixels of the tap, fraction kept
                engine::Color32 newColor;
                engine::Color32 oldColor;
            };

            std::vector<HistoryElement> elements;
            // -1: nothing applied. A picture never saved reads back as 0 with no elements, which
            // every operation treats as empty.
            int pointer = -1;
            // The on-screen picture whose sprite texture is painted; not owned.
            engine::Ref<engine::Image> imageReference;

            // Records a fill just made, dropping the redo tail.
            void AddToHistory(const HistoryElement& element);
            // Move the pointer now; the refill runs on the next frame.
            void Undo(bool playFillSFX);
            void Redo(bool playFillSFX);
            // Forgets every element; the buttons are left to the caller.
            void Reset();
        };

        std::shared_ptr<engine::Sprite> sprite;
        // Where the line picture loads from while `sprite` is still empty (in the background, when
        // the album's picture objects are made).
        std::string picturePath;
        History history;
    };

    class Album {
    public:
        engine::Vec3 shapeScale{1, 1, 1};
        engine::Vec3 shapeOffset{0, 0, 0};
        std::vector<Shape> shapes;
        int lastSelectedShape = 0;
    };

    int selectedAlbum = 0;
    std::vector<Album> albums;

    static engine::Ref<ShapesManager> instance;

    // One picture of a store, by album and picture index.
    struct ShapeRef {
        engine::Ref<ShapesManager> store;
        int album = -1, shape = -1;
        // Null once the store is gone or the indexes name no picture.
        Shape* get() const;
    };
    // The live store's picture that `texture` is the painted copy of; else, as a fallback, the open
    // album's picture last selected. Empty without a live store.
    static ShapeRef FindShape(const engine::Texture2D* texture);

    // A kill or a power cut must not lose the fills since the album was opened: a picture whose
    // history changed is saved within half a second, its own records only, in one commit.
    static constexpr float kSaveSoonDelay = 0.5f;
    void SaveShapeSoon(int album, int shape);
    // The same for the open album's picture last selected (undo, redo, clearing).
    void SaveSelectedShapeSoon();

    // Requests the fills of the open album's saved histories, up to each pointer; they run on the
    // next frame in order, picture by picture.
    void LoadHistory();
    // Writes the open album; only the live store does.
    void SaveHistory();
    // Undo is possible when something is applied, redo when there is a tail.
    void CheckUnDoRedoButtonsStatus(const Shape::History& history);

    // The open album, or null when `selectedAlbum` is out of range.
    Album* SelectedAlbum();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void SavePendingShapes();
    std::set<std::pair<int, int>> pendingSaves_;  // album, picture
};

}  // namespace Tintery
