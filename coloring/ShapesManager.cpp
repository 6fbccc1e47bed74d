/*
 * Keeps the fill histories of the albums in step with the painted textures and the saved data.
 * Undo and Redo move a history's pointer and ask FloodFill to repaint the recorded position;
 * LoadHistory replays the applied fills of the open album, through FloodFill or, for a picture
 * still loading, through the canvas's loader. Changed pictures gather in pendingSaves_ until a
 * short timer or a full save hands them to DataManager. Saving is reserved for the store held in
 * `instance`.
 */
#include "coloring/ShapesManager.h"

#include <string>
#include <vector>

#include "coloring/DataManager.h"
#include "coloring/FloodFill.h"
#include "coloring/ShapesCanvas.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Tintery {

engine::Ref<ShapesManager> ShapesManager::instance;

ENGINE_STATIC_RESET(Tintery_ShapesManager_instance) {
    ShapesManager::instance.reset();
}

namespace {

using History = ShapesManager::Shape::History;

// Null while the picture has no object or its sprite hasn't arrived, so callers must check before
// they paint.
std::shared_ptr<engine::Texture2D> PaintedTexture(const History& history) {
    engine::Image* image = history.imageReference.get();
    if (!image || !image->sprite) return nullptr;
    return image->sprite->texture();
}

// Hands a refill to the fill engine; the history has already moved.
void RequestFill(const History& history, const History::HistoryElement& e, engine::Color32 newColor,
                 engine::Color32 oldColor, bool playFillSFX) {
    FloodFill* fill = FloodFill::instance.get();
    auto texture = PaintedTexture(history);
    // The request is dropped without a fill engine or a texture, yet the history's pointer still
    // moves.
    if (!fill || !texture) return;
    fill->Fill(texture, e.position, newColor, oldColor, false, playFillSFX);
}

void UpdateButtons(const History& history) {
    if (ShapesManager* store = ShapesManager::instance.get()) store->CheckUnDoRedoButtonsStatus(history);
}

}  // namespace

void History::AddToHistory(const HistoryElement& element) {
    // Drop the redo tail. A pointer below -1 (damaged) keeps nothing.
    const long long keep = static_cast<long long>(pointer) + 1;
    // With five elements and pointer 2, keep is 3: elements 3 and 4 go, and the new fill lands at
    // index 3. An empty history with pointer 0 gives keep 1, drops nothing and gets its first fill
    // at index 0.
    if (keep < static_cast<long long>(elements.size()))
        elements.resize(keep < 0 ? 0 : static_cast<size_t>(keep));
    pointer = static_cast<int>(elements.size());
    elements.push_back(element);
    UpdateButtons(*this);
}

void History::Undo(bool playFillSFX) {
    // A pointer past the list could only come from a damaged store: it undoes nothing.
    if (pointer < 0 || elements.empty() || static_cast<size_t>(pointer) >= elements.size()) return;
    const HistoryElement& e = elements[static_cast<size_t>(pointer)];
    // The colors are swapped: the area now in newColor goes back to oldColor. The pointer moves
    // afterwards because the element it marks is the one undone; from 0 it goes to -1.
    RequestFill(*this, e, e.oldColor, e.newColor, playFillSFX);
    --pointer;
    UpdateButtons(*this);
}

void History::Redo(bool playFillSFX) {
    // Widened before adding, so a pointer at the largest int can't overflow. Pointer 0 with no
    // elements stops here too, as 1 >= 0.
    if (static_cast<long long>(pointer) + 1 >= static_cast<long long>(elements.size())) return;
    // A pointer below -1 (damaged) redoes the first element.
    pointer = pointer < -1 ? 0 : pointer + 1;
    const HistoryElement& e = elements[static_cast<size_t>(pointer)];
    RequestFill(*this, e, e.newColor, e.oldColor, playFillSFX);
    UpdateButtons(*this);
}

void History::Reset() {
    pointer = -1;
    elements.clear();
}

// Looks the picture up by index on each call, so a ShapeRef survives a reallocation of the
// vectors. The returned pointer doesn't, so use it at once and don't keep it.
ShapesManager::Shape* ShapesManager::ShapeRef::get() const {
    ShapesManager* s = store.get();
    if (!s || album < 0 || static_cast<size_t>(album) >= s->albums.size()) return nullptr;
    Album& a = s->albums[static_cast<size_t>(album)];
    if (shape < 0 || static_cast<size_t>(shape) >= a.shapes.size()) return nullptr;
    return &a.shapes[static_cast<size_t>(shape)];
}

ShapesManager::ShapeRef ShapesManager::FindShape(const engine::Texture2D* texture) {
    ShapesManager* store = instance.get();
    if (!store) return {};
    Album* album = store->SelectedAlbum();
    // Shape -1 makes get() return null while the store and album number are still reported.
    if (!album) return {store, store->selectedAlbum, -1};
    // A null `texture` must match nothing: pictures still loading have a null painted texture as
    // well, and the first of them would be taken for it.
    for (size_t i = 0; i < album->shapes.size(); ++i)
        if (texture && PaintedTexture(album->shapes[i].history).get() == texture)
            return {store, store->selectedAlbum, static_cast<int>(i)};
    return {store, store->selectedAlbum, album->lastSelectedShape};
}

