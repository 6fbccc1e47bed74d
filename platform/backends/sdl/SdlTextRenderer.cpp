/*
 * Turns a string and a style into one white texture, kept under a key made of both. Render
 * resolves the font name to a file, opens it at the wanted size or searches for the largest size
 * that fits, has Layout split the text into lines and lets Draw merge them into a single block.
 * Failed blocks are stored too, so they are not tried again while they stay in the cache. EndFrame
 * advances the frame counter that ages the blocks, so the pointers Render returns hold only until
 * it frees their block. Font paths and opened fonts stay until the destructor.
 */
#include "platform/backends/sdl/SdlTextRenderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"

namespace engine {

namespace {

// The faces ResolveFont falls back to when a style's font is not a file in the folder.
constexpr const char* kBold = "ComicNeue-Bold";
constexpr const char* kRegular = "ComicNeue-Regular";
constexpr uint64_t kKeepUnusedFrames = 120;
// Limits both the sizes Font opens and the range the best-fit search covers.
constexpr int kMaxPixelSize = 512;
// Draw crops a block at this width and height, which bounds the surface that a very long text can
// ask for.
constexpr int kMaxBlockSide = 8192;

bool IsFile(const std::filesystem::path& p) {
    // The error_code overload reports a missing folder or a denied path as false instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Length of the UTF-8 sequence starting at s[i]; a stray byte counts as one character.
size_t CharLength(const std::string& s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string counts as a stray byte, so callers can take n
    // bytes from i without passing the end.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Expects n from CharLength, which has already checked the continuation bytes. The mask keeps the
// payload bits of the lead byte and each further byte adds six: E4 B8 AD with n = 3 gives 4, then
// 0x138, then 0x4E2D.
uint32_t CodePoint(const std::string& s, size_t i, size_t n) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (n == 1) return b;
    uint32_t cp = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Words with their trailing spaces, and single characters of scripts without spaces.
std::vector<std::string> Pieces(const std::string& para) {
    // Joined together the pieces give the paragraph back unchanged. "to be" becomes "to " and
    // "be", and leading spaces form a piece of their own.
    std::vector<std::string> out;
    std::string cur;
    bool spaceTail = false, lastBreaksAnywhere = false;
    for (size_t i = 0; i < para.size();) {
        const size_t n = CharLength(para, i);
        const uint32_t cp = CodePoint(para, i, n);
        const std::string ch = para.substr(i, n);
        i += n;
        // Spaces stay with the word before them; the piece is closed only when the next visible
        // character arrives.
        if (cp == ' ' || cp == '\t') {
            cur += ch;
            spaceTail = true;
            continue;
        }
        const bool anywhere = BreaksAnywhere(cp);
        // A break is allowed after spaces and on both sides of a character from a script without
        // spaces, hence the look at the previous character as well as this one.
        if (!cur.empty() && (spaceTail || anywhere || lastBreaksAnywhere)) {
            out.push_back(cur);
            cur.clear();
        }
        spaceTail = false;
        lastBreaksAnywhere = anywhere;
        cur += ch;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Without SDL_ttf or a fallback face the object still works, but Render returns null for every
// text.
SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, std::string fontDir)
    : renderer_(renderer), fontDir_(std::move(fontDir)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Log::Warning(std::string("SdlTextRenderer: SDL_ttf failed to start (") + TTF_GetError() +
                     "); text is not drawn");
        return;
    }
    // The empty name skips the file lookup and goes straight to the fallback faces, so an empty
    // result means that neither is there.
    hasFonts_ = !ResolveFont("").empty();
    if (!hasFonts_)
        Log::Warning("SdlTextRenderer: no " + std::string(kBold) + " or " + kRegular + " (.ttf/.otf) in '" +
                     fontDir_ + "'; text is not drawn");
}

// The renderer must still exist here, as SDL textures belong to it. Fonts are closed before
// TTF_Quit, which ends the library they depend on.
SdlTextRenderer::~SdlTextRenderer() {
    for (auto& [key, b] : blocks_)
        if (b.block.texture.texture) SDL_DestroyTexture(b.block.texture.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

// Tries the name as a file, as it stands and then with each extension, and otherwise picks a
// fallback face. A name with "regular" or "light" in any letter case prefers the regular face,
// others the bold one; the second face serves if the first is missing.
std::string SdlTextRenderer::ResolveFont(const std::string& name) {
    if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
    const std::filesystem::path dir(fontDir_);
    std::string found;
    if (!name.empty())
        for (const char* ext : {"", ".ttf", ".otf"})
            if (IsFile(dir / (name + ext))) {
                found = (dir / (name + ext)).string();
                break;
            }
    if (found.empty()) {
        const std::string lower = Lower(name);
        const bool regular =
            lower.find("regular") != std::string::npos || lower.find("light") != std::string::npos;
        const std::array<const char*, 2> faces = regular ? std::array<const char*, 2>{kRegular, kBold}
                                                         : std::array<const char*, 2>{kBold, kRegular};
        for (const char* face : faces) {
            for (const char* ext : {".ttf", ".otf"})
                if (IsFile(dir / (std::string(face) + ext))) {
                    found = (dir / (std::string(face) + ext)).string();
                    break;
                }
            if (!found.empty()) break;
        }
    }
    // An empty result is remembered as well, so each name searches the disk only once.
    resolved_[name] = found;
    return found;
}

// The returned font belongs to fonts_ and must not be closed by the caller. Sizes are clamped
// before the lookup, so 600 and 512 share one entry.
TTF_Font* SdlTextRenderer::Font(const std::string& path, int size) {
    size = std::clamp(size, 1, kMaxPixelSize);
    const auto key = std::make_pair(path, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    // A file that fails is tried once per size, but badFonts_ limits the warning to one per path.
    if (!f && std::find(badFonts_.begin(), badFonts_.end(), path) == badFonts_.end()) {
        badFonts_.push_back(path);
        Log::Warning("SdlTextRenderer: cannot open font '" + path + "': " + TTF_GetError());
    }
    // Null is stored too, which keeps a broken font from being opened again at this size.
    fonts_[key] = f;
    return f;
}

// A string that cannot be measured counts as width 0, which Layout takes as fitting.
int SdlTextRenderer::Width(TTF_Font* font, const std::string& s) const {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool SdlTextRenderer::Layout(TTF_Font* font, const std::string& text, int wrap,
                             std::vector<Line>& out) const {
    out.clear();
    bool whole = true;
    size_t start = 0;
    // The comparison includes the end of the text, so "a\n" gives two lines, "a" and an empty one,
    // and an empty text gives one. The result therefore holds at least one line, which the height
    // sums in Fits and Draw rely on.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string para = text.substr(start, end - start);
        // Text with Windows line ends would otherwise carry a carriage return into the drawn line.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        start = end + 1;
        if (wrap <= 0) {
            out.push_back({para, Width(font, TrimRight(para))});
            continue;
        }
        std::string line;
        auto emit = [&] {
            std::string t = TrimRight(line);
            out.push_back({t, Width(font, t)});
            line.clear();
        };
        // Trailing spaces are left out of the measure, so a word is not pushed to the next line
        // just because the space after it crosses the edge.
        auto fits = [&](const std::string& s) { return Width(font, TrimRight(s)) <= wrap; };
        bool any = false;
        for (const std::string& piece : Pieces(para)) {
            any = true;
            if (!line.empty() && fits(line + piece)) {
                line += piece;
                continue;
            }
            if (!line.empty()) emit();
            if (fits(piece)) {
                line = piece;
                continue;
            }
            // The piece is too wide even for a line of its own, so it is split by characters. The
            // false result makes the best-fit search reject this size, while Render still draws
            // the broken lines if no better size exists.
            whole = false;
            for (size_t i = 0; i < piece.size();) {
                const size_t n = CharLength(piece, i);
                const std::string ch = piece.substr(i, n);
                i += n;
                // The check for an empty line lets a character wider than the wrap width have a
                // line to itself, without an empty line before it.
                if (!line.empty() && !fits(line + ch)) emit();
                line += ch;
            }
        }
        // A paragraph without pieces still gives a line, so blank lines keep their height.
        if (!line.empty() || !any) emit();
    }
    return whole;
}

bool SdlTextRenderer::Fits(TTF_Font* font, const std::string& text, const SdlTextStyle& style) const {
    std::vector<Line> lines;
    if (!Layout(font, text, style.wrapWidth, lines)) return false;
    // The last line takes the full font height and the others one step each: three lines with a
    // line skip of 20, spacing 1.5 and font height 18 need 2 * 30 + 18 = 78 pixels.
    const int step = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    const int height = static_cast<int>(lines.size() - 1) * step + TTF_FontHeight(font);
    return style.boxHeight <= 0 || height <= style.boxHeight;
}

SdlTextRenderer::Block SdlTextRenderer::Draw(TTF_Font* font, const std::vector<Line>& lines,
                                             const SdlTextStyle& style) {
    Block out;
    int width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    const int step = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
    const int height = static_cast<int>(lines.size() - 1) * step + TTF_FontHeight(font);
    // Text of spaces alone has width 0 and ends here with an empty block.
    if (width <= 0 || height <= 0) return out;
    width = std::min(width, kMaxBlockSide);
    const int h = std::min(height, kMaxBlockSide);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return out;
    // Transparent white instead of transparent black: linear scaling mixes neighbouring texels,
    // and black ones would darken the edges of the letters.
    SDL_FillRect(block, nullptr, 0x00FFFFFF);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.text.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, l.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        // Brings the glyphs to a known layout, so that the top eight bits of each pixel are the
        // coverage.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!argb) continue;
        // Shares out the spare width: a line of 60 in a block of 100 starts at 20 when alignX is
        // 0.5. If the block was cropped this can be negative, and the bounds check below drops the
        // pixels outside.
        const int x0 = static_cast<int>(std::lround(static_cast<float>(width - l.width) * style.alignX));
        const int y0 = static_cast<int>(i) * step;
        // Lines may overlap when spaced tightly; keep the stronger coverage.
        for (int y = 0; y < argb->h; ++y) {
            const int dy = y0 + y;
            if (dy < 0 || dy >= h) continue;
            const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * argb->pitch);
            auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(block->pixels) +
                                                    static_cast<size_t>(dy) * block->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const int dx = x0 + x;
                if (dx < 0 || dx >= width) continue;
                const uint32_t a = std::max(src[x] >> 24, dst[dx] >> 24);
                dst[dx] = (a << 24) | 0x00FFFFFF;
            }
        }
        SDL_FreeSurface(argb);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, block);
    SDL_FreeSurface(block);
    if (!tex) return out;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    out.texture = {tex, width, h, false};
    out.width = width;
    out.height = h;
    // Counts finished textures only; the early returns above leave it unchanged.
    ++renders_;
    return out;
}

// The block stays owned by the cache. Adding other blocks does not move it, as unordered_map keeps
// its elements in place when it grows.
const SdlTextRenderer::Block* SdlTextRenderer::Render(const std::string& text, const SdlTextStyle& style) {
    if (!ttfReady_ || !hasFonts_ || text.empty() || (!style.bestFit && style.pixelSize < 1)) return nullptr;
    std::string key = text;
    // Every style value that changes the picture has to be in the key, or two styles would share
    // one block. The fractions are rounded to hundredths, so alignX 0.5 and 0.501 give the same
    // key.
    key += '\x1f' + style.font + '\x1f' + std::to_string(style.pixelSize) + ',' +
           std::to_string(style.wrapWidth) + ',' + std::to_string(std::lround(style.alignX * 100)) + ',' +
           std::to_string(std::lround(style.lineSpacing * 100));
    if (style.bestFit)
        key += ',' + std::to_string(style.minSize) + ',' + std::to_string(style.maxSize) + ',' +
               std::to_string(style.boxHeight);
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture is an earlier failure, answered without another attempt.
        return it->second.block.texture.texture ? &it->second.block : nullptr;
    }

    // The entry is made before the steps that can fail, so that a failure is cached by the early
    // returns too.
    CachedBlock& cached = blocks_[key];
    cached.lastUsed = frame_;
    const std::string path = ResolveFont(style.font);
    if (path.empty()) return nullptr;
    int size = style.pixelSize;
    if (style.bestFit) {
        int lo = std::max(1, std::min(style.minSize, style.maxSize)), hi = std::max(lo, style.maxSize);
        hi = std::min(hi, kMaxPixelSize);
        size = lo;
        // Bisects for the largest size that fits, taking for granted that smaller text fits if
        // larger does. With sizes 10 to 40 and 27 the largest that fits, it tries 25, 33, 29, 27
        // and 28. If none fits, size keeps the lower bound set above.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            TTF_Font* f = Font(path, mid);
            if (f && Fits(f, text, style)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    TTF_Font* font = Font(path, size);
    if (!font) return nullptr;
    std::vector<Line> lines;
    Layout(font, text, style.wrapWidth, lines);
    cached.block = Draw(font, lines, style);
    return cached.block.texture.texture ? &cached.block : nullptr;
}

void SdlTextRenderer::EndFrame() {
    ++frame_;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        // A block last used in frame 10 is freed when the counter reaches 131. Each Render call
        // for it renews the time.
        if (it->second.lastUsed + kKeepUnusedFrames < frame_) {
            if (it->second.block.texture.texture) SDL_DestroyTexture(it->second.block.texture.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
