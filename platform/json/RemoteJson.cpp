/*
 * Guards the JSON parser with two cheap checks: the byte count first, then a scan of bracket depth
 * that builds nothing.
 */
#include "platform/json/RemoteJson.h"

namespace engine {

int RemoteJson::Depth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it stay text.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // With a limit of 64 the 65th open bracket returns 65 at once, which is enough for
            // Parse to refuse.
            if (deepest > stopAbove) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closer at depth 0 is ignored, so "]][" counts as 1; the parser rejects such text
            // later.
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> RemoteJson::Parse(std::string_view text, const JsonLimits& limits,
                                                std::string* error) {
    auto fail = [error](std::string why) -> std::optional<nlohmann::json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes)
        return fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
    if (Depth(text, limits.maxDepth) > limits.maxDepth)
        return fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail("not valid JSON");
    return doc;
}

}  // namespace engine
