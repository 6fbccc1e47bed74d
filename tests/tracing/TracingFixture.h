#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "support/TestWorld.h"
#include "tracing/GameManager.h"
#include "tracing/Path.h"
#include "tracing/Shape.h"
#include "tracing/ShapesManager.h"
#include "tracing/TableShape.h"
#include "tracing/scenes/GlyphBook.h"
#include "tracing/scenes/TracingScenes.h"

namespace tracing_test {

using Letterpath::Letterpath::Path;
using json = nlohmann::json;

// Guide paths as the content tool writes them, for the simple strokes the tests need.
inline json Line(const std::string& name, float x, float top, float bottom) {
    const float h = top - bottom;
    return {{"name", name},
            {"sprite", ""},
            {"method", "linear"},
            {"type", "vertical"},
            {"flip", false},
            {"x", x},
            {"y", (top + bottom) / 2},
            {"rot", 0},
            {"w", 56},
            {"h", h},
            {"fill", "vertical"},
            {"origin", 1},
            {"start", {0, h / 2}},
            {"end", {0, -h / 2}}};
}
// A full circle from its top, anticlockwise.
inline json Circle(const std::string& name, float cx, float cy, float r) {
    return {{"name", name},
            {"sprite", ""},
            {"method", "radial"},
            {"x", cx},
            {"y", cy},
            {"rot", 0},
            {"w", 2 * r + 56},
            {"h", 2 * r + 56},
            {"fill", "radial"},
            {"origin", 2},
            {"clockwise", false},
            {"radialAngleOffset", 0},
            {"completeOffset", 0.85},
            {"radius", r},
            {"arc", 360},
            {"start", {0, r}},
            {"end", {0, r}}};
}
inline json Dot(const std::string& name, float x, float y) {
    return {{"name", name},     {"sprite", ""}, {"method", "point"}, {"x", x},
            {"y", y},           {"rot", 0},     {"w", 78},           {"h", 78},
            {"fill", "radial"}, {"origin", 2},  {"start", {0, 0}},   {"end", {0, 0}}};
}
inline json Glyph(const std::string& album, const std::string& name, std::vector<json> paths) {
    return {{"album", album},
            {"name", name},
            {"width", 300},
            {"three", 10},
            {"two", 20},
            {"paths", paths},
            {"colliders", json::array({{0, 50, 120, 520, 0}})}};
}
inline json Word(const std::string& name, std::vector<std::string> letters) {
    return {{"album", "S"}, {"name", name}, {"width", 300}, {"three", 30}, {"two", 60}, {"letters", letters}};
}

// A world with the tracing book's real scenes on a small glyph file, the settings store in a fresh
// folder, and a finger (the mouse) to trace with.
class TracingTest : public testing_support::TestWorld {
protected:
    // Lowercase: l (one straight path), o (one circle), i (a stem and a dot), t (two stems), then
    // more l-shaped letters up to `lowercase` shapes. Words: "lit" made of l, i, t.
    void SetUp() override {
        TestWorld::SetUp();
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("tracing-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        engine::AudioSystem::SetBackend(nullptr);
        OpenStore();
        engine::EventSystem::Install(world());
        WriteBook(26);
        RegisterTracingScenes();
        // The activity starts at its main scene, which makes the album managers.
        world().scenes().LoadNow(std::string(tracing_scenes::kFolder) + "Main");
        Step(2);
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::SettingsStore::SetInstance(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void WriteBook(int lowercase, int numbers = 2) {
        json shapes = json::array();
        shapes.push_back(Glyph("L", "l-lower", {Line("Path-1-2", 0, 300, -200)}));
        shapes.push_back(Glyph("L", "o-lower", {Circle("Path-1-2", 0, -75, 125)}));
        shapes.push_back(Glyph("L", "i-lower", {Line("Path-1-2", 0, 50, -200), Dot("Path-2-3", 0, 170)}));
        shapes.push_back(
            Glyph("L", "t-lower", {Line("Path-1-2", -60, 250, -200), Line("Path-2-3", 60, 250, -200)}));
        for (int i = 5; i <= lowercase; ++i)
            shapes.push_back(
                Glyph("L", "x" + std::to_string(i) + "-lower", {Line("Path-1-2", 0, 300, -200)}));
        for (int i = 1; i <= numbers; ++i)
            shapes.push_back(Glyph("N", std::to_string(i) + "-digit", {Line("Path-1-2", 0, 300, -200)}));
        shapes.push_back(Word("lit-word", {"l-lower", "i-lower", "t-lower"}));
        const auto file = dir_ / "glyphs.json";
        std::ofstream(file) << json{{"shapes", shapes}}.dump();
        ASSERT_TRUE(tracing_scenes::LoadGlyphBook(file.string()));
    }

    void OpenStore() {
        engine::SettingsStore::SetInstance(std::make_unique<engine::SettingsStore>(dir_ / "settings"));
    }
    engine::SettingsStore& settings() { return engine::SettingsStore::Instance(); }

    // Album 0 lowercase, 1 capitals, 2 numbers, 3 words.
    void OpenAlbum(int album) {
        Letterpath::ShapesManager::shapesManagerReference = tracing_scenes::kAlbums[album].manager;
        world().scenes().LoadNow(std::string(tracing_scenes::kFolder) + tracing_scenes::kAlbums[album].scene);
        Step(3);
    }
    // The game scene on shape `id` of `album`, as if its thumbnail was chosen.
    void Play(int album, int id) {
        Letterpath::ShapesManager::shapesManagerReference = tracing_scenes::kAlbums[album].manager;
        if (!chosen_) {
            engine::GameObject& go = world().CreateObject("Chosen");
            engine::DontDestroyOnLoad(&go);
            chosen_ = &go.AddComponent<Letterpath::TableShape>();
        }
        chosen_->ID = id;
        Letterpath::TableShape::selectedShape = chosen_.get();
        world().scenes().LoadNow(std::string(tracing_scenes::kFolder) + "Game");
        Step(2);
    }
    Letterpath::ShapesManager& manager(int album) {
        return *Letterpath::ShapesManager::Find(tracing_scenes::kAlbums[album].manager);
    }
    Letterpath::GameManager& game() { return *world().FindObjectOfType<Letterpath::GameManager>(); }
    Letterpath::Shape& shape() { return *game().shape; }
    Path& path(int index) { return *shape().paths.at(static_cast<size_t>(index)); }

    engine::Vec2 Screen(engine::Vec3 p) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    // The finger (the left mouse button) on the path at fraction t of its way.
    void Press(Path& p, float t = 0) {
        at_ = Screen(p.GuidePoint(t));
        input().MouseMove(at_);
        input().MouseDown(0, at_);
        Step();
    }
    void MoveTo(engine::Vec2 screen) {
        at_ = screen;
        input().MouseMove(at_);
        Step();
    }
    // Moves along `p` from `from` to `to` of its way, in `steps` frames.
    void Drag(Path& p, float from, float to, int steps = 20) {
        engine::Ref<Path> ref = &p;
        for (int i = 1; i <= steps && ref; ++i)
            MoveTo(Screen(ref->GuidePoint(from + (to - from) * i / steps)));
    }
    void Release() {
        input().MouseUp(0, at_);
        Step();
    }
    // Traces path `index` of the shape in play from its start to its end and lifts the finger.
    void TracePath(int index) {
        Path& p = path(index);
        Press(p);
        Drag(p, 0, 1);
        Release();
    }
    void TraceShape() {
        for (size_t i = 0; i < shape().paths.size(); ++i) TracePath(static_cast<int>(i));
    }

    std::filesystem::path dir_;
    engine::Ref<Letterpath::TableShape> chosen_;
    engine::Vec2 at_;
};

}  // namespace tracing_test
