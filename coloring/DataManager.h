#pragma once
#include <string>

namespace Tintery {

class ShapesManager;

// Fill histories as flat records of the settings store, per album a, shape s and element i:
// "Album<a>-Shape<s>-HistoryPointer" and "-HistorySize" (integers), and
// "Album<a>-Shape<s>-Element<i>-position", "-oldColor", "-newColor" (texts).
class DataManager {
public:
    // More elements than this are never read back: a damaged size must not exhaust memory.
    static constexpr int kMaxHistorySize = 100000;

    // Writes the open album's histories, then saves the store once. Null does nothing.
    static void SaveHistory(ShapesManager* shapesManager);
    // Reads every album's histories (each reset first). Changes no texture. Null does nothing.
    static void LoadHistory(ShapesManager* shapesManager);

    static std::string ShapePrefix(int album, int shape);
};

}  // namespace Tintery
