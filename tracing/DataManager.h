#pragma once
#include <string>

#include "platform/core/Math.h"
#include "tracing/TableShape.h"

namespace Letterpath {

class ShapesManager;

// The stored progress of an album (prefix P): "P-Shape-<ID>-Stars", "P-Shape-<ID>-isLocked" and
// "P-Shape-<ID>-Compound-<C>-Path-<from>-<to>" (the path's fill color as "r,g,b,a"). Every write is
// saved at once. A null manager reads as nothing stored and writes nothing.
class DataManager {
public:
    static void SaveShapeStars(int ID, TableShape::StarsNumber stars, const ShapesManager* manager);
    static TableShape::StarsNumber GetShapeStars(int ID, const ShapesManager* manager);
    static void SaveShapeLockedStatus(int ID, bool isLocked, const ShapesManager* manager);
    static bool IsShapeLocked(int ID, const ShapesManager* manager);
    static void SaveShapePathColor(int shapeID, int compundID, int from, int to, engine::Color color,
                                   const ShapesManager* manager);
    // The stored color; white when none is stored or the stored text is not four numbers.
    static engine::Color GetShapePathColor(int shapeID, int compundID, int from, int to,
                                           const ShapesManager* manager);
    // False when no color is stored or its text is not four numbers.
    static bool TryGetShapePathColor(int shapeID, int compundID, int from, int to,
                                     const ShapesManager* manager, engine::Color& color);

    static std::string GetStarsStrKey(int ID, const ShapesManager* manager);
    static std::string GetLockedStrKey(int ID, const ShapesManager* manager);
    static std::string GetPathStrKey(int ID, int compundID, int from, int to, const ShapesManager* manager);

    static int GetCollectedStars(const ShapesManager* manager);

    // Deletes the tracing progress of the four albums; the rest of the store (the coloring book's
    // pictures, the music switch) stays.
    static void ResetGame();

    // "r,g,b,a" with enough digits to read back the same floats; an empty text reads as clear.
    static std::string ColorToText(engine::Color color);
    static bool ParseColor(const std::string& text, engine::Color& color);
};

}  // namespace Letterpath
