#include "platform/core/BackgroundLoader.h"

namespace engine {

BackgroundLoader::BackgroundLoader(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

BackgroundLoader::~BackgroundLoader() {
    std::deque<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    for (Entry& e : dropped) e.result.set_value(nullptr);
}

std::shared_future<std::shared_ptr<void>> BackgroundLoader::Run(Job job) {
    Entry e{std::move(job), {}};
    std::shared_future<std::shared_ptr<void>> result = e.result.get_future().share();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(e));
    }
    wake_.notify_one();
    return result;
}

void BackgroundLoader::Work() {
    for (;;) {
        Entry e;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            e = std::move(queue_.front());
            queue_.pop_front();
        }
        std::shared_ptr<void> made;
        try {
            made = e.job();
        } catch (...) {
            made = nullptr;  // the main thread loads it again and reports why
        }
        e.result.set_value(std::move(made));
    }
}

}  // namespace engine
