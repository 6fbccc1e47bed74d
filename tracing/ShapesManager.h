#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace engine {
class Sprite;
}

namespace Letterpath {

// One album of the tracing book: its shapes in album order (ID = index + 1) and the prefix of its
// stored progress. Each album manager exists once per process, so its content never reloads.
class ShapesManager : public engine::Component {
public:
    struct Shape {
        bool showContents = true;
        engine::Template gamePrefab;  // the playable shape
        std::shared_ptr<engine::Sprite> picture;
        // (letter index, from, to) of every path of the shape, so its stored colors can be found
        // without building the shape.
        std::vector<std::array<int, 3>> pathKeys;
    };

    std::vector<Shape> shapes;
    std::string shapeLabel = "Shape";
    std::string shapePrefix = "Shape";
    std::string sceneName;

    static std::string shapesManagerReference;
    static std::set<std::string> initFlags;

    // The manager named `name`, or null.
    static ShapesManager* Find(const std::string& name);
    // The manager named by `shapesManagerReference`; logs "You have to start the game from the Main
    // scene" and gives null when no album was chosen.
    static ShapesManager* InUse();

    int count() const { return static_cast<int>(shapes.size()); }

    void Awake() override;
};

}  // namespace Letterpath
