#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Doodlery::Logic {

// Undo and redo of the drawing board: one element per drawn object, and a pointer to the last one
// in effect. Undone objects stay in the scene, hidden, until something new is drawn.
class DrawHistory : public engine::Component {
public:
    struct Element {
        enum class EType : int32_t { Object = 0, Color = 1 };
        EType type = EType::Object;
        engine::Ref<engine::Transform> transform;
        engine::Color color;
        int32_t sortingOrder = 0;
    };

    int32_t pointer = -1;  // last element in effect; -1 when nothing can be undone
    std::vector<Element> pool;
    engine::Ref<engine::Button> undoBtn;
    engine::Ref<engine::Button> redoBtn;

    void UnDo();
    void Redo();
    // Destroys whatever could have been redone, then appends.
    void AddToPool(const Element& element);
    void RemoveLastElement();
    // Forgets every element; their objects are not destroyed here.
    void CleanPool();
    std::optional<Element> getPreviousElementOf(const Element& element, int index) const;
    int GetPoolSize() const { return static_cast<int>(pool.size()); }
    int GetPointer() const { return pointer; }
    std::optional<Element> GetLastElement() const;
    void CheckUnDoRedoButtonsStatus();
    static void EnableButton(engine::Button* button);
    static void DisableButton(engine::Button* button);
    static void SetSortingOrder(engine::Transform* target, int32_t order);
};

}  // namespace Doodlery::Logic
