#pragma once
#include <atomic>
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

    // One job on its way.
    class Ticket {
    public:
        bool ready() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
        // The result, waiting for it; a job no worker has started yet runs here and now instead, so a
        // caller never queues behind the loads it does not need.
        std::shared_ptr<void> Get();

    private:
        friend class BackgroundLoader;
        explicit Ticket(Job job);
        // True for the one caller that gets to run the job.
        bool Claim() { return !started_.exchange(true); }
        void RunJob();

        Job job_;
        std::promise<std::shared_ptr<void>> promise_;
        std::shared_future<std::shared_ptr<void>> result_;
        std::atomic<bool> started_{false};
    };

    explicit BackgroundLoader(int threads);
    // Waits for the job running on each thread; jobs not yet started give empty results.
    ~BackgroundLoader();
    BackgroundLoader(const BackgroundLoader&) = delete;
    BackgroundLoader& operator=(const BackgroundLoader&) = delete;

    std::shared_ptr<Ticket> Run(Job job);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Ticket>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
