/*
 * Turns taps and pointer events into changes on the scene's FreeDrawGameManager and its static
 * flags. The board is looked up again for an event that needs it, while the flag setters work
 * without one. A tool tap swaps the current tool and its contents, then ends in SelectToolContent
 * just as a content tap does. DisableGameManager and EnableGameManager bracket the trash dialog's
 * time on screen.
 */
#include "freedraw/FreeDrawUIEvents.h"

#include "freedraw/DrawHistory.h"
#include "freedraw/FreeDrawCameraDrag.h"
#include "freedraw/FreeDrawCameraZoom.h"
#include "freedraw/FreeDrawConfirmDialog.h"
#include "freedraw/FreeDrawGameManager.h"
#include "freedraw/FreeDrawTool.h"
#include "freedraw/FreeDrawToolContent.h"
#include "freedraw/ThicknessSize.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "shell/AdsInit.h"

namespace Doodlery::Logic {

namespace {

FreeDrawGameManager* Board(const engine::World& w) {
    return w.FindObjectOfType<FreeDrawGameManager>();
}

}  // namespace

void FreeDrawUIEvents::ToolClickEvent(FreeDrawTool* tool) {
    if (!tool) return;
    FreeDrawGameManager* gm = Board(world());
    if (gm) {
        if (tool->useAsToolContent)
            if (auto* own = tool->gameObject().GetComponent<FreeDrawToolContent>())
                gm->currentToolContent = own;
        if (tool->useAsCursor)
            if (auto* image = tool->gameObject().GetComponent<engine::Image>())
                gm->currentCursorSprite = image->sprite;
        FreeDrawTool* old = gm->currentTool.get();
        // Deselect before select: when the current tool is tapped again both calls hit the same
        // button, and the reverse order would leave it looking unselected.
        if (old) old->DisableSelection();
        tool->EnableSelection();
        gm->HideToolContents(old);
        gm->currentTool = tool;
        gm->LoadCurrentToolContents();
        // The index is shared across tools, so it may not fit this one: with 5 contents, 5 or -1
        // selects nothing, and so does an empty entry.
        const int i = tool->selectedContentIndex;
        if (!tool->contents.empty() && i >= 0 && i < static_cast<int>(tool->contents.size()))
            if (engine::Transform* entry = tool->contents[static_cast<size_t>(i)].get())
                gm->SelectToolContent(entry->gameObject().GetComponent<FreeDrawToolContent>());
    }
    // Set even without a board, so camera dragging runs for a Hand tool and stops for the other
    // features.
    FreeDrawCameraDrag::isRunning = tool->feature == ToolFeature::Hand;
}

void FreeDrawUIEvents::ToolContentClickEvent(FreeDrawToolContent* content) {
    if (!content) return;
    if (FreeDrawGameManager* gm = Board(world())) gm->SelectToolContent(content);
}

void FreeDrawUIEvents::ThicknessSizeEvent(ThicknessSize* thickness) {
    if (!thickness) return;
    FreeDrawGameManager* gm = Board(world());
    // A thickness tap under a fill, stamp or hand tool changes neither the current thickness nor
    // the button colors.
    if (!gm || !gm->currentTool || gm->currentTool->feature != ToolFeature::Line) return;
    gm->currentThickness = thickness;
    gm->ChangeThicknessSizeColor();
}

void FreeDrawUIEvents::UndoClickEvent() {
    if (auto* history = world().FindObjectOfType<DrawHistory>()) history->UnDo();
}

void FreeDrawUIEvents::RedoClickEvent() {
    if (auto* history = world().FindObjectOfType<DrawHistory>()) {
        // Cleared only when there is a history to replay; undo leaves the flag alone.
        FreeDrawGameManager::interactable = false;
        history->Redo();
    }
}

void FreeDrawUIEvents::ShowTrashConfirmDialog() {
    DisableGameManager();
    if (engine::GameObject* dialog = world().Find("TrashConfirmDialog"))
        if (auto* confirm = dialog->GetComponent<FreeDrawConfirmDialog>()) confirm->Show();
}

void FreeDrawUIEvents::TrashConfirmDialogEvent(engine::GameObject* value) {
    if (!value) return;
    if (value->name() == "YesButton") {
        engine::Log::Info("Trash Confirm Dialog : Yes button clicked");
        if (FreeDrawGameManager* gm = Board(world())) gm->CleanCurrentShapeScreen();
    } else if (value->name() == "NoButton") {
        engine::Log::Info("Trash Confirm Dialog : No button clicked");
    }
    // Found by walking up from the pressed button, so a button with another name still closes its
    // dialog and turns drawing back on, without clearing the board.
    if (auto* dialog = value->GetComponentInParent<FreeDrawConfirmDialog>()) dialog->Hide();
    EnableGameManager();
}

void FreeDrawUIEvents::EnableGameManager() {
    FreeDrawGameManager::interactable = true;
}

void FreeDrawUIEvents::DisableGameManager() {
    // A press still held on the drawing area keeps the flag, so a stroke under way isn't cut off.
    if (!FreeDrawGameManager::clickDownOnDrawArea) FreeDrawGameManager::interactable = false;
}

void FreeDrawUIEvents::OnDrawAreaClickDown() {
    FreeDrawGameManager::clickDownOnDrawArea = true;
}

void FreeDrawUIEvents::OnDrawAreaClickUp() {
    FreeDrawGameManager::clickDownOnDrawArea = false;
}

void FreeDrawUIEvents::OnPointerEnterDrawArea() {
    FreeDrawGameManager::pointerInDrawArea = true;
}

void FreeDrawUIEvents::OnPointerExitDrawArea() {
    FreeDrawGameManager::pointerInDrawArea = false;
}

void FreeDrawUIEvents::ChangeCursorToArrow() {
    if (FreeDrawGameManager* gm = Board(world())) gm->ChangeCursorToArrow();
}

void FreeDrawUIEvents::ChangeCursorToCurrentSprite() {
    if (FreeDrawGameManager* gm = Board(world())) gm->ChangeCursorToCurrentSprite();
}

void FreeDrawUIEvents::ResetZoom() {
    FreeDrawCameraZoom::ResetZoom();
}

void FreeDrawUIEvents::LoadMenuScene() {
    if (leaving_) return;
    // Set before the ad and the load so that a repeated tap returns at once; it stays set for the
    // life of this component.
    leaving_ = true;
    AdsInit::ShowIntAds();
    StartCoroutine(LoadSceneAsync("Menu"));
}

// The name is taken by value because the coroutine outlives the call that started it. It checks
// the load once per frame and ends at once when no load was handed back.
engine::Task FreeDrawUIEvents::LoadSceneAsync(std::string sceneName) {
    if (sceneName.empty()) co_return;
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    while (load && !load->isDone()) co_await engine::NextFrame{};
}

}  // namespace Doodlery::Logic
