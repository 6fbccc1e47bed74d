/*
 * Keeps settings in memory and writes them to a SQLite file on request. Open loads the kv table
 * into values_; the getters read only that map, while the setters change it and note the touched
 * keys in dirty_, and DeleteAll raises clearAll_. Save has Commit turn these marks into one
 * transaction and clears them only when it succeeds. Open also moves a damaged file aside and
 * starts a new one, or falls back to reading a file it cannot write. Neither Open nor the
 * destructor saves, so pending changes are lost unless Save runs first.
 */
#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

// How long a Save waits for another connection to release the file before it fails.
constexpr int kBusyTimeoutMs = 250;
// Opening waits longer: another program may hold the file for a moment as the app starts.
constexpr int kOpenBusyTimeoutMs = 2000;

// The type column: what a value was stored as.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// Every statement is a constant: keys and values only ever reach SQLite as bound parameters.
// `value` has no declared type, so SQLite keeps each value exactly as it was bound (a declared
// numeric type would turn the string "1" into the integer 1).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv";
// REPLACE works through the primary key: a row with the same key is dropped and written anew, so
// type and value change together.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteOne = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";

struct StmtDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Finalizes the statement `out` held before, once the new one is prepared. On an error `raw` is
// null and `out` ends up empty.
int Prepare(sqlite3* db, const char* sql, Stmt& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// sqlite3_column_text has to run before the byte count is asked for, because it may convert the
// value to UTF-8 and the count must match the converted text. Using the count keeps embedded zero
// bytes. NULL gives an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// SQLITE_STATIC makes SQLite keep the pointer and not a copy, so the text must stay unchanged
// until the bindings are cleared. Commit meets this by binding strings that live in dirty_ and
// values_.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// True when the value has the same type and the same bits (so 0.f and -0.f differ).
template <typename Variant, typename T>
bool SameValue(const Variant& a, const T& b) {
    // Null when the stored type differs, so 1 and 1.f count as different and the type column gets
    // rewritten.
    const T* old = std::get_if<T>(&a);
    if (!old) return false;
    // Comparing bits also makes a NaN equal to itself; with == , setting the same NaN again would
    // mark the key each time.
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(b);
    } else {
        return *old == b;
    }
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

std::unique_ptr<SettingsStore>& InstanceSlot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

}  // namespace

// The result of Open is not kept: after a failure the store still works in memory, and Save fails
// once there is something to write.
SettingsStore::SettingsStore(const std::filesystem::path& path) {
    Open(path);
}

SettingsStore::~SettingsStore() {
    CloseDb();
}

// True does not promise that Save can write: a store with an empty path lives in memory only, and
// a read-only one keeps no changes. After false, db_ is null and values_ is empty, but the setters
// still work.
bool SettingsStore::Open(const std::filesystem::path& path) {
    CloseDb();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    readOnly_ = false;
    path_ = path;
    if (path_.empty()) return true;

    std::error_code ignored;  // a folder that cannot be made shows up as a failure to open below
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);

    std::string error;
    OpenResult result = TryOpen(error, Access::ReadWrite);
    if (result == OpenResult::Damaged && !std::filesystem::is_regular_file(path_, ignored)) {
        result = OpenResult::Failed;  // never move a folder or a device aside
    }
    if (result == OpenResult::Damaged) {
        // Moved while SQLite still has the files open: closing a connection deletes the -wal and
        // -shm files it found beside the database, and they belong with the damaged copy.
        std::filesystem::path aside = MoveAside();
        CloseDb();
        values_.clear();
        if (aside.empty()) {
            Log::Error("SettingsStore: " + path_.string() + " is damaged (" + error +
                       ") and could not be moved aside");
            return false;
        }
        Log::Error("SettingsStore: " + path_.string() + " is damaged (" + error + "); kept it as " +
                   aside.string() + " and started empty");
        result = TryOpen(error, Access::ReadWrite);
    }
    // SQLite can open a write-protected file read-only although read-write was asked for, so a
    // successful open does not yet show that Save can write.
    if (result == OpenResult::Ok && sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        result = OpenResult::Failed;
    }
    // The failed attempt may have loaded some rows; they are dropped before the read-only attempt
    // fills values_ again.
    if (result != OpenResult::Ok) {
        CloseDb();
        values_.clear();
        if (std::filesystem::is_regular_file(path_, ignored) && OpenReadOnly()) {
            Log::Warning("SettingsStore: " + path_.string() + " can only be read (" + error +
                         "); the saved values show, changes will not be kept");
            return true;
        }
        Log::Error("SettingsStore: cannot open " + path_.string() + ": " + error);
        return false;
    }
    // Replaces the 2000 ms set by TryOpen, so a Save that meets a locked file gives up after about
    // 250 ms.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

