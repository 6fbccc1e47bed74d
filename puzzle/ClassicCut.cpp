#include "puzzle/ClassicCut.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif
#include <string>

using engine::Color32;
using engine::Texture2D;

namespace {

static_assert(std::endian::native == std::endian::little, "board pixels are packed as RGBA bytes");

constexpr uint32_t kWhite = 0xffffffffu;

// Pixels read and written as packed words, so a colour test is one comparison.
#if defined(__GNUC__)
typedef uint32_t __attribute__((may_alias)) Word;
#else
using Word = uint32_t;
#endif
static_assert(sizeof(Color32) == sizeof(Word));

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
    int operator()(uint32_t c) const {
        const int r = digit_[c & 255], g = digit_[c >> 8 & 255], b = digit_[c >> 16 & 255];
        if ((c >> 24) != 255 || (r | g | b) < 0) return -1;
        return piece_[static_cast<size_t>(r * 9 + g * 3 + b)];
    }

private:
    std::array<int8_t, 256> digit_;
    std::array<int8_t, 27> piece_;
};

// The board pixel over picture pixel c where the mask has colour m and the neighbours right and up,
// in the gray's float definition.
uint32_t BoardPixel(uint32_t c, uint32_t m, uint32_t right, uint32_t up) {
    const float r = static_cast<float>(c & 255), gr = static_cast<float>(c >> 8 & 255),
                b = static_cast<float>(c >> 16 & 255);
    const float g = (0.3f * (r / 255.f) + 0.59f * (gr / 255.f) + 0.11f * (b / 255.f)) * 0.8f + 0.099999994f;
    // g lies in 0.1 .. 0.9, so the channels need no clamping.
    const auto inside = static_cast<uint32_t>(static_cast<int>(g * 255));
    const auto outline = static_cast<uint32_t>(static_cast<int>((g * 0.1f + 0.45f) * 255));
    const uint32_t v = (m != right || m != up) ? outline : inside;
    return m == kWhite ? c : v * 0x010101u | 0xff000000u;
}

