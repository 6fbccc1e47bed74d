/*
 * Hands out rising sorting orders: with current order 2 and last part order 5 the next is 6.
 */
#include "freedraw/DrawingContents.h"

namespace Doodlery::Logic {

int32_t DrawingContents::NextSortingOrder() {
    ++currentSortingOrder;
    if (lastPartSortingOrder >= currentSortingOrder) currentSortingOrder = lastPartSortingOrder + 1;
    return currentSortingOrder;
}

}  // namespace Doodlery::Logic