// Tries an ordinary read-only open first, then the immutable mode, which takes no locks and needs
// no -shm file, so it can work in a folder that cannot be written. Each failed try is undone here
// because TryOpen leaves its connection open. The errors of these tries are dropped; Open logs the
// one from its read-write attempt.
bool SettingsStore::OpenReadOnly() {
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        std::string error;
        if (TryOpen(error, access) == OpenResult::Ok) {
            readOnly_ = true;
            return true;
        }
        CloseDb();
        values_.clear();
    }
    return false;
}

// Opens db_ and loads values_, and cleans up neither on failure: Open needs the connection while
// it moves a damaged file, and the callers close and clear afterwards. db_ must be null on entry,
// or the earlier connection would leak.
SettingsStore::OpenResult SettingsStore::TryOpen(std::string& error, Access access) {
    // A file that is not a database, or one with corrupted pages, is damaged. So is a database whose
    // kv table cannot be created or read as ours (SQLITE_ERROR in those two steps only). Anything
    // else (no permission, I/O error, locked) is a plain failure: the file is left alone.
    auto fail = [&](int rc, bool schemaStep = false) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // An extended code carries its primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) &
        // 0xff is 11, SQLITE_CORRUPT.
        int primary = rc & 0xff;
        bool damaged =
            primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || (schemaStep && primary == SQLITE_ERROR);
        return damaged ? OpenResult::Damaged : OpenResult::Failed;
    };

    const bool writable = access == Access::ReadWrite;
    int rc = SQLITE_OK;
    if (access == Access::Immutable) {
        // A URI, so the path's own characters are escaped.
        std::string uri = "file:";
        // unsigned char keeps bytes above 127 from turning negative in isalnum and in the table
        // index. A space (0x20) becomes %20, and '?' (0x3F) becomes %3F instead of starting the
        // query part.
        for (unsigned char c : path_.string()) {
            if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
                uri += static_cast<char>(c);
            } else {
                static constexpr char kHex[] = "0123456789ABCDEF";
                uri += '%';
                uri += kHex[c >> 4];
                uri += kHex[c & 15];
            }
        }
        uri += "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        rc = sqlite3_open_v2(path_.string().c_str(), &db_,
                             writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY,
                             nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db_, writable ? kOpenBusyTimeoutMs : kBusyTimeoutMs);

    Stmt stmt;
    if (!writable) {
        // Read what is there; a file without our table reads as empty.
        if ((rc = Prepare(db_, kSelectAll, stmt)) != SQLITE_OK) {
            // SQLITE_ERROR may only mean that there is no kv table. Counting sqlite_master settles
            // it: a readable database yields a row, and values_ then stays empty.
            if ((rc & 0xff) != SQLITE_ERROR) return fail(rc);
            sqlite3_stmt* probe = nullptr;
            sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
            const int probed = probe ? sqlite3_step(probe) : SQLITE_ERROR;
            sqlite3_finalize(probe);
            return probed == SQLITE_ROW ? OpenResult::Ok : fail(probed);
        }
        return ReadRows(stmt.get(), error) ? OpenResult::Ok : OpenResult::Failed;
    }
    if ((rc = Prepare(db_, "PRAGMA journal_mode=WAL", stmt)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_step(stmt.get())) != SQLITE_ROW) return fail(rc);
    if (std::string mode = ColumnText(stmt.get(), 0); mode != "wal") {
        error = "journal mode is " + mode + ", not wal";
        return OpenResult::Failed;
    }
    // With WAL, NORMAL does not sync at each commit: a power loss can undo the latest saves but
    // leaves the database consistent.
    if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);

    if ((rc = Prepare(db_, "PRAGMA quick_check", stmt)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_step(stmt.get())) != SQLITE_ROW) return fail(rc);
    // A sound file gives the single row "ok". Otherwise only the first finding is reported, with
    // its newlines replaced to keep the log message on one line.
    if (std::string check = ColumnText(stmt.get(), 0); check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        error = "quick_check: " + check;
        return OpenResult::Damaged;
    }
    // The check was stepped only once and would still hold its read open while the table is
    // created.
    stmt.reset();

    if ((rc = Exec(db_, kCreateTable)) != SQLITE_OK) return fail(rc, true);
    if ((rc = Prepare(db_, kSelectAll, stmt)) != SQLITE_OK) return fail(rc, true);
    // ReadRows returns only a message, so the code is taken from the connection to tell corruption
    // from other errors.
    return ReadRows(stmt.get(), error) ? OpenResult::Ok : fail(sqlite3_errcode(db_));
}

