/*
 * Turns taps on the activity's controls into scene loads or calls on the scene's game manager.
 * Navigation through Load goes ahead once: loading_ is set there and nothing here clears it, so
 * later requests to this component are ignored. Opening an album records its manager name, which
 * LoadAlbumScene later reads to find the way back. The game handlers look the manager up on each
 * tap and do nothing in a scene that has none.
 */
#include "tracing/UIEvents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tracing/DataManager.h"
#include "tracing/Dialog.h"
#include "tracing/GameManager.h"
#include "tracing/Pencil.h"
#include "tracing/SceneLoader.h"
#include "tracing/ScrollSlider.h"
#include "tracing/Shape.h"
#include "tracing/ShapesManager.h"
#include "tracing/ShapesTable.h"
#include "tracing/TableShape.h"

namespace Letterpath {

engine::Ref<UIEvents> UIEvents::instance;

ENGINE_STATIC_RESET(Letterpath_UIEvents) {
    UIEvents::instance.reset();
}

namespace {

// Null when there is no current world or the scene holds no manager, so callers test the result.
GameManager* Game() {
    engine::World* w = engine::World::Current();
    return w ? w->FindObjectOfType<GameManager>() : nullptr;
}

}  // namespace

void UIEvents::Awake() {
    instance = this;
    // The handler is static and can outlast this component, so it holds a Ref that it tests on
    // each click instead of a bare `this`.
    Pointer::clickHandler = [self = engine::Ref<UIEvents>(this)](Pointer& p) {
        if (UIEvents* e = self.get()) e->PointerButtonEvent(&p);
    };
}

void UIEvents::Load(const std::string& sceneName) {
    // The first tap that leaves the scene wins: a second one in the frames before the next scene
    // shows would load over it.
    if (sceneName.empty() || loading_) return;
    // Set before the coroutine starts, so a second handler in the same frame is already refused.
    loading_ = true;
    StartCoroutine(SceneLoader::LoadSceneAsync(sceneName));
}

void UIEvents::LoadMainScene() {
    Load("Main");
}

void UIEvents::OpenAlbum(const char* managerName, const char* sceneName) {
    if (loading_) return;  // the album on its way stays the one in use
    ShapesManager::shapesManagerReference = managerName;
    Load(sceneName);
}

void UIEvents::LoadLowercaseAlbumScene() {
    OpenAlbum("LShapesManager", "LowercaseAlbum");
}
void UIEvents::LoadUppercaseAlbumScene() {
    OpenAlbum("UShapesManager", "UppercaseAlbum");
}
void UIEvents::LoadNumbersAlbumScene() {
    OpenAlbum("NShapesManager", "NumbersAlbum");
}
void UIEvents::LoadSentenceAlbumScene() {
    OpenAlbum("SShapesManager", "SentenceAlbum");
}

void UIEvents::LoadAlbumScene() {
    // Empty until an album has been opened; then there is no album to go back to.
    if (ShapesManager::shapesManagerReference.empty()) return;
    if (ShapesManager* m = ShapesManager::Find(ShapesManager::shapesManagerReference)) Load(m->sceneName);
}

void UIEvents::AlbumShapeEvent(TableShape* tableShape) {
    // loading_ is tested here as well as in Load, because otherwise a late tap would change the
    // selected shape under the load already on its way.
    if (!tableShape || tableShape->isLocked || loading_) return;
    TableShape::selectedShape = ShapesTable::Kept(tableShape);
    Load("Game");
}

void UIEvents::LoadGameScene() {
    Load("Game");
}

void UIEvents::PointerButtonEvent(Tintery::Pointer* pointer) {
    if (!pointer || !pointer->group) return;
    auto* slider = world().FindObjectOfType<ScrollSlider>();
    if (!slider) return;
    // The old pointer is disabled while the slider still holds the old group index; only then does
    // the index change and the slider move.
    slider->DisableCurrentPointer();
    slider->currentGroupIndex = pointer->group->Index;
    slider->GoToCurrentGroup();
}

void UIEvents::ResetGame() {
    DataManager::ResetGame();
}

void UIEvents::LeaveApp() {
    // Goes straight to the scene manager, so loading_ does not hold it back.
    engine::SceneManager::LoadScene("menu");
}

void UIEvents::NextClickEvent() {
    if (GameManager* gm = Game()) gm->NextShape();
}

void UIEvents::PreviousClickEvent() {
    if (GameManager* gm = Game()) gm->PreviousShape();
}

void UIEvents::SpeechClickEvent() {
    if (GameManager* gm = Game())
        if (Shape* s = gm->shape.get()) s->Spell();
}

void UIEvents::ResetShape() {
    GameManager* gm = Game();
    if (!gm) return;
    Shape* s = gm->shape.get();
    // A completed shape is reset without asking, while an unfinished one first pauses the game and
    // opens the dialog.
    if (s && s->completed) {
        gm->ResetShape();
        return;
    }
    // Stays false while the question is open; ResetConfirmDialogEvent sets it back to true for
    // either answer.
    gm->isRunning = false;
    if (engine::GameObject* d = world().Find("ResetConfirmDialog"))
        if (auto* dialog = d->GetComponent<Dialog>()) dialog->Show();
}

void UIEvents::ResetConfirmDialogEvent(engine::GameObject* button) {
    if (!button) return;
    GameManager* gm = Game();
    if (button->name() == "YesButton") {
        engine::Log::Info("Reset Confirm Dialog : Yes button clicked");
        if (gm) gm->ResetShape();
    } else if (button->name() == "NoButton") {
        engine::Log::Info("Reset Confirm Dialog : No button clicked");
    }
    // The dialog is found from the pressed button upwards, so the handler needs no reference to
    // it.
    if (auto* dialog = button->GetComponentInParent<Dialog>()) dialog->Hide();
    if (gm) gm->isRunning = true;
}

void UIEvents::PencilClickEvent(Pencil* pencil) {
    if (GameManager* gm = Game()) gm->SelectPencil(pencil);
}

}  // namespace Letterpath
