#pragma once
#include <set>
#include <string>
#include <utility>

namespace Tintery {

class ShapesManager;

// Fill histories as flat records of the settings store, per album a, shape s and element i:
// "Album<a>-Shape<s>-HistoryPointer" and "-HistorySize" (integers), and
// "Album<a>-Shape<s>-Element<i>-position", "-oldColor", "-newColor" (texts).
class DataManager {
public:
    // A size up to this is read as stored, missing elements as placeholders. A larger one is read
    // only as far as its elements are stored: a damaged size must not exhaust memory or make every
    // later save write placeholders, and a long history the app wrote itself reads back in full.
    static constexpr int kMaxHistorySize = 100000;

    // Writes the open album's histories, then saves the store once. Null does nothing.
    static void SaveHistory(ShapesManager* shapesManager);
    // Writes the histories of the given pictures (album, picture) and saves the store once.
    static void SaveShapes(ShapesManager* shapesManager, const std::set<std::pair<int, int>>& shapes);
    // Reads every album's histories (each reset first). Changes no texture. Null does nothing.
    static void LoadHistory(ShapesManager* shapesManager);

    static std::string ShapePrefix(int album, int shape);

private:
    static void WriteShape(const ShapesManager& shapesManager, int album, int shape);
};

}  // namespace Tintery