// The same pixel in whole numbers, which vectorise without divisions. With s = 30 r + 59 g + 11 b
// the gray times 255 is (s + 3187.5) / 125 and the outline (s + 146625) / 1250; the first never
// lies within 0.004 of a whole number, far beyond the float steps' error, so its floor is exact.
// The second is whole when s + 375 is a multiple of 1250, where the float steps may land either
// side: such pixels are flagged in `tie` for BoardPixel to settle. The divisions are multiplications
// exact over s's range (0 .. 25500).
inline uint32_t FastBoardPixel(uint32_t c, uint32_t m, uint32_t right, uint32_t up, uint32_t& tie) {
    const uint32_t s = 30 * (c & 255) + 59 * (c >> 8 & 255) + 11 * (c >> 16 & 255);
    const uint32_t inside = (s + 3187) * 33555 >> 22;
    const uint32_t t = (s + 375) * 26844;
    const uint32_t outline = (t >> 25) + 117;
    const uint32_t edge = 0u - static_cast<uint32_t>((m != right) | (m != up));
    const uint32_t white = 0u - static_cast<uint32_t>(m == kWhite);
    tie |= edge & ~white & static_cast<uint32_t>((t & 0x1ffffffu) < 26844);
    const uint32_t v = (outline & edge) | (inside & ~edge);
    return (c & white) | ((v * 0x010101u | 0xff000000u) & ~white);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define CRAYONIX_ROW_CLONES [[gnu::target_clones("arch=x86-64-v4", "avx2", "default")]]
#else
#define CRAYONIX_ROW_CLONES
#endif

// One row of the board: pixels 0 .. n - 1 of `out`, with `beyond` the right neighbour of the last.
// Also sets bit x of `changes` (words of 64 bits, n rounded up) where the mask's colour changes
// after x, the last pixel always, for the scan of the runs. Returns kTie when a pixel needs
// BoardPixel and kRowAboveDiffers unless `up` holds the same colours as `row`.
constexpr int kTie = 1, kRowAboveDiffers = 2;

CRAYONIX_ROW_CLONES
int PaintRowPortable(const Word* row, const Word* up, const Word* pic, Word* out, int n, uint32_t beyond,
                      uint64_t* changes) {
    uint32_t tie = 0, differs = 0;
    for (int x = 0; x + 1 < n; ++x) out[x] = FastBoardPixel(pic[x], row[x], row[x + 1], up[x], tie);
    out[n - 1] = FastBoardPixel(pic[n - 1], row[n - 1], beyond, up[n - 1], tie);
    for (int x = 0; x < n; ++x) differs |= row[x] ^ up[x];
    for (int w = 0; w < n; w += 64) {
        uint64_t bits = 0;
        for (int i = 0; i < 64 && w + i + 1 < n; ++i) bits |= uint64_t{row[w + i] != row[w + i + 1]} << i;
        changes[w / 64] = bits;
    }
    changes[(n - 1) / 64] |= uint64_t{1} << ((n - 1) % 64);
    return (tie ? kTie : 0) | (differs ? kRowAboveDiffers : 0);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define CRAYONIX_AVX512 1
#define CRAYONIX_AVX512_TARGET gnu::target("avx512f,avx512bw")

// Sixteen board pixels; `changed` and `above` flag the lanes whose right and upper neighbours
// differ, `ties` gathers the pixels for BoardPixel.
[[CRAYONIX_AVX512_TARGET, gnu::always_inline]] inline __m512i PaintBlock(__m512i m, __m512i mr, __m512i u, __m512i c,
                                                                        __mmask16& changed, __mmask16& above,
                                                                        __mmask16& ties) {
    // Channel weights as bytes r, g, b, a: two multiply-adds give s.
    const __m512i s = _mm512_madd_epi16(_mm512_maddubs_epi16(c, _mm512_set1_epi32(0x000b3b1e)), _mm512_set1_epi16(1));
    const __m512i inside = _mm512_maskz_srli_epi32(
        0xffff, _mm512_mullo_epi32(_mm512_add_epi32(s, _mm512_set1_epi32(3187)), _mm512_set1_epi32(33555)), 22);
    const __m512i t = _mm512_mullo_epi32(_mm512_add_epi32(s, _mm512_set1_epi32(375)), _mm512_set1_epi32(26844));
    const __m512i outline = _mm512_add_epi32(_mm512_maskz_srli_epi32(0xffff, t, 25), _mm512_set1_epi32(117));
    changed = _mm512_cmpneq_epi32_mask(m, mr);
    above = _mm512_cmpneq_epi32_mask(m, u);
    const __mmask16 edge = changed | above;
    ties |= _mm512_mask_cmplt_epu32_mask(edge, _mm512_and_si512(t, _mm512_set1_epi32(0x1ffffff)),
                                         _mm512_set1_epi32(26844));
    const __m512i v = _mm512_mask_blend_epi32(edge, inside, outline);
    const __m512i gray = _mm512_or_si512(_mm512_mullo_epi32(v, _mm512_set1_epi32(0x010101)),
                                         _mm512_set1_epi32(static_cast<int>(0xff000000u)));
    return _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(m, _mm512_set1_epi32(-1)), gray, c);
}

// The row sixteen pixels at a time; the last block reads and writes only the row's pixels.
[[CRAYONIX_AVX512_TARGET]]
int PaintRowAvx512(const Word* row, const Word* up, const Word* pic, Word* out, int n, uint32_t beyond,
                   uint64_t* changes) {
    auto* bits = reinterpret_cast<uint16_t*>(changes);
    __mmask16 ties = 0, differs = 0, changed, above;
    int x = 0;
    for (; x + 16 < n; x += 16) {
        _mm512_storeu_si512(out + x, PaintBlock(_mm512_loadu_si512(row + x), _mm512_loadu_si512(row + x + 1),
                                                _mm512_loadu_si512(up + x), _mm512_loadu_si512(pic + x), changed,
                                                above, ties));
        bits[x / 16] = changed;
        differs |= above;
    }
    {
        const int left = n - x;
        const auto all = static_cast<__mmask16>((1u << left) - 1), inner = static_cast<__mmask16>(all >> 1);
        const __m512i m = _mm512_maskz_loadu_epi32(all, row + x);
        // Lanes past the row compare equal to everything, so they flag nothing.
        const __m512i u = _mm512_mask_loadu_epi32(m, all, up + x);
        const __m512i mr = _mm512_mask_loadu_epi32(
            _mm512_mask_blend_epi32(all, m, _mm512_set1_epi32(static_cast<int>(beyond))), inner, row + x + 1);
        _mm512_mask_storeu_epi32(out + x, all,
                                 PaintBlock(m, mr, u, _mm512_maskz_loadu_epi32(all, pic + x), changed, above, ties));
        bits[x / 16] = static_cast<uint16_t>(changed & inner);
        differs |= above;
    }
    if ((n + 15) / 16 % 4) std::memset(bits + (n + 15) / 16, 0, (4 - (n + 15) / 16 % 4) * sizeof(uint16_t));
    changes[(n - 1) / 64] |= uint64_t{1} << ((n - 1) % 64);
    return (ties ? kTie : 0) | (differs ? kRowAboveDiffers : 0);
}
#endif

int PaintRow(const Word* row, const Word* up, const Word* pic, Word* out, int n, uint32_t beyond,
             uint64_t* changes) {
#ifdef CRAYONIX_AVX512
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    if (avx512) return PaintRowAvx512(row, up, pic, out, n, beyond, changes);
#endif
    return PaintRowPortable(row, up, pic, out, n, beyond, changes);
}

void SettleTies(const Word* row, const Word* up, const Word* pic, Word* out, int n, uint32_t beyond) {
    for (int x = 0; x < n; ++x) {
        const uint32_t right = x + 1 < n ? row[x + 1] : beyond;
        uint32_t tie = 0;
        FastBoardPixel(pic[x], row[x], right, up[x], tie);
        if (tie) out[x] = BoardPixel(pic[x], row[x], right, up[x]);
    }
}

// A piece's row: the picture where the mask has the piece's colour, transparent elsewhere.
CRAYONIX_ROW_CLONES
void CutRowPortable(const Word* row, const Word* pic, Word* out, int n, uint32_t colour) {
    for (int x = 0; x < n; ++x) out[x] = row[x] == colour ? pic[x] : 0u;
}

#ifdef CRAYONIX_AVX512
[[CRAYONIX_AVX512_TARGET]]
void CutRowAvx512(const Word* row, const Word* pic, Word* out, int n, uint32_t colour) {
    const __m512i key = _mm512_set1_epi32(static_cast<int>(colour));
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __mmask16 in = _mm512_cmpeq_epi32_mask(_mm512_loadu_si512(row + x), key);
        _mm512_storeu_si512(out + x, _mm512_maskz_mov_epi32(in, _mm512_loadu_si512(pic + x)));
    }
    if (x < n) {
        const auto all = static_cast<__mmask16>((1u << (n - x)) - 1);
        const __mmask16 in = _mm512_mask_cmpeq_epi32_mask(all, _mm512_maskz_loadu_epi32(all, row + x), key);
        _mm512_mask_storeu_epi32(out + x, all, _mm512_maskz_loadu_epi32(in, pic + x));
    }
}
#endif

