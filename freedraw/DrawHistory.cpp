/*
 * Keeps a list of drawn elements and an index to the last one in effect. Undo hides the element at
 * the index and steps back, redo steps forward and shows it, and adding cuts off everything behind
 * the index first. Each change ends by refreshing the two buttons, which are looked up by name and
 * then kept.
 */
#include "freedraw/DrawHistory.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

namespace Doodlery::Logic {

namespace {

engine::GameObject* ObjectOf(const DrawHistory::Element& e) {
    engine::Transform* t = e.transform.get();
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// With three elements and the pointer at 2, this hides element 2 and leaves the pointer at 1. An
// element of another type, or one whose object is gone, still uses up a step.
void DrawHistory::UnDo() {
    if (pointer < 0) return;
    const Element& e = pool[static_cast<size_t>(pointer)];
    if (e.type == Element::EType::Object) {
        if (engine::GameObject* go = ObjectOf(e)) {
            if (go->activeSelf()) go->SetActive(false);
            SetSortingOrder(e.transform.get(), e.sortingOrder);
        }
    }
    --pointer;
    CheckUnDoRedoButtonsStatus();
}

void DrawHistory::Redo() {
    if (pointer + 1 >= GetPoolSize()) return;
    ++pointer;
    const Element& e = pool[static_cast<size_t>(pointer)];
    if (e.type == Element::EType::Object) {
        if (engine::GameObject* go = ObjectOf(e)) {
            // An undone object is inactive, so the toggle shows it again.
            go->SetActive(!go->activeSelf());
            SetSortingOrder(e.transform.get(), e.sortingOrder);
        }
    }
    CheckUnDoRedoButtonsStatus();
}

void DrawHistory::AddToPool(const Element& element) {
    if (!alive()) return;
    // Going backwards keeps the indexes still to be visited valid after each erase: with five
    // elements and the pointer at 2, elements 4 and 3 go.
    for (int i = GetPoolSize() - 1; i >= pointer + 1; --i) {
        const Element& e = pool[static_cast<size_t>(i)];
        if (e.type == Element::EType::Object)
            if (engine::GameObject* go = ObjectOf(e)) engine::Destroy(go);
        pool.erase(pool.begin() + i);
    }
    // Taken before the append, the size is the index the new element will get.
    pointer = GetPoolSize();
    pool.push_back(element);
    CheckUnDoRedoButtonsStatus();
}

void DrawHistory::RemoveLastElement() {
    if (pool.empty()) return;
    pool.pop_back();
    // The board removes the element it has just added, which the pointer is on; an element that was
    // already undone leaves the pointer where it is.
    pointer = std::min(pointer, GetPoolSize() - 1);
    CheckUnDoRedoButtonsStatus();
}

void DrawHistory::CleanPool() {
    pool.clear();
    pointer = -1;
    CheckUnDoRedoButtonsStatus();
}

std::optional<DrawHistory::Element> DrawHistory::getPreviousElementOf(const Element& element,
                                                                      int index) const {
    if (index < 0 || index >= GetPoolSize()) return std::nullopt;
    // The search starts at index itself, so an element stored there can be its own match.
    for (int i = index; i >= 0; --i) {
        const Element& e = pool[static_cast<size_t>(i)];
        if (e.type == element.type && e.transform == element.transform.get()) return e;
    }
    return std::nullopt;
}

std::optional<DrawHistory::Element> DrawHistory::GetLastElement() const {
    if (pool.empty()) return std::nullopt;
    return pool.back();
}

void DrawHistory::CheckUnDoRedoButtonsStatus() {
    auto lookUp = [this](engine::Ref<engine::Button>& button, const char* name) {
        if (button) return;
        if (engine::GameObject* go = world().Find(name)) button = go->GetComponent<engine::Button>();
    };
    lookUp(undoBtn, "UndoButton");
    lookUp(redoBtn, "RedoButton");
    // The history has already changed at this point; without both buttons only their state is left
    // as it was.
    if (!undoBtn || !redoBtn) {
        engine::Log::Error("Undefined Undo/Redo references");
        return;
    }
    const int n = GetPoolSize();
    // After undoing all of three elements the pointer is -1, so only redo is possible; at 2 only
    // undo is.
    const bool canUndo = n > 0 && pointer >= 0;
    const bool canRedo = n > 0 && pointer < n - 1;
    if (canUndo)
        EnableButton(undoBtn.get());
    else
        DisableButton(undoBtn.get());
    if (canRedo)
        EnableButton(redoBtn.get());
    else
        DisableButton(redoBtn.get());
}

void DrawHistory::EnableButton(engine::Button* button) {
    if (button) button->interactable = true;
}

void DrawHistory::DisableButton(engine::Button* button) {
    if (button) button->interactable = false;
}

void DrawHistory::SetSortingOrder(engine::Transform* target, int32_t order) {
    if (!target) return;
    // A sprite renderer takes precedence; a line renderer is looked for only when there is none.
    if (auto* sprite = target->gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->sortingOrder = order;
    else if (auto* line = target->gameObject().GetComponent<engine::LineRenderer>())
        line->sortingOrder = order;
}

}  // namespace Doodlery::Logic
