#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Maps resource paths ("ui/menu_piano") to files of the content folder.
class ContentPath {
public:
    // The first existing file `root`/`resource` + one of `extensions`. Nothing for a path that would
    // leave the folder (absolute, "..", backslashes, empty parts) or that names no file.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& root,
                                                     const std::string& resource,
                                                     const std::vector<std::string>& extensions);
    static bool IsSafe(const std::string& resource);
};

}  // namespace engine
