#include "puzzle/ClassicCut.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

using engine::Color32;
using engine::Texture2D;

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};

uint32_t Packed(Color32 c) {
    uint32_t v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

// Palette channels are 0, 128 or 255, so a colour's piece is found by one table lookup: each channel
// gives a digit 0..2 (or none), the three digits an index into 27 entries.
class PieceLookup {
public:
    explicit PieceLookup(int pieces) {
        digit_.fill(-1);
        digit_[0] = 0;
        digit_[128] = 1;
        digit_[255] = 2;
        piece_.fill(-1);
        const auto& palette = ClassicCut::Palette();
        for (int l = 0; l < pieces; ++l) {
            const Color32 c = palette[static_cast<size_t>(l)];
            piece_[static_cast<size_t>(digit_[c.r] * 9 + digit_[c.g] * 3 + digit_[c.b])] = static_cast<int8_t>(l);
        }
    }
    int operator()(Color32 c) const {
        const int r = digit_[c.r], g = digit_[c.g], b = digit_[c.b];
        if (c.a != 255 || (r | g | b) < 0) return -1;
        return piece_[static_cast<size_t>(r * 9 + g * 3 + b)];
    }

private:
    std::array<int8_t, 256> digit_;
    std::array<int8_t, 27> piece_;
};

// The weighted channels of the gray, per byte value, computed as the colour's float channels are.
struct GrayTables {
    std::array<float, 256> r, g, b;
    GrayTables() {
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.f;
            r[static_cast<size_t>(i)] = 0.3f * c;
            g[static_cast<size_t>(i)] = 0.59f * c;
            b[static_cast<size_t>(i)] = 0.11f * c;
        }
    }
};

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
    const int mw = mask.width(), mh = mask.height(), pw = picture.width();
    const Color32* m = mask.data();
    const Color32* p = picture.data();
    const PieceLookup pieceOf(pieces);
    // Mask rows come in runs of one colour; each run is looked up once.
    auto runEnd = [](const Color32* row, int x, int end) {
        const uint32_t v = Packed(row[x]);
        while (++x < end && Packed(row[x]) == v) {
        }
        return x;
    };

    Result r;
    r.boxes.assign(static_cast<size_t>(pieces), Box{W, 0, H, 0});
    for (int y = 0; y < H; ++y) {
        const Color32* row = m + static_cast<size_t>(y) * mw;
        for (int x = 0; x < W;) {
            const int end = runEnd(row, x, W);
            if (const int l = pieceOf(row[x]); l >= 0) {
                Box& b = r.boxes[static_cast<size_t>(l)];
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, end - 1);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
            x = end;
        }
    }

    r.pieces.resize(static_cast<size_t>(pieces));
    for (int l = 0; l < pieces; ++l) {
        const Box& b = r.boxes[static_cast<size_t>(l)];
        if (b.empty()) continue;
        auto t = std::make_shared<Texture2D>(b.width(), b.height(), "part" + std::to_string(l));
        t->filterMode = Texture2D::FilterMode::Point;  // starts all transparent
        r.pieces[static_cast<size_t>(l)] = std::move(t);
    }

    static const GrayTables gray;
    const uint32_t white = Packed(kWhite);
    r.board = std::make_shared<Texture2D>(W, H, "board");
    Color32* board = r.board->data();
    for (int y = 0; y < H; ++y) {
        const Color32* row = m + static_cast<size_t>(y) * mw;
        const Color32* up = y + 1 < mh ? row + mw : nullptr;
        const Color32* picRow = p + static_cast<size_t>(y) * pw;
        Color32* out = board + static_cast<size_t>(y) * W;
        for (int x0 = 0; x0 < W;) {
            const int x1 = runEnd(row, x0, W);
            const uint32_t mv = Packed(row[x0]);
            if (mv == white) {
                std::memcpy(out + x0, picRow + x0, static_cast<size_t>(x1 - x0) * sizeof(Color32));
                x0 = x1;
                continue;
            }
            // A neighbour beyond the mask's edge counts as white; to the right only the run's last
            // pixel can differ.
            const uint32_t rightOfRun = x1 < mw ? Packed(row[x1]) : white;
            for (int x = x0; x < x1; ++x) {
                const Color32 c = picRow[x];
                const bool edge = up ? Packed(up[x]) != mv : true;
                const float g = (gray.r[c.r] + gray.g[c.g] + gray.b[c.b]) * 0.8f + 0.099999994f;
                // g lies in 0.1 .. 0.9, so the channel needs no clamping.
                const uint8_t v = static_cast<uint8_t>((edge ? g * 0.1f + 0.45f : g) * 255);
                out[x] = {v, v, v, 255};
            }
            if (rightOfRun != mv && (!up || Packed(up[x1 - 1]) == mv)) {
                const Color32 c = picRow[x1 - 1];
                const float g = (gray.r[c.r] + gray.g[c.g] + gray.b[c.b]) * 0.8f + 0.099999994f;
                const uint8_t v = static_cast<uint8_t>((g * 0.1f + 0.45f) * 255);
                out[x1 - 1] = {v, v, v, 255};
            }
            if (const int l = pieceOf(row[x0]); l >= 0) {
                const Box& b = r.boxes[static_cast<size_t>(l)];
                Texture2D& t = *r.pieces[static_cast<size_t>(l)];
                std::memcpy(t.data() + (x0 - b.minX) + static_cast<size_t>(y - b.minY) * t.width(), picRow + x0,
                            static_cast<size_t>(x1 - x0) * sizeof(Color32));
            }
            x0 = x1;
        }
    }
    return r;
}
