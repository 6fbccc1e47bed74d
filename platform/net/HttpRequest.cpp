/*
 * Carries one HTTP GET from URL check to result. Get creates the request and Start checks,
 * configures and queues it; after that libcurl calls OnHeader and OnBody while HttpClient::Poll
 * runs, and Poll hands the outcome to Finish. A request is over once done_ is set by Finish, Fail
 * or Abort, each of which gives up the curl handle first. Errors in the URL, the options or the
 * transfer end up in error_ and are not thrown.
 */
#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace engine {
namespace {

// Keep in step with the scheme test in CheckUrl, which turns other schemes away with a clearer
// message before a transfer exists.
constexpr const char* kProtocols = "http,https,file";
// A server must never be able to bounce us onto the local disk.
constexpr const char* kRedirectProtocols = "http,https";

// Parses without guessing a scheme: "example.com" is refused rather than sent somewhere.
std::string CheckUrl(const std::string& url) {
    if (url.empty()) return "empty URL";
    CURLU* parsed = curl_url();
    if (!parsed) return "out of memory";
    std::string error;
    // The flag makes the parser accept schemes libcurl does not know, so they reach the test below
    // and are reported as unsupported and not as malformed.
    if (CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME)) {
        error = std::string("malformed URL: ") + curl_url_strerror(rc);
    } else {
        char* raw = nullptr;
        // raw is allocated by libcurl and stays null on failure; the text is copied before
        // curl_free releases it. An empty scheme then fails the test below.
        curl_url_get(parsed, CURLUPART_SCHEME, &raw, 0);
        std::string scheme = raw ? raw : "";
        curl_free(raw);
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (scheme != "http" && scheme != "https" && scheme != "file")
            error = "unsupported URL scheme \"" + scheme + "\"";
    }
    curl_url_cleanup(parsed);
    return error;
}

std::string CheckOptions(const HttpOptions& o) {
    // libcurl reads 0 as "no limit", so a zero here would silently remove the guard.
    if (o.connectTimeout.count() <= 0) return "connect timeout must be positive";
    if (o.totalTimeout.count() <= 0) return "total timeout must be positive";
    // libcurl drops the low-speed check if either the rate or the time is 0, so both are required.
    if (o.lowSpeedLimit <= 0 || o.lowSpeedTime.count() <= 0) return "low-speed limit must be positive";
    // libcurl takes -1 as unlimited redirects; 0 is allowed and refuses the first one.
    if (o.maxRedirects < 0) return "redirect limit must not be negative";
    if (o.maxBodyBytes == 0) return "body size limit must be positive";
    return {};
}

// Logs keep host and path but drop credentials, query and fragment, which may carry tokens.
std::string ForLog(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return "(URL)";
    // A URL that cannot be split is not echoed, because the parts to leave out cannot be found in
    // it.
    std::string out = "(malformed URL)";
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        // Setting a part to null removes it, so a path logged from /a?k=1#top is just /a.
        for (CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_QUERY, CURLUPART_FRAGMENT})
            curl_url_set(parsed, part, nullptr, 0);
        char* raw = nullptr;
        if (curl_url_get(parsed, CURLUPART_URL, &raw, 0) == CURLUE_OK) out = raw;
        curl_free(raw);
    }
    curl_url_cleanup(parsed);
    return out;
}

}  // namespace

// The result is not null even when the start fails; such a request comes back already done.
std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>(Token{}, url, options);
    request->Start();
    return request;
}

// The error buffer has the size libcurl demands and starts zeroed, so Finish can tell from its
// first character whether libcurl wrote anything.
HttpRequest::HttpRequest(Token, std::string url, const HttpOptions& options)
    : url_(std::move(url)), options_(options), curlError_(new char[CURL_ERROR_SIZE]()) {}

// The pool keeps only a plain pointer, so dropping the last shared_ptr cancels a running transfer
// here. Without this libcurl would go on writing through a dead object.
HttpRequest::~HttpRequest() {
    ReleaseHandle();
}

std::vector<std::uint8_t> HttpRequest::bytes() const {
    return {body_.begin(), body_.end()};
}

// A request that is already done keeps its body and error. Unlike Fail, this writes no warning to
// the log.
void HttpRequest::Abort() {
    if (done_) return;
    ReleaseHandle();
    body_.clear();
    error_ = "aborted";
    done_ = true;
}

void HttpRequest::Start() {
    // The checks come before Open, so bad input fails without creating the pool.
    if (std::string e = CheckUrl(url_); !e.empty()) return Fail(std::move(e));
    if (std::string e = CheckOptions(options_); !e.empty()) return Fail("invalid HTTP options: " + e);
    if (!HttpClient::Open()) return Fail("could not start the HTTP client");
    easy_ = curl_easy_init();
    if (!easy_) return Fail("could not create a transfer");
    if (std::string e = Configure(); !e.empty()) return Fail("could not configure the transfer: " + e);
    if (!HttpClient::Add(this, easy_)) return Fail("could not start the transfer");
    // Set only once Add has succeeded: a failure before this point makes ReleaseHandle clean up
    // the easy handle without removing it from the pool.
    active_ = true;
}

