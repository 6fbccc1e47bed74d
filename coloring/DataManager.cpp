#include "coloring/DataManager.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "coloring/CommonUtil.h"
#include "coloring/ShapesManager.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace Tintery {

std::string DataManager::ShapePrefix(int album, int shape) {
    return "Album" + std::to_string(album) + "-Shape" + std::to_string(shape);
}

void DataManager::SaveHistory(ShapesManager* shapesManager) {
    if (!shapesManager) return;
    ShapesManager::Album* album = shapesManager->SelectedAlbum();
    if (!album) return;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const int a = shapesManager->selectedAlbum;
    for (size_t s = 0; s < album->shapes.size(); ++s) {
        const auto& history = album->shapes[s].history;
        const std::string prefix = ShapePrefix(a, static_cast<int>(s));
        store.SetInt(prefix + "-HistoryPointer", history.pointer);
        store.SetInt(prefix + "-HistorySize", static_cast<int>(history.elements.size()));
        for (size_t i = 0; i < history.elements.size(); ++i) {
            const auto& e = history.elements[i];
            const std::string element = prefix + "-Element" + std::to_string(i);
            store.SetString(element + "-position", CommonUtil::Vector2ToString(e.position));
            store.SetString(element + "-oldColor", CommonUtil::Color32ToString(e.oldColor));
            store.SetString(element + "-newColor", CommonUtil::Color32ToString(e.newColor));
        }
    }
    // One commit for the whole album: a kill leaves it as before or as after, never half written.
    store.Save();
}

void DataManager::LoadHistory(ShapesManager* shapesManager) {
    if (!shapesManager) return;
    const engine::SettingsStore& store = engine::SettingsStore::Instance();
    for (size_t a = 0; a < shapesManager->albums.size(); ++a) {
        auto& shapes = shapesManager->albums[a].shapes;
        for (size_t s = 0; s < shapes.size(); ++s) {
            auto& history = shapes[s].history;
            history.Reset();
            const std::string prefix = ShapePrefix(static_cast<int>(a), static_cast<int>(s));
            history.pointer = store.GetInt(prefix + "-HistoryPointer", 0);
            int n = store.GetInt(prefix + "-HistorySize", 0);
            if (n > kMaxHistorySize) {
                engine::Log::Warning(prefix + "-HistorySize " + std::to_string(n) + " is damaged; reading " +
                                     std::to_string(kMaxHistorySize) + " elements");
                n = kMaxHistorySize;
            }
            if (n < 0) {
                engine::Log::Warning(prefix + "-HistorySize " + std::to_string(n) +
                                     " is damaged; reading none");
                n = 0;
            }
            history.elements.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const std::string element = prefix + "-Element" + std::to_string(i);
                ShapesManager::Shape::History::HistoryElement e;
                e.position = CommonUtil::StringToVector2(store.GetString(element + "-position"));
                e.oldColor = CommonUtil::StringRGBA32ToColor(store.GetString(element + "-oldColor"));
                e.newColor = CommonUtil::StringRGBA32ToColor(store.GetString(element + "-newColor"));
                history.elements.push_back(e);
            }
            // A damaged pointer outside -1 .. n - 1 would let undo read past the list. A picture never
            // saved (pointer 0, no elements) keeps that state.
            const bool neverSaved = n == 0 && history.pointer == 0;
            if (!neverSaved && (history.pointer < -1 || history.pointer > n - 1)) {
                const int mended = std::clamp(history.pointer, -1, n - 1);
                engine::Log::Warning(prefix + "-HistoryPointer " + std::to_string(history.pointer) +
                                     " is out of range; using " + std::to_string(mended));
                history.pointer = mended;
            }
        }
    }
}

}  // namespace Tintery