void CutRow(const Word* row, const Word* pic, Word* out, int n, uint32_t colour) {
#ifdef CRAYONIX_AVX512
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    if (avx512) return CutRowAvx512(row, pic, out, n, colour);
#endif
    CutRowPortable(row, pic, out, n, colour);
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
    const auto* m = reinterpret_cast<const Word*>(mask.data());
    const auto* p = reinterpret_cast<const Word*>(picture.data());
    const PieceLookup pieceOf(pieces);

    // One pass paints the board and finds the mask's runs of one colour, which give the boxes.
    Result r;
    r.boxes.assign(static_cast<size_t>(pieces), Box{W, 0, H, 0});
    r.board = std::make_shared<Texture2D>(W, H, "board", Texture2D::Init::Unset);  // every pixel painted
    // A neighbour beyond the mask's edge counts as white: the top row looks up at a white row.
    const std::vector<uint32_t> whiteRow(static_cast<size_t>(W), kWhite);
    std::vector<uint64_t> changes(static_cast<size_t>(W + 63) / 64);
    auto* board = reinterpret_cast<Word*>(r.board->data());
    bool sameAsBelow = false;
    uint32_t piecesBelow = 0;  // pieces in the last row scanned
    for (int y = 0; y < H && W > 0; ++y) {
        const Word* row = m + static_cast<size_t>(y) * mw;
        const Word* up = y + 1 < mh ? row + mw : whiteRow.data();
        const Word* picRow = p + static_cast<size_t>(y) * pw;
        Word* out = board + static_cast<size_t>(y) * W;
        const uint32_t beyond = W < mw ? row[W] : kWhite;
        const int painted = PaintRow(row, up, picRow, out, W, beyond, changes.data());
        if (painted & kTie) SettleTies(row, up, picRow, out, W, beyond);
        // A row like the one below it widens the same boxes by one row.
        if (sameAsBelow) {
            for (uint32_t in = piecesBelow; in; in &= in - 1) r.boxes[static_cast<size_t>(std::countr_zero(in))].maxY = y;
            sameAsBelow = !(painted & kRowAboveDiffers);
            continue;
        }
        sameAsBelow = !(painted & kRowAboveDiffers);
        piecesBelow = 0;
        int x0 = 0;
        for (size_t w = 0; w < changes.size(); ++w)
            for (uint64_t flags = changes[w]; flags; flags &= flags - 1) {
                const int x1 = static_cast<int>(w * 64) + std::countr_zero(flags) + 1;
                if (const int l = pieceOf(row[x0]); l >= 0) {
                    Box& b = r.boxes[static_cast<size_t>(l)];
                    b.minX = std::min(b.minX, x0);
                    b.maxX = std::max(b.maxX, x1 - 1);
                    b.minY = std::min(b.minY, y);
                    b.maxY = y;
                    piecesBelow |= 1u << l;
                }
                x0 = x1;
            }
    }

    // Each piece's box, every pixel written once, row by row while the rows are in the cache.
    r.pieces.resize(static_cast<size_t>(pieces));
    Word* pieceRows[16] = {};
    for (int l = 0; l < pieces; ++l) {
        const Box& b = r.boxes[static_cast<size_t>(l)];
        if (b.empty()) continue;
        auto t = std::make_shared<Texture2D>(b.width(), b.height(), "part" + std::to_string(l),
                                             Texture2D::Init::Unset);
        t->filterMode = Texture2D::FilterMode::Point;
        pieceRows[l] = reinterpret_cast<Word*>(t->data());
        r.pieces[static_cast<size_t>(l)] = std::move(t);
    }
    for (int y = 0; y < H; ++y) {
        const Word* row = m + static_cast<size_t>(y) * mw;
        const Word* picRow = p + static_cast<size_t>(y) * pw;
        for (int l = 0; l < pieces; ++l) {
            const Box& b = r.boxes[static_cast<size_t>(l)];
            if (y < b.minY || y > b.maxY) continue;
            CutRow(row + b.minX, picRow + b.minX, pieceRows[l], b.width(), Packed(Palette()[static_cast<size_t>(l)]));
            pieceRows[l] += b.width();
        }
    }
    return r;
}
