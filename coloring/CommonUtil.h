#pragma once
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace Tintery {

// Text forms of the stored fill history: positions as "x,y" and colors as "r,g,b,a". Written and
// read the same way whatever the device language.
class CommonUtil {
public:
    // "r,g,b,a" in decimal bytes. Empty text gives (0, 0, 0, 0) silently; damaged text logs why and
    // gives (0, 0, 0, 0). Parts beyond the fourth are ignored.
    static engine::Color32 StringRGBA32ToColor(std::string_view rgba);
    // "x,y" as floats ("." decimal point, exponent form allowed). Empty text gives (0, 0) silently;
    // damaged text logs why and gives (0, 0). Parts beyond the second are ignored.
    static engine::Vec2 StringToVector2(std::string_view str);

    // At most 7 significant digits, no trailing zeros or point, exponent form ("1E-06") for very
    // small and very large magnitudes; "NaN", "Infinity" and "-Infinity" for the non-finite.
    static std::string FloatToString(float value);
    static std::string Vector2ToString(engine::Vec2 v);
    static std::string Color32ToString(engine::Color32 c);

    // A damaged text is quoted in the log by a short prefix at most.
    static constexpr size_t kQuotedLength = 40;
    // While one lives, only the first kLogged damaged texts are logged; when it ends it logs how
    // many more there were.
    class ComplaintLimit {
    public:
        static constexpr int kLogged = 20;
        ComplaintLimit();
        ~ComplaintLimit();
        ComplaintLimit(const ComplaintLimit&) = delete;
        ComplaintLimit& operator=(const ComplaintLimit&) = delete;
    };
};

}  // namespace Tintery