// Adds to values_ without clearing it. A failure midway leaves the rows read so far, which the
// callers of TryOpen then drop.
bool SettingsStore::ReadRows(sqlite3_stmt* select, std::string& error) {
    int rc = SQLITE_OK;
    int outOfRange = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        switch (sqlite3_column_int(select, 1)) {
            case kInt: {
                // Read as 64 bits because a 32-bit read would silently cut the number: 4294967297
                // would come out as 1.
                const sqlite3_int64 v = sqlite3_column_int64(select, 2);
                if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                    // Reads as the default; quoted for the first few only.
                    if (outOfRange++ < 5)
                        Log::Warning("SettingsStore: integer " + std::to_string(v) + " under key " +
                                     key.substr(0, 80) + " is out of range; it reads as the default");
                    // Not entered in values_, so HasKey is false too. The row stays in the file
                    // until the key is set again or a DeleteAll is saved.
                    break;
                }
                values_[key] = static_cast<std::int32_t>(v);
                break;
            }
            // A float widens to SQLite's double without loss, so the cast back gives the value
            // that was set.
            case kFloat:
                // SQLite stores a NaN as NULL.
                values_[key] = sqlite3_column_type(select, 2) == SQLITE_NULL
                                   ? std::numeric_limits<float>::quiet_NaN()
                                   : static_cast<float>(sqlite3_column_double(select, 2));
                break;
            case kString:
                values_[key] = ColumnText(select, 2);
                break;
            default:
                Log::Warning("SettingsStore: skipped key " + key.substr(0, 80) + " of unknown type");
                break;
        }
    }
    // With 7 such integers, five are quoted above and this line reports 2 more.
    if (outOfRange > 5)
        Log::Warning("SettingsStore: " + std::to_string(outOfRange - 5) + " more integers were out of range");
    // The loop ends on an error as well; only SQLITE_DONE means that all rows were read.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Takes the first number for which all three names are free, so an earlier damaged copy is not
// overwritten. The companion suffix follows the number, as in "kv.db.damaged-1-wal", because
// SQLite looks for the log under the database's name plus "-wal". An empty result means that a
// rename failed.
std::filesystem::path SettingsStore::MoveAside() const {
    static constexpr std::string_view kCompanions[] = {"", "-wal", "-shm"};
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = WithSuffix(path_, ".damaged-" + std::to_string(n));
        bool taken = false;
        for (std::string_view companion : kCompanions)
            taken = taken || std::filesystem::exists(WithSuffix(aside, companion), ec);
        if (!taken) break;
    }
    for (std::string_view companion : kCompanions) {
        std::filesystem::path from = WithSuffix(path_, companion);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(aside, companion), ec);
        if (ec) return {};
    }
    return aside;
}

