/*
 * Runs the requests on one curl multi handle and leads each finished transfer back to its
 * HttpRequest. Open creates the handle, Add enters a request both in libcurl and in the active
 * set, and Poll drives the transfers and calls Finish, which comes back through Remove. The set
 * holds plain pointers and owns nothing, so a request has to leave it before it is destroyed.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <unordered_set>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace engine {
namespace {

struct Pool {
    CURLM* multi = nullptr;
    std::unordered_set<HttpRequest*> active;
};

// Never destroyed: requests held in statics may still unregister during exit.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

bool HttpClient::Open() {
    Pool& p = pool();
    if (p.multi) return true;
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    p.multi = curl_multi_init();
    if (!p.multi) {
        curl_global_cleanup();
        return false;
    }
    // Extra transfers queue rather than opening sockets without bound.
    curl_multi_setopt(p.multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
    curl_multi_setopt(p.multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 16L);
    return true;
}

bool HttpClient::Add(HttpRequest* request, void* easy) {
    Pool& p = pool();
    if (!p.multi || curl_multi_add_handle(p.multi, easy) != CURLM_OK) return false;
    // Entered only after libcurl has accepted the handle, so a refused request leaves no trace in
    // the set.
    p.active.insert(request);
    return true;
}

void HttpClient::Remove(HttpRequest* request, void* easy) {
    Pool& p = pool();
    if (p.multi) curl_multi_remove_handle(p.multi, easy);
    p.active.erase(request);
}

void HttpClient::Poll() {
    Pool& p = pool();
    if (!p.multi) return;
    int running = 0;
    curl_multi_perform(p.multi, &running);

    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(p.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message dies with the handle's removal, so copy it out first.
        CURL* easy = msg->easy_handle;
        const CURLcode result = msg->data.result;
        char* owner = nullptr;
        // Configure stored the request's address in the handle. It is looked up in the active set
        // before it is used, so a pointer the pool does not know is not followed.
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        auto* request = reinterpret_cast<HttpRequest*>(owner);
        if (request && p.active.count(request)) {
            // Finish cleans up the easy handle, so easy must not be touched after this call.
            request->Finish(result);
        } else {
            curl_multi_remove_handle(p.multi, easy);
        }
    }
}

void HttpClient::Shutdown() {
    Pool& p = pool();
    if (!p.multi) return;
    // Fail erases the request from p.active through Remove, which would invalidate an iterator
    // over the set itself.
    const std::vector<HttpRequest*> running(p.active.begin(), p.active.end());
    for (HttpRequest* request : running) request->Fail("HTTP client shut down");
    curl_multi_cleanup(p.multi);
    // A null handle is what lets a later Open build a new pool.
    p.multi = nullptr;
    curl_global_cleanup();
}

std::size_t HttpClient::ActiveCount() {
    return pool().active.size();
}

void HttpClient::WaitForActivity(std::chrono::milliseconds max) {
    Pool& p = pool();
    if (!p.multi) return;
    curl_multi_poll(p.multi, nullptr, 0, static_cast<int>(max.count()), nullptr);
}

}  // namespace engine
