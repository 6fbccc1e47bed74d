// Cost of one World::Step per object, against a bare loop making the same virtual Update call.
//
// Each object has one component whose Update increments a counter. The baseline walks a
// std::vector<Component*> over those same components and calls Update directly, so the ratio is the
// price of the frame machinery (lifecycle checks, the other hook passes, tasks, destruction) per object.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

class Counter : public engine::Component {
public:
    void Update() override { ++ticks; }
    int64_t ticks = 0;
};

struct Population {
    explicit Population(int objects) {
        engine::Log::SetQuiet(true);
        world = std::make_unique<engine::World>();
        for (int i = 0; i < objects; ++i) {
            engine::GameObject& go = world->CreateObject("object");
            plain.push_back(&go.AddComponent<Counter>());
        }
        world->StepFrames(2);  // past Awake and Start
    }
    void PlainLoop() {
        for (engine::Component* c : plain) c->Update();
        benchmark::ClobberMemory();
    }
    std::unique_ptr<engine::World> world;
    std::vector<engine::Component*> plain;
};

void BM_WorldStep(benchmark::State& state) {
    Population s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.world->Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    Population s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.PlainLoop();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both timed in the same iterations, so the ratio is not skewed by drift between two runs.
void BM_StepVsPlainRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto n = static_cast<double>(state.range(0));
    Population s(static_cast<int>(state.range(0)));
    Clock::duration step{}, plain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        s.world->Step();
        auto t1 = Clock::now();
        s.PlainLoop();
        auto t2 = Clock::now();
        step += t1 - t0;
        plain += t2 - t1;
    }
    const double iters = static_cast<double>(state.iterations());
    const double stepNs = std::chrono::duration<double, std::nano>(step).count() / iters / n;
    const double plainNs = std::chrono::duration<double, std::nano>(plain).count() / iters / n;
    state.counters["step_ns_per_object"] = stepNs;
    state.counters["plain_ns_per_object"] = plainNs;
    state.counters["ratio"] = plainNs > 0 ? stepNs / plainNs : 0;
}

}  // namespace

BENCHMARK(BM_WorldStep)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StepVsPlainRatio)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
