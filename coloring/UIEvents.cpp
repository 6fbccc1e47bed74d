/*
 * Carries out scene changes between album selection, album table and coloring screen, and passes
 * the coloring buttons on to the GameManager, the brushes or the picture's history. A handler that
 * loads a scene must first win TakeSceneChange, so one UIEvents object starts one change at most.
 * OpenAlbum creates the store and the canvas, and BackToSelection saves and destroys them. In
 * between, the static flag remembers the album family, so that the way back from coloring leads to
 * the matching table.
 */
#include "coloring/UIEvents.h"

#include <string>

#include "coloring/Brush.h"
#include "coloring/CameraZoom.h"
#include "coloring/ConfirmDialog.h"
#include "coloring/GameManager.h"
#include "coloring/Group.h"
#include "coloring/Pointer.h"
#include "coloring/ScrollSlider.h"
#include "coloring/ShapesCanvas.h"
#include "coloring/ShapesManager.h"
#include "coloring/TableShape.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "shell/AdsInit.h"
#include "shell/Snapkit/AudioSources.h"

namespace Tintery {

engine::Ref<UIEvents> UIEvents::instance;
int UIEvents::flag = 0;

ENGINE_STATIC_RESET(Tintery_UIEvents) {
    UIEvents::instance.reset();
    UIEvents::flag = 0;
}

namespace {

engine::AudioSource* AppMusic() {
    Snapkit::AudioSources* channels = Snapkit::AudioSources::instance.get();
    return channels ? channels->MusicAudioSource() : nullptr;
}

// The history of the picture shown on the coloring screen, or null.
ShapesManager::Shape::History* CurrentHistory() {
    // The result points into the store's album, so callers use it at once and do not keep it. An
    // index equal to the number of pictures is already out of range.
    ShapesManager* store = ShapesManager::instance.get();
    if (!store || store->albums.empty()) return nullptr;
    ShapesManager::Album* album = store->SelectedAlbum();
    if (!album || album->lastSelectedShape < 0 ||
        album->lastSelectedShape >= static_cast<int>(album->shapes.size()))
        return nullptr;
    return &album->shapes[static_cast<size_t>(album->lastSelectedShape)].history;
}

}  // namespace

void UIEvents::Awake() {
    // The first object keeps the role until its reference empties. Only that one binds the pointer
    // handler below, so a second UIEvents in the scene cannot take the page buttons over.
    if (!instance) instance = this;
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    if (scene == "Album" || scene == "AlbumB") AdsInit::HideNativeAds();
    if (instance.get() == this) {
        // The handler is static and can outlive this object. It therefore holds a Ref, and a tap
        // after the object is gone does nothing.
        Pointer::clickHandler = [self = engine::Ref<UIEvents>(this)](Pointer& p) {
            if (UIEvents* events = self.get()) events->PointerButtonEvent(&p);
        };
    }
}

bool UIEvents::TakeSceneChange() {
    if (sceneRequested_) return false;
    // Nothing sets this back to false: the claim lasts as long as the object does, and the next
    // scene needs a UIEvents of its own.
    sceneRequested_ = true;
    return true;
}

void UIEvents::LoadAlbumScene(int selectedAlbum) {
    OpenAlbum(selectedAlbum, 1);
}

void UIEvents::LoadAlbumSceneB(int selectedAlbum) {
    OpenAlbum(selectedAlbum, 2);
}

void UIEvents::OpenAlbum(int albumNumber, int family) {
    if (!TakeSceneChange()) return;

    if (engine::GameObject* loading = world().Find("loading"))
        if (auto* image = loading->GetComponent<engine::Image>()) image->setEnabled(true);
    StartCoroutine(family == 2 ? loadingView() : loadingAlbum());

    const std::string path = "prefabs/ShapesManager" + std::to_string(albumNumber);
    engine::Log::Info("str=" + path);
    // The store is created before its instance is read below.
    engine::Resources::Instantiate(path);
    engine::Resources::Instantiate("prefabs/ShapesCanvas");

    ShapesManager* store = ShapesManager::instance.get();
    if (!store) engine::Log::Error("No store for " + path);
    // Album numbers start at 1 and the store's index at 0: album 3 uses prefab ShapesManager3 and
    // index 2. The index is set before InstantiateShapes and LoadHistory, which are not told the
    // album by argument.
    if (store) store->selectedAlbum = albumNumber - 1;
    flag = family;
    if (ShapesCanvas* canvas = ShapesCanvas::instance.get()) canvas->InstantiateShapes();
    if (store) store->LoadHistory();
}

engine::Task UIEvents::loadingAlbum() {
    return LoadTableScene("Album");
}

engine::Task UIEvents::loadingView() {
    return LoadTableScene("AlbumB");
}

engine::Task UIEvents::LoadTableScene(const char* sceneName) {
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    // The scene loads in the background but may not appear until this is set to true, after waits
    // of 0.3 and 2.5 seconds, 2.8 in all. If the load could not be started, the waits and the
    // advertisement still run.
    if (load) load->allowSceneActivation = false;
    co_await engine::WaitForSeconds{0.3f};
    AdsInit::ShowNativeAds(0);
    co_await engine::WaitForSeconds{2.5f};
    if (load) load->allowSceneActivation = true;
}

void UIEvents::LoadAlbumScene() {
    // Without an album family open there is no table to go to; the music and the interstitial
    // still come, and another way out stays open.
    const bool toTable = flag == 1 || flag == 2;
    // The scene change is claimed only when a table will really be loaded; claiming it with flag 0
    // would block every later way out.
    if (toTable && !TakeSceneChange()) return;
    if (engine::AudioSource* music = AppMusic(); music && !music->mute()) music->Play();
    AdsInit::ShowIntAds();
    if (flag == 1)
        engine::SceneManager::LoadScene("Album");
    else if (flag == 2)
        engine::SceneManager::LoadScene("AlbumB");
}

void UIEvents::LoadSelectAlbumScene() {
    BackToSelection(1);
}

void UIEvents::LoadSelectAlbumSceneB() {
    BackToSelection(2);
}

void UIEvents::BackToSelection(int family) {
    if (!TakeSceneChange()) return;
    ShapesManager* store = ShapesManager::instance.get();
    // Saving comes before the store is destroyed below, while the fills are still there to be
    // written.
    if (store) store->SaveHistory();
    flag = family;
    const int selected = store ? store->selectedAlbum : 0;
    // This must match the prefab name built in OpenAlbum, plus the suffix an instantiated copy
    // carries: index 2 gives "ShapesManager3(Clone)". Renaming the prefab on one side only would
    // leave the old store alive.
    const std::string name = "ShapesManager" + std::to_string(selected + 1) + "(Clone)";
    engine::Log::Info("strname=" + name);
    if (engine::GameObject* go = world().Find(name)) engine::Destroy(go);
    if (engine::GameObject* go = world().Find("ShapesCanvas(Clone)")) engine::Destroy(go);
    AdsInit::ShowIntAds();
    engine::SceneManager::LoadScene(family == 2 ? "SelectAlbumB" : "SelectAlbum");
}

void UIEvents::LoadGameScene() {
    if (!TakeSceneChange()) return;
    // The music rests during coloring and LoadAlbumScene plays it again. Both leave a muted source
    // alone.
    if (engine::AudioSource* music = AppMusic(); music && !music->mute()) music->Pause();
    engine::SceneManager::LoadScene("Game");
}

void UIEvents::AlbumShapeEvent(TableShape* tableShape) {
    // LoadGameScene makes the same test, but only after the selection has been written. Without
    // this one, a second tap during loading would swap the picture that the first tap chose.
    if (!tableShape || sceneRequested_) return;
    TableShape::selectedShape = tableShape;
    // The coloring screen shows `lastSelectedShape`; the page shown is the tapped picture only with
    // one tile per page, so the tile says which picture it is.
    if (ShapesManager* store = ShapesManager::instance.get())
        if (ShapesManager::Album* album = store->SelectedAlbum();
            album && tableShape->ID >= 1 && tableShape->ID <= static_cast<int>(album->shapes.size()))
            album->lastSelectedShape = tableShape->ID - 1;
    LoadGameScene();
}

void UIEvents::PointerButtonEvent(Pointer* pointer) {
    // The pointer carries its own page, whose Index becomes the slider's target. It has to be set
    // before GoToCurrentGroup, which takes no page argument.
    if (!pointer || !pointer->group) return;
    ScrollSlider* slider = world().FindObjectOfType<ScrollSlider>();
    if (!slider) return;
    slider->DisableCurrentPointer();
    slider->currentGroupIndex = pointer->group->Index;
    slider->GoToCurrentGroup();
}

void UIEvents::LoadMenuScene() {
    if (!TakeSceneChange()) return;
    AdsInit::ShowIntAds();
    engine::SceneManager::LoadScene("menu");
}

void UIEvents::LeaveApp() {
    engine::Application::Quit();
}

void UIEvents::BrushClickEvent(Brush* brush) {
    if (!brush) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    // The old brush is deselected before the new one is selected. Tapping the current brush again
    // therefore leaves it selected; the other order would switch it off.
    if (Brush* current = gm->currentBrush.get()) current->DisableSelection();
    gm->currentBrush = brush;
    brush->EnableSelection();
}

void UIEvents::NextButtonClickEvent() {
    if (GameManager* gm = GameManager::instance.get()) gm->NextShape();
}

void UIEvents::PreviousButtonClickEvent() {
    if (GameManager* gm = GameManager::instance.get()) gm->PreviousShape();
}

void UIEvents::UndoClickEvent() {
    if (ShapesManager::Shape::History* history = CurrentHistory()) {
        history->Undo(false);
        // The store needs no null check here, as CurrentHistory returns a history only when there
        // is a store. Redo relies on the same.
        ShapesManager::instance->SaveSelectedShapeSoon();
    }
}

void UIEvents::RedoClickEvent() {
    if (ShapesManager::Shape::History* history = CurrentHistory()) {
        history->Redo(false);
        ShapesManager::instance->SaveSelectedShapeSoon();
    }
}

void UIEvents::ShowTrashConfirmDialog() {
    // Coloring is switched off while the dialog is up, and TrashConfirmDialogEvent switches it on
    // again.
    if (GameManager* gm = GameManager::instance.get()) gm->interactable = false;
    if (engine::GameObject* dialog = world().Find("TrashConfirmDialog"))
        if (auto* confirm = dialog->GetComponent<ConfirmDialog>()) confirm->Show();
}

void UIEvents::TrashConfirmDialogEvent(engine::GameObject* value) {
    if (!value) return;
    // Buttons are told apart by exact object name, so renaming "YesButton" in the scene would stop
    // the clearing. Any other button just closes the dialog.
    if (value->name() == "YesButton") {
        engine::Log::Info("Trash Confirm Dialog : Yes button clicked");
        if (GameManager* gm = GameManager::instance.get()) gm->CleanCurrentShape();
    } else if (value->name() == "NoButton") {
        engine::Log::Info("Trash Confirm Dialog : No button clicked");
    }
    if (auto* dialog = value->GetComponentInParent<ConfirmDialog>()) dialog->Hide();
    if (GameManager* gm = GameManager::instance.get()) gm->interactable = true;
}

void UIEvents::DisableGameManager() {
    if (GameManager* gm = GameManager::instance.get()) gm->interactable = false;
}

void UIEvents::EnableGameManager() {
    if (GameManager* gm = GameManager::instance.get()) gm->interactable = true;
}

void UIEvents::ChangeCursorToArrow() {
    if (GameManager* gm = GameManager::instance.get()) {
        // The area flag and the cursor change together, here and in ChangeCursorToCurrentSprite,
        // so that the two stay in step.
        gm->pointerInShapeArea = false;
        gm->ChangeCursorToArrow();
    }
}

void UIEvents::ChangeCursorToCurrentSprite() {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->pointerInShapeArea = true;
        gm->ChangeCursorToCurrentBrush();
    }
}

void UIEvents::ResetZoom() {
    CameraZoom::ResetZoom();
}

}  // namespace Tintery
