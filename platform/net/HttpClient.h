#pragma once
#include <chrono>
#include <cstddef>

namespace engine {

class HttpRequest;

// Owns the process-wide transfer pool that every HttpRequest runs on. Main thread only:
// the world calls Poll() once per frame, nothing here ever blocks it.
class HttpClient {
public:
    // Moves every running transfer forward without waiting and completes the finished ones.
    static void Poll();

    // Fails every running request ("HTTP client shut down") and releases the pool and
    // libcurl. A later request starts a fresh pool.
    static void Shutdown();

    // Number of requests still in flight.
    static std::size_t ActiveCount();

    // Sleeps until a transfer has something to do or `max` has passed. For tools and tests
    // that have no frame loop to pace them; never call it from the game loop.
    static void WaitForActivity(std::chrono::milliseconds max);

private:
    friend class HttpRequest;
    static bool Open();  // creates the pool on first use; false if libcurl cannot start
    static bool Add(HttpRequest* request, void* easy);
    static void Remove(HttpRequest* request, void* easy);
};

}  // namespace engine
