// Turns a rendered line-art PNG into a coloring page: every pixel pure black or pure white, and the
// build fails unless the figure is closed and has enough regions for a child to fill.
//
//   coloring_page IN.png OUT.png [--name LABEL] [--report]
//
// A fill of the background from the top-left corner must leave the figure's inside untouched: the
// inside is the figure's silhouette (its ink closed over small gaps, holes filled) less the ink
// itself, so a gap in an outline lets the corner's fill run into it. --report prints the figures
// and never fails (for choosing pictures).

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Tuned for 1024 x 1024 pages; scaled by the page size.
constexpr double kClosingRadius = 20.0 / 1024;  // gaps up to twice this count as "meant to be closed"
constexpr double kMaxLeak = 0.06;               // share of the inside the corner's fill may reach
constexpr double kMinRegionShare = 0.0006;      // a fillable region, of the page area (~630 px)
constexpr double kSpeckShare = 0.0002;          // smaller enclosed white specks become ink (~210 px)
constexpr int kMinRegions = 4;

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

bool ReadPng(const char* path, Image& img, std::string& error) {
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&p, path)) {
        error = p.message;
        return false;
    }
    p.format = PNG_FORMAT_RGBA;
    img.w = static_cast<int>(p.width);
    img.h = static_cast<int>(p.height);
    img.rgba.resize(PNG_IMAGE_SIZE(p));
    if (!png_image_finish_read(&p, nullptr, img.rgba.data(), 0, nullptr)) {
        error = p.message;
        png_image_free(&p);
        return false;
    }
    return true;
}

bool WritePng(const char* path, int w, int h, const std::vector<uint8_t>& rgb, std::string& error) {
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    p.width = static_cast<png_uint_32>(w);
    p.height = static_cast<png_uint_32>(h);
    p.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&p, path, 0, rgb.data(), 0, nullptr)) {
        error = p.message;
        return false;
    }
    return true;
}

// Labels the 4-connected components of cells where mask == value; returns the number of labels.
int Label(const std::vector<uint8_t>& mask, uint8_t value, int w, int h, std::vector<int>& label,
          std::vector<int>& area) {
    label.assign(mask.size(), -1);
    area.clear();
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (mask[start] != value || label[start] >= 0) continue;
        const int id = static_cast<int>(area.size());
        area.push_back(0);
        stack.push_back(start);
        label[start] = id;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++area[id];
            const int x = i % w, y = i / w;
            const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                                 y + 1 < h ? i + w : -1};
            for (int n : next)
                if (n >= 0 && mask[n] == value && label[n] < 0) {
                    label[n] = id;
                    stack.push_back(n);
                }
        }
    }
    return static_cast<int>(area.size());
}

