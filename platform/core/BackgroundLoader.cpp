/*
 * Runs queued jobs on worker threads and lets a caller take over a job that no worker has begun.
 * Run puts a shared ticket in the queue, Work pops tickets in order, and Get either runs the job
 * itself or waits for whoever has it. The atomic flag behind Claim settles who that is, so each
 * promise is set once. The mutex guards the queue and the stop flag and is not held while a job
 * runs.
 */
#include "platform/core/BackgroundLoader.h"

#ifdef __linux__
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

BackgroundLoader::Ticket::Ticket(Job job) : job_(std::move(job)), result_(promise_.get_future().share()) {}

void BackgroundLoader::Ticket::RunJob() {
    std::shared_ptr<void> made;
    try {
        made = job_();
    } catch (...) {
        made = nullptr;  // the main thread loads it again and reports why
    }
    // Releases whatever the job captured before a waiting caller can wake.
    job_ = nullptr;
    promise_.set_value(std::move(made));
}

std::shared_ptr<void> BackgroundLoader::Ticket::Get() {
    if (Claim()) RunJob();
    return result_.get();
}

BackgroundLoader::BackgroundLoader(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

BackgroundLoader::~BackgroundLoader() {
    std::deque<std::shared_ptr<Ticket>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    // A ticket that Get has already claimed is skipped, since setting a promise twice throws.
    for (auto& t : dropped)
        if (t->Claim()) t->promise_.set_value(nullptr);
}

std::shared_ptr<BackgroundLoader::Ticket> BackgroundLoader::Run(Job job) {
    std::shared_ptr<Ticket> ticket(new Ticket(std::move(job)));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(ticket);
    }
    wake_.notify_one();
    return ticket;
}

void BackgroundLoader::Work() {
#ifdef __linux__
    // Loading ahead must never take the processor from the frame on a busy machine.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    pthread_setname_np(pthread_self(), "loader");
#endif
    for (;;) {
        std::shared_ptr<Ticket> t;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            t = std::move(queue_.front());
            queue_.pop_front();
        }
        if (t->Claim()) t->RunJob();  // else the main thread took it
    }
}

}  // namespace engine
