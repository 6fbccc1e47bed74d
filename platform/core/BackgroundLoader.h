#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few worker threads that run loads off the main thread, in the order they were asked for. Jobs
// must not touch the world or the log; their results are picked up by the main thread.
class BackgroundLoader {
public:
    using Job = std::function<std::shared_ptr<void>()>;

    explicit BackgroundLoader(int threads);
    // Waits for the job running on each thread; jobs not yet started are dropped.
    ~BackgroundLoader();
    BackgroundLoader(const BackgroundLoader&) = delete;
    BackgroundLoader& operator=(const BackgroundLoader&) = delete;

    // The job's result once it has run; an empty result when the job threw or was dropped.
    std::shared_future<std::shared_ptr<void>> Run(Job job);

private:
    struct Entry {
        Job job;
        std::promise<std::shared_ptr<void>> result;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Entry> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
