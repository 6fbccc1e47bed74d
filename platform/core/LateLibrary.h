#pragma once
#include <dlfcn.h>
#include <pthread.h>

#include <mutex>
#include <thread>

namespace engine {

// A shared library opened when it is first needed, or on a thread of its own, instead of by the
// loader before main: what it brings along is then not mapped before the first frame. `Api` is a
// struct of function pointers with a `void* handle` member; `bind` fills the pointers from an open
// handle and says whether every one was found. A library that is missing or lacks a function
// leaves every pointer null, so the callers' forwarding functions fail the way the library would.
template <class Api>
class LateLibrary {
public:
    using Binder = bool (*)(void* handle, Api& api);

    LateLibrary(const char* file, const char* threadName, Binder bind)
        : file_(file), threadName_(threadName), bind_(bind) {}
    // Joined at exit, so the process never ends in the middle of opening the library.
    ~LateLibrary() {
        if (preload_.joinable()) preload_.join();
    }
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    void PreloadInBackground() {
        if (preload_.joinable()) return;
        preload_ = std::thread([this] {
#ifdef __linux__
            pthread_setname_np(pthread_self(), threadName_);
#endif
            api();
        });
    }

    // Opens the library now if it is not open yet, waiting for a preload under way.
    const Api& api() {
        std::call_once(loaded_, [this] {
            Api a{};
            if (void* h = dlopen(file_, RTLD_NOW | RTLD_LOCAL)) {
                if (bind_(h, a)) {
                    a.handle = h;
                } else {
                    dlclose(h);
                    a = Api{};
                }
            }
            api_ = a;
        });
        return api_;
    }
    bool open() {
        return api().handle != nullptr;
    }

    template <class F>
    static bool Bind(void* handle, F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(handle, name));
        return f != nullptr;
    }

private:
    const char* file_;
    const char* threadName_;
    Binder bind_;
    std::once_flag loaded_;
    Api api_{};
    std::thread preload_;
};

}  // namespace engine
