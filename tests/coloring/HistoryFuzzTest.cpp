/*
 * Feeds seeded pseudo-random texts to the color and position parsers, then stores such texts as
 * fill histories and drives a store through loading, replay, undo and redo. One generator draws
 * loose characters, the other builds number lists that are right or slightly spoiled, and both
 * tests mix the two. The second test rebuilds settings and store in each iteration: it writes
 * records, creates the manager, checks the pointer, replays, walks past both ends and destroys the
 * manager before the next round.
 */
#include <random>
#include <string>
#include <vector>

#include "ColoringFixture.h"
#include "coloring/CommonUtil.h"
#include "coloring/DataManager.h"

namespace coloring_test {
namespace {

using engine::SettingsStore;
using Tintery::CommonUtil;

// Texts built mostly from the characters the formats use, so the parsers' edges get exercised.
std::string RandomText(std::mt19937& rng) {
    // A character listed more often is drawn more often: a comma is three times as likely as a
    // given digit, which gives empty fields and wrong part counts.
    static const std::string alphabet = "0123456789,,,..--++eEnNaAiIfFtyY \t";
    // Lengths run from 0 to 23, so the empty text turns up as well.
    const int length = static_cast<int>(rng() % 24);
    std::string s;
    for (int i = 0; i < length; ++i) {
        // About one character in 16 is an arbitrary byte, zero and non-ASCII bytes included.
        if (rng() % 16 == 0)
            s += static_cast<char>(rng() % 256);
        else
            s += alphabet[rng() % alphabet.size()];
    }
    return s;
}

// Texts close to real records: valid numbers with one thing spoiled now and then.
std::string NearlyValidText(std::mt19937& rng, bool color) {
    std::string s;
    // A color needs four parts and gets 3 to 5; a position needs two and gets 1 to 3. The count
    // can thus be short, right or long.
    const int parts = color ? 3 + static_cast<int>(rng() % 3) : 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < parts; ++i) {
        if (i) s += ',';
        if (color)
            s += std::to_string(static_cast<int>(rng() % 300) - 20);
        else
            s += CommonUtil::FloatToString(std::uniform_real_distribution<float>(-50, 50)(rng));
    }
    // One text in four gets a stray character. The + 1 lets it land after the last character too.
    if (rng() % 4 == 0) s.insert(rng() % (s.size() + 1), 1, "x.e-, "[rng() % 6]);
    return s;
}

class HistoryFuzzTest : public ColoringTest {};

// Odd rounds use loose text; even ones use near-valid text, a color when i is a multiple of 4 and
// a position otherwise. Both parsers see each text, so a color list is also tried as a position.
TEST_F(HistoryFuzzTest, ParsersGiveAValueOrTheirDefaultForAnyText) {
    std::mt19937 rng(2024);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = i % 2 ? RandomText(rng) : NearlyValidText(rng, i % 4 == 0);
        // Restarted for each text, so complaints about earlier texts don't count against this one.
        engine::Log::StartCapture();
        const Color32 c = CommonUtil::StringRGBA32ToColor(text);
        const Vec2 v = CommonUtil::StringToVector2(text);
        // The empty text is the only silent default.
        if (text.empty()) {
            ASSERT_TRUE(engine::Log::Captured().empty());
        }
        // Whatever parsed prints back to a text that parses to the same value.
        if (!(c == Color32{})) {
            // A color equal to the default may stand for a damaged text, so the round trip is
            // checked for other values.
            ASSERT_EQ(CommonUtil::StringRGBA32ToColor(CommonUtil::Color32ToString(c)), c) << text;
        }
        // Printing rounds: 511.99996 becomes "512" and reads back as another float. The test
        // therefore compares the printed texts, which must stay stable, and not the vectors.
        const std::string printed = CommonUtil::Vector2ToString(v);
        ASSERT_EQ(CommonUtil::Vector2ToString(CommonUtil::StringToVector2(printed)), printed) << text;
    }
}

