#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace engine {
class Transform;
}

// A strip of every level picture of the current classic theme.
class LevelSelect1 : public engine::Component {
public:
    engine::Template albumPrefab;  // one thumbnail, an image
    engine::Ref<engine::Transform> gameobjectParent;

    void Start() override;
    void GoBack();

    // Local x of thumbnail i in a strip of n.
    static float ThumbnailX(int i, int n);
};
