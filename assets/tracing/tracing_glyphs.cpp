// Turns the glyph guide paths of glyphs.txt into the tracing book's content: one stroke picture per
// path (white on clear, tinted at run time) and glyphs.json with every path's placement, fill
// settings, start point, numbered markers and the traceable areas of each shape.
//
//   tracing_glyphs GLYPHS.txt OUT_DIR
//
// glyphs.txt, one item a line, '#' starts a comment; lengths in glyph units (the box is -350..350):
//   shape ALBUM NAME WIDTH [three two]   a shape of album L, U or N; its lines follow
//   line X1 Y1 X2 Y2                     a straight stroke from (X1, Y1) to (X2, Y2)
//   arc CX CY R START cw|ccw EXTENT      an arc from the math angle START (0 right, 90 up)
//   dot X Y                              a point
//   word NAME LETTER...                  a shape of album S made of lowercase shapes
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kThickness = 56;  // stroke width in glyph units
constexpr double kPixelsPerUnit = 0.5;

struct Stroke {
    std::string kind;  // line, arc, dot
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0, r = 0, start = 0, extent = 0;
    bool cw = false;
};

struct Glyph {
    std::string album, name;
    double width = 300;
    int three = 10, two = 20;
    std::vector<Stroke> strokes;
    std::vector<std::string> letters;  // words
    int line = 0;
};

[[noreturn]] void Fail(const std::string& what) {
    std::cerr << "tracing_glyphs: " << what << "\n";
    std::exit(1);
}

std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

