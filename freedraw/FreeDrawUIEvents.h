#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class GameObject;
}

namespace Doodlery::Logic {

class FreeDrawTool;
class FreeDrawToolContent;
class ThicknessSize;

// The handlers the drawing board's controls are bound to: tools, contents, thickness, undo, redo,
// trash and its dialog, zoom reset, home and the drawing area's pointer events.
class FreeDrawUIEvents : public engine::Component {
public:
    void ToolClickEvent(FreeDrawTool* tool);
    void ToolContentClickEvent(FreeDrawToolContent* content);
    void ThicknessSizeEvent(ThicknessSize* thickness);
    void UndoClickEvent();
    // Drawing stays blocked until the next press on the drawing area.
    void RedoClickEvent();
    void ShowTrashConfirmDialog();
    // `value` is the dialog button pressed: "YesButton" clears the board.
    void TrashConfirmDialogEvent(engine::GameObject* value);
    void EnableGameManager();
    void DisableGameManager();
    void OnDrawAreaClickDown();
    void OnDrawAreaClickUp();
    void OnPointerEnterDrawArea();
    void OnPointerExitDrawArea();
    void ChangeCursorToArrow();
    void ChangeCursorToCurrentSprite();
    void ResetZoom();
    void PrintClickEvent() {}
    void LoadMenuScene();

    engine::Task LoadSceneAsync(std::string sceneName);

private:
    bool leaving_ = false;  // the first home tap wins; a second must not load the menu over it
};

}  // namespace Doodlery::Logic
