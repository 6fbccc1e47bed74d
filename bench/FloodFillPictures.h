// Line-art pages made in code for the coloring benches: black lines on white, every enclosed
// region exactly fillable, rows from the bottom as textures keep them.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace bench_pictures {

using engine::Color32;

inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};

struct Picture {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    int seedX = 0, seedY = 0;
    Color32& at(int x, int y) { return pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * width]; }
};

inline Picture Blank(int n) {
    Picture p;
    p.width = p.height = n;
    p.pixels.assign(static_cast<size_t>(n) * n, kWhite);
    return p;
}

inline void Box(Picture& p, int x0, int y0, int x1, int y1, int thickness = 1) {
    for (int t = 0; t < thickness; ++t) {
        for (int x = x0; x <= x1; ++x) p.at(x, y0 + t) = p.at(x, y1 - t) = kBlack;
        for (int y = y0; y <= y1; ++y) p.at(x0 + t, y) = p.at(x1 - t, y) = kBlack;
    }
}

// One region covering nearly the whole page inside a frame.
inline Picture OpenRegion(int n) {
    Picture p = Blank(n);
    Box(p, 0, 0, n - 1, n - 1, 2);
    p.seedX = p.seedY = n / 2;
    return p;
}

// One-pixel teeth joined along the bottom: one run per pixel in almost every row.
inline Picture Comb(int n) {
    Picture p = Blank(n);
    for (int x = 1; x < n; x += 2)
        for (int y = 1; y < n; ++y) p.at(x, y) = kBlack;
    p.seedX = 0, p.seedY = n - 1;
    return p;
}

// A perfect maze of one-pixel corridors (depth-first carving, fixed seed).
inline Picture Maze(int n) {
    Picture p = Blank(n);
    std::fill(p.pixels.begin(), p.pixels.end(), kBlack);
    const int cells = (n - 1) / 2;
    std::vector<uint8_t> seen(static_cast<size_t>(cells) * cells, 0);
    std::mt19937 rng(42);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    seen[0] = 1;
    p.at(1, 1) = kWhite;
    while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        std::pair<int, int> options[4];
        int count = 0;
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& v : d) {
            const int nx = cx + v[0], ny = cy + v[1];
            if (nx >= 0 && ny >= 0 && nx < cells && ny < cells && !seen[static_cast<size_t>(nx + ny * cells)])
                options[count++] = {nx, ny};
        }
        if (!count) {
            stack.pop_back();
            continue;
        }
        auto [nx, ny] = options[rng() % static_cast<unsigned>(count)];
        seen[static_cast<size_t>(nx + ny * cells)] = 1;
        p.at(1 + 2 * nx, 1 + 2 * ny) = kWhite;
        p.at(1 + cx + nx, 1 + cy + ny) = kWhite;
        stack.push_back({nx, ny});
    }
    p.seedX = p.seedY = 1;
    return p;
}

// A coloring page: a grid of cells with rings in some of them. Cell (i, j) has its centre at
// CellCentre; the ring centres are separate small regions.
struct Page {
    Picture picture;
    int cellsPerSide = 16;
    int cellSize() const { return picture.width / cellsPerSide; }
    std::pair<float, float> CellCentre(int i, int j) const {
        // Off the ring, inside the cell.
        return {static_cast<float>(i * cellSize() + 5) + 0.5f,
                static_cast<float>(j * cellSize() + 5) + 0.25f};
    }
};

inline Page ColoringPage(int n, int cellsPerSide = 16) {
    Page page{Blank(n), cellsPerSide};
    Picture& p = page.picture;
    const int c = n / cellsPerSide;
    for (int i = 0; i < cellsPerSide; ++i)
        for (int j = 0; j < cellsPerSide; ++j) Box(p, i * c, j * c, i * c + c - 1, j * c + c - 1, 2);
    // A ring of about 20 x 20 inner pixels in every third cell: the small region of the page.
    for (int i = 0; i < cellsPerSide; ++i)
        for (int j = 0; j < cellsPerSide; ++j)
            if ((i + j) % 3 == 0)
                Box(p, i * c + c / 2 - 12, j * c + c / 2 - 12, i * c + c / 2 + 12, j * c + c / 2 + 12, 2);
    p.seedX = c / 2, p.seedY = c / 2;  // inside the ring of cell (0, 0)
    return page;
}

// Keeps every run's time and prints the ratios the benches are about once they have all run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.str()))
                seconds_[r.run_name.str()] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                seconds_[r.run_name.str()] = r.GetAdjustedRealTime();
                medians_.insert(r.run_name.str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Ratio(const std::string& label, const std::string& a, const std::string& b) {
        auto ia = seconds_.find(a), ib = seconds_.find(b);
        if (ia == seconds_.end() || ib == seconds_.end() || ib->second <= 0) return;
        std::printf("  %-44s %8.3f\n", label.c_str(), ia->second / ib->second);
    }

private:
    std::map<std::string, double> seconds_;
    std::set<std::string> medians_;
};

}  // namespace bench_pictures
