/*
 * Turns each host call into one log line and acts on the few methods that mean something to a
 * desktop program. The Call overloads and CallString reduce their arguments to a single string for
 * Handle, which logs first and then quits or flips the banner flag. CallString picks its answer
 * after Handle has run, so questions are logged too.
 */
#include "platform/host/DesktopHost.h"

#include <cstdio>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Promotion ids and names come from a remote feed: quote them so a line break or quote in one
// cannot forge further log lines.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    // Bytes are read as unsigned so that UTF-8 bytes above 0x7f pass through; as negative signed
    // chars they would test below 0x20 and be escaped.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            // The longest result is four characters and a terminator: byte 0x1b becomes \x1b.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

DesktopHost::DesktopHost(std::string channel, std::string configName, std::function<void()> quit)
    : channel_(std::move(channel)), configName_(std::move(configName)), quit_(std::move(quit)) {
    // Calling an empty std::function throws, so Handle relies on quit_ being set here.
    if (!quit_) quit_ = [] { Application::Quit(); };
}

void DesktopHost::Call(const std::string& method) {
    Handle(method, "");
}

void DesktopHost::Call(const std::string& method, int32_t arg) {
    Handle(method, std::to_string(arg));
}

void DesktopHost::Call(const std::string& method, const std::vector<std::string>& args) {
    std::string joined;
    for (const auto& a : args) {
        // Quoted returns at least its two quotes, so even an empty first argument gets its comma.
        if (!joined.empty()) joined += ", ";
        joined += Quoted(a);
    }
    Handle(method, joined);
}

std::string DesktopHost::CallString(const std::string& method) {
    Handle(method, "");
    if (method == "GetChannel") return channel_;
    if (method == "GetJsonName") return configName_;
    return "";
}

void DesktopHost::Handle(const std::string& method, const std::string& arguments) {
    Log::Info("host call: " + method + "(" + arguments + ")");
    if (method == "DoExit") {
        quit_();
    } else if (method == "AddBanner") {
        bannerShown_ = true;
    } else if (method == "DestoryAds") {
        bannerShown_ = false;
    }
}

}  // namespace engine