void ShapesManager::SaveShapeSoon(int album, int shape) {
    if (instance.get() != this) return;
    // The set folds repeated changes to one picture into one entry. A timer already running is not
    // restarted, so changes at 0 and 0.4 seconds are both saved at 0.5, and steady painting can't
    // put the save off.
    pendingSaves_.emplace(album, shape);
    if (!IsInvoking("SaveSoon")) Invoke("SaveSoon", [this] { SavePendingShapes(); }, kSaveSoonDelay);
}

void ShapesManager::SaveSelectedShapeSoon() {
    if (Album* album = SelectedAlbum()) SaveShapeSoon(selectedAlbum, album->lastSelectedShape);
}

void ShapesManager::SavePendingShapes() {
    if (pendingSaves_.empty()) return;
    DataManager::SaveShapes(this, pendingSaves_);
    pendingSaves_.clear();
}

ShapesManager::Album* ShapesManager::SelectedAlbum() {
    if (selectedAlbum < 0 || static_cast<size_t>(selectedAlbum) >= albums.size()) return nullptr;
    return &albums[static_cast<size_t>(selectedAlbum)];
}

// With three elements, pointer 2 allows undo alone, 1 allows both and -1 allows redo alone. An
// empty list turns both off whatever the pointer says. If either button object is absent, neither
// button is changed.
void ShapesManager::CheckUnDoRedoButtonsStatus(const Shape::History& history) {
    engine::GameObject* undoObject = world().Find("UndoButton");
    engine::GameObject* redoObject = world().Find("RedoButton");
    if (!undoObject || !redoObject) {
        engine::Log::Error("Undefined Undo/Redo references");
        return;
    }
    engine::Button* undo = undoObject->GetComponent<engine::Button>();
    engine::Button* redo = redoObject->GetComponent<engine::Button>();
    const long long n = static_cast<long long>(history.elements.size());
    bool undoOn = false, redoOn = false;
    if (n == 0) {
        undoOn = redoOn = false;
    } else if (history.pointer == n - 1) {
        undoOn = true;
    } else {
        undoOn = history.pointer != -1;
        redoOn = true;
    }
    if (undo) undo->interactable = undoOn;
    if (redo) redo->interactable = redoOn;
}

void ShapesManager::LoadHistory() {
    engine::Log::Info("加载画板" + std::to_string(selectedAlbum) + "的历史");
    Album* album = SelectedAlbum();
    if (!album) return;
    FloodFill* fill = FloodFill::instance.get();
    ShapesCanvas* canvas = ShapesCanvas::instance.get();
    for (size_t s = 0; s < album->shapes.size(); ++s) {
        const History& h = album->shapes[s].history;
        // Up to the pointer; one below -1 (damaged) stops nowhere.
        const long long stop = static_cast<long long>(h.pointer) + 1;
        // Pointer 2 of five elements gives end 3 and replays 0 to 2; pointer -1 gives 0 and
        // replays nothing. A pointer below -1 or past the list replays the whole list.
        const size_t end = stop >= 0 && stop < static_cast<long long>(h.elements.size()) ? static_cast<size_t>(stop)
                                                                                          : h.elements.size();
        // A picture still loading takes its replay along, screened as a request is now: it shows
        // once, with every fill on it.
        if (canvas && canvas->loader().Loading(selectedAlbum, static_cast<int>(s))) {
            std::vector<PictureLoader::Fill> fills;
            // Without a fill engine the list stays empty, and the loader is still given that empty
            // replay.
            for (size_t i = 0; fill && i < end; ++i) {
                const History::HistoryElement& e = h.elements[i];
                if (fill->Accepts(e.newColor, e.oldColor)) fills.push_back({e.position, e.newColor, e.oldColor});
            }
            canvas->loader().Replay(selectedAlbum, static_cast<int>(s), fills);
            continue;
        }
        // Oldest first, because a later fill may cover an area that an earlier one painted.
        // Replays make no sound.
        for (size_t i = 0; i < end; ++i) {
            const History::HistoryElement& e = h.elements[i];
            RequestFill(h, e, e.newColor, e.oldColor, false);
        }
    }
}

void ShapesManager::SaveHistory() {
    // A duplicate destroyed in Awake also gets here through OnDestroy; this check keeps its albums
    // from being written over the live store's.
    if (instance.get() != this) return;
    engine::Log::Info("Saving Data...");
    // The whole album goes now; pictures of other albums waiting for their save go after it.
    std::erase_if(pendingSaves_, [this](const auto& p) { return p.first == selectedAlbum; });
    DataManager::SaveHistory(this);
    SavePendingShapes();
}

void ShapesManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    // Loaded after the duplicate check, so a store about to be destroyed reads nothing.
    DataManager::LoadHistory(this);
    engine::DontDestroyOnLoad(&gameObject());
}

void ShapesManager::OnDestroy() {
    SaveHistory();
}

void ShapesManager::OnApplicationPause(bool paused) {
    if (paused) SaveHistory();
}

}  // namespace Tintery
