#pragma once

namespace engine {

// libcurl, opened when the first download needs it instead of at process start: it brings two dozen
// libraries of its own that the first frames have no use for. The program is built against libcurl's
// header only; the functions it calls are forwarded to the library once it is open.
class CurlLibrary {
public:
    // Opens the library on a thread of its own, so a later first use finds it ready.
    static void PreloadInBackground();
    // Opens it now if it is not open yet (waiting for a preload that is under way); false when the
    // library is missing, and every download then fails as if the network were down.
    static bool Open();
};

}  // namespace engine
