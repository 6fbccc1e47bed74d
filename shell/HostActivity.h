#pragma once
#include <string>

// Every host-activity method the app calls outside advertising, with its arguments. Host failures
// are not caught: they end the operation that made the call.
class HostActivity {
public:
    static std::string GetChannel();   // distribution channel
    static std::string GetJsonName();  // configuration file name without ".json"
    static void DoExit();              // the host decides what leaving means
    static void GoPrivacy();
    static void GoRate();
    static void GoLLK(const std::string& id, const std::string& name);  // open a promoted app
};
