// What the checks on server content cost, as ratios against a reference timed in the same
// iterations: a promotion feed of 400 entries read through the size and depth limits against the
// same text parsed straight, and a 128 x 128 icon decoded after its header check against copying
// its decoded pixels once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/RemoteJson.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/Texture2D.h"
#include "tests/support/TestPng.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Turns the summed times into counters: seconds / iterations * 1e6 gives microseconds per
// iteration, so 0.002 s over 1000 iterations reads 2. The ratio uses the raw sums, as the
// iteration count cancels out. Call it after the timing loop, when the count is final.
void Report(benchmark::State& state, const char* name, Clock::duration ours, Clock::duration reference) {
    const double n = static_cast<double>(state.iterations());
    state.counters[std::string(name) + "_us"] = Seconds(ours) / n * 1e6;
    state.counters["reference_us"] = Seconds(reference) / n * 1e6;
    state.counters["ratio"] = Seconds(ours) / Seconds(reference);
}

std::string Feed() {
    nlohmann::json body = nlohmann::json::array();
    // Each entry is a list of pairs led by a string, which the JSON library turns into an object
    // rather than a nested array.
    for (int i = 0; i < 400; ++i)
        body.push_back({{"ID", "org.crayonix.app" + std::to_string(i)},
                        {"icon", "icon" + std::to_string(i)},
                        {"name", "Promoted app number " + std::to_string(i)}});
    return nlohmann::json{{"body", body}}.dump();
}

void BM_FeedThroughLimitsVsStraightParse(benchmark::State& state) {
    // Built once, outside the loop, so that both sides parse the same text and making it is not
    // timed.
    const std::string text = Feed();
    Clock::duration ours{}, reference{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The parsed result is a temporary that dies at the end of this statement, before the
        // clock is read again, so freeing it counts here as it does for the plain parse below.
        benchmark::DoNotOptimize(engine::RemoteJson::Parse(text, engine::JsonLimits{}));
        ours += Clock::now() - t0;
        t0 = Clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        reference += Clock::now() - t0;
    }
    Report(state, "limits", ours, reference);
}

void BM_IconDecodeVsPixelCopy(benchmark::State& state) {
    const std::string file = testing_support::PngFile(128, 128);
    // A view into the string's buffer without a copy: `file` must stay alive and unchanged while
    // it is used.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    const std::vector<engine::Color32> pixels(128 * 128);
    // Allocated before the loop, so the reference time holds the copy of 16384 pixels and no
    // allocation.
    std::vector<engine::Color32> copy(pixels.size());
    std::string error;
    Clock::duration ours{}, reference{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(engine::PngDecoder::Decode(bytes, 1024, 1024, error));
        ours += Clock::now() - t0;
        t0 = Clock::now();
        std::memcpy(copy.data(), pixels.data(), pixels.size() * sizeof(engine::Color32));
        // Nothing reads the copy, so its pointer is exposed and memory marked as touched before
        // the clock stops; otherwise the compiler could drop the memcpy.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        reference += Clock::now() - t0;
    }
    Report(state, "decode", ours, reference);
}

}  // namespace

BENCHMARK(BM_FeedThroughLimitsVsStraightParse);
BENCHMARK(BM_IconDecodeVsPixelCopy);

BENCHMARK_MAIN();
