#pragma once
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/World.h"
#include "platform/net/HttpClient.h"

namespace testing_support {

// A real HTTP server on 127.0.0.1 for the app's downloads. Paths are served from a table that tests
// change at any time; anything else is a 404.
class LocalServer {
public:
    using Responder = std::function<void(const httplib::Request&, httplib::Response&)>;

    LocalServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            Responder r;
            {
                std::lock_guard lock(mutex_);
                auto it = routes_.find(req.path);
                if (it != routes_.end()) r = it->second;
                ++requests_[req.path];
            }
            if (r)
                r(req, res);
            else
                res.status = 404;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LocalServer() {
        stopping_ = true;
        // Closes pooled keep-alive connections, which the server would otherwise wait out.
        engine::HttpClient::Shutdown();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Base URL, ending in "/".
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void Serve(const std::string& path, std::string body, std::string type = "application/json") {
        Route(path, [body = std::move(body), type = std::move(type)](
                        const httplib::Request&, httplib::Response& res) { res.set_content(body, type); });
    }
    void Route(const std::string& path, Responder r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        routes_.erase(path);
    }
    int RequestsOf(const std::string& path) {
        std::lock_guard lock(mutex_);
        return requests_[path];
    }
    // Set once the server is shutting down, for responders that keep a connection busy.
    bool stopping() const { return stopping_; }

    // One byte every 20 ms for as long as the client listens.
    static Responder Trickle(const LocalServer& s) {
        return [&s](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [&s](std::size_t, httplib::DataSink& sink) {
                if (s.stopping()) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return sink.write("[", 1);
            });
        };
    }
    // `total` bytes without a length header.
    static Responder Endless(std::size_t total) {
        return [total](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json",
                                             [total](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= total) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string chunk(64 * 1024, ' ');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        };
    }

    // A base URL on which nothing listens: connections are refused.
    static std::string RefusingBase() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Responder> routes_;
    std::map<std::string, int> requests_;
    std::atomic<int> hits_{0};
    std::atomic<bool> stopping_{false};
};

// Steps `w` until `until` holds, polling the app's downloads each frame as the program does; the
// wait between frames only keeps the loop from spinning. False when `maxFrames` ran out.
inline bool StepUntil(engine::World& w, const std::function<bool()>& until, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (until()) return true;
        w.Step();
        if (engine::HttpClient::ActiveCount() > 0)
            engine::HttpClient::WaitForActivity(std::chrono::milliseconds(5));
    }
    return until();
}

}  // namespace testing_support
