/*
 * Plays the shapes of each album in the real game scene with simulated mouse input and gathers a
 * line of text for each failure. One TableShape that outlives scene loads serves as the selection:
 * its ID counts up from 1, and the game scene is loaded afresh for each value. The world moves
 * only through Step, so each input is followed by a Step that lets the game see it.
 */
#include "tracing/scenes/GlyphCheck.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "tracing/CompoundShape.h"
#include "tracing/GameManager.h"
#include "tracing/Shape.h"
#include "tracing/ShapesManager.h"
#include "tracing/TableShape.h"
#include "tracing/scenes/TracingScenes.h"

using namespace engine;

namespace tracing_scenes {

namespace {

constexpr int kSteps = 40;  // frames a finger takes along one path

// Without a main camera the world position is used as the screen position.
Vec2 Screen(Vec3 p) {
    Camera* cam = Camera::main();
    const Vec3 s = cam ? cam->WorldToScreenPoint(p) : p;
    return {s.x, s.y};
}

// Traces the current path of the shape in play; false when it stays open.
bool TraceCurrentPath(World& w, ::Letterpath::Shape& letter) {
    ::Letterpath::Letterpath::Path* path = letter.CurrentPath();
    if (!path) return false;
    // A Ref, because a step may destroy the path while it is being traced; the loop tests it
    // before each use.
    Ref<::Letterpath::Letterpath::Path> traced = path;
    Vec2 at = Screen(path->GuidePoint(0));
    w.input().MouseMove(at);
    w.input().MouseDown(0, at);
    w.Step();
    // Starts at 1 because the press was made at point 0. Step 20 of 40 aims at 0.5, halfway along,
    // and the loop ends early once the path is completed.
    for (int i = 1; i <= kSteps && traced && !traced->completed; ++i) {
        at = Screen(traced->GuidePoint(static_cast<float>(i) / kSteps));
        w.input().MouseMove(at);
        w.Step();
    }
    // Read before the release, since the step after it may already change the shape.
    const bool done = traced && traced->completed;
    w.input().MouseUp(0, at);
    w.Step();
    return done;
}

}  // namespace

std::vector<std::string> TraceEveryShape(World& w) {
    std::vector<std::string> failures;
    GameObject& chosen = w.CreateObject("CheckedShape");
    // Each LoadNow replaces the scene, and the selection has to survive it.
    DontDestroyOnLoad(&chosen);
    auto& selected = chosen.AddComponent<::Letterpath::TableShape>();
    ::Letterpath::TableShape::selectedShape = &selected;
    for (const AlbumInfo& album : kAlbums) {
        ::Letterpath::ShapesManager::shapesManagerReference = album.manager;
        // IDs start at 1 and the list at 0, hence id - 1 below. The loop ends at the first ID
        // beyond the album's count, which is known only after the scene has loaded.
        for (int id = 1;; ++id) {
            selected.ID = id;
            w.scenes().LoadNow(std::string(kFolder) + "Game");
            w.Step();
            auto* gm = w.FindObjectOfType<::Letterpath::GameManager>();
            const ::Letterpath::ShapesManager* m = ::Letterpath::ShapesManager::Find(album.manager);
            if (!gm || !m || id > m->count()) break;
            const std::string name = m->shapes[static_cast<size_t>(id - 1)].gamePrefab.name();
            // A word's letters, or the one shape, each path in turn; a path may be started by the
            // finger that finished the last one, so the loop follows the shape in play.
            int guard = 0;
            while (::Letterpath::Shape* letter = gm->shape.get()) {
                // Caps the traces for one ID at 64, shared by all letters of a word, so a shape
                // that never completes cannot hang the run.
                if (letter->completed || ++guard > 64) break;
                ::Letterpath::Letterpath::Path* path = letter->CurrentPath();
                // Copied before tracing, because the path may be gone when the failure is written.
                const std::string pathName = path ? path->gameObject().name() : "?";
                if (!TraceCurrentPath(w, *letter)) {
                    failures.push_back(name + ": " + pathName + " stays open");
                    break;
                }
            }
            ::Letterpath::Shape* last = gm->shape.get();
            const auto* word = ::Letterpath::GameManager::compoundShape.get();
            // For a word, the whole compound must be completed, not just the letter in play.
            const bool complete = word ? word->IsCompleted() : last && last->completed;
            // Skipped when the last failure already begins with this name, so an open path is not
            // reported twice.
            if (!complete && (failures.empty() || failures.back().rfind(name, 0) != 0))
                failures.push_back(name + " is not completed");
        }
    }
    return failures;
}

}  // namespace tracing_scenes
