#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace Letterpath {

// Creates each of its templates once: a template whose name an object of the scene already has is
// skipped. This is how the album managers and the activity's audio sources exist exactly once.
class SingletonManager : public engine::Component {
public:
    std::vector<engine::Template> values;

    void Awake() override;
};

}  // namespace Letterpath
