#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace engine {

enum class WaitKind { Run, NextFrame, EndOfFrame, Seconds, Until, FixedStep };

struct TaskRecord;

// A resumable task: a C++20 coroutine that the world resumes once per frame after the wait it names.
class Task {
public:
    struct promise_type {
        TaskRecord* record = nullptr;
        std::exception_ptr error;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// What the scheduler keeps for one running task.
struct TaskRecord {
    Task::Handle handle;
    const void* owner = nullptr;  // the component that started it
    std::shared_ptr<LifeToken> ownerToken;
    uint64_t order = 0;           // start order
    WaitKind wait = WaitKind::Run;
    int64_t waitFrame = 0;  // frame in which the wait began
    double until = 0;       // for WaitForSeconds
    std::function<bool()> predicate;
    bool done = false;
    bool running = false;  // inside resume: stopping it must wait until it suspends
};

// Weak reference to a started task, for StopCoroutine and for awaiting it.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRecord> r) : record_(std::move(r)) {}
    bool running() const {
        auto r = record_.lock();
        return r && !r->done;
    }
    std::shared_ptr<TaskRecord> lock() const { return record_.lock(); }

private:
    std::weak_ptr<TaskRecord> record_;
};

namespace detail {
// Fills the wait of the suspending task; implemented by the scheduler (needs the clock).
void SetWait(TaskRecord& r, WaitKind kind, double seconds, std::function<bool()> predicate);

template <WaitKind K>
struct SimpleAwait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { SetWait(*h.promise().record, K, 0, {}); }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleAwait<WaitKind::NextFrame> {};
struct EndOfFrame : detail::SimpleAwait<WaitKind::EndOfFrame> {};
struct WaitFixedStep : detail::SimpleAwait<WaitKind::FixedStep> {};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    // A float literal (0.1f) means the decimal it spells, or a wait ending on a frame would slip a frame.
    template <std::same_as<float> F>
    explicit WaitForSeconds(F s) : seconds(Time::FromFloatSeconds(s)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SetWait(*h.promise().record, WaitKind::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { detail::SetWait(*h.promise().record, WaitKind::Until, 0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// Waits until an operation (scene load, download, another task) reports done.
template <class Op>
WaitUntil WaitFor(std::shared_ptr<Op> op) {
    return WaitUntil([op] { return !op || op->isDone(); });
}
inline WaitUntil WaitFor(TaskHandle task) {
    return WaitUntil([task] { return !task.running(); });
}

}  // namespace engine
