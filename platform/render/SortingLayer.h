#pragma once
#include <string>
#include <vector>

namespace engine {

// Named drawing layers, back to front. "Default" always exists; unknown names draw as "Default".
class SortingLayer {
public:
    // "Default" is put first when the list lacks it.
    static void SetLayers(std::vector<std::string> namesBackToFront);
    static const std::vector<std::string>& layers();
    static int IndexOf(const std::string& name);
};

}  // namespace engine
