#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/TestWorld.h"

namespace sdl_test {

// Log lines that contain `text` (Log::Count wants the whole line).
inline int LinesWith(const std::string& text) {
    int n = 0;
    for (const auto& e : engine::Log::Captured()) n += e.text.find(text) != std::string::npos;
    return n;
}

// A world with an empty content folder `root` inside a fresh per-process folder `base`, so files can
// also be put just outside the content. Both folders and every loaded resource go at the end.
class ContentFolderTest : public testing_support::TestWorld {
protected:
    explicit ContentFolderTest(const std::string& tag)
        : base(std::filesystem::temp_directory_path() / ("crayonix-" + tag + "-" + std::to_string(getpid()))),
          root(base / "content") {}

    void SetUp() override {
        TestWorld::SetUp();
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        engine::Resources::Clear();
        std::filesystem::remove_all(base);
        TestWorld::TearDown();
    }

    const std::filesystem::path base, root;
};

}  // namespace sdl_test
