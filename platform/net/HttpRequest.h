#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Every limit a transfer runs under. libcurl's own defaults wait forever and accept any size,
// so none of these may be switched off: a zero or negative value fails the request.
struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // Abort when fewer than lowSpeedLimit bytes/s arrive for lowSpeedTime (a stalled peer).
    long lowSpeedLimit = 1;
    std::chrono::seconds lowSpeedTime{15};
    long maxRedirects = 3;  // 0 refuses any redirect
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
};

// One download, polled by the game instead of called back: start it, check isDone() each
// frame (HttpClient::Poll() drives it), then read the result. Main thread only.
// Requests may use http, https and file URLs; redirects may only lead to http and https.
class HttpRequest {
    struct Token {};

public:
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});

    HttpRequest(Token, std::string url, const HttpOptions& options);
    ~HttpRequest();  // aborts the transfer if it is still running
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const { return done_; }
    // Empty on success. Set on transport failure, on HTTP status >= 400 (the status line,
    // e.g. "HTTP/1.1 404 Not Found"), on a body over the size limit and on Abort().
    const std::string& error() const { return error_; }
    // The body of the final response. Kept for HTTP error pages; empty after a transport
    // failure, since a cut-off body is worse than none.
    const std::string& text() const { return body_; }
    // The failure was a body over the size limit (announced or counted).
    bool bodyTooLarge() const { return bodyTooLarge_; }
    std::vector<std::uint8_t> bytes() const;
    long responseCode() const { return responseCode_; }  // 0 before the end and for file URLs
    const std::string& url() const { return url_; }

    void Abort();

private:
    friend class HttpClient;

    void Start();
    std::string Configure();  // error text, empty when every option took
    void Finish(int curlResult);
    void Fail(std::string error);
    void ReleaseHandle();

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    std::string url_;
    HttpOptions options_;
    void* easy_ = nullptr;  // CURL*, kept out of this header
    bool active_ = false;   // registered with HttpClient
    bool done_ = false;
    bool bodyTooLarge_ = false;
    long responseCode_ = 0;
    std::string statusLine_;
    std::string error_;
    std::string body_;
    std::unique_ptr<char[]> curlError_;
};

}  // namespace engine
