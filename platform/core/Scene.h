#pragma once
#include <string>

namespace engine {

// A loaded scene: its registered path ("Letterpath/Scenes/Main") and short name ("Main").
class Scene {
public:
    Scene(std::string path, int handle);
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    // The folder of the activity it belongs to ("Letterpath/Scenes"), empty for top-level scenes.
    std::string folder() const;
    int handle() const { return handle_; }
    bool isPersistent() const { return path_ == "DontDestroyOnLoad"; }

private:
    std::string path_;
    std::string name_;
    int handle_;
};

}  // namespace engine
