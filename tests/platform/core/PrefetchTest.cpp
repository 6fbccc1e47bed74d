/*
 * Tests loading assets on worker threads ahead of their use. Two fake loaders sign each Blob with
 * "main" or "worker", so a test can tell which one produced an asset, and a Gate blocks the
 * background loader on paths starting with "slow" until the test opens it. Prefetch starts a load,
 * Collect takes in what has finished and returns how many are still out, and Load hands the asset
 * over. The gate has to be opened before anything waits for a slow path.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>

#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

struct Blob {
    std::string from;
};

// A background loader held back until the test lets it go: a very slow disk.
class Gate {
public:
    void Open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so a waiter that has just read false cannot go to sleep after
            // the notification and miss it.
            open_ = true;
        }
        // More than one worker can be blocked here, as with slow1 and slow2, so all are woken. The
        // flag stays set, and later waits return at once.
        cv_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate covers spurious wake-ups and an Open that came before the Wait.
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

class PrefetchTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Resources::SetLoader<Blob>([this](const std::string& path) -> std::shared_ptr<Blob> {
            // Counted before the path is looked at, so a failed load of "missing" counts as well.
            ++mainLoads;
            if (path == "missing") {
                Log::Warning("blob \"" + path + "\" not loaded");
                return nullptr;
            }
            return std::make_shared<Blob>(Blob{"main"});
        });
        // The lambda holds its own shared_ptr to the gate instead of going through the fixture, so
        // the mutex stays alive for as long as a worker may be using it.
        Resources::SetBackgroundLoader<Blob>([gate = gate](const std::string& path) -> std::shared_ptr<Blob> {
            if (path.rfind("slow", 0) == 0) gate->Wait();
            if (path == "missing") return nullptr;
            return std::make_shared<Blob>(Blob{"worker"});
        });
    }
    void TearDown() override {
        gate->Open();  // no worker is left waiting
        Resources::Clear();
        TestWorld::TearDown();
    }
    // The callback runs for assets that arrived; a failed prefetch does not add to `arrived`.
    int Collect() {
        return Resources::CollectPrefetched([this](std::type_index type, const std::shared_ptr<void>&) {
            arrived += type == typeid(Blob);
        });
    }
    // Spins until nothing is pending, so it can only return 0. With a slow path on its way and the
    // gate shut it would not return.
    int CollectAll() {
        int pending = 0;
        while ((pending = Collect()) > 0) std::this_thread::yield();
        return pending;
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    int mainLoads = 0;
    int arrived = 0;
};

TEST_F(PrefetchTest, ALoadTakesWhatWasDecodedAheadAndFailuresAreLeftToTheMainLoader) {
    Resources::Prefetch<Blob>("a");
    Resources::Prefetch<Blob>("a");  // once on its way is enough
    Resources::Prefetch<Blob>("missing");
    Resources::Prefetch<Blob>("");
    // Of the four calls one arrival is left: the second "a" is a duplicate, "missing" fails in the
    // worker, and the empty path gives nothing.
    EXPECT_EQ(CollectAll(), 0);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(Resources::Load<Blob>("a")->from, "worker");
    EXPECT_EQ(mainLoads, 0);
    // The failure is reported by the main loader, once, when the asset is asked for.
    EXPECT_EQ(Log::Captured().size(), 0u);
    EXPECT_EQ(Resources::Load<Blob>("missing"), nullptr);
    EXPECT_EQ(mainLoads, 1);
    EXPECT_TRUE(Logged("blob \"missing\" not loaded"));
    // A cached asset is not fetched again; a load before the worker is done waits for it.
    Resources::Prefetch<Blob>("a");
    EXPECT_EQ(Collect(), 0);
    Resources::Prefetch<Blob>("b");
    // No Collect has run since the Prefetch, yet the worker's copy is returned and mainLoads stays
    // at 1, so the asset is not loaded twice.
    EXPECT_EQ(Resources::Load<Blob>("b")->from, "worker");
    EXPECT_EQ(mainLoads, 1);
}

TEST_F(PrefetchTest, FramesGoOnWhileASlowLoadIsOnItsWay) {
    Resources::Prefetch<Blob>("slow");
    Resources::Prefetch<Blob>("quick");
    int frames = 0;
    world().AddHook(Phase::Input, [&](World&) { ++frames; });
    for (int i = 0; i < 30; ++i) {
        Step();
        Collect();
    }
    EXPECT_EQ(frames, 30);
    while (arrived == 0) Collect();  // the quick one comes in past the slow one
    EXPECT_EQ(Collect(), 1);         // the slow one, still out
    EXPECT_EQ(arrived, 1);
    gate->Open();
    EXPECT_EQ(CollectAll(), 0);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(Resources::Load<Blob>("slow")->from, "worker");
    EXPECT_EQ(mainLoads, 0);
}

TEST_F(PrefetchTest, ALoadDoesNotQueueBehindTheLoadsItDoesNotNeed) {
    // Both workers held up; what the scene asks for next is loaded on the spot.
    Resources::Prefetch<Blob>("slow1");
    Resources::Prefetch<Blob>("slow2");
    Resources::Prefetch<Blob>("needed");
    // The workers are stuck, so waiting for one to reach "needed" would hang the test. The result
    // is still signed "worker" because the background loader function produces it.
    EXPECT_EQ(Resources::Load<Blob>("needed")->from, "worker");
    EXPECT_EQ(mainLoads, 0);
    // slow1 and slow2 are still out. "needed" has already been handed over by Load, which is why
    // `arrived` ends at 2 and not 3.
    EXPECT_EQ(Collect(), 2);
    gate->Open();
    EXPECT_EQ(CollectAll(), 0);
    EXPECT_EQ(arrived, 2);
}

TEST_F(PrefetchTest, ASceneChangeCanWaitForSlowLoadsWhileTheOldSceneShows) {
    SceneManager::SetActivationGate([] { return Resources::PrefetchesPending() == 0; });
    SceneManager::Register("next", [](World& w) { w.CreateObject("Next"); });
    LoadScene("first", [](World& w) { w.CreateObject("First"); });
    Resources::Prefetch<Blob>("slow");
    SceneManager::LoadScene("next");
    auto async = SceneManager::LoadSceneAsync("next");
    // Both requests for "next" are held back for all thirty frames, since "slow" keeps the pending
    // count above zero.
    Step(30);
    EXPECT_EQ(SceneManager::GetActiveScene().path(), "first");
    EXPECT_FALSE(async->isDone());
    gate->Open();
    while (Resources::PrefetchesPending() > 0) std::this_thread::yield();
    Step(3);
    EXPECT_EQ(SceneManager::GetActiveScene().path(), "next");
    EXPECT_TRUE(async->isDone());
    EXPECT_EQ(Resources::Load<Blob>("slow")->from, "worker");
}

TEST_F(PrefetchTest, UnloadingDropsLoadsOnTheirWay) {
    Resources::Prefetch<Blob>("slow");
    Resources::UnloadAll();
    // Nothing is pending although the worker may still be blocked in the gate. Its late result is
    // discarded, so the Load below goes to the main loader.
    EXPECT_EQ(Collect(), 0);
    gate->Open();
    EXPECT_EQ(Resources::Load<Blob>("slow")->from, "main");
}

}  // namespace
}  // namespace engine
