#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}
namespace Tintery {
class Pointer;
}

namespace Letterpath {

class Pencil;
class TableShape;

// The handlers the controls of the activity's scenes are bound to.
class UIEvents : public engine::Component {
public:
    static engine::Ref<UIEvents> instance;  // the handler of the current scene

    // Navigation.
    void LoadMainScene();
    void LoadLowercaseAlbumScene();
    void LoadUppercaseAlbumScene();
    void LoadNumbersAlbumScene();
    void LoadSentenceAlbumScene();
    void LoadAlbumScene();
    void AlbumShapeEvent(TableShape* tableShape);
    void LoadGameScene();
    void PointerButtonEvent(Tintery::Pointer* pointer);
    void ResetGame();
    void LeaveApp();

    // The game scene.
    void NextClickEvent();
    void PreviousClickEvent();
    void SpeechClickEvent();
    void ResetShape();
    // `button` is the dialog button pressed: "YesButton" resets, "NoButton" keeps the shape.
    void ResetConfirmDialogEvent(engine::GameObject* button);
    void PencilClickEvent(Pencil* pencil);

    void Awake() override;

private:
    void OpenAlbum(const char* managerName, const char* sceneName);
    void Load(const std::string& sceneName);
    bool loading_ = false;
};

}  // namespace Letterpath
