#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

namespace engine {
class World;
}

namespace crayonix {

// One line of an input script. Coordinates are window pixels from the top-left corner.
struct ScriptEvent {
    enum class Kind {
        Tap,  // down at `frame`, up one frame later
        MouseDown,
        MouseMove,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchStay,
        KeyDown,
        KeyUp,
        KeyPress,  // down at `frame`, up one frame later
        Wheel,
        Screenshot,
        Dump,
        Quit,
    };
    int frame = 0;
    int line = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0;
    int id = 0;      // finger
    int button = 0;  // 0 left, 1 right
    engine::KeyCode key = engine::KeyCode::None;
    float amount = 0;  // wheel
    std::string file;  // screenshot and dump
};

struct ScriptParseResult {
    std::vector<ScriptEvent> events;
    std::string error;  // "line N: ..." when a line is malformed
    int errorLine = 0;
    bool ok() const { return error.empty(); }
};

// Plays a script by frame number: input goes into the world's queue before the frame runs; the
// screenshot, dump and quit lines are handed back to the program after it.
class ScriptPlayer {
public:
    // Frame numbers go up to here: a tap or key press also needs the frame after it.
    static constexpr int kMaxFrame = 2147483646;
    // A script is a short text: larger files, or longer lines, are not scripts.
    static constexpr size_t kMaxBytes = 16 << 20;
    static constexpr size_t kMaxLineLength = 4096;

    static ScriptParseResult Parse(std::string_view text);
    // Reads and parses the file at `path`; `error` says what is wrong with a file that is missing,
    // a folder, unreadable or too large ("cannot read the script FILE: ..."), or with a line.
    static ScriptParseResult Load(const std::string& path);

    // `mobile`: taps are finger 0 instead of the left mouse button.
    ScriptPlayer(std::vector<ScriptEvent> events, bool mobile);

    // Queues the input of `frame`, turning top-left coordinates into the engine's bottom-left ones
    // at the world's current screen height.
    void QueueInput(int frame, engine::World& world) const;
    // Screenshot, dump and quit lines of `frame`, in script order.
    std::vector<ScriptEvent> OutputsAt(int frame) const;
    // The last frame anything happens in (0 for an empty script).
    int lastFrame() const { return lastFrame_; }

private:
    std::vector<ScriptEvent> input_;  // primitive events only, by frame, then script order
    std::vector<ScriptEvent> outputs_;
    int lastFrame_ = 0;
};

}  // namespace crayonix
