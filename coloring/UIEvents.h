#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace engine {
class GameObject;
}

namespace Tintery {

class Brush;
class Pointer;
class TableShape;

// The handlers the controls of the album selection, album table and coloring scenes are bound to:
// the flow between those scenes and the coloring screen's buttons.
class UIEvents : public engine::Component {
public:
    // The handler of the current scene; empty once its scene is left.
    static engine::Ref<UIEvents> instance;
    // The album family open: 0 none yet, 1 family A ("Album"), 2 family B ("AlbumB").
    static int flag;

    // Album selection: create the album's store and pictures, then show its table.
    void LoadAlbumScene(int selectedAlbum);
    void LoadAlbumSceneB(int selectedAlbum);
    // Coloring screen back to the album table of the open family.
    void LoadAlbumScene();
    // Album table back to selection: saves, then frees the store and the pictures.
    void LoadSelectAlbumScene();
    void LoadSelectAlbumSceneB();
    void LoadGameScene();
    void AlbumShapeEvent(TableShape* tableShape);
    void PointerButtonEvent(Pointer* pointer);
    void LoadMenuScene();
    void LeaveApp();

    // The coloring screen.
    void BrushClickEvent(Brush* brush);
    void NextButtonClickEvent();
    void PreviousButtonClickEvent();
    void UndoClickEvent();
    void RedoClickEvent();
    void ShowTrashConfirmDialog();
    // `value` is the dialog button pressed ("YesButton" clears the picture).
    void TrashConfirmDialogEvent(engine::GameObject* value);
    void DisableGameManager();
    void EnableGameManager();
    void ChangeCursorToArrow();
    void ChangeCursorToCurrentSprite();
    void ResetZoom();

    // Load the album table in the background, show it after the native advertisement's pause.
    engine::Task loadingAlbum();
    engine::Task loadingView();

    // The first tap or back key that leaves the scene wins: a later one in the frames before the next
    // scene shows would open a second store or load over the way back. False when one was taken.
    bool TakeSceneChange();

    void Awake() override;

private:
    void OpenAlbum(int albumNumber, int family);
    void BackToSelection(int family);
    engine::Task LoadTableScene(const char* sceneName);
    bool sceneRequested_ = false;
};

}  // namespace Tintery
