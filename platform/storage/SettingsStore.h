#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The key-value settings store: 32-bit integers, floats and strings under string keys.
//
// Values live in memory; reads never touch the disk. Save() writes every change made since the
// last successful Save (sets, deletes, DeleteAll) to the SQLite file in one transaction, so the
// file always holds the state of some completed Save, even if the process is killed in the middle
// of one. The file is kept in WAL mode with synchronous=NORMAL: a commit survives the process being
// killed; only a power loss may drop the last commits, never tear one.
//
// Nothing is saved implicitly. In particular the destructor, Open() and SetInstance() do NOT save:
// changes that were not saved are lost, exactly as if the program had been killed. Call Save().
//
// Each value keeps the type it was stored with. A typed read of a missing key, or of a key that
// holds another type, returns the default given to the read.
//
// Failures never reach the caller as exceptions; they are written to the engine log as errors:
// - a file that is not a usable settings database (garbage, corrupted pages) is moved aside as
//   "<file>.damaged-<n>" (with its "-wal" and "-shm" files, if any) and the store starts empty
//   on a fresh file;
// - a failed Save (disk full, I/O error, file locked by another process) keeps every value and
//   every pending change in memory, so a later Save can still commit them;
// - a file that can be read but not written (a read-only file or folder), or one that another
//   process keeps locked past a short wait at open, is opened read-only: its values show, changes
//   stay in memory, and one warning says they will not be kept;
// - a stored integer out of the 32-bit range reads as the default, with a warning.
//
// An empty path gives a memory-only store: it works the same way, and Save() writes nothing.
// Not thread-safe: use it from the main thread.
class SettingsStore {
public:
    SettingsStore() = default;  // memory-only
    explicit SettingsStore(const std::filesystem::path& path);
    ~SettingsStore();  // closes the file; does NOT save

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Drops the current contents (unsaved changes included, without saving them), then loads the
    // store from `path`, creating the file and its parent folders if needed. An empty path gives a
    // memory-only store. Returns false (and logs an error) if the file could not be opened; the
    // store is then empty and its Save() fails until a later Open() succeeds.
    bool Open(const std::filesystem::path& path);
    const std::filesystem::path& Path() const { return path_; }
    bool IsOpen() const { return db_ != nullptr; }
    // Open, but its changes cannot be written: Save() keeps them in memory and fails quietly.
    bool IsReadOnly() const { return readOnly_; }

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last successful Save in one transaction. Without changes it
    // does nothing. Returns false after logging an error if the commit failed; nothing is lost
    // from memory then.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

    // The process-wide store used by the program. Until SetInstance is called it is a memory-only
    // store. SetInstance replaces it (the old store is closed without saving); SetInstance(nullptr)
    // makes the next Instance() a fresh memory-only store, which is how tests reset it.
    static SettingsStore& Instance();
    static void SetInstance(std::unique_ptr<SettingsStore> store);

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    enum class OpenResult { Ok, Damaged, Failed };
    // Immutable reads the file without locks or its -wal and -shm files, for a folder where those
    // cannot be made.
    enum class Access { ReadWrite, ReadOnly, Immutable };

    void Set(std::string_view key, Value value);
    OpenResult TryOpen(std::string& error, Access access);
    bool OpenReadOnly();
    bool ReadRows(sqlite3_stmt* select, std::string& error);
    std::filesystem::path MoveAside() const;
    void CloseDb();
    bool Commit(std::string& error);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last Save
    bool clearAll_ = false;                     // DeleteAll since the last Save
    bool readOnly_ = false;
};

}  // namespace engine
