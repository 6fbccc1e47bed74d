/*
 * Copies fill histories between the pictures in memory and the settings store. Saving goes through
 * WriteShape, which only sets the keys of one picture; SaveHistory and SaveShapes choose the
 * pictures and then commit once. LoadHistory walks the albums and pictures already in memory, so
 * those must be set up before it runs, and it mends sizes and pointers that do not fit. Both
 * directions build their keys with ShapePrefix and ElementPrefix, so changing either leaves
 * earlier saves unread.
 */
#include "coloring/DataManager.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "coloring/CommonUtil.h"
#include "coloring/ShapesManager.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace Tintery {

namespace {

using Element = ShapesManager::Shape::History::HistoryElement;

std::string ElementPrefix(const std::string& shapePrefix, size_t i) {
    return shapePrefix + "-Element" + std::to_string(i);
}

// What a missing element reads back as.
bool IsPlaceholder(const Element& e) {
    // The position and both colors must all be at their defaults. An element at position 0, 0 with
    // a real color is still written.
    const engine::Color32 none{};
    return e.position == engine::Vec2{} && e.oldColor == none && e.newColor == none;
}

}  // namespace

// The text between the numbers keeps pairs apart: album 1, shape 12 gives Album1-Shape12, while
// album 11, shape 2 gives Album11-Shape2.
std::string DataManager::ShapePrefix(int album, int shape) {
    return "Album" + std::to_string(album) + "-Shape" + std::to_string(shape);
}

void DataManager::WriteShape(const ShapesManager& shapesManager, int album, int shape) {
    // An album or picture that does not exist is skipped without a message. The sign is tested
    // before the cast to an unsigned type.
    if (album < 0 || static_cast<size_t>(album) >= shapesManager.albums.size()) return;
    const auto& shapes = shapesManager.albums[static_cast<size_t>(album)].shapes;
    if (shape < 0 || static_cast<size_t>(shape) >= shapes.size()) return;
    const auto& history = shapes[static_cast<size_t>(shape)].history;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const std::string prefix = ShapePrefix(album, shape);
    store.SetInt(prefix + "-HistoryPointer", history.pointer);
    // Elements left from a longer earlier history are not removed from the store. The size keeps
    // them out, since LoadHistory reads no index at or beyond it.
    store.SetInt(prefix + "-HistorySize", static_cast<int>(history.elements.size()));
    for (size_t i = 0; i < history.elements.size(); ++i) {
        const Element& e = history.elements[i];
        // A placeholder read for a missing element stays missing: it reads back the same, and a
        // damaged size does not fill the store with them.
        if (IsPlaceholder(e)) continue;
        const std::string element = ElementPrefix(prefix, i);
        store.SetString(element + "-position", CommonUtil::Vector2ToString(e.position));
        store.SetString(element + "-oldColor", CommonUtil::Color32ToString(e.oldColor));
        store.SetString(element + "-newColor", CommonUtil::Color32ToString(e.newColor));
    }
}

void DataManager::SaveHistory(ShapesManager* shapesManager) {
    if (!shapesManager) return;
    ShapesManager::Album* album = shapesManager->SelectedAlbum();
    if (!album) return;
    for (size_t s = 0; s < album->shapes.size(); ++s)
        WriteShape(*shapesManager, shapesManager->selectedAlbum, static_cast<int>(s));
    // One commit for the whole album: a kill leaves it as before or as after, never half written.
    engine::SettingsStore::Instance().Save();
}

void DataManager::SaveShapes(ShapesManager* shapesManager, const std::set<std::pair<int, int>>& shapes) {
    if (!shapesManager || shapes.empty()) return;
    // The set holds each pair once, so a picture filled several times is written once, in its
    // latest state.
    for (const auto& [album, shape] : shapes) WriteShape(*shapesManager, album, shape);
    engine::SettingsStore::Instance().Save();
}

void DataManager::LoadHistory(ShapesManager* shapesManager) {
    if (!shapesManager) return;
    const engine::SettingsStore& store = engine::SettingsStore::Instance();
    // Thousands of damaged texts must not flood the log.
    CommonUtil::ComplaintLimit quiet;
    for (size_t a = 0; a < shapesManager->albums.size(); ++a) {
        auto& shapes = shapesManager->albums[a].shapes;
        for (size_t s = 0; s < shapes.size(); ++s) {
            auto& history = shapes[s].history;
            // Elements are appended further down, so the old history has to go first or a second
            // load would add to it.
            history.Reset();
            const std::string prefix = ShapePrefix(static_cast<int>(a), static_cast<int>(s));
            history.pointer = store.GetInt(prefix + "-HistoryPointer", 0);
            const int size = store.GetInt(prefix + "-HistorySize", 0);
            // A size of -3 counts as 0, which keeps the cast in the reserve call in range.
            int n = std::max(size, 0);
            if (size < 0)
                engine::Log::Warning(prefix + "-HistorySize " + std::to_string(size) + " is damaged; reading none");
            if (n > kMaxHistorySize) {
                // Probing stops at the first element without a position key. A size of 500000 with
                // 12 elements stored in a row gives 12; if all 500000 are there, n stays as it is
                // and nothing is logged.
                int stored = 0;
                while (stored < n && store.HasKey(ElementPrefix(prefix, static_cast<size_t>(stored)) + "-position"))
                    ++stored;
                if (stored < n)
                    engine::Log::Warning(prefix + "-HistorySize " + std::to_string(n) + " is damaged; reading the " +
                                         std::to_string(stored) + " elements stored");
                n = stored;
            }
            history.elements.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const std::string element = ElementPrefix(prefix, static_cast<size_t>(i));
                Element e;
                e.position = CommonUtil::StringToVector2(store.GetString(element + "-position"));
                e.oldColor = CommonUtil::StringRGBA32ToColor(store.GetString(element + "-oldColor"));
                e.newColor = CommonUtil::StringRGBA32ToColor(store.GetString(element + "-newColor"));
                history.elements.push_back(e);
            }
            // A damaged pointer outside -1 .. n - 1 would let undo read past the list. A picture never
            // saved (pointer 0, no elements) keeps that state.
            const bool neverSaved = n == 0 && history.pointer == 0;
            if (!neverSaved && (history.pointer < -1 || history.pointer > n - 1)) {
                // With 5 elements a pointer of 9 becomes 4; with none, a pointer of 3 becomes -1.
                const int mended = std::clamp(history.pointer, -1, n - 1);
                engine::Log::Warning(prefix + "-HistoryPointer " + std::to_string(history.pointer) +
                                     " is out of range; using " + std::to_string(mended));
                history.pointer = mended;
            }
        }
    }
}

}  // namespace Tintery
