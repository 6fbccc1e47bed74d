#pragma once
#include <string>

namespace engine {

// Facts about the running program that game code asks for.
class Application {
public:
    static const std::string& version();  // "1.0" unless the program sets its own
    static void SetVersion(std::string v);
    static bool isMobilePlatform();  // same as Input::isMobile()
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Asks the program to end after the current frame.
    static void Quit();
};

}  // namespace engine
