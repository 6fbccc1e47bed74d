#include "puzzle/ClassicCut.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>

using engine::Color32;
using engine::Texture2D;

namespace {

static_assert(std::endian::native == std::endian::little, "board pixels are packed as RGBA bytes");

constexpr uint32_t kWhite = 0xffffffffu;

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
            piece_[static_cast<size_t>(digit_[c.r] * 9 + digit_[c.g] * 3 + digit_[c.b])] =
                static_cast<int8_t>(l);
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

// The board pixel over picture pixel c where the mask has colour m and the neighbours right and up.
// Without branches or tables, so a row's loop vectorises; the float steps are the gray's definition.
inline uint32_t BoardPixel(uint32_t c, uint32_t m, uint32_t right, uint32_t up) {
    const float r = static_cast<float>(c & 255), gr = static_cast<float>(c >> 8 & 255),
                b = static_cast<float>(c >> 16 & 255);
    const float g = (0.3f * (r / 255.f) + 0.59f * (gr / 255.f) + 0.11f * (b / 255.f)) * 0.8f + 0.099999994f;
    // g lies in 0.1 .. 0.9, so the channels need no clamping.
    const auto inside = static_cast<uint32_t>(static_cast<int>(g * 255));
    const auto outline = static_cast<uint32_t>(static_cast<int>((g * 0.1f + 0.45f) * 255));
    const uint32_t edge = 0u - static_cast<uint32_t>((m != right) | (m != up));
    const uint32_t v = (outline & edge) | (inside & ~edge);
    const uint32_t white = 0u - static_cast<uint32_t>(m == kWhite);
    return (c & white) | ((v * 0x010101u | 0xff000000u) & ~white);
}

// Board pixels 0 .. n - 2 of a row; the last one's right neighbour may lie beyond the mask. Built
// also for AVX2 where the processor has it (twice the lanes, the same float steps, no fused
// multiply-add), picked when the program loads.
#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void PaintRow(const Color32* row, const Color32* up, const Color32* pic, Color32* out, int n) {
    for (int x = 0; x + 1 < n; ++x) {
        const uint32_t v = BoardPixel(Packed(pic[x]), Packed(row[x]), Packed(row[x + 1]), Packed(up[x]));
        std::memcpy(static_cast<void*>(out + x), &v, sizeof v);
    }
}

}  // namespace

const std::array<Color32, 16>& ClassicCut::Palette() {
    static const std::array<Color32, 16> palette = {{{255, 0, 0, 255},
                                                     {0, 255, 0, 255},
                                                     {0, 0, 255, 255},
                                                     {255, 255, 0, 255},
                                                     {255, 0, 255, 255},
                                                     {0, 255, 255, 255},
                                                     {128, 0, 128, 255},
                                                     {128, 128, 128, 255},
                                                     {0, 128, 0, 255},
                                                     {128, 0, 0, 255},
                                                     {128, 255, 0, 255},
                                                     {255, 255, 128, 255},
                                                     {255, 128, 0, 255},
                                                     {128, 255, 128, 255},
                                                     {128, 0, 255, 255},
                                                     {128, 128, 0, 255}}};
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

    // One scan of the mask finds its runs of piece colours, which give the boxes and later the copies.
    struct Run {
        int x0, x1, y, piece;
    };
    std::vector<Run> runs;
    runs.reserve(static_cast<size_t>(H) * 8);
    Result r;
    r.boxes.assign(static_cast<size_t>(pieces), Box{W, 0, H, 0});
    // change[x] is 1 where a row's colour changes after x, read eight flags at a time; the bytes past
    // the row stay 0.
    std::vector<uint8_t> changes(static_cast<size_t>(W) + 8, 0);
    uint8_t* change = changes.data();
    for (int y = 0; y < H && W > 0; ++y) {
        const Color32* row = m + static_cast<size_t>(y) * mw;
        for (int x = 0; x + 1 < W; ++x) change[x] = Packed(row[x]) != Packed(row[x + 1]);
        change[W - 1] = 1;
        for (int w = 0, x0 = 0; w < W; w += 8) {
            uint64_t flags;
            std::memcpy(&flags, change + w, sizeof flags);
            for (; flags; flags &= flags - 1) {
                const int x1 = w + std::countr_zero(flags) / 8 + 1;
                if (const int l = pieceOf(row[x0]); l >= 0) {
                    Box& b = r.boxes[static_cast<size_t>(l)];
                    b.minX = std::min(b.minX, x0);
                    b.maxX = std::max(b.maxX, x1 - 1);
                    b.minY = std::min(b.minY, y);
                    b.maxY = std::max(b.maxY, y);
                    runs.push_back({x0, x1, y, l});
                }
                x0 = x1;
            }
        }
    }

    r.board = std::make_shared<Texture2D>(W, H, "board");
    r.pieces.resize(static_cast<size_t>(pieces));
    for (int l = 0; l < pieces; ++l) {
        const Box& b = r.boxes[static_cast<size_t>(l)];
        if (b.empty()) continue;
        auto t = std::make_shared<Texture2D>(b.width(), b.height(), "part" + std::to_string(l));
        t->filterMode = Texture2D::FilterMode::Point;  // starts all transparent
        r.pieces[static_cast<size_t>(l)] = std::move(t);
    }

    // A neighbour beyond the mask's edge counts as white: the top row looks up at a white row.
    const std::vector<Color32> whiteRow(static_cast<size_t>(W), Color32{255, 255, 255, 255});
    Color32* board = r.board->data();
    auto run = runs.cbegin();
    for (int y = 0; y < H && W > 0; ++y) {
        const Color32* row = m + static_cast<size_t>(y) * mw;
        const Color32* up = y + 1 < mh ? row + mw : whiteRow.data();
        const Color32* picRow = p + static_cast<size_t>(y) * pw;
        Color32* out = board + static_cast<size_t>(y) * W;
        PaintRow(row, up, picRow, out, W);
        const uint32_t last = BoardPixel(Packed(picRow[W - 1]), Packed(row[W - 1]),
                                         W < mw ? Packed(row[W]) : kWhite, Packed(up[W - 1]));
        std::memcpy(static_cast<void*>(out + W - 1), &last, sizeof last);
        for (; run != runs.cend() && run->y == y; ++run) {
            const Box& b = r.boxes[static_cast<size_t>(run->piece)];
            Texture2D& t = *r.pieces[static_cast<size_t>(run->piece)];
            std::memcpy(t.data() + (run->x0 - b.minX) + static_cast<size_t>(y - b.minY) * t.width(),
                        picRow + run->x0, static_cast<size_t>(run->x1 - run->x0) * sizeof(Color32));
        }
    }
    return r;
}