bool WritePng(const std::string& file, int w, int h, const std::vector<unsigned char>& alpha) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &row[static_cast<size_t>(x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// Draws the set where `inside(x, y)` (local units, origin at the centre, y up) is at most 0, with a
// one-pixel soft edge; `sd` is a signed distance in units.
template <class F>
void Render(const std::string& file, double w, double h, F sd) {
    const int pw = std::max(4, static_cast<int>(std::ceil(w * kPixelsPerUnit)));
    const int ph = std::max(4, static_cast<int>(std::ceil(h * kPixelsPerUnit)));
    std::vector<unsigned char> a(static_cast<size_t>(pw) * static_cast<size_t>(ph));
    for (int py = 0; py < ph; ++py)
        for (int px = 0; px < pw; ++px) {
            const double x = ((px + 0.5) / pw - 0.5) * w;
            const double y = (0.5 - (py + 0.5) / ph) * h;
            const double d = sd(x, y) * kPixelsPerUnit;
            const double cover = std::clamp(0.5 - d, 0.0, 1.0);
            a[static_cast<size_t>(py) * static_cast<size_t>(pw) + static_cast<size_t>(px)] =
                static_cast<unsigned char>(std::lround(cover * 255));
        }
    if (!WritePng(file, pw, ph, a)) Fail("cannot write " + file);
}

double Segment(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// Cardinal fill origins of the radial image, as math angles: bottom, right, top, left.
constexpr double kOrigin[4] = {270, 0, 90, 180};

double Wrap(double a) {
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

struct Layout {
    std::ostringstream paths, colliders;
    bool firstPath = true, firstCollider = true;
};

void AddCollider(Layout& out, double x, double y, double w, double h, double rot) {
    out.colliders << (out.firstCollider ? "" : ",") << "[" << Num(x) << "," << Num(y) << "," << Num(w) << ","
                  << Num(h) << "," << Num(rot) << "]";
    out.firstCollider = false;
}

void EmitStroke(const Glyph& g, const Stroke& s, int index, const std::string& outDir, Layout& out) {
    const std::string sprite = "strokes/" + g.name + "-" + std::to_string(index);
    const std::string file = outDir + "/" + sprite + ".png";
    const double T = kThickness;
    std::ostringstream p;
    p << "{\"name\":\"Path-" << index << "-" << index + 1 << "\",\"sprite\":\"tracing/" << sprite << "\"";
    if (s.kind == "line") {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, L = std::hypot(dx, dy);
        if (L < 1) Fail(g.name + ": a line needs two different ends");
        const double ux = dx / L, uy = dy / L;
        const double cx = (s.x1 + s.x2) / 2, cy = (s.y1 + s.y2) / 2;
        const bool horizontal = std::fabs(dy) < 1e-9;
        double rot = 0, w = T, h = L;
        std::string type = "vertical", fill = "vertical";
        int origin = 1;
        bool flip = false;
        double sx = 0, sy = L / 2, ex = 0, ey = -L / 2;  // local start and end
        if (horizontal) {
            type = fill = "horizontal";
            w = L;
            h = T;
            flip = dx > 0;  // a horizontal path runs from its right end unless flipped
            origin = flip ? 0 : 1;
            sx = flip ? -L / 2 : L / 2;
            ex = -sx;
            sy = ey = 0;
        } else {
            rot = std::atan2(ux, -uy) * 180 / kPi;
        }
        Render(file, w, h, [&](double x, double y) {
            return horizontal ? Segment(x, y, -L / 2 + T / 2, 0, L / 2 - T / 2, 0) - T / 2
                              : Segment(x, y, 0, -L / 2 + T / 2, 0, L / 2 - T / 2) - T / 2;
        });
        p << ",\"method\":\"linear\",\"type\":\"" << type << "\",\"flip\":" << (flip ? "true" : "false")
          << ",\"x\":" << Num(cx) << ",\"y\":" << Num(cy) << ",\"rot\":" << Num(rot) << ",\"w\":" << Num(w)
          << ",\"h\":" << Num(h) << ",\"fill\":\"" << fill << "\",\"origin\":" << origin << ",\"start\":["
          << Num(sx) << "," << Num(sy) << "],\"end\":[" << Num(ex) << "," << Num(ey) << "]";
        AddCollider(out, cx, cy, horizontal ? L + T : T * 1.8, horizontal ? T * 1.8 : L + T, rot);
    } else if (s.kind == "arc") {
        // The fill starts at the cardinal origin at or just behind the arc's start; the path turns by
        // the rest so that its image starts at the arc's start, and the angle offset takes it back.
        int best = 0;
        double rest = 360;
        for (int o = 0; o < 4; ++o) {
            const double along = s.cw ? Wrap(kOrigin[o] - s.start) : Wrap(s.start - kOrigin[o]);
            if (along < rest - 1e-9) {
                rest = along;
                best = o;
            }
        }
        if (rest + s.extent > 360 + 1e-6)
            Fail(g.name + ": an arc of " + Num(s.extent) +
                 " degrees must start on a quarter when it is that long");
        const double rot = s.cw ? -rest : rest;
        const double size = 2 * s.r + T;
        const double o = kOrigin[best];
        const double e = s.extent;
        const bool cw = s.cw;
        Render(file, size, size, [&](double x, double y) {
            // Distance to the arc from angle o (local, before the turn) over e degrees.
            const double a = std::atan2(y, x) * 180 / kPi;
            const double along = cw ? Wrap(o - a) : Wrap(a - o);
            if (along <= e) return std::fabs(std::hypot(x, y) - s.r) - T / 2;
            auto end = [&](double t) {
                const double m = (cw ? o - t : o + t) * kPi / 180;
                return std::hypot(x - s.r * std::cos(m), y - s.r * std::sin(m));
            };
            return std::min(end(0), end(e)) - T / 2;
        });
        // The local start and end (the image is turned by `rot`; so are these).
        const double a0 = o * kPi / 180, a1 = (cw ? o - e : o + e) * kPi / 180;
        const double complete = std::min(0.85 * e, 360 - rest - 8) / 360;
        p << ",\"method\":\"radial\",\"x\":" << Num(s.cx) << ",\"y\":" << Num(s.cy) << ",\"rot\":" << Num(rot)
          << ",\"w\":" << Num(size) << ",\"h\":" << Num(size) << ",\"fill\":\"radial\",\"origin\":" << best
          << ",\"clockwise\":" << (cw ? "true" : "false") << ",\"radialAngleOffset\":" << Num(rest)
          << ",\"completeOffset\":" << Num(complete) << ",\"radius\":" << Num(s.r) << ",\"arc\":" << Num(e)
          << ",\"start\":[" << Num(s.r * std::cos(a0)) << "," << Num(s.r * std::sin(a0)) << "],\"end\":["
          << Num(s.r * std::cos(a1)) << "," << Num(s.r * std::sin(a1)) << "]";
        // Areas along the arc, every 30 degrees, in the shape's frame.
        for (double t = 0; t <= e + 1e-6; t += 30) {
            const double m = (s.start + (cw ? -t : t)) * kPi / 180;
            const double ax = s.cx + s.r * std::cos(m), ay = s.cy + s.r * std::sin(m);
            AddCollider(out, ax, ay, T * 1.8, std::max(T * 1.8, s.r * 0.6), m * 180 / kPi);
        }
    } else {
        Render(file, T * 1.4, T * 1.4, [&](double x, double y) { return std::hypot(x, y) - T * 0.6; });
        p << ",\"method\":\"point\",\"x\":" << Num(s.x1) << ",\"y\":" << Num(s.y1)
          << ",\"rot\":0,\"w\":" << Num(T * 1.4) << ",\"h\":" << Num(T * 1.4)
          << ",\"fill\":\"radial\",\"origin\":2,\"start\":[0,0],\"end\":[0,0]";
    }
    p << "}";
    out.paths << (out.firstPath ? "" : ",") << p.str();
    out.firstPath = false;
}

std::vector<Glyph> Read(const std::string& file) {
    std::ifstream in(file);
    if (!in) Fail("cannot read " + file);
    std::vector<Glyph> glyphs;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind)) continue;
        auto bad = [&] { Fail(file + " line " + std::to_string(n) + ": cannot read '" + line + "'"); };
        if (kind == "shape" || kind == "word") {
            Glyph g;
            g.line = n;
            if (kind == "shape") {
                if (!(words >> g.album >> g.name >> g.width)) bad();
                int three = 0, two = 0;
                if (words >> three >> two) {
                    g.three = three;
                    g.two = two;
                }
            } else {
                g.album = "S";
                if (!(words >> g.name)) bad();
                std::string l;
                while (words >> l) g.letters.push_back(l);
                if (g.letters.empty()) bad();
                g.three = 10 * static_cast<int>(g.letters.size());
                g.two = 20 * static_cast<int>(g.letters.size());
            }
            if (g.album != "L" && g.album != "U" && g.album != "N" && g.album != "S") bad();
            if (g.name.find('-') == std::string::npos)
                Fail(file + " line " + std::to_string(n) + ": a name is TITLE-...");
            glyphs.push_back(g);
            continue;
        }
        if (glyphs.empty() || !glyphs.back().letters.empty()) bad();
        Stroke s;
        s.kind = kind;
        if (kind == "line") {
            if (!(words >> s.x1 >> s.y1 >> s.x2 >> s.y2)) bad();
        } else if (kind == "arc") {
            std::string dir;
            if (!(words >> s.cx >> s.cy >> s.r >> s.start >> dir >> s.extent) ||
                (dir != "cw" && dir != "ccw") || s.r <= 0 || s.extent <= 0 || s.extent > 360)
                bad();
            s.cw = dir == "cw";
        } else if (kind == "dot") {
            if (!(words >> s.x1 >> s.y1)) bad();
        } else {
            bad();
        }
        glyphs.back().strokes.push_back(s);
    }
    return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) Fail("usage: tracing_glyphs GLYPHS.txt OUT_DIR");
    const std::string outDir = argv[2];
    const std::vector<Glyph> glyphs = Read(argv[1]);
    std::map<std::string, const Glyph*> byName;
    for (const Glyph& g : glyphs) {
        if (byName.count(g.name)) Fail("two shapes are named " + g.name);
        byName[g.name] = &g;
    }
    std::ostringstream json;
    json << "{\"shapes\":[";
    bool first = true;
    for (const Glyph& g : glyphs) {
        json << (first ? "" : ",") << "\n{\"album\":\"" << g.album << "\",\"name\":\"" << g.name
             << "\",\"width\":" << Num(g.width) << ",\"three\":" << g.three << ",\"two\":" << g.two;
        first = false;
        if (!g.letters.empty()) {
            json << ",\"letters\":[";
            for (size_t i = 0; i < g.letters.size(); ++i) {
                auto it = byName.find(g.letters[i]);
                if (it == byName.end() || it->second->album != "L")
                    Fail(g.name + ": " + g.letters[i] + " is not a lowercase shape");
                json << (i ? "," : "") << "\"" << g.letters[i] << "\"";
            }
            json << "]}";
            continue;
        }
        if (g.strokes.empty()) Fail(g.name + " has no paths");
        Layout out;
        for (size_t i = 0; i < g.strokes.size(); ++i)
            EmitStroke(g, g.strokes[i], static_cast<int>(i) + 1, outDir, out);
        json << ",\"paths\":[" << out.paths.str() << "],\"colliders\":[" << out.colliders.str() << "]}";
    }
    json << "\n]}\n";
    const std::string file = outDir + "/glyphs.json";
    std::ofstream o(file);
    o << json.str();
    if (!o) Fail("cannot write " + file);
    return 0;
}
