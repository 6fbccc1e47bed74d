#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Doodlery::Logic {

// The canvas the drawing lives on: it faces the main camera and renders in world space.
class DrawCanvas : public engine::Component {
public:
    static engine::Ref<DrawCanvas> instance;

    void Awake() override;
    void Start() override;
};

}  // namespace Doodlery::Logic
