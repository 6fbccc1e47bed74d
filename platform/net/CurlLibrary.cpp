/*
 * Defines libcurl's functions under their own names and forwards each to a pointer in a table that
 * BindAll fills from the shared library. Callers include the usual curl header and notice no
 * difference: a wrapper fetches the table through Curl(), calls through the pointer if it is set,
 * and otherwise returns an error code, null or a fixed text. The two variadic setters cannot hand
 * their argument list on as it is, so ArgOf derives the value's type from the option number and
 * SetOption reads and passes that one value.
 */
#include "platform/net/CurlLibrary.h"

// The calls below are plain functions here; the header's type-checking macros would rename them.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

#include <cstdarg>

#include "platform/core/LateLibrary.h"

namespace engine {
namespace {

// Symbols are looked up by name alone, so nothing checks these signatures against the library;
// each has to match the declaration in curl.h.
struct Api {
    void* handle = nullptr;
    // The function pointers have no initialisers, and the wrappers' null tests count on the table
    // holding null where nothing was bound.
    CURLcode (*global_init)(long);
    void (*global_cleanup)();
    CURLM* (*multi_init)();
    CURLMcode (*multi_setopt)(CURLM*, CURLMoption, ...);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd[], unsigned int, int, int*);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    void (*free)(void*);
    CURLU* (*url)();
    void (*url_cleanup)(CURLU*);
    CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
    CURLUcode (*url_get)(CURLU*, CURLUPart, char**, unsigned int);
    const char* (*url_strerror)(CURLUcode);
};

using Library = LateLibrary<Api>;

// The chain stops at the first symbol that is missing and returns false, leaving the later
// pointers as they were. A function added to Api needs its line here too, or its wrapper finds no
// pointer and reports failure.
bool BindAll(void* h, Api& a) {
    return Library::Bind(h, a.global_init, "curl_global_init") &&
           Library::Bind(h, a.global_cleanup, "curl_global_cleanup") &&
           Library::Bind(h, a.multi_init, "curl_multi_init") &&
           Library::Bind(h, a.multi_setopt, "curl_multi_setopt") &&
           Library::Bind(h, a.multi_add_handle, "curl_multi_add_handle") &&
           Library::Bind(h, a.multi_remove_handle, "curl_multi_remove_handle") &&
           Library::Bind(h, a.multi_perform, "curl_multi_perform") &&
           Library::Bind(h, a.multi_info_read, "curl_multi_info_read") &&
           Library::Bind(h, a.multi_cleanup, "curl_multi_cleanup") &&
           Library::Bind(h, a.multi_poll, "curl_multi_poll") &&
           Library::Bind(h, a.easy_init, "curl_easy_init") &&
           Library::Bind(h, a.easy_setopt, "curl_easy_setopt") &&
           Library::Bind(h, a.easy_getinfo, "curl_easy_getinfo") &&
           Library::Bind(h, a.easy_cleanup, "curl_easy_cleanup") &&
           Library::Bind(h, a.easy_strerror, "curl_easy_strerror") && Library::Bind(h, a.free, "curl_free") &&
           Library::Bind(h, a.url, "curl_url") && Library::Bind(h, a.url_cleanup, "curl_url_cleanup") &&
           Library::Bind(h, a.url_set, "curl_url_set") && Library::Bind(h, a.url_get, "curl_url_get") &&
           Library::Bind(h, a.url_strerror, "curl_url_strerror");
}

Library library("libcurl.so.4", "curl loader", BindAll);

const Api& Curl() {
    return library.api();
}

// The value after a setopt option, by the option's type range.
enum class Arg { Long, Pointer, Function, OffT };
// libcurl numbers an option as a type base plus an index, with bases 0, 10000, 20000, 30000 and
// 40000. CURLOPT_NOSIGNAL (99) is a Long, CURLOPT_URL (10002) a Pointer, CURLOPT_WRITEFUNCTION
// (20011) a Function and CURLOPT_MAXFILESIZE_LARGE (30117) an OffT. Each test checks just the
// upper bound, so they must stay in ascending order. Blob options take a pointer to a struct and
// fall through to the last return.
Arg ArgOf(int option) {
    if (option < CURLOPTTYPE_OBJECTPOINT) return Arg::Long;
    if (option < CURLOPTTYPE_FUNCTIONPOINT) return Arg::Pointer;
    if (option < CURLOPTTYPE_OFF_T) return Arg::Function;
    if (option < CURLOPTTYPE_BLOB) return Arg::OffT;
    return Arg::Pointer;
}

// Serves both the easy and the multi setter, whose handle, option and result types are deduced
// from the function pointer. The caller owns va_start and va_end. The value is read as the exact
// type ArgOf names, so a call site must pass 6L and not 6 for a long option.
template <class Handle, class Option, class Result>
Result SetOption(Result (*set)(Handle*, Option, ...), Handle* h, Option option, va_list args,
                 Result missing) {
    if (!set) return missing;
    switch (ArgOf(static_cast<int>(option))) {
        case Arg::Long:
            return set(h, option, va_arg(args, long));
        case Arg::Function:
            // The callback's real signature is not needed here: the pointer is only carried
            // through, and libcurl turns it back into the type the option calls for.
            return set(h, option, va_arg(args, void (*)()));
        case Arg::OffT:
            return set(h, option, va_arg(args, curl_off_t));
        case Arg::Pointer:
            break;
    }
    return set(h, option, va_arg(args, void*));
}

}  // namespace

