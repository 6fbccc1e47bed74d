/*
 * Keeps the player's progress in the settings store: stars, locks and path colors, under text keys
 * that begin with the album manager's prefix. Savers write one value and save at once, while
 * readers turn a missing or unusable value into a default, so a fresh store needs no setup.
 * Without a manager nothing is written. Shape ids count from 1.
 */
#include "tracing/DataManager.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/storage/SettingsStore.h"
#include "tracing/ShapesManager.h"

namespace Letterpath {

namespace {

engine::SettingsStore& Store() {
    return engine::SettingsStore::Instance();
}

// Every key starts here, so a change of this format orphans all saved progress. For shape 3, path
// 1-2 of compound 0, the key is the prefix followed by -Shape-3-Compound-0-Path-1-2.
std::string ShapeKey(int ID, const ShapesManager* manager) {
    return (manager ? manager->shapePrefix : std::string()) + "-Shape-" + std::to_string(ID);
}

// The album managers' object names; their prefixes are the only keys this activity owns.
constexpr const char* kAlbumManagers[] = {"LShapesManager", "UShapesManager", "NShapesManager",
                                          "SShapesManager"};

}  // namespace

std::string DataManager::GetStarsStrKey(int ID, const ShapesManager* manager) {
    return ShapeKey(ID, manager) + "-Stars";
}

std::string DataManager::GetLockedStrKey(int ID, const ShapesManager* manager) {
    return ShapeKey(ID, manager) + "-isLocked";
}

std::string DataManager::GetPathStrKey(int ID, int compundID, int from, int to,
                                       const ShapesManager* manager) {
    return ShapeKey(ID, manager) + "-Compound-" + std::to_string(compundID) + "-Path-" +
           std::to_string(from) + "-" + std::to_string(to);
}

void DataManager::SaveShapeStars(int ID, TableShape::StarsNumber stars, const ShapesManager* manager) {
    if (!manager) return;
    const int value = static_cast<int>(stars);
    // A value outside 0 to 3 is stored as -1, which GetShapeStars reads back as ZERO.
    Store().SetInt(GetStarsStrKey(ID, manager), value >= 0 && value <= 3 ? value : -1);
    Store().Save();
}

TableShape::StarsNumber DataManager::GetShapeStars(int ID, const ShapesManager* manager) {
    if (!manager) return TableShape::StarsNumber::ZERO;
    const int value = Store().GetInt(GetStarsStrKey(ID, manager), 0);
    return value >= 1 && value <= 3 ? static_cast<TableShape::StarsNumber>(value)
                                    : TableShape::StarsNumber::ZERO;
}

void DataManager::SaveShapeLockedStatus(int ID, bool isLocked, const ShapesManager* manager) {
    if (!manager) return;
    Store().SetInt(GetLockedStrKey(ID, manager), isLocked ? 1 : 0);
    Store().Save();
}

bool DataManager::IsShapeLocked(int ID, const ShapesManager* manager) {
    if (!manager) return true;
    // A shape with no stored status counts as locked, and this holds for the first shape too.
    return Store().GetInt(GetLockedStrKey(ID, manager), 1) != 0;
}

std::string DataManager::ColorToText(engine::Color color) {
    char text[96];
    // Nine significant digits are enough to restore the same float. A number takes at most 15
    // characters, so four with three commas and the terminator need 64 of the 96 bytes.
    std::snprintf(text, sizeof text, "%.9g,%.9g,%.9g,%.9g", static_cast<double>(color.r),
                  static_cast<double>(color.g), static_cast<double>(color.b), static_cast<double>(color.a));
    return text;
}

// Takes exactly four finite numbers split by commas and writes the color only on success, so
// callers keep their own value on failure. 1,2,3 fails at the missing third comma, and a fifth
// number fails at the end check. Values are not clamped to 0 to 1.
bool DataManager::ParseColor(const std::string& text, engine::Color& color) {
    if (text.empty()) {
        color = engine::Color::clear();
        return true;
    }
    float v[4];
    const char* p = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        // strtof sets errno on a range error but does not clear it, so an old ERANGE would reject
        // a good number.
        errno = 0;
        v[i] = std::strtof(p, &end);
        if (end == p || errno == ERANGE || !std::isfinite(v[i])) return false;
        p = end;
        if (i < 3) {
            if (*p != ',') return false;
            ++p;
        }
    }
    if (*p != '\0') return false;
    color = {v[0], v[1], v[2], v[3]};
    return true;
}

void DataManager::SaveShapePathColor(int shapeID, int compundID, int from, int to, engine::Color color,
                                     const ShapesManager* manager) {
    if (!manager) return;
    Store().SetString(GetPathStrKey(shapeID, compundID, from, to, manager), ColorToText(color));
    Store().Save();
}

bool DataManager::TryGetShapePathColor(int shapeID, int compundID, int from, int to,
                                       const ShapesManager* manager, engine::Color& color) {
    if (!manager) return false;
    const std::string key = GetPathStrKey(shapeID, compundID, from, to, manager);
    if (!Store().HasKey(key)) return false;
    return ParseColor(Store().GetString(key), color);
}

// White stands for both a missing and an unreadable color; use TryGetShapePathColor to tell these
// from a saved white.
engine::Color DataManager::GetShapePathColor(int shapeID, int compundID, int from, int to,
                                             const ShapesManager* manager) {
    engine::Color color = engine::Color::white();
    if (!TryGetShapePathColor(shapeID, compundID, from, to, manager, color)) return engine::Color::white();
    return color;
}

int DataManager::GetCollectedStars(const ShapesManager* manager) {
    if (!manager) return 0;
    int sum = 0;
    for (int id = 1; id <= manager->count(); ++id) sum += static_cast<int>(GetShapeStars(id, manager));
    return sum;
}

void DataManager::ResetGame() {
    engine::SettingsStore& store = Store();
    for (const char* name : kAlbumManagers) {
        const ShapesManager* manager = ShapesManager::Find(name);
        // Key names come from the manager's prefix and shapes, so progress of an album whose
        // manager is not found stays in the store.
        if (!manager) continue;
        for (int id = 1; id <= manager->count(); ++id) {
            store.DeleteKey(GetStarsStrKey(id, manager));
            store.DeleteKey(GetLockedStrKey(id, manager));
            // Path keys are listed per shape because each path has its own entry. Ids start at 1
            // and the vector at 0, hence id - 1.
            for (const auto& k : manager->shapes[static_cast<size_t>(id - 1)].pathKeys)
                store.DeleteKey(GetPathStrKey(id, k[0], k[1], k[2], manager));
        }
    }
    store.Save();
}

}  // namespace Letterpath
