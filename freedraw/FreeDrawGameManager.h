#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "freedraw/FreeDrawTool.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RawImage;
class Sprite;
class Transform;
}  // namespace engine

namespace Doodlery::Logic {

class DrawingContents;
class FreeDrawToolContent;
class FreeDrawUIEvents;
class Line;
class ThicknessSize;

// Controller of the drawing board ("FreeDraw/FreeDraw"): builds the content buttons of every tool,
// keeps the cursor with the pointer, and while the board is interactable hands the primary pointer
// to the current tool (strokes, stamps, the fill tool's press feedback).
class FreeDrawGameManager : public engine::Component {
public:
    int32_t linesCount = 0;                  // strokes since the last clean; the next is "Line<linesCount>"
    engine::Ref<engine::GameObject> cursor;  // sprite renderer with a child "Shadow"
    engine::Template linePrefab;
    engine::Template stampPrefab;
    engine::Ref<Line> currentLine;
    engine::Ref<engine::Transform> drawingArea;
    engine::Ref<engine::Transform> toolContentsParent;  // carries a grid layout
    // Set by the board's pointer handlers and cleared on every release: each stroke or stamp needs
    // a fresh press on the drawing area.
    static bool interactable;
    static bool pointerInDrawArea;
    static bool clickDownOnDrawArea;
    engine::Vec3 cursorDefaultSize{1, 1, 1};
    engine::Vec3 cursorClickSize{1, 1, 1};
    std::shared_ptr<engine::Sprite> arrowSprite;
    static engine::Ref<FreeDrawUIEvents> uiEvents;
    int32_t ShapeIndex = 0;
    std::shared_ptr<engine::Sprite> currentCursorSprite;
    engine::Ref<FreeDrawTool> currentTool;
    std::vector<engine::Ref<FreeDrawTool>> tools;
    engine::Ref<FreeDrawToolContent> currentToolContent;
    engine::Ref<ThicknessSize> currentThickness;
    std::vector<engine::Ref<engine::Image>> thicknessSizeImages;
    engine::Ref<engine::Camera> drawCamera;
    engine::Ref<engine::RawImage> CursorZoomOutput;
    engine::Ref<DrawingContents> CurrentDrawingContents;
    static int32_t LastAlbum;
    bool IsFreeDraw = true;

    static constexpr float kClickShrink = 1.2f;
    static constexpr float kArrowRotation = 300;  // degrees
    // A tap's dot: the second vertex this far from the first.
    static constexpr float kDotOffset = 0.015f;

    void SelectToolContent(FreeDrawToolContent* content);
    void LoadCurrentToolContents();
    void HideToolContents(FreeDrawTool* tool);
    void ShowToolContents(FreeDrawTool* tool);
    void ChangeThicknessSizeColor();
    void ChangeCursorToArrow();
    void ChangeCursorToCurrentSprite();
    // Clears the board: strokes (also those hidden by an undo), stamps, history and draw orders.
    void CleanCurrentShapeScreen();
    static engine::Vec3 GetCurrentPlatformClickPosition(const engine::Camera* camera);
    void InstantiateToolsContents();
    void LineFeatureOnClickBegan();
    void LineFeatureOnClickReleased();

    // The drawing contents at ShapeIndex, or nullptr.
    DrawingContents* CurrentContents() const;
    // Whether `gm` exists and its current tool does `feature`.
    static bool CurrentToolIs(const FreeDrawGameManager* gm, ToolFeature feature);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LineFeature();
    void StampFeature();
    void FillFeature();
    void PlaceStamp();
    // The next draw order, with a history element for `drawn` at it; 0 without drawing contents.
    int32_t RecordDrawn(engine::Transform& drawn);
    void SetCursorSize(engine::Vec3 size);
    void SetCursorSprite(const std::shared_ptr<engine::Sprite>& sprite);
    // Removes the stroke being drawn again: its history element, its draw order and its object.
    void DiscardCurrentLine();
    // Every tool that is not useAsCursor shows its own content `index` on its icon.
    void ShowContentOnToolIcons(int index);

    // Of the tool the stroke being drawn was started with: its tap is judged by that tool.
    bool currentLineRoundedEdges_ = true;
};

}  // namespace Doodlery::Logic
