#pragma once
// Helpers for tests that run the real program: start it, read its pictures, compare them.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ProgramResult {
    int status = -1;  // exit status, 128 + signal when killed
    std::string out, err;
};

// Starts the program built with the tests with `args`; `env` adds NAME=value entries to the
// environment; `through` names a program (and its arguments) that starts it, such as setpriv.
// Output goes to stdout.txt and stderr.txt in `dir`. Returns its process id, or -1.
inline pid_t StartProgram(const Args& args, const fs::path& dir, const Args& env = {}, const Args& through = {}) {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    Args argStore = through;
    argStore.push_back(CRAYONIX_BINARY);
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    Args envStore(env);
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << CRAYONIX_BINARY;
        return -1;
    }
    return pid;
}

// Waits for a program started by StartProgram and collects what it wrote.
inline ProgramResult WaitProgram(pid_t pid, const fs::path& dir) {
    ProgramResult r;
    if (pid <= 0) return r;
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    r.out = ReadText(dir / "stdout.txt");
    r.err = ReadText(dir / "stderr.txt");
    return r;
}

// Runs the program to its end (see StartProgram).
inline ProgramResult RunProgram(const Args& args, const fs::path& dir, const Args& env = {}) {
    return WaitProgram(StartProgram(args, dir, env), dir);
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // window pixels from the top-left corner
};

struct Picture {
    int w = 0, h = 0;
    std::vector<std::array<uint8_t, 4>> px;  // RGBA, top row first as in the file
    const std::array<uint8_t, 4>& At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

inline Picture LoadPicture(const fs::path& file) {
    Picture p;
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        ADD_FAILURE() << "cannot read " << file << ": " << IMG_GetError();
        return p;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    p.w = rgba->w;
    p.h = rgba->h;
    p.px.resize(static_cast<size_t>(p.w * p.h));
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.px[static_cast<size_t>(y * p.w)],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(rgba);
    return p;
}

// Sum of the channel differences of a pixel from a colour.
inline int Difference(const std::array<uint8_t, 4>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Share of pixels in `box` (the whole picture when empty) whose colour differs by more than
// `tolerance` in some channel; 1 for pictures of different sizes.
inline double ChangedShare(const Picture& a, const Picture& b, Box box = {}, int tolerance = 16) {
    if (a.w != b.w || a.h != b.h || a.px.empty()) return 1;
    if (box.w == 0) box = {0, 0, a.w, a.h};
    int changed = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > tolerance) {
                    ++changed;
                    break;
                }
    return static_cast<double>(changed) / (box.w * box.h);
}

// An object of a `dump` file of the program.
struct Dumped {
    std::string name, path;
    Box box;
    bool interactable = false;
};

class Dump {
public:
    explicit Dump(const fs::path& file) {
        const std::string text = ReadText(file);
        if (text.empty()) {
            ADD_FAILURE() << "no dump " << file;
            return;
        }
        const nlohmann::json doc = nlohmann::json::parse(text);
        scene = doc.value("scene", "");
        for (const auto& o : doc["objects"]) {
            const auto& r = o["rect"];
            auto px = [&](const char* k) { return static_cast<int>(r[k].get<double>()); };
            objects.push_back(
                {o["name"], o["path"], {px("x"), px("y"), px("width"), px("height")}, o["interactable"]});
        }
    }
    Dumped One(const std::string& name) const {
        std::vector<Dumped> found;
        for (const auto& o : objects)
            if (o.name == name) found.push_back(o);
        if (found.size() != 1) {
            ADD_FAILURE() << "expected one object named " << name << ", found " << found.size();
            return {};
        }
        return found[0];
    }
    bool Has(const std::string& name) const {
        for (const auto& o : objects)
            if (o.name == name) return true;
        return false;
    }
    std::string scene;
    std::vector<Dumped> objects;
};

// A box's middle as a script writes a point.
inline std::string Centre(const Box& b) {
    return std::to_string(b.x + b.w / 2) + " " + std::to_string(b.y + b.h / 2);
}

// A fresh folder per test, kept when the test fails so its pictures can be looked at.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("crayonix-e2e-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure())
            fs::remove_all(dir);
        else
            std::cerr << "files kept in " << dir << "\n";
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }

    // Runs the program headless from `scene` with `script`, its settings and log in this test's
    // folder; returns its exit status.
    int PlayFrom(const std::string& scene, const std::string& script) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        return RunProgram({"--headless", "--start-scene", scene, "--data-dir", File("data"), "--log",
                           File("log.txt"), "--script", file.string()},
                          dir)
            .status;
    }

    fs::path dir;
};

}  // namespace e2e
