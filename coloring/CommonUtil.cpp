/*
 * Converts colors and positions to and from comma-separated text. Reading splits the text into
 * views, trims and parses each part, and gives up the whole value at the first bad one. Damaged
 * text goes through a shared complaint counter, which a ComplaintLimit object switches on for its
 * lifetime. The number parsing and formatting do not depend on the locale, so a decimal point
 * cannot turn into a separating comma.
 */
#include "coloring/CommonUtil.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace Tintery {

namespace {

// Comma-separated parts, kept as views into the text; stops once `wanted` parts are found.
std::vector<std::string_view> SplitAtCommas(std::string_view text, size_t wanted) {
    // "1,2,3" with two wanted gives "1" and "2"; "1,2" with four wanted gives two parts, which
    // callers report as too few. A trailing comma yields an empty last part. The views are valid
    // only as long as the caller's text.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (parts.size() < wanted) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A leading '+' is accepted as a sign; from_chars only knows '-'.
std::string_view DropPlus(std::string_view s) {
    // "+5" becomes "5", but "+-5" is left whole so that from_chars rejects it instead of reading
    // -5. A lone "+" also stays and fails.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

bool ParseByte(std::string_view part, uint8_t& out) {
    part = DropPlus(Trim(part));
    unsigned value = 0;
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, value);
    // Parsing into a wider type lets 256 fail the range check instead of wrapping to 0. The end
    // check rejects "12x", and a minus sign fails because the type is unsigned.
    if (ec != std::errc{} || ptr != end || part.empty() || value > 255) return false;
    out = static_cast<uint8_t>(value);
    return true;
}

bool ParseFloat(std::string_view part, float& out) {
    part = DropPlus(Trim(part));
    if (part.empty()) return false;
    const char* end = part.data() + part.size();
    // from_chars reads "." whatever the locale, and "nan"/"inf"/"infinity" in any case.
    auto [ptr, ec] = std::from_chars(part.data(), end, out, std::chars_format::general);
    // The whole part must be consumed, and a magnitude too large for a float, such as "1e50",
    // fails.
    return ec == std::errc{} && ptr == end;
}

// Damaged texts seen under the innermost complaint limit; -1 when none is active.
int complaints = -1;

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    quoted.append(text.substr(0, CommonUtil::kQuotedLength)).append("\"");
    if (text.size() > CommonUtil::kQuotedLength)
        quoted.append("... (").append(std::to_string(text.size())).append(" bytes)");
    return quoted;
}

void Complain(const std::string& message) {
    // With no limit active the count stays at -1 and each message is logged. Under a limit, counts
    // 0 to 19 are logged and later ones only counted: 25 damaged texts give 20 messages, and the
    // destructor reports the other 5.
    if (complaints >= 0 && complaints++ >= CommonUtil::ComplaintLimit::kLogged) return;
    engine::Log::Warning(message);
}

}  // namespace

CommonUtil::ComplaintLimit::ComplaintLimit() {
    complaints = 0;
}

CommonUtil::ComplaintLimit::~ComplaintLimit() {
    if (complaints > kLogged)
        engine::Log::Warning(std::to_string(complaints - kLogged) + " more damaged texts were not logged");
    complaints = -1;
}

engine::Color32 CommonUtil::StringRGBA32ToColor(std::string_view rgba) {
    if (rgba.empty()) return {};
    const auto parts = SplitAtCommas(rgba, 4);
    if (parts.size() < 4) {
        Complain("StringRGBA32ToColor: " + Quote(rgba) + " has fewer than four parts");
        return {};
    }
    // Bytes are collected first, so "12,300,4,5" gives (0, 0, 0, 0) rather than a half-read color.
    std::array<uint8_t, 4> bytes{};
    for (size_t i = 0; i < 4; ++i) {
        if (!ParseByte(parts[i], bytes[i])) {
            Complain("StringRGBA32ToColor: " + Quote(parts[i]) + " in " + Quote(rgba) + " is not a byte");
            return {};
        }
    }
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

engine::Vec2 CommonUtil::StringToVector2(std::string_view str) {
    if (str.empty()) return {};
    const auto parts = SplitAtCommas(str, 2);
    if (parts.size() < 2) {
        Complain("StringToVector2: " + Quote(str) + " has fewer than two parts");
        return {};
    }
    float xy[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i) {
        if (!ParseFloat(parts[i], xy[i])) {
            Complain("StringToVector2: " + Quote(parts[i]) + " in " + Quote(str) + " is not a number");
            return {};
        }
    }
    return {xy[0], xy[1]};
}

std::string CommonUtil::FloatToString(float value) {
    // These spellings are ones ParseFloat accepts, so non-finite values survive a round trip.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // to_chars is locale-independent; "general" with precision 7 is %.7g: trailing zeros dropped,
    // exponent form below 1e-4 and from 1e7 on. Magnitudes from 1e-5 to 1e-4 stay in fixed form,
    // with the 11 decimals that hold 7 significant digits there.
    const double d = value;
    const double magnitude = std::fabs(d);
    char buf[48];
    std::to_chars_result r{};
    if (magnitude >= 1e-5 && magnitude < 1e-4)
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 11);
    else
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 7);
    if (r.ec != std::errc{}) return "0";
    std::string text(buf, r.ptr);
    // Fixed form pads to 11 decimals: 5e-5 comes out as "0.00005000000" and is cut to "0.00005".
    if (magnitude >= 1e-5 && magnitude < 1e-4) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // to_chars writes "1e-06"; the stored form is "1E-06", and from_chars reads either case.
    for (char& c : text)
        if (c == 'e') c = 'E';
    // Negative zero would otherwise be written with its sign.
    if (text == "-0") text = "0";
    return text;
}

std::string CommonUtil::Vector2ToString(engine::Vec2 v) {
    return FloatToString(v.x) + "," + FloatToString(v.y);
}

std::string CommonUtil::Color32ToString(engine::Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

}  // namespace Tintery
