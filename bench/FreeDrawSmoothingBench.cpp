// Cost of one accepted point of a drawing-board stroke at 500 and at 5 000 points, against one
// full smoothing pass (Interpolate + GetDrawingPoints2) over 5 000 points, the work a point took
// when every point smoothed the whole stroke again. The stroke is a wavy scribble with points
// 0.1 apart, as a finger draws it through the distance filter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FloodFillPictures.h"
#include "freedraw/BezierPath.h"
#include "freedraw/Line.h"
#include "freedraw/scenes/FreeDrawScenes.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

namespace {

using engine::Vec3;

constexpr int kTimedPoints = 100;  // accepted points timed per iteration

Vec3 ScribblePoint(int i) {
    const float t = static_cast<float>(i) * 0.1f;
    return {t * 0.6f, 3 * std::sin(t * 0.9f) + std::sin(t * 2.7f), 0};
}

struct Board {
    Board() {
        engine::Log::SetQuiet(true);
        engine::Statics::ResetAll();
        world = std::make_unique<engine::World>();
        freedraw_scenes::RegisterFreeDrawTemplates();
    }
    // A fresh stroke with `n` accepted points.
    Doodlery::Logic::Line& Stroke(int n) {
        if (line) world->DestroyImmediate(&line->gameObject());
        engine::GameObject* go =
            engine::Resources::Instantiate(engine::Resources::GetTemplate("freedraw/prefabs/Line"), Vec3{});
        line = go->GetComponent<Doodlery::Logic::Line>();
        for (int i = 0; i < n; ++i) line->AddPoint(ScribblePoint(i));
        return *line;
    }
    std::unique_ptr<engine::World> world;
    Doodlery::Logic::Line* line = nullptr;
};

void BM_AcceptedPoint(benchmark::State& state) {
    Board board;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Doodlery::Logic::Line& line = board.Stroke(n);
        state.ResumeTiming();
        for (int i = n; i < n + kTimedPoints; ++i) line.AddPoint(ScribblePoint(i));
    }
    state.SetItemsProcessed(state.iterations() * kTimedPoints);
    if (board.line->GetPointsCount() != n + kTimedPoints) state.SkipWithError("points were filtered out");
}

void BM_FullSmoothing(benchmark::State& state) {
    std::vector<Vec3> points;
    for (int i = 0; i < state.range(0); ++i) points.push_back(ScribblePoint(i));
    for (auto _ : state) {
        BezierPath path;
        path.Interpolate(points, Doodlery::Logic::Line::kBezierScale);
        benchmark::DoNotOptimize(path.GetDrawingPoints2());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Per point: the timed block is kTimedPoints accepted points.
    for (int n : {500, 5000})
        benchmark::RegisterBenchmark("point", BM_AcceptedPoint)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("full", BM_FullSmoothing)
        ->Arg(5000)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    bench_pictures::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (time / reference time), per accepted point = block / %d:\n", kTimedPoints);
    reporter.Ratio("point at 5000 vs point at 500 (block vs block)", "point/5000/real_time",
                   "point/500/real_time");
    reporter.Ratio("100 points at 5000 vs one full pass at 5000", "point/5000/real_time",
                   "full/5000/real_time");
    std::printf("  (one point at 5000 vs one full pass: the line above / %d; goal under 0.05)\n",
                kTimedPoints);
    benchmark::Shutdown();
    return 0;
}
