#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"

namespace testing_support {

// A fresh world on the fixed 1/60 s clock, with the log captured and class-level state reset.
class TestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Statics::ResetAll();
        engine::Log::SetQuiet(true);
        engine::Log::StartCapture();
        world_ = std::make_unique<engine::World>(options());
    }
    void TearDown() override {
        world_.reset();
        engine::Resources::UnloadAll();
        engine::Log::StopCapture();
    }
    virtual engine::WorldOptions options() { return {}; }

    engine::World& world() { return *world_; }
    engine::Input& input() { return world_->input(); }
    void Step(int frames = 1) { world_->StepFrames(frames); }

    // Registers `builder` under `path` and loads it now, as the app's first scene.
    void LoadScene(const std::string& path, std::function<void(engine::World&)> builder) {
        engine::SceneManager::Register(path, std::move(builder));
        world_->scenes().LoadNow(path);
    }

    bool Logged(const std::string& text) const { return engine::Log::Contains(text); }

    std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
