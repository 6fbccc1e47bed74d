/*
 * Pins down the text in which positions and colors are stored, both writing and reading. Written
 * numbers must look the same under every device language, and reading them back must give the same
 * text again. Malformed text gives the default value and a log message instead of a half-read
 * result, which the table tests check by restarting the log capture for each case.
 */
#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "ColoringFixture.h"
#include "coloring/CommonUtil.h"

namespace coloring_test {
namespace {

using Tintery::CommonUtil;

class CommonUtilTest : public testing_support::TestWorld {};

TEST_F(CommonUtilTest, FloatTextHasAtMostSevenDigitsAndADotWhateverTheLocale) {
    // The device language must not change the stored text.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the earlier one
    // returned.
    const std::string saved = previous ? previous : "C";
    // German writes a decimal comma, which would clash with the comma between x and y.
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // may be missing; C is checked then
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits turn 102.34567 into 102.3457, and 12345678, with eight, into 1.234568E+07.
    // Small values stay plain at 0.00005 but take an exponent at 1E-06, and negative zero loses
    // its sign.
    const Case cases[] = {
        {512.5f, "512.5"},
        {300.25f, "300.25"},
        {102.34567f, "102.3457"},
        {64.f, "64"},
        {0.f, "0"},
        {-0.f, "0"},
        {-3.5f, "-3.5"},
        {511.99996f, "512"},
        {1e-6f, "1E-06"},
        {-2.5e-7f, "-2.5E-07"},
        {5e-5f, "0.00005"},
        {0.0001f, "0.0001"},
        {12345678.f, "1.234568E+07"},
        {1023.999f, "1023.999"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(CommonUtil::FloatToString(c.value), c.text) << c.value;
    EXPECT_EQ(CommonUtil::Vector2ToString({512.5f, 300.25f}), "512.5,300.25");
    EXPECT_EQ(CommonUtil::Color32ToString({231, 76, 60, 255}), "231,76,60,255");
    // The locale belongs to the whole process, so later tests would inherit the German one.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(CommonUtilTest, WrittenPositionsReadBackAsTheirOwnText) {
    // A fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> px(-10.f, 4096.f);
    std::uniform_int_distribution<int> exp(-12, 12);
    for (int i = 0; i < 2000; ++i) {
        // Scaling y by up to 2^12 either way takes it to about 16.8 million, so the exponent form
        // is covered as well.
        const Vec2 v{px(rng), std::ldexp(px(rng), exp(rng))};
        const std::string text = CommonUtil::Vector2ToString(v);
        const Vec2 back = CommonUtil::StringToVector2(text);
        // The texts are compared, not the floats: the first writing may round a value, but after
        // that it must no longer drift.
        ASSERT_EQ(CommonUtil::Vector2ToString(back), text);
        ASSERT_NEAR(back.x, v.x, std::fabs(v.x) * 1e-6f + 1e-30f) << text;
    }
    EXPECT_FALSE(engine::Log::Contains("StringToVector2"));
}

TEST_F(CommonUtilTest, ColorTexts) {
    struct Case {
        const char* text;
        Color32 color;
        bool logged;
    };
    // Each part must be a whole number from 0 to 255. One bad part rejects the whole color, so
    // "1,2,x,4" keeps nothing of its 1 and 2.
    const Case cases[] = {
        {"255,255,255,255", kWhite, false},
        {"231,76,60,255", kRed, false},
        {"1,2,3,4,whatever", {1, 2, 3, 4}, false},  // parts beyond the fourth are ignored
        {"", {}, false},
        {"255,255,255", {}, true},
        {"256,0,0,255", {}, true},
        {"-1,0,0,255", {}, true},
        {"1,2,x,4", {}, true},
        {"1,2,,4", {}, true},
        {"1.5,2,3,4", {}, true},
        {",,,", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::StartCapture();
        EXPECT_EQ(CommonUtil::StringRGBA32ToColor(c.text), c.color);
        EXPECT_EQ(!engine::Log::Captured().empty(), c.logged);
    }
}

TEST_F(CommonUtilTest, PositionTexts) {
    struct Case {
        const char* text;
        Vec2 position;
        bool logged;
    };
    // Anything after a second comma is ignored, but stray characters within the first two parts
    // reject the text: "-3.5,7,junk" reads, "1,2x" does not.
    const Case cases[] = {
        {"512.5,300.25", {512.5f, 300.25f}, false},
        {"64,128", {64, 128}, false},
        {"1E-06,2e3", {1e-6f, 2000}, false},
        {"-3.5,7,junk", {-3.5f, 7}, false},
        {"", {}, false},
        {"12.5", {}, true},
        {"12,5,", {12, 5}, false},
        {"a,b", {}, true},
        {"1,2x", {}, true},
        {"12,5;3", {}, true},
        {"1e99,0", {}, true},  // beyond a float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::StartCapture();
        EXPECT_EQ(CommonUtil::StringToVector2(c.text), c.position);
        EXPECT_EQ(!engine::Log::Captured().empty(), c.logged);
    }
    // Non-finite values read as such; the fill treats them as outside the texture.
    const Vec2 odd = CommonUtil::StringToVector2("NaN,Infinity");
    // NaN is unequal even to itself, so this case cannot go through the comparison in the table.
    EXPECT_TRUE(std::isnan(odd.x));
    EXPECT_TRUE(std::isinf(odd.y));
}

}  // namespace
}  // namespace coloring_test
