#include "puzzle/ClassicCut.h"

#include <algorithm>
#include <string>

using engine::Color32;
using engine::Texture2D;

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};

bool Same(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The piece of a mask colour, or -1. Palette colours are distinct, so at most one matches.
int PieceOf(Color32 m, int pieces) {
    const auto& palette = ClassicCut::Palette();
    for (int l = 0; l < pieces; ++l)
        if (Same(m, palette[static_cast<size_t>(l)])) return l;
    return -1;
}

uint8_t Channel(float v) {
    return v < 0 ? 0 : static_cast<uint8_t>(std::min(v, 1.f) * 255);
}

}  // namespace

const std::array<Color32, 16>& ClassicCut::Palette() {
    static const std::array<Color32, 16> palette = {{{255, 0, 0, 255},     {0, 255, 0, 255},
                                                     {0, 0, 255, 255},     {255, 255, 0, 255},
                                                     {255, 0, 255, 255},   {0, 255, 255, 255},
                                                     {128, 0, 128, 255},   {128, 128, 128, 255},
                                                     {0, 128, 0, 255},     {128, 0, 0, 255},
                                                     {128, 255, 0, 255},   {255, 255, 128, 255},
                                                     {255, 128, 0, 255},   {128, 255, 128, 255},
                                                     {128, 0, 255, 255},   {128, 128, 0, 255}}};
    return palette;
}

int ClassicCut::PieceCount(const std::string& maskName) {
    if (maskName == "Mask1") return 4;
    if (maskName == "Mask2") return 6;
    if (maskName == "Mask3") return 9;
    return 16;
}

ClassicCut::Result ClassicCut::Cut(const Texture2D& mask, const Texture2D& picture, int pieces) {
    pieces = std::clamp(pieces, 0, static_cast<int>(Palette().size()));
    const int W = std::min(mask.width(), picture.width());
    const int H = std::min(mask.height(), picture.height());
    const int mw = mask.width();
    const Color32* m = mask.data();
    const Color32* p = picture.data();
    const int pw = picture.width();

    Result r;
    r.boxes.assign(static_cast<size_t>(pieces), Box{W, 0, H, 0});
    // One lookup per pixel: which piece it belongs to, kept for the paint pass.
    std::vector<int8_t> owner(static_cast<size_t>(W) * H, -1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int l = PieceOf(m[x + y * mw], pieces);
            if (l < 0) continue;
            owner[static_cast<size_t>(x + y * W)] = static_cast<int8_t>(l);
            Box& b = r.boxes[static_cast<size_t>(l)];
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
        }

    r.pieces.resize(static_cast<size_t>(pieces));
    for (int l = 0; l < pieces; ++l) {
        const Box& b = r.boxes[static_cast<size_t>(l)];
        if (b.empty()) continue;
        auto t = std::make_shared<Texture2D>(b.width(), b.height(), "part" + std::to_string(l));
        t->filterMode = Texture2D::FilterMode::Point;  // starts all transparent
        r.pieces[static_cast<size_t>(l)] = std::move(t);
    }

    r.board = std::make_shared<Texture2D>(W, H, "board");
    Color32* board = r.board->data();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Color32 mc = m[x + y * mw];
            const Color32 c = p[x + y * pw];
            Color32& out = board[x + y * W];
            if (Same(mc, kWhite)) {
                out = c;
            } else {
                const float g = (0.3f * c.r / 255.f + 0.59f * c.g / 255.f + 0.11f * c.b / 255.f) * 0.8f + 0.099999994f;
                const Color32 right = x + 1 < mw ? m[x + 1 + y * mw] : kWhite;
                const Color32 up = y + 1 < mask.height() ? m[x + (y + 1) * mw] : kWhite;
                const uint8_t v = Channel(!Same(mc, right) || !Same(mc, up) ? g * 0.1f + 0.45f : g);
                out = {v, v, v, 255};
            }
            const int l = owner[static_cast<size_t>(x + y * W)];
            if (l < 0) continue;
            const Box& b = r.boxes[static_cast<size_t>(l)];
            Texture2D& t = *r.pieces[static_cast<size_t>(l)];
            t.data()[(x - b.minX) + (y - b.minY) * t.width()] = c;
        }
    return r;
}
