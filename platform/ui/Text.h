#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

// A string drawn in the rectangle; the drawing backend shapes and renders it.
class Text : public Graphic {
public:
    using TextAnchor = engine::TextAnchor;  // so Text::TextAnchor::MiddleCenter reads naturally

    std::string text;  // UTF-8
    std::string font;  // font name, resolved by the backend
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // Shrink or grow the size within the limits so the text fits the rectangle.
    bool bestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
};

}  // namespace engine