// Arbitrary values under the history keys: loading must not crash, hang or leave a pointer that
// undo or redo could follow out of the list; replays of damaged entries change nothing.
TEST_F(HistoryFuzzTest, AnyStoredValuesLoadIntoUsableHistories) {
    std::mt19937 rng(99);
    // Red is the one brush listed, so the usability check below accepts white and red as old
    // colors that a replay may paint over.
    fill().allowedColors.push_back(kRed);
    const int specialSizes[] = {2000000000, -2147483647 - 1, 2147483647, 100001};
    for (int iter = 0; iter < 300; ++iter) {
        SCOPED_TRACE("iteration " + std::to_string(iter));
        SettingsStore& settings = SettingsStore::Instance();
        settings.DeleteAll();
        for (int s = 0; s < 2; ++s) {
            const std::string p = "Album0-Shape" + std::to_string(s);
            // Of five outcomes one leaves the key missing, one stores a text, one a float and two
            // the proper integer.
            auto putNumber = [&](const std::string& key, int small) {
                switch (rng() % 5) {
                    case 0:
                        break;  // missing
                    case 1:
                        settings.SetString(key, RandomText(rng));
                        break;
                    case 2:
                        settings.SetFloat(key, static_cast<float>(small) + 0.5f);
                        break;
                    default:
                        settings.SetInt(key, small);
                }
            };
            // Usually -2 to 9. Iterations 7, 107 and 207 take special sizes instead: picture 0
            // gets entries 0, 1 and 2 in turn and picture 1 gets 1, 2 and 3, so all four are used.
            int size = static_cast<int>(rng() % 12) - 2;
            // A handful of huge sizes; each costs a capped read.
            if (iter % 100 == 7) size = specialSizes[(iter / 100 + s) % 4];
            putNumber(p + "-HistoryPointer", static_cast<int>(rng() % 30) - 10);
            putNumber(p + "-HistorySize", size);
            // Twelve elements are visited whatever the size says, so ordinary sizes leave records
            // past the end and huge ones run out of them.
            for (int i = 0; i < 12; ++i) {
                const std::string e = p + "-Element" + std::to_string(i);
                for (const char* k : {"-position", "-oldColor", "-newColor"}) {
                    // The character after the dash tells the fields apart: only "-position" has a
                    // p there.
                    const bool color = k[1] != 'p';
                    switch (rng() % 6) {
                        case 0:
                            break;
                        case 1:
                            settings.SetString(e + k, RandomText(rng));
                            break;
                        case 2:
                            settings.SetInt(e + k, static_cast<int>(rng()));
                            break;
                        case 3:
                            settings.SetString(e + k, NearlyValidText(rng, color));
                            break;
                        default:
                            // Well-formed values, for two draws in six. Positions reach x 8 and y
                            // 3 while the pictures are 7 by 2 and 3 by 2, so some lie outside.
                            settings.SetString(
                                e + k, color ? (rng() % 2 ? "255,255,255,255" : "231,76,60,255")
                                             : std::to_string(rng() % 9) + "," + std::to_string(rng() % 4));
                    }
                }
            }
        }
        Tintery::ShapesManager::instance.reset();
        auto& manager = MakeStore({{FromArt({".#.#.#.", "......."}), FromArt({"###", "#.#"})}});
        Step();
        for (auto& shape : manager.albums[0].shapes) {
            const History& h = shape.history;
            const long long n = static_cast<long long>(h.elements.size());
            ASSERT_LE(n, Tintery::DataManager::kMaxHistorySize);
            // With no elements the pointer may be 0 or -1; otherwise it lies between -1, meaning
            // all undone, and the last index.
            ASSERT_TRUE((n == 0 && h.pointer == 0) || (h.pointer >= -1 && h.pointer < n))
                << h.pointer << "/" << n;
        }
        // Pictures whose history only holds elements with unusable colors must stay as they are.
        std::vector<std::vector<std::string>> expected;
        // The filter is cautious: one element that could paint, even one past the pointer, exempts
        // its picture. An empty list marks the exemption, and the comparison after the replay
        // skips it.
        for (auto& shape : manager.albums[0].shapes) {
            bool anyUsable = false;
            for (const auto& e : shape.history.elements)
                anyUsable = anyUsable ||
                            ((e.oldColor == kWhite || e.oldColor == kRed) && !(e.oldColor == e.newColor));
            expected.push_back(anyUsable ? std::vector<std::string>{}
                                         : ToArt(*shape.history.imageReference->sprite->texture()));
        }
        manager.LoadHistory();
        Step();
        for (size_t s = 0; s < expected.size(); ++s) {
            if (expected[s].empty()) continue;
            EXPECT_EQ(ToArt(*manager.albums[0].shapes[s].history.imageReference->sprite->texture()),
                      expected[s]);
        }
        for (auto& shape : manager.albums[0].shapes) {
            // More calls than the twelve records stored per picture, so short histories are pushed
            // beyond both ends.
            for (int i = 0; i < 14; ++i) shape.history.Undo(false);
            for (int i = 0; i < 14; ++i) shape.history.Redo(false);
        }
        Step();
        manager.albums.clear();  // nothing to write back
        world().DestroyImmediate(&manager.gameObject());
    }
}

}  // namespace
}  // namespace coloring_test