void CurlLibrary::PreloadInBackground() {
    library.PreloadInBackground();
}

bool CurlLibrary::Open() {
    return library.open();
}

}  // namespace engine

using engine::Curl;

// libcurl's functions as the net code calls them; without the library each fails the way libcurl
// reports a failure.
extern "C" {

// C linkage and the exact libcurl name let the linker resolve the program's calls here. The
// failure code makes HttpClient::Open give up before it creates a pool.
CURLcode curl_global_init(long flags) {
    return Curl().global_init ? Curl().global_init(flags) : CURLE_FAILED_INIT;
}
void curl_global_cleanup() {
    if (Curl().global_cleanup) Curl().global_cleanup();
}
CURLM* curl_multi_init() {
    return Curl().multi_init ? Curl().multi_init() : nullptr;
}
CURLMcode curl_multi_setopt(CURLM* m, CURLMoption option, ...) {
    va_list args;
    va_start(args, option);
    // The result waits in rc because va_end has to run in the function that called va_start.
    const CURLMcode rc = engine::SetOption(Curl().multi_setopt, m, option, args, CURLM_BAD_HANDLE);
    va_end(args);
    return rc;
}
CURLMcode curl_multi_add_handle(CURLM* m, CURL* e) {
    return Curl().multi_add_handle ? Curl().multi_add_handle(m, e) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_remove_handle(CURLM* m, CURL* e) {
    return Curl().multi_remove_handle ? Curl().multi_remove_handle(m, e) : CURLM_BAD_HANDLE;
}
// Without the library *running is left untouched, so the caller should set it beforehand.
CURLMcode curl_multi_perform(CURLM* m, int* running) {
    return Curl().multi_perform ? Curl().multi_perform(m, running) : CURLM_BAD_HANDLE;
}
// Null is also libcurl's sign for an empty queue, so a loop that reads messages simply ends.
CURLMsg* curl_multi_info_read(CURLM* m, int* queued) {
    return Curl().multi_info_read ? Curl().multi_info_read(m, queued) : nullptr;
}
CURLMcode curl_multi_cleanup(CURLM* m) {
    return Curl().multi_cleanup ? Curl().multi_cleanup(m) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_poll(CURLM* m, struct curl_waitfd extra[], unsigned int n, int timeoutMs, int* ret) {
    return Curl().multi_poll ? Curl().multi_poll(m, extra, n, timeoutMs, ret) : CURLM_BAD_HANDLE;
}
CURL* curl_easy_init() {
    return Curl().easy_init ? Curl().easy_init() : nullptr;
}
CURLcode curl_easy_setopt(CURL* e, CURLoption option, ...) {
    va_list args;
    va_start(args, option);
    const CURLcode rc = engine::SetOption(Curl().easy_setopt, e, option, args, CURLE_FAILED_INIT);
    va_end(args);
    return rc;
}
// Nothing is written to the result when the library is missing; HttpRequest::Finish therefore
// starts its variables at 0.
CURLcode curl_easy_getinfo(CURL* e, CURLINFO info, ...) {
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);  // every CURLINFO takes a pointer to its result
    va_end(args);
    return Curl().easy_getinfo ? Curl().easy_getinfo(e, info, out) : CURLE_FAILED_INIT;
}
void curl_easy_cleanup(CURL* e) {
    if (Curl().easy_cleanup) Curl().easy_cleanup(e);
}
// The fallback is a string literal, so as with libcurl's own texts the caller must not free it.
const char* curl_easy_strerror(CURLcode rc) {
    return Curl().easy_strerror ? Curl().easy_strerror(rc) : "the network library is not installed";
}
// Strings from curl_url_get have to come back here, to the library that allocated them, and not go
// to free().
void curl_free(void* p) {
    if (Curl().free) Curl().free(p);
}
CURLU* curl_url() {
    return Curl().url ? Curl().url() : nullptr;
}
void curl_url_cleanup(CURLU* u) {
    if (Curl().url_cleanup) Curl().url_cleanup(u);
}
// CURLUcode has no counterpart to CURLE_FAILED_INIT, so running out of memory stands in for it.
CURLUcode curl_url_set(CURLU* u, CURLUPart part, const char* content, unsigned int flags) {
    return Curl().url_set ? Curl().url_set(u, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}
CURLUcode curl_url_get(CURLU* u, CURLUPart part, char** out, unsigned int flags) {
    return Curl().url_get ? Curl().url_get(u, part, out, flags) : CURLUE_OUT_OF_MEMORY;
}
const char* curl_url_strerror(CURLUcode rc) {
    return Curl().url_strerror ? Curl().url_strerror(rc) : "the network library is not installed";
}

}  // extern "C"
