#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Doodlery::Logic {

// The object that holds the drawn stamps (and the board's DrawHistory), with the draw order of the
// newest drawn object.
class DrawingContents : public engine::Component {
public:
    std::unordered_map<std::string, engine::Color> shapePartsColors;
    std::unordered_map<std::string, int32_t> shapePartsSortingOrder;
    int32_t currentSortingOrder = 0;
    int32_t lastPartSortingOrder = 0;  // drawn objects always go above it

    // The order of the next drawn object.
    int32_t NextSortingOrder();

    void Start() override { currentSortingOrder = 0; }
};

}  // namespace Doodlery::Logic