void SettingsStore::CloseDb() {
    if (db_) sqlite3_close_v2(db_);
    // Null lets this be called again, and tells Save that no file is open.
    db_ = nullptr;
}

// Only a real change marks the key, so setting the stored value again causes no write. A key whose
// deletion is still pending is added again, and its mark then leads to an upsert.
void SettingsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        bool same = std::visit([&](const auto& v) { return SameValue(it->second, v); }, value);
        if (same) return;
        it->second = std::move(value);
    }
    dirty_.emplace(key);
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// A value of another type counts as missing: after SetFloat(key, 1) this returns the default and
// not 1, although HasKey is true.
std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    const auto* v = it == values_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    const auto* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    const auto* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;  // not stored, or its deletion is already pending
    values_.erase(it);
    // The mark outlives the entry: Commit finds a marked key without a value and deletes its row.
    dirty_.emplace(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // Older marks are pointless once the table is to be emptied. Keys set later are marked anew
    // and written after the deletion, in the same transaction.
    dirty_.clear();
    clearAll_ = true;
}

// After a failure the marks remain, so the next Save tries again with everything changed since the
// last success.
bool SettingsStore::Save() {
    if (!HasUnsavedChanges()) return true;
    // There is no file to write to, so dropping the marks counts as success.
    if (path_.empty()) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    // Said once when the store was opened.
    if (readOnly_) return false;
    std::string error;
    if (!db_) {
        error = "the file is not open";
    } else if (Commit(error)) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    Log::Error("SettingsStore: saving " + path_.string() + " failed (" + error +
               "); the values are kept in memory");
    return false;
}

bool SettingsStore::Commit(std::string& error) {
    // The message is copied first because ROLLBACK would replace it. Autocommit is on if BEGIN
    // failed or SQLite has already rolled back, and a ROLLBACK would then itself be an error.
    auto fail = [&]() {
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock at once, so another writer is met here, after the busy
    // timeout, and not halfway through the changes.
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail();
    if (clearAll_ && Exec(db_, kDeleteAll) != SQLITE_OK) return fail();

    Stmt upsert, erase;
    if (Prepare(db_, kUpsert, upsert) != SQLITE_OK || Prepare(db_, kDeleteOne, erase) != SQLITE_OK)
        return fail();
    // dirty_ gives only the keys; values_ decides between writing and deleting. After DeleteAll,
    // setting "a" and "b" and deleting "b", the table is emptied, "a" is inserted and "b" is
    // skipped.
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        sqlite3_stmt* stmt = nullptr;
        if (it != values_.end()) {
            stmt = upsert.get();
            // Each later bind runs only while rc is SQLITE_OK, so rc ends up as the first error.
            int rc = BindText(stmt, 1, key);
            if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, kInt);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, *i);
            } else if (const auto* f = std::get_if<float>(&it->second)) {
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, kFloat);
                if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, *f);
            } else {
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, kString);
                if (rc == SQLITE_OK) rc = BindText(stmt, 3, std::get<std::string>(it->second));
            }
            if (rc != SQLITE_OK) return fail();
        } else if (!clearAll_) {  // after DeleteAll the row is gone already
            stmt = erase.get();
            if (BindText(stmt, 1, key) != SQLITE_OK) return fail();
        } else {
            continue;
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail();
        // A stepped statement has to be reset before it accepts new bindings. Clearing them also
        // drops the pointers kept under SQLITE_STATIC.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    upsert.reset();
    erase.reset();
    if (Exec(db_, "COMMIT") != SQLITE_OK) return fail();
    return true;
}

SettingsStore& SettingsStore::Instance() {
    auto& slot = InstanceSlot();
    // A store is made here only if SetInstance has not provided one.
    if (!slot) slot = std::make_unique<SettingsStore>();
    return *slot;
}

// Destroys the previous store without saving it, so references from Instance() become invalid.
// After a null store, the next Instance() makes a new one.
void SettingsStore::SetInstance(std::unique_ptr<SettingsStore> store) {
    InstanceSlot() = std::move(store);
}

}  // namespace engine
