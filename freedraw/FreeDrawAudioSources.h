#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Doodlery::Logic {

// The board's sound sources; the first one lives across scenes, a later copy removes itself.
class FreeDrawAudioSources : public engine::Component {
public:
    static engine::Ref<FreeDrawAudioSources> audioSourcesInstance;

    void Awake() override;
};

}  // namespace Doodlery::Logic