// Square max (grow) or min (shrink) filter of radius r, separable, on a 0/1 mask.
std::vector<uint8_t> Morph(const std::vector<uint8_t>& in, int w, int h, int r, bool grow) {
    std::vector<uint8_t> tmp(in.size()), out(in.size());
    const uint8_t edge = grow ? 0 : 1;  // outside the page counts as empty for growing, full for shrinking
    auto pass = [&](const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, bool horizontal) {
        const int lines = horizontal ? h : w, len = horizontal ? w : h;
        std::vector<int> prefix(static_cast<size_t>(len) + 1);
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int k) { return horizontal ? l * w + k : k * w + l; };
            prefix[0] = 0;
            for (int k = 0; k < len; ++k) prefix[k + 1] = prefix[k] + src[at(k)];
            for (int k = 0; k < len; ++k) {
                const int a = std::max(0, k - r), b = std::min(len - 1, k + r);
                const int count = prefix[b + 1] - prefix[a];
                const bool clipped = (k - r < 0) || (k + r >= len);
                if (grow)
                    dst[at(k)] = count > 0 ? 1 : 0;
                else
                    dst[at(k)] = (count == b - a + 1 && (!clipped || edge)) ? 1 : 0;
            }
        }
    };
    pass(in, tmp, true);
    pass(tmp, out, false);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: coloring_page IN.png OUT.png [--name LABEL] [--report]\n");
        return 2;
    }
    const char* inPath = argv[1];
    const char* outPath = argv[2];
    std::string name = inPath;
    bool report = false;
    for (int i = 3; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--name") && i + 1 < argc)
            name = argv[++i];
        else if (!std::strcmp(argv[i], "--report"))
            report = true;
    }
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "coloring page %s: %s\n", name.c_str(), why.c_str());
        return 1;
    };

    Image img;
    std::string error;
    if (!ReadPng(inPath, img, error)) return fail("cannot read " + std::string(inPath) + ": " + error);
    const int w = img.w, h = img.h, n = w * h;

    // Ink where the picture, laid on white, is darker than mid grey.
    std::vector<uint8_t> ink(n);
    for (int i = 0; i < n; ++i) {
        const uint8_t* p = &img.rgba[static_cast<size_t>(i) * 4];
        const int lum = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
        const int onWhite = 255 - p[3] * (255 - lum) / 255;
        ink[i] = onWhite < 128 ? 1 : 0;
    }
    if (ink[0]) return fail("the top-left corner is not white");

    std::vector<int> label, area;
    Label(ink, 0, w, h, label, area);
    // Outside: the corner's region and anything else open to the page's edge.
    std::vector<uint8_t> outside(area.size(), 0);
    outside[label[0]] = 1;
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1})
            if (!ink[y * w + x]) outside[label[y * w + x]] = 1;
    for (int y = 0; y < h; ++y)
        for (int x : {0, w - 1})
            if (!ink[y * w + x]) outside[label[y * w + x]] = 1;

    // Silhouette: the ink closed over small gaps, with everything the corner can't reach filled in.
    const int radius = std::max(1, static_cast<int>(kClosingRadius * w + 0.5));
    std::vector<uint8_t> closed = Morph(Morph(ink, w, h, radius, true), w, h, radius, false);
    std::vector<int> closedLabel, closedArea;
    Label(closed, 0, w, h, closedLabel, closedArea);
    const int closedOutside = closedLabel[0];

    long inside = 0, leaked = 0;
    for (int i = 0; i < n; ++i) {
        if (ink[i] || closedLabel[i] == closedOutside) continue;
        ++inside;
        if (outside[label[i]]) ++leaked;
    }
    const double leak = inside > 0 ? static_cast<double>(leaked) / static_cast<double>(inside) : 1.0;

    const int minRegion = static_cast<int>(kMinRegionShare * n);
    const int speck = static_cast<int>(kSpeckShare * n);
    int regions = 0;
    for (size_t id = 0; id < area.size(); ++id)
        if (!outside[id] && area[id] >= minRegion) ++regions;

    if (report) {
        std::printf("%s inside=%ld leak=%.4f regions=%d %s\n", name.c_str(), inside, leak, regions,
                    (inside > 0 && leak <= kMaxLeak && regions >= kMinRegions) ? "PASS" : "FAIL");
    } else {
        if (inside == 0) return fail("the figure encloses nothing");
        if (leak > kMaxLeak) {
            char buf[160];
            std::snprintf(buf, sizeof buf,
                          "the figure is not closed: a fill from the corner reaches %.1f%% of its inside "
                          "(at most %.1f%% allowed)",
                          leak * 100, kMaxLeak * 100);
            return fail(buf);
        }
        if (regions < kMinRegions)
            return fail("only " + std::to_string(regions) + " fillable regions inside the figure (at least " +
                        std::to_string(kMinRegions) + " needed)");
    }

    // Pure black and white; enclosed specks too small to tap become ink. PNG rows run top down.
    std::vector<uint8_t> rgb(static_cast<size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        const bool black = ink[i] || (!outside[label[i]] && area[label[i]] < speck);
        std::memset(&rgb[static_cast<size_t>(i) * 3], black ? 0 : 255, 3);
    }
    if (!WritePng(outPath, w, h, rgb, error))
        return fail("cannot write " + std::string(outPath) + ": " + error);
    return 0;
}
