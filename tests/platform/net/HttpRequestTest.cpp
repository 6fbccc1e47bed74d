/*
 * Runs real transfers against an httplib server that listens on a loopback port in its own thread,
 * while the test thread plays the game loop. A test starts a request with Get, polls through
 * RunFrames until the request is done, then reads its error, code and body. The fixture builds a
 * new server for each test. Teardown shuts the client down first, then releases handlers still
 * waiting, then stops and joins the server. Handlers run on server threads, so what they share
 * with a test is atomic or guarded by the mutex.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Equals 16 chunks of 4096 bytes, so the chunked route sends exactly as much as the plain one. It
// must stay above the 10 KiB cap used in the limit test.
constexpr std::size_t kBigBody = 64 * 1024;

// Steps game frames until `until` holds; the wait only keeps the loop from spinning.
int RunFrames(const std::function<bool()>& until, int maxFrames = 6000) {
    // The result is the number of polls made. With waits of 10 ms, the default cap of 6000 ends a
    // stuck run after about a minute, so callers must still check that their condition was met.
    int frames = 0;
    while (!until() && frames < maxFrames) {
        HttpClient::Poll();
        ++frames;
        // Tested again after the poll, so that no wait follows the poll that finished the work.
        if (!until()) HttpClient::WaitForActivity(10ms);
    }
    return frames;
}

int RunFrames(const HttpRequest& request) {
    return RunFrames([&] { return request.isDone(); });
}

// `error` nullptr: the request must succeed; otherwise its error text must contain `error`.
void ExpectError(const HttpRequest& request, const char* error) {
    if (error) {
        // An empty `error` is a substring of every text, so for those cases this check is the one
        // that demands a failure.
        EXPECT_THAT(request.error(), Not(IsEmpty()));
        EXPECT_THAT(request.error(), HasSubstr(error));
    } else {
        EXPECT_EQ(request.error(), "");
    }
}

std::filesystem::path WriteTempFile(const std::string& name, const std::string& content) {
    // The process id keeps test processes that run side by side from sharing a file.
    auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone reads the path.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        secretFile_ = WriteTempFile("crayonix-http-secret", "secret file contents");

        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // /hop/N takes N + 1 redirects to reach /hello.
        server_.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // For example, /hop/2 leads to /hop/1, /hop/0 and then /hello: three redirects.
            const int n = std::stoi(req.matches[1]);
            res.set_redirect(n == 0 ? "/hello" : "/hop/" + std::to_string(n - 1));
        });
        // The target exists and can be read, so a client that followed this redirect would come
        // back with the file's contents instead of an error.
        server_.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file://" + secretFile_.string());
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBody, 'x'), "text/plain");
        });
        // No Content-Length: only the running count can stop this one.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again and again with the number of bytes sent so far: 16
            // calls write a chunk, and the next one, at offset 65536, ends the body.
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= kBigBody) {
                    sink.done();
                } else {
                    const std::string chunk(4096, 'x');
                    sink.write(chunk.data(), chunk.size());
                }
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can tell that its request is being held inside
            // the handler.
            ++slowEntered_;
            std::unique_lock lock(mutex_);
            // Holds the reply until teardown, or for 5 seconds at most. That must stay longer than
            // the 1 second timeout used in the slow server test.
            released_.wait_for(lock, 5s, [this] { return tearingDown_; });
            res.set_content("late", "text/plain");
        });

        // Binding apart from listening makes the port known before the thread starts.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // The call blocks its thread until the server is stopped. The loop after it keeps a test
        // from starting before the server runs.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }

    void TearDown() override {
        // Closes pooled keep-alive connections, which the server would otherwise wait out.
        HttpClient::Shutdown();
        {
            // Setting the flag under the lock means a handler that has just checked it and is
            // about to sleep cannot miss the notification.
            std::lock_guard lock(mutex_);
            tearingDown_ = true;
        }
        released_.notify_all();
        server_.stop();
        // The thread was never started if binding failed in SetUp, and joining it then would
        // throw.
        if (thread_.joinable()) thread_.join();
        std::filesystem::remove(secretFile_);
        Log::SetQuiet(false);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::filesystem::path secretFile_;
    // Raised on server threads and read by the test thread without the mutex.
    std::atomic<int> slowEntered_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_; tells waiting /slow handlers to finish.
    bool tearingDown_ = false;
};

TEST_F(HttpRequestTest, ServerResponsesAndLimits) {
    HttpOptions small;
    // Two chunks of 4096 bytes fit under 10240, and the third passes it.
    small.maxBodyBytes = 10 * 1024;  // lets a few chunks in before the cap trips
    struct Case {
        std::string path;
        HttpOptions options;
        const char* error;  // nullptr: must succeed; "": any error
        long code;          // -1: not checked
        std::string body;
    };
    // A 404 counts as an error but keeps its status and body. A transfer stopped by a redirect
    // rule or by the size cap ends with an empty body, even if some bytes had already arrived.
    const Case cases[] = {
        {"/hello", {}, nullptr, 200, "hello world"},
        {"/missing", {}, "HTTP/1.1 404 Not Found", 404, "no such page"},
        {"/hop/2", {}, nullptr, 200, "hello world"},  // exactly the 3 allowed redirects
        {"/hop/3", {}, "redirects", -1, ""},
        {"/to-file", {}, "redirect to a disallowed URL scheme", -1, ""},
        {"/big", {}, nullptr, 200, std::string(kBigBody, 'x')},
        {"/big-chunked", {}, nullptr, 200, std::string(kBigBody, 'x')},
        {"/big", small, "body exceeds size limit", -1, ""},
        {"/big-chunked", small, "body exceeds size limit", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.options.maxBodyBytes));
        auto request = HttpRequest::Get(Url(c.path), c.options);
        RunFrames(*request);
        ASSERT_TRUE(request->isDone());
        ExpectError(*request, c.error);
        if (c.code >= 0) {
            EXPECT_EQ(request->responseCode(), c.code);
        }
        // Sizes first, so a 64 KiB mismatch does not flood the output.
        EXPECT_EQ(request->text().size(), c.body.size());
        EXPECT_TRUE(request->text() == c.body);
        EXPECT_TRUE(request->bytes() == std::vector<std::uint8_t>(c.body.begin(), c.body.end()));
    }
}

TEST_F(HttpRequestTest, LocalUrlsAndInvalidRequests) {
    const std::string secretUrl = "file://" + secretFile_.string();
    HttpOptions tiny;
    tiny.maxBodyBytes = 4;
    // Zero does not mean "no limit" for the timeout or the body size: both are expected to be
    // turned down before a transfer starts.
    HttpOptions noTimeout;
    noTimeout.totalTimeout = 0ms;
    HttpOptions noBodyLimit;
    noBodyLimit.maxBodyBytes = 0;
    struct Case {
        std::string url;
        HttpOptions options;
        // Bad URLs and options leave the request done as soon as Get returns. The file cases start
        // normally, and even the missing file is reported only after polling.
        bool failsAtOnce;
        const char* error;  // nullptr: must succeed
        std::string body;
    };
    // A file URL passed in by the caller is allowed, unlike a redirect to one. The file holds 20
    // bytes, so the cap of 4 stops it.
    const Case cases[] = {
        {secretUrl, {}, false, nullptr, "secret file contents"},
        {secretUrl, tiny, false, "body exceeds size limit", ""},
        {secretUrl + "-missing", {}, false, "", ""},
        {"", {}, true, "empty URL", ""},
        {"gopher://127.0.0.1/", {}, true, "unsupported URL scheme", ""},
        {"127.0.0.1/hello", {}, true, "malformed URL", ""},
        {"http://[::1/", {}, true, "malformed URL", ""},
        {Url("/hello"), noTimeout, true, "total timeout", ""},
        {Url("/hello"), noBodyLimit, true, "body size limit", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.url + "'");
        auto request = HttpRequest::Get(c.url, c.options);
        EXPECT_EQ(request->isDone(), c.failsAtOnce);
        RunFrames(*request);
        ASSERT_TRUE(request->isDone());
        ExpectError(*request, c.error);
        EXPECT_EQ(request->text(), c.body);
    }
}

TEST_F(HttpRequestTest, RefusedConnectionFails) {
    // A bound socket that never listens: connecting to it is refused, and it keeps the port ours.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
    // The port was left at zero for the system to choose, so the chosen number has to be read
    // back.
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    RunFrames(*request);
    // Closed only after the request has ended, since closing sooner would free the port for
    // another process.
    close(fd);
    ASSERT_TRUE(request->isDone());
    EXPECT_THAT(request->error(), Not(IsEmpty()));
    // No response arrived, so the code stays at 0.
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(HttpRequestTest, SlowServerTimesOutWhileFramesKeepRunning) {
    HttpOptions options;
    options.totalTimeout = 1s;
    auto request = HttpRequest::Get(Url("/slow"), options);
    const int frames = RunFrames(*request);
    ASSERT_TRUE(request->isDone());
    // More than one poll shows that polling returns while the transfer is still pending instead of
    // blocking until the timeout.
    EXPECT_GT(frames, 1);
    EXPECT_THAT(request->error(), HasSubstr("timed out"));
    EXPECT_EQ(request->text(), "");
}

TEST_F(HttpRequestTest, AbortDropAndShutdownMidTransfer) {
    // Counts are compared with this starting value, so the checks do not depend on the client
    // being idle.
    const std::size_t before = HttpClient::ActiveCount();
    auto aborted = HttpRequest::Get(Url("/slow"));
    auto dropped = HttpRequest::Get(Url("/slow"));
    auto shut = HttpRequest::Get(Url("/slow"));
    // Waits until all three requests are held in the handler, so that each is ended in the middle
    // of its transfer.
    RunFrames([&] { return slowEntered_ == 3; });
    ASSERT_EQ(slowEntered_, 3);
    EXPECT_EQ(HttpClient::ActiveCount(), before + 3);

    // Takes effect at once, without another poll.
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "aborted");
    // Giving up the handle also ends the transfer. With the aborted one gone too, only one of the
    // three remains.
    dropped.reset();
    EXPECT_EQ(HttpClient::ActiveCount(), before + 1);
    // Polling after the two removals must leave the surviving request untouched.
    for (int i = 0; i < 3; ++i) HttpClient::Poll();
    EXPECT_FALSE(shut->isDone());

    HttpClient::Shutdown();
    EXPECT_TRUE(shut->isDone());
    EXPECT_THAT(shut->error(), HasSubstr("shut down"));
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);

    // The pool starts afresh for the next request.
    auto after = HttpRequest::Get(Url("/hello"));
    RunFrames(*after);
    EXPECT_EQ(after->error(), "");
    EXPECT_EQ(after->text(), "hello world");
}

TEST_F(HttpRequestTest, FailureLogOmitsQuery) {
    // Capture has to work although the fixture has made the log quiet, and the captured text is
    // still searchable after capture stops.
    Log::StartCapture();
    auto request = HttpRequest::Get(Url("/missing?token=hunter2"));
    RunFrames(*request);
    Log::StopCapture();
    EXPECT_TRUE(Log::Contains("/missing", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("404"));
    // The path and status are logged, but the query string, which may carry tokens, must not be.
    EXPECT_FALSE(Log::Contains("hunter2"));
}

}  // namespace
}  // namespace engine
