#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Bounds for a JSON document that comes from outside. Copying, comparing or dumping a deeply nested
// document recurses once per level, so depth is checked before the parser builds anything.
struct JsonLimits {
    std::size_t maxBytes = 512 * 1024;
    int maxDepth = 64;
};

// The reader for JSON from servers and files the app does not control.
class RemoteJson {
public:
    // The parsed document, or nullopt with the reason in `error` when the text is larger or nested
    // deeper than `limits` allow, or is not JSON.
    static std::optional<nlohmann::json> Parse(std::string_view text, const JsonLimits& limits,
                                               std::string* error = nullptr);
    // Deepest nesting of arrays and objects, counting only brackets outside strings; stops counting
    // once `stopAbove` is passed.
    static int Depth(std::string_view text, int stopAbove);
};

}  // namespace engine
