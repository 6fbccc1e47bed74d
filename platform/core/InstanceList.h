#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

// Every live component of type T, in the order they were made, so that finding a world's few of
// them each frame need not type-check every component of the world. T adds and removes itself.
template <class T>
class InstanceList {
public:
    static void Add(T* t) { All().push_back(t); }
    static void Remove(T* t) { std::erase(All(), t); }

    // As World::FindObjectsOfType<T>(includeInactive) lists them: those of `world` not being
    // destroyed, by object creation, then in component order.
    static std::vector<T*> InWorld(const World& world, bool includeInactive = false) {
        std::vector<T*> out;
        for (T* t : All()) {
            const GameObject& go = t->gameObject();
            if (&go.world() != &world || go.destroyPending() || t->destroyPending()) continue;
            if (includeInactive || go.activeInHierarchy()) out.push_back(t);
        }
        // Made in component order within an object, so a stable sort by object keeps that order.
        auto byObject = [](const T* a, const T* b) {
            return a->gameObject().creationOrder() < b->gameObject().creationOrder();
        };
        if (!std::is_sorted(out.begin(), out.end(), byObject)) std::stable_sort(out.begin(), out.end(), byObject);
        return out;
    }

private:
    static std::vector<T*>& All() {
        static std::vector<T*> all;
        return all;
    }
};

}  // namespace engine
