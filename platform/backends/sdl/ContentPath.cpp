/*
 * Checks a resource path purely as text, then tries the extensions under the root in the order
 * given, so an earlier extension wins.
 */
#include "platform/backends/sdl/ContentPath.h"

#include <system_error>

namespace engine {

bool ContentPath::IsSafe(const std::string& resource) {
    if (resource.empty() || resource.front() == '/' || resource.find('\\') != std::string::npos ||
        resource.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: "ui/" yields "ui" and then an empty part, which is
    // refused.
    while (start <= resource.size()) {
        size_t end = resource.find('/', start);
        if (end == std::string::npos) end = resource.size();
        const std::string part = resource.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ContentPath::Find(const std::filesystem::path& root,
                                                       const std::string& resource,
                                                       const std::vector<std::string>& extensions) {
    // The check must precede the join, because joining an absolute path with / would replace the
    // root.
    if (root.empty() || !IsSafe(resource)) return std::nullopt;
    for (const auto& ext : extensions) {
        // The extension is appended as it stands, so it must bring its own dot.
        std::filesystem::path file = root / (resource + ext);
        std::error_code ec;
        // With an error code, a failed lookup counts as no file instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

}  // namespace engine
