// One fill on line-art pages against OpenCV's flood fill on the same pixels and seed, and against a
// memcpy of the texture's bytes (the cost of one whole-texture copy).
//
// OpenCV sees the RGBA pixels as one 32-bit channel, so its zero-tolerance 4-connected fill is exact
// equality without a copy. Each iteration fills the region back and forth between two colors, so
// every iteration does the same work without restoring the picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FloodFillPictures.h"
#include "coloring/FloodFill.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

#ifdef CRAYONIX_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

using bench_pictures::Picture;
using engine::Color32;

constexpr Color32 kA{231, 76, 60, 255};

const char* const kKinds[] = {"open", "comb", "maze", "small"};

Picture Make(const std::string& kind, int n) {
    if (kind == "open") return bench_pictures::OpenRegion(n);
    if (kind == "comb") return bench_pictures::Comb(n);
    if (kind == "maze") return bench_pictures::Maze(n);
    return bench_pictures::ColoringPage(n).picture;
}

void BM_Fill(benchmark::State& state, std::string kind, int n) {
    Picture p = Make(kind, n);
    auto tex = engine::Texture2D::FromPixels(n, n, p.pixels);
    const engine::Vec2 seed{static_cast<float>(p.seedX) + 0.5f, static_cast<float>(p.seedY) + 0.5f};
    long long pixels = 0;
    bool forth = true;
    for (auto _ : state) {
        const auto r = forth ? Tintery::FloodFill::FillTexture(*tex, seed, kA, bench_pictures::kWhite)
                             : Tintery::FloodFill::FillTexture(*tex, seed, bench_pictures::kWhite, kA);
        benchmark::DoNotOptimize(r);
        forth = !forth;
        tex->ClearDirty();  // the backend takes the dirty box once per frame
        pixels = r.area();
    }
    state.counters["box_px"] = static_cast<double>(pixels);
}

void BM_Memcpy(benchmark::State& state, int n) {
    std::vector<Color32> src(static_cast<size_t>(n) * n, bench_pictures::kWhite), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(Color32));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.size() * 4));
}

#ifdef CRAYONIX_HAVE_OPENCV
// OpenCV sees one RGBA pixel as one 32-bit value.
int32_t AsInt(Color32 c) {
    int32_t v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

void BM_OpenCv(benchmark::State& state, std::string kind, int n) {
    Picture p = Make(kind, n);
    cv::Mat img(n, n, CV_32SC1, p.pixels.data());
    const cv::Point seed(p.seedX, p.seedY);
    bool forth = true;
    for (auto _ : state) {
        const int area =
            cv::floodFill(img, seed, cv::Scalar(forth ? AsInt(kA) : AsInt(bench_pictures::kWhite)), nullptr,
                          cv::Scalar(), cv::Scalar(), 4);
        benchmark::DoNotOptimize(area);
        forth = !forth;
    }
}

// The two fills must agree pixel for pixel, or the comparison means nothing.
bool SameResult(const std::string& kind, int n) {
    Picture p = Make(kind, n);
    auto tex = engine::Texture2D::FromPixels(n, n, p.pixels);
    Tintery::FloodFill::FillTexture(*tex, {static_cast<float>(p.seedX), static_cast<float>(p.seedY)}, kA,
                                    bench_pictures::kWhite);
    cv::Mat img(n, n, CV_32SC1, p.pixels.data());
    cv::floodFill(img, cv::Point(p.seedX, p.seedY), cv::Scalar(AsInt(kA)), nullptr, cv::Scalar(),
                  cv::Scalar(), 4);
    return std::memcmp(tex->data(), p.pixels.data(), p.pixels.size() * 4) == 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    const int sizes[] = {1024, 2048};
    for (int n : sizes) {
        for (const char* kind : kKinds) {
            const std::string k = kind;
            benchmark::RegisterBenchmark(("fill/" + k + "/" + std::to_string(n)).c_str(),
                                         [k, n](benchmark::State& s) { BM_Fill(s, k, n); });
#ifdef CRAYONIX_HAVE_OPENCV
            if (!SameResult(k, n)) {
                std::fprintf(stderr, "fill and cv::floodFill disagree on %s %d\n", kind, n);
                return 1;
            }
            benchmark::RegisterBenchmark(("opencv/" + k + "/" + std::to_string(n)).c_str(),
                                         [k, n](benchmark::State& s) { BM_OpenCv(s, k, n); });
#endif
        }
        benchmark::RegisterBenchmark(("memcpy/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& s) { BM_Memcpy(s, n); });
    }
    benchmark::Initialize(&argc, argv);
    bench_pictures::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (time / reference time):\n");
    for (int n : sizes)
        for (const char* kind : kKinds) {
            const std::string suffix = std::string(kind) + "/" + std::to_string(n);
            reporter.Ratio("fill/" + suffix + " vs opencv", "fill/" + suffix, "opencv/" + suffix);
            reporter.Ratio("fill/" + suffix + " vs memcpy", "fill/" + suffix, "memcpy/" + std::to_string(n));
            reporter.Ratio("opencv/" + suffix + " vs memcpy", "opencv/" + suffix,
                           "memcpy/" + std::to_string(n));
        }
    benchmark::Shutdown();
    return 0;
}