// Returns an empty string if all options were accepted, otherwise the text for the first one
// refused; check keeps that first code while the remaining options are still tried.
std::string HttpRequest::Configure() {
    CURL* e = easy_;
    CURLcode rc = CURLE_OK;
    // Every option must take: a libcurl that ignores one would run with its unsafe default.
    auto check = [&rc](CURLcode r) {
        if (rc == CURLE_OK) rc = r;
    };
    check(curl_easy_setopt(e, CURLOPT_URL, url_.c_str()));
    // HttpClient::Poll reads this pointer back to find the request a finished handle belongs to.
    check(curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<char*>(this)));
    check(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, curlError_.get()));
    check(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody));
    check(curl_easy_setopt(e, CURLOPT_WRITEDATA, this));
    check(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader));
    check(curl_easy_setopt(e, CURLOPT_HEADERDATA, this));
    // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
    check(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    check(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols));
    check(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols));
    check(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    check(curl_easy_setopt(e, CURLOPT_MAXREDIRS, options_.maxRedirects));
    // libcurl reads these values as long from a variadic call, where nothing converts them, hence
    // the casts.
    check(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count())));
    check(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count())));
    check(curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedLimit));
    check(curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.lowSpeedTime.count())));
    check(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    // 2 is the value that compares the certificate's name with the host; VERIFYPEER alone only
    // checks the chain of issuers.
    check(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    // Refuses early when a length is announced; OnBody enforces it for bodies without one.
    check(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes)));
    check(curl_easy_setopt(e, CURLOPT_USERAGENT, "Crayonix/1.0"));
    return rc == CURLE_OK ? std::string() : curl_easy_strerror(rc);
}

// The code is read before anything else because both ReleaseHandle and Fail destroy easy_. It
// stays 0 if no HTTP response arrived.
void HttpRequest::Finish(int curlResult) {
    long code = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
    responseCode_ = code;
    const auto rc = static_cast<CURLcode>(curlResult);
    // Two paths lead here: OnBody set the flag and stopped the transfer, or libcurl refused an
    // announced length. This has to precede the general error case, which would report the first
    // as a mere write error.
    if (bodyTooLarge_ || rc == CURLE_FILESIZE_EXCEEDED) {
        bodyTooLarge_ = true;
        return Fail("body exceeds size limit of " + std::to_string(options_.maxBodyBytes) + " bytes");
    }
    long redirects = 0;
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_COUNT, &redirects);
    if (rc == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0) return Fail("redirect to a disallowed URL scheme");
    // The buffer holds details of this failure when libcurl has any; the general text for the code
    // is the fallback.
    if (rc != CURLE_OK) return Fail(curlError_[0] ? std::string(curlError_.get()) : curl_easy_strerror(rc));

    ReleaseHandle();
    done_ = true;
    // libcurl counts an error status as a successful transfer here, as CURLOPT_FAILONERROR is not
    // set. A 404 therefore gets its error from the status line, or "HTTP 404" if there is none.
    if (code >= 400) {
        // The body stays: error pages are often worth showing or logging.
        error_ = statusLine_.empty() ? "HTTP " + std::to_string(code) : statusLine_;
        Log::Warning("HTTP GET " + ForLog(url_) + ": " + error_);
    }
}

// Drops what has arrived so far, so a truncated body is not mistaken for a whole one. It also
// works before a handle exists, as the early exits of Start need.
void HttpRequest::Fail(std::string error) {
    ReleaseHandle();
    body_.clear();
    error_ = std::move(error);
    done_ = true;
    Log::Warning("HTTP GET " + ForLog(url_) + " failed: " + error_);
}

// libcurl wants a handle out of the multi handle before it is cleaned up, so the order matters.
// Resetting both members makes a second call do nothing, as when the destructor runs after Finish.
void HttpRequest::ReleaseHandle() {
    if (active_) {
        HttpClient::Remove(this, easy_);
        active_ = false;
    }
    if (easy_) {
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
}

std::size_t HttpRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    const std::size_t n = size * count;
    // body_ never grows past the cap, so the subtraction cannot wrap.
    if (n > request->options_.maxBodyBytes - request->body_.size()) {
        // With a cap of 100 and 90 bytes held, a chunk of 20 exceeds the 10 left and none of it is
        // stored.
        request->bodyTooLarge_ = true;
        return 0;  // makes libcurl abort the transfer
    }
    try {
        request->body_.append(data, n);
    } catch (...) {
        return 0;  // nothing may unwind through libcurl
    }
    return n;
}

std::size_t HttpRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    const std::size_t n = size * count;
    // The data has no terminating zero, so the length must go along with it.
    std::string_view line(data, n);
    // Each response in a redirect chain starts with its own status line; the last one wins.
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
        try {
            request->statusLine_.assign(line);
        } catch (...) {
            return 0;
        }
    }
    // n is still the untrimmed length; a smaller number would tell libcurl that the callback
    // failed and end the transfer.
    return n;
}

}  // namespace engine
