/*
 * Tests a key-value store that keeps its values in memory and writes them to an SQLite file on
 * Save. Most tests change a store, close it by leaving a scope, and open a second one on the same
 * path to see what reached the disk. Others damage the file, lock it, take away permissions or
 * kill a saving process, then check both the values and the log. Log capture runs throughout,
 * because problems are reported there and through return values. Each test works in its own
 * temporary folder.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers that must tell missing from
// empty ask fs::exists first.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same size and seed give the same bytes, since the standard fixes the output of mt19937;
// tests use this to recompute what a file held. The leading text keeps the file from starting with
// SQLite's signature. That text is 22 bytes long, so a smaller size still yields 22.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes = "this is not a database";
    while (bytes.size() < size) bytes.push_back(static_cast<char>(random() & 0xff));
    return bytes;
}

// Looks at what was captured since the last StartCapture, so a test that expects silence after an
// earlier error has to start a new capture.
bool ErrorLogged() {
    for (const auto& entry : Log::Captured())
        if (entry.level == LogLevel::Error) return true;
    return false;
}

// A second connection to the store's file that holds its write lock while it lives.
class WriteLock {
public:
    explicit WriteLock(const fs::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write and
        // leave the file free until then.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() {
        // Nothing was written under the lock, so rolling back leaves the file as it was.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would roll back and close the same connection a second time.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// Gives each test a fresh folder and a path for a database that does not exist yet, and captures
// the log while keeping it quiet.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/settings-store-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        path_ = dir_ / "settings.db";
        Log::SetQuiet(true);
        Log::StartCapture();
    }

    void TearDown() override {
        // Resets the process-wide store before its folder is removed, so that no test leaves it
        // pointing at a deleted file for the next one.
        SettingsStore::SetInstance(nullptr);
        Log::StopCapture();
        Log::SetQuiet(false);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopen) {
    {
        SettingsStore store(path_);
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("int", 42);
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("float", 0.1f);
        store.SetFloat("negative zero", -0.f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("infinity", std::numeric_limits<float>::infinity());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("string", "hello");
        EXPECT_TRUE(store.Save());
    }
    SettingsStore store(path_);
    EXPECT_EQ(store.GetInt("int"), 42);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    // Exact comparison is intended: a float must come back bit for bit, without passing through
    // rounded text.
    EXPECT_EQ(store.GetFloat("float"), 0.1f);
    EXPECT_EQ(store.GetFloat("negative zero", 1.f), 0.f);
    // Negative zero equals zero, so only the sign bit shows whether it was kept. The default of 1
    // rules out a missing key.
    EXPECT_TRUE(std::signbit(store.GetFloat("negative zero", 1.f)));
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("infinity"), std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetString("string"), "hello");
    // Loading the file must not count as a change.
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_FALSE(ErrorLogged());
}

TEST_F(SettingsStoreTest, TypedReadsReturnTheDefaultForMissingKeysAndOtherTypes) {
    {
        SettingsStore store(path_);
        EXPECT_EQ(store.GetInt("missing"), 0);
        EXPECT_EQ(store.GetFloat("missing"), 0.f);
        EXPECT_EQ(store.GetString("missing"), "");
        EXPECT_EQ(store.GetInt("missing", 7), 7);
        EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
        EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");

        store.SetInt("int", 5);
        store.SetFloat("float", 2.5f);
        store.SetString("string", "1");
        store.SetInt("retyped", 1);
        // The last write decides the type too: the key holds one entry, and the integer is gone.
        store.SetString("retyped", "now a string");
        EXPECT_TRUE(store.Save());
    }
    SettingsStore store(path_);  // the types are kept in the file too
    EXPECT_EQ(store.GetInt("int", -1), 5);
    // Reads never convert: an integer is not widened to a float, and the string "1" further down
    // does not read as a number.
    EXPECT_EQ(store.GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(store.GetString("int", "x"), "x");
    EXPECT_EQ(store.GetFloat("float", -1.f), 2.5f);
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "x"), "x");
    EXPECT_EQ(store.GetString("string", "x"), "1");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.f), -1.f);
    EXPECT_EQ(store.GetString("retyped"), "now a string");
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
    EXPECT_TRUE(store.HasKey("retyped"));
}

TEST_F(SettingsStoreTest, HasKeyDeleteKeyAndDeleteAllSurviveReopen) {
    {
        SettingsStore store(path_);
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("a", 1);
        store.SetFloat("b", 2.f);
        store.SetString("c", "3");
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_TRUE(store.Save());
        store.DeleteKey("b");
        // Deleting a key that was never stored is harmless and must not make the following Save
        // fail.
        store.DeleteKey("never stored");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.Save());
    }
    {
        SettingsStore store(path_);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // Set after DeleteAll but before Save. The save has to clear the old rows first and then
        // write this one, or the new key would vanish with them.
        store.SetInt("after delete all", 9);
        EXPECT_TRUE(store.Save());
    }
    {
        SettingsStore store(path_);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("c"));
        EXPECT_EQ(store.GetInt("after delete all"), 9);
        store.DeleteAll();
        EXPECT_TRUE(store.Save());
    }
    SettingsStore store(path_);
    EXPECT_FALSE(store.HasKey("after delete all"));
}

TEST_F(SettingsStoreTest, UnsavedChangesAreNotPersisted) {
    {
        SettingsStore store(path_);
        store.SetInt("saved", 1);
        store.SetString("kept", "yes");
        EXPECT_TRUE(store.Save());
        // From here on the changes exist in memory alone: an overwrite, a new key and a deletion,
        // one of each kind that Save would write.
        store.SetInt("saved", 2);
        store.SetInt("unsaved", 3);
        store.DeleteKey("kept");
        EXPECT_TRUE(store.HasUnsavedChanges());
    }  // closed without Save, as if the program had been killed
    {
        SettingsStore store(path_);
        EXPECT_EQ(store.GetInt("saved"), 1);
        EXPECT_FALSE(store.HasKey("unsaved"));
        EXPECT_EQ(store.GetString("kept"), "yes");
        store.DeleteAll();
        EXPECT_TRUE(store.Open(path_));  // reopening drops the pending DeleteAll as well
        EXPECT_EQ(store.GetInt("saved"), 1);
    }
    SettingsStore store(path_);
    EXPECT_EQ(store.GetString("kept"), "yes");
}

TEST_F(SettingsStoreTest, KeysAndValuesAreStoredVerbatim) {
    struct Case {
        std::string key;
        std::string value;
    };
    // The keys hold SQL fragments, parameter markers, quotes and non-ASCII text, which would do
    // harm or change if pasted into a statement. The explicit lengths 7 and 9 keep the nul byte
    // and the text after it, where construction from a plain literal would stop at "nul".
    const std::vector<Case> cases = {
        {"plain", "value"},
        {"it's", "don't"},
        {"say \"hi\"", "\"quoted\""},
        {"'); DROP TABLE kv; --", "'); DROP TABLE kv; --"},
        {"a; b", "x; DELETE FROM kv; SELECT 1;"},
        {"SELECT * FROM kv WHERE 1=1", "NULL"},
        {"?1 :name @p $v %s", "?"},
        {"", "value under the empty key"},
        {"empty value", ""},
        {"颜色", "红色"},
        {"color", "颜色"},
        {"🎨 palette", "🖍️"},
        {"back\\slash", "line\nbreak\ttab\r"},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"1", "1.50"},
        {"spaces", " 42 "},
    };
    {
        SettingsStore store(path_);
        for (const auto& c : cases) store.SetString(c.key, c.value);
        EXPECT_TRUE(store.Save());
    }
    SettingsStore store(path_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.HasKey(c.key));
        EXPECT_EQ(store.GetString(c.key, "<missing>"), c.value);
    }
    // A key cut at its nul byte would have been stored under this shorter name.
    EXPECT_FALSE(store.HasKey("nul"));

    // The table is intact and holds exactly these rows.
    sqlite3* db = nullptr;
    // Reads the table through a separate connection, so the check does not depend on the store's
    // own view in memory.
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // The keys are all different, so two of them merging, or a row removed by an embedded
    // statement, would change this count.
    EXPECT_EQ(sqlite3_column_int(count, 0), static_cast<int>(cases.size()));
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// --- crash safety -------------------------------------------------------------------------------

constexpr int kFillerKeys = 200;

std::string FillerKey(int j) {
    return "filler " + std::to_string(j);
}
// The save number is part of the text, so a value left over from another save can be recognised.
// The padding makes each save large enough to take a while to write.
std::string FillerValue(int i, int j) {
    return "save " + std::to_string(i) + " key " + std::to_string(j) + " " + std::string(100, '#');
}

// Everything set here follows from i alone, so the checker can rebuild the expected state from
// "a". The key "odd" exists after odd saves and is deleted in even ones, which brings deletions
// into the test as well as writes.
void SetStateOfSave(SettingsStore& store, int i) {
    store.SetInt("a", i);
    for (int j = 0; j < kFillerKeys; ++j) store.SetString(FillerKey(j), FillerValue(i, j));
    if (i % 2 == 1) {
        store.SetInt("odd", i);
    } else {
        store.DeleteKey("odd");
    }
    store.SetInt("b", i);
    store.SetString("c", std::to_string(i));
}

// Runs in the forked child: saves 1, 2, 3, ... after the last saved one, each a few dozen kilobytes,
// and writes one byte to `progress` for every completed Save. The byte goes out once the next
// state is set in memory, so that a kill right after it lands inside the next Save. Never returns.
[[noreturn]] void SaveUntilKilled(const fs::path& path, int progress) {
    SettingsStore store(path);
    // The child leaves through _exit, which skips the exit handlers and buffered output inherited
    // from the parent. The different codes show up in the status the parent prints.
    if (!store.IsOpen()) _exit(2);
    // A new file has no "a", which reads as 0 and starts the count at 1; a later child carries on
    // from the last state on disk.
    int i = store.GetInt("a") + 1;
    SetStateOfSave(store, i);
    for (;; ++i) {
        if (!store.Save()) _exit(3);
        SetStateOfSave(store, i + 1);
        const char byte = 1;
        if (write(progress, &byte, 1) != 1) _exit(4);
    }
}

// Collects progress bytes until `wanted` have arrived, since one read may return fewer. The result
// is smaller when the pipe ends or fails, which tells the caller that the child stopped early.
int ReadProgress(int fd, int wanted) {
    int got = 0;
    char buffer[64];
    while (got < wanted) {
        ssize_t n =
            read(fd, buffer, std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(wanted - got)));
        // A signal may interrupt the read before any data comes; that is not the end of the pipe.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<int>(n);
    }
    return got;
}

// Every key must come from the same save, the one numbered "a".
void ExpectStateOfOneSave(const SettingsStore& store, int i) {
    EXPECT_EQ(store.GetInt("b", -1), i);
    EXPECT_EQ(store.GetString("c", "<missing>"), std::to_string(i));
    // A deletion belongs to a save just as a write does, so after an even save the key must be
    // absent.
    EXPECT_EQ(store.HasKey("odd"), i % 2 == 1);
    EXPECT_EQ(store.GetInt("odd", -1), i % 2 == 1 ? i : -1);
    // Mismatches are counted so that a mixed state gives one failure message and not up to 200.
    int wrong = 0;
    for (int j = 0; j < kFillerKeys; ++j) wrong += store.GetString(FillerKey(j)) != FillerValue(i, j);
    EXPECT_EQ(wrong, 0) << "filler keys not from save " << i;
}

TEST_F(SettingsStoreTest, KilledDuringSavesKeepsTheStateOfOneCompletedSave) {
    // Each kill follows a number of completed saves reported by the child. The parent then gives up
    // the processor (which it may share with the child) a different number of times, so that the
    // kills land at different points of the following saves. No check depends on where they land.
    struct Kill {
        int afterSaves;
        int yields;
    };
    const Kill kills[] = {{1, 0}, {3, 10}, {9, 100}, {27, 1000}, {81, 10000}};
    int saved = 0;
    for (const Kill& k : kills) {
        const int wanted = k.afterSaves;
        SCOPED_TRACE("kill after " + std::to_string(wanted) + " more saves");
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveUntilKilled(path_, pipeFds[1]);
        }
        // The parent must give up its copy of the write end. While it is open, the read never
        // reports the end of the pipe, and a child that died early would leave the parent waiting
        // for ever.
        close(pipeFds[1]);
        int reported = ReadProgress(pipeFds[0], wanted);
        for (int n = 0; n < k.yields; ++n) sched_yield();
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that its file locks are released before the
        // store is opened here.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_EQ(reported, wanted) << "the child stopped on its own, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        SettingsStore store(path_);
        ASSERT_TRUE(store.IsOpen());
        int i = store.GetInt("a", -1);
        // More saves may have finished after the last byte was read, so i can be higher but not
        // lower. If the first kill left save 1, the second waits for 3 more and expects at least
        // 4.
        EXPECT_GE(i, saved + wanted) << "a reported save was lost";
        ExpectStateOfOneSave(store, i);
        saved = i;
    }
    // Recovering from a kill is normal: it must neither log an error nor set the file aside as
    // damaged.
    EXPECT_FALSE(ErrorLogged());
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

// --- damaged files ------------------------------------------------------------------------------

void WriteRealDatabase(const fs::path& path) {
    // 500 values of 200 bytes make about 100,000 bytes over many pages, so cutting or overwriting
    // the file hits real content. The store is closed on return, and the caller may then alter the
    // file.
    SettingsStore store(path);
    for (int j = 0; j < 500; ++j) store.SetString("key " + std::to_string(j), std::string(200, 'v'));
    ASSERT_TRUE(store.Save());
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> make;
        bool damaged;  // else the file is a valid (empty) database and opens as it is
    };
    // Each entry builds its own kind of broken file at the given path. The last one is the
    // exception: SQLite treats a zero-length file as an empty database, so nothing may be logged
    // or moved.
    const std::vector<Case> cases = {
        {"garbage", [](const fs::path& p) { WriteFile(p, Garbage(8192, 1)); }, true},
        {"garbage with wal and shm",
         [](const fs::path& p) {
             WriteFile(p, Garbage(8192, 2));
             // += appends the suffix to the file name itself, whereas / would make it a separate
             // path component.
             WriteFile(fs::path(p) += "-wal", Garbage(4096, 3));
             WriteFile(fs::path(p) += "-shm", Garbage(32768, 4));
         },
         true},
        {"truncated database",
         [](const fs::path& p) {
             WriteRealDatabase(p);
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         true},
        {"database cut after its header",
         [](const fs::path& p) {
             WriteRealDatabase(p);
             // SQLite's file header is exactly 100 bytes, so this leaves a valid-looking start
             // with no page content behind it.
             fs::resize_file(p, 100);
         },
         true},
        {"overwritten pages",
         [](const fs::path& p) {
             WriteRealDatabase(p);
             std::string bytes = ReadFile(p);
             std::string junk = Garbage(bytes.size() / 2, 5);
             // Replaces the middle half: in a file of 120,000 bytes, those from 30,000 up to
             // 90,000. The header survives, so the damage cannot be noticed from the first bytes
             // alone.
             bytes.replace(bytes.size() / 4, junk.size(), junk);
             WriteFile(p, bytes);
         },
         true},
        {"zero length", [](const fs::path& p) { WriteFile(p, ""); }, false},
    };
    const char* companions[] = {"", "-wal", "-shm"};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = dir_ / c.name;
        fs::create_directories(dir);
        fs::path path = dir / "settings.db";
        c.make(path);
        std::vector<std::string> before;
        for (const char* suffix : companions) {
            fs::path file = fs::path(path) += suffix;
            before.push_back(fs::exists(file) ? ReadFile(file) : "<none>");
        }

        // Starts over so that errors from the previous case do not count for this one.
        Log::StartCapture();
        {
            SettingsStore store(path);
            EXPECT_TRUE(store.IsOpen());
            // WriteRealDatabase stored this key, so finding it would mean that part of the damaged
            // file was still in use.
            EXPECT_FALSE(store.HasKey("key 0"));
            EXPECT_EQ(ErrorLogged(), c.damaged);
            EXPECT_EQ(Log::Contains("damaged", LogLevel::Error), c.damaged);
            store.SetString("after", "works");
            EXPECT_TRUE(store.Save());
        }
        fs::path aside = fs::path(path) += ".damaged-1";
        EXPECT_EQ(fs::exists(aside), c.damaged);
        if (c.damaged) {
            // The database and the write-ahead log it had are kept byte for byte; SQLite rebuilds
            // the -shm index whenever it opens a log, so only its presence is checked.
            EXPECT_TRUE(before[2] == "<none>" || fs::exists(fs::path(aside) += "-shm"));
            // Index 0 is the database and 1 its write-ahead log.
            for (std::size_t k = 0; k < 2; ++k) {
                if (before[k] == "<none>") continue;
                fs::path file = fs::path(aside) += companions[k];
                std::string kept = fs::exists(file) ? ReadFile(file) : "<none>";
                // The strings are compared outside the macro, because EXPECT_EQ would print
                // kilobytes of binary data on failure.
                EXPECT_TRUE(kept == before[k]) << file << " holds " << kept.size() << " bytes, not the "
                                               << before[k].size() << " it had";
            }
        }

        Log::StartCapture();
        // Opening again without an error shows that the replacement is a sound database and not
        // just values held in memory.
        SettingsStore reopened(path);
        EXPECT_EQ(reopened.GetString("after"), "works");
        EXPECT_FALSE(ErrorLogged());
    }
}

// The first store leaves a working database at path_, which the second round overwrites with other
// garbage. The number in the name must then go up to 2, or the first file kept aside would be
// lost.
TEST_F(SettingsStoreTest, EachDamagedFileGetsItsOwnName) {
    for (unsigned seed = 1; seed <= 2; ++seed) {
        WriteFile(path_, Garbage(4096, seed));
        SettingsStore store(path_);
        EXPECT_TRUE(store.IsOpen());
    }
    EXPECT_TRUE(ReadFile(fs::path(path_) += ".damaged-1") == Garbage(4096, 1));
    EXPECT_TRUE(ReadFile(fs::path(path_) += ".damaged-2") == Garbage(4096, 2));
}

// --- failures -----------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, FailedSaveIsLoggedAndKeepsTheValues) {
    SettingsStore store(path_);
    store.SetInt("first", 1);
    ASSERT_TRUE(store.Save());
    {
        WriteLock lock(path_);      // another process is writing the file
        EXPECT_TRUE(store.Save());  // nothing to save: the file is not touched
        EXPECT_FALSE(ErrorLogged());

        store.SetInt("second", 2);
        // The failed save holds both a write and a deletion, and both have to stay pending for the
        // retry.
        store.DeleteKey("first");
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(Log::Contains("saving", LogLevel::Error));
        EXPECT_EQ(store.GetInt("second"), 2);
        EXPECT_FALSE(store.HasKey("first"));
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    EXPECT_TRUE(store.Save());  // the kept changes go out once the file is free
    SettingsStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("second"), 2);
    EXPECT_FALSE(reopened.HasKey("first"));
}

TEST_F(SettingsStoreTest, PathThatCannotBeOpenedIsLoggedAndLeftAlone) {
    fs::path folder = dir_ / "a folder";
    // A folder cannot be opened as a database. Its content matters to someone, so the test checks
    // that it stays in place.
    fs::create_directories(folder / "inside");
    SettingsStore store(folder);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(Log::Contains("cannot open", LogLevel::Error));
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    // Failing to open is different from being damaged, and only damaged files are set aside.
    EXPECT_FALSE(fs::exists(fs::path(folder) += ".damaged-1"));

    store.SetInt("value", 1);  // still usable in memory
    EXPECT_EQ(store.GetInt("value"), 1);
    // A file was asked for but is not available, so Save has to report failure even though reads
    // and writes in memory go on working.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log::Contains("saving", LogLevel::Error));
    EXPECT_EQ(store.GetInt("value"), 1);
}

// Runs `body` in a child process as an ordinary user (nobody) when the tests run as root, whom no
// permission stops; the child's exit status is the number of failed checks.
int Mentions(std::string_view text) {
    // Counts log entries that hold the text, at most one per entry, so a test can tell a single
    // warning from a repeated one.
    int n = 0;
    for (const auto& entry : Log::Captured()) n += entry.text.find(text) != std::string::npos;
    return n;
}

// Failures recorded by test macros in a forked child would not reach the parent, so `body` counts
// its own and the number comes back as the exit status. 100 means that the switch to the other
// user failed, and 200 that the child did not exit normally, for instance because a signal ended
// it.
int AsOrdinaryUser(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once the user id is no longer root, the process may not change its
        // group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // _exit keeps the child from going on with the test and removing the folder that the
        // parent still uses.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(SettingsStoreTest, AStoreThatCanOnlyBeReadShowsItsValuesAndSaysOnceThatChangesAreNotKept) {
    {
        SettingsStore store(path_);
        store.SetInt("drawn", 7);
        store.SetString("name", "tiger");
        ASSERT_TRUE(store.Save());
    }
    struct Case {
        const char* name;
        mode_t folder, file;
        bool ownFile;  // the file belongs to the user, who has only marked it read-only
    };
    for (const Case c : {Case{"a folder that cannot be written", 0755, 0644, false},
                         Case{"a file marked read-only", 0777, 0444, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(chmod(dir_.c_str(), c.folder), 0);
        ASSERT_EQ(chmod(path_.c_str(), c.file), 0);
        if (c.ownFile && geteuid() == 0) {
            // Giving a file to another user needs root, and so happens only when the tests run as
            // root.
            ASSERT_EQ(chown(path_.c_str(), 65534, 65534), 0);
        }
        const int failed = AsOrdinaryUser([&] {
            Log::StartCapture();
            SettingsStore store(path_);
            int bad = 0;
            bad += store.GetInt("drawn") != 7;
            bad += store.GetString("name") != "tiger";
            bad += !store.IsReadOnly();
            store.SetInt("drawn", 8);
            // Save returns false on a read-only store, so adding its result counts a wrong
            // success.
            bad += store.Save();
            bad += store.Save();
            bad += store.GetInt("drawn") != 8;  // kept for this run
            // Opening, changing and two saves together may give this message once, not once per
            // attempt.
            bad += Mentions("changes will not be kept") != 1;
            // The situation is reported as a warning; an error entry would be a failure.
            bad += ErrorLogged();
            return bad;
        });
        EXPECT_EQ(failed, 0);
        // Restores the modes for the next case and for reopening the store below.
        ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
        ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
    }
    SettingsStore again(path_);
    // The 8 set by the children stayed in their memory, so the file still holds the 7 saved first.
    EXPECT_EQ(again.GetInt("drawn"), 7);
}

TEST_F(SettingsStoreTest, AStoreHeldLockedAtStartIsWaitedForThenReadOnly) {
    {
        SettingsStore store(path_);
        store.SetInt("drawn", 7);
        ASSERT_TRUE(store.Save());
    }
    // Another program holds the file with an exclusive lock past the wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // In write-ahead-log mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking
    // mode shuts them out as well, and it must be set before the transaction starts.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SettingsStore store(path_);
        EXPECT_EQ(store.GetInt("drawn"), 7) << "the saved work shows";
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_TRUE(Log::Contains("changes will not be kept", LogLevel::Warning));
        // The log also passes on SQLite's own reason.
        EXPECT_TRUE(Log::Contains("database is locked"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SettingsStore free(path_);
    // Being read-only belongs to one opening and is not remembered: once the lock is gone, a new
    // store can write again.
    EXPECT_FALSE(free.IsReadOnly());
    EXPECT_EQ(free.GetInt("drawn"), 7);
}

TEST_F(SettingsStoreTest, AnIntegerBeyondThirtyTwoBitsReadsAsTheDefaultWithAWarning) {
    { SettingsStore store(path_); }
    // The store opened and closed just above has created the kv table, so rows can be inserted
    // directly, past the 32-bit limit of SetInt.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv (key, type, value) VALUES ('huge', 0, 4611686018427387904), "
                           "('low', 0, -2147483649), ('edge', 0, 2147483647), ('small', 0, 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    SettingsStore store(path_);
    // 2 to the power of 62 has only zeros in its lower 32 bits, so plain truncation would give 0;
    // the default of -1 tells the two apart.
    EXPECT_EQ(store.GetInt("huge", -1), -1);
    // One below the smallest 32-bit integer, while "edge" is exactly the largest and must be
    // accepted.
    EXPECT_EQ(store.GetInt("low", -1), -1);
    EXPECT_EQ(store.GetInt("edge"), 2147483647);
    EXPECT_EQ(store.GetInt("small"), 5);
    // One warning for each of the two rows out of range, none for the two that fit.
    EXPECT_EQ(Mentions("is out of range"), 2);
}

// --- opening and the process-wide store ---------------------------------------------------------

TEST_F(SettingsStoreTest, OpenCreatesMissingParentFolders) {
    // Two levels of folders are missing here, so creating just the last one would not be enough.
    fs::path nested = dir_ / "data" / "user" / "settings.db";
    {
        SettingsStore store(nested);
        ASSERT_TRUE(store.IsOpen());
        store.SetString("where", "nested");
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    SettingsStore store(nested);
    EXPECT_EQ(store.GetString("where"), "nested");
}

TEST_F(SettingsStoreTest, EmptyPathGivesAMemoryOnlyStore) {
    SettingsStore store("");
    EXPECT_FALSE(store.IsOpen());
    store.SetInt("n", 3);
    store.SetString("s", "text");
    // Save succeeds and clears the unsaved mark although no file is open, so callers need no
    // special case for such a store.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("n"), 3);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("n"));
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(ErrorLogged());
}

TEST_F(SettingsStoreTest, InstanceCanBePointedAtAFileAndReset) {
    EXPECT_FALSE(SettingsStore::Instance().IsOpen());  // memory-only until the program sets one
    SettingsStore::Instance().SetInt("memory", 1);

    SettingsStore::SetInstance(std::make_unique<SettingsStore>(path_));
    EXPECT_EQ(SettingsStore::Instance().Path(), path_);
    // The new store replaces the old one completely; values set in memory before are not carried
    // over.
    EXPECT_FALSE(SettingsStore::Instance().HasKey("memory"));
    SettingsStore::Instance().SetInt("Rated", 1);
    EXPECT_TRUE(SettingsStore::Instance().Save());

    // Passing null brings back a store without a file, and it starts empty.
    SettingsStore::SetInstance(nullptr);
    EXPECT_FALSE(SettingsStore::Instance().HasKey("Rated"));
    EXPECT_FALSE(SettingsStore::Instance().IsOpen());

    SettingsStore::SetInstance(std::make_unique<SettingsStore>(path_));
    // The value was saved before the reset, so it comes back from the file and not from the
    // earlier object.
    EXPECT_EQ(SettingsStore::Instance().GetInt("Rated"), 1);
}

}  // namespace
}  // namespace engine
