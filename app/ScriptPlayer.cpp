/*
 * Turns script text into timed input and replays it one frame at a time. Load reads a file within
 * a size cap and hands the text to Parse, which splits it into words, fills one ScriptEvent per
 * command line and stops at the first bad line. The constructor expands taps and key presses into
 * down and up pairs, then splits the events into an input list and an output list, both sorted by
 * frame. After that nothing changes, so QueueInput and OutputsAt can be asked for any frame in any
 * order.
 */
#include "app/ScriptPlayer.h"

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/backends/sdl/SdlPlatform.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace crayonix {
namespace {

using Kind = ScriptEvent::Kind;

// The whole word must be consumed, so "12x" and "1.5" fail, as do an empty word and a number too
// large for int. A leading plus sign is refused as well, because from_chars does not take one.
bool ToInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

// Same whole-word rule as ToInt. The isfinite test is needed because from_chars also reads "inf"
// and "nan", which would otherwise pass as coordinates or wheel amounts.
bool ToFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty() && std::isfinite(out);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Parses the words after the frame number; an empty string means success.
std::string ParseCommand(const std::vector<std::string>& w, ScriptEvent& e) {
    // w[1] exists because Parse has already refused lines with fewer than two words. Word counts
    // below include the frame number, so "5 tap 10 20" has n == 4.
    const std::string& cmd = w[1];
    const size_t n = w.size();
    // Reads w[at] and w[at + 1] without a bounds check, so each command checks its word count
    // before calling this.
    auto point = [&](size_t at) -> std::string {
        if (!ToFloat(w[at], e.x) || !ToFloat(w[at + 1], e.y)) return "X and Y must be numbers";
        if (e.x < 0 || e.y < 0) return "X and Y must not be negative";
        return "";
    };
    if (cmd == "tap") {
        if (n != 4) return "expected 'F tap X Y'";
        e.kind = Kind::Tap;
        return point(2);
    }
    if (cmd == "mouse") {
        if (n != 5 && n != 6) return "expected 'F mouse down|move|up X Y [left|right]'";
        if (w[2] == "down")
            e.kind = Kind::MouseDown;
        else if (w[2] == "move")
            e.kind = Kind::MouseMove;
        else if (w[2] == "up")
            e.kind = Kind::MouseUp;
        else
            return "mouse action must be down, move or up";
        // Without a sixth word the event keeps its default button 0, the left one.
        if (n == 6) {
            if (w[5] == "left")
                e.button = 0;
            else if (w[5] == "right")
                e.button = 1;
            else
                return "mouse button must be left or right";
        }
        return point(3);
    }
    if (cmd == "touch") {
        if (n < 4) return "expected 'F touch down|move|up ID X Y' or 'F touch stay ID'";
        // "stay" carries no position, so it has its own word count and leaves x and y at 0.
        if (w[2] == "stay") {
            if (n != 4) return "expected 'F touch stay ID'";
            e.kind = Kind::TouchStay;
        } else {
            if (n != 6) return "expected 'F touch down|move|up ID X Y'";
            if (w[2] == "down")
                e.kind = Kind::TouchDown;
            else if (w[2] == "move")
                e.kind = Kind::TouchMove;
            else if (w[2] == "up")
                e.kind = Kind::TouchUp;
            else
                return "touch action must be down, move, up or stay";
        }
        // ToInt runs first, so the range tests see a value that was really parsed.
        if (!ToInt(w[3], e.id) || e.id < 0 || e.id > 63)
            return "finger ID must be a whole number from 0 to 63";
        return e.kind == Kind::TouchStay ? "" : point(4);
    }
    if (cmd == "key") {
        if (n != 4) return "expected 'F key down|up|press NAME'";
        if (w[2] == "down")
            e.kind = Kind::KeyDown;
        else if (w[2] == "up")
            e.kind = Kind::KeyUp;
        else if (w[2] == "press")
            e.kind = Kind::KeyPress;
        else
            return "key action must be down, up or press";
        // KeyCode::None doubles as the "no such name" result, so it can't be scripted as a key.
        e.key = engine::KeyCodeFromName(w[3]);
        if (e.key == engine::KeyCode::None) return "unknown key name '" + w[3] + "'";
        return "";
    }
    if (cmd == "wheel") {
        if (n != 3 || !ToFloat(w[2], e.amount)) return "expected 'F wheel DY' with a number DY";
        e.kind = Kind::Wheel;
        return "";
    }
    if (cmd == "screenshot") {
        if (n != 3 || !EndsWith(w[2], ".png")) return "expected 'F screenshot FILE.png'";
        e.kind = Kind::Screenshot;
        e.file = w[2];
        return "";
    }
    if (cmd == "dump") {
        if (n != 3) return "expected 'F dump FILE.json'";
        e.kind = Kind::Dump;
        e.file = w[2];
        return "";
    }
    if (cmd == "quit") {
        if (n != 2) return "expected 'F quit'";
        e.kind = Kind::Quit;
        return "";
    }
    return "unknown command '" + cmd + "'";
}

// Copies everything but kind and frame, so both halves of a tap keep the same position, finger,
// button and source line.
ScriptEvent Primitive(const ScriptEvent& from, Kind kind, int frame) {
    ScriptEvent e = from;
    e.kind = kind;
    e.frame = frame;
    return e;
}

}  // namespace

// All or nothing: the first malformed line clears the events gathered so far and returns its
// error. Blank and comment lines are skipped but still counted, so the reported number matches a
// text editor's.
ScriptParseResult ScriptPlayer::Parse(std::string_view text) {
    ScriptParseResult result;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        ScriptEvent e;
        e.line = lineNo;
        std::string problem;
        std::vector<std::string> w;
        // Comments too: a line this long is not a script's.
        const bool tooLong = raw.size() > kMaxLineLength;
        if (!tooLong) {
            // Everything from '#' on is dropped, even inside a file name. Without a '#', find
            // gives npos and substr keeps the whole line. Splitting on whitespace also removes the
            // '\r' of Windows line ends.
            std::istringstream words(raw.substr(0, raw.find('#')));
            for (std::string word; words >> word;) w.push_back(word);
            if (w.empty()) continue;
        }
        if (tooLong)
            problem = "the line is longer than " + std::to_string(kMaxLineLength) + " characters";
        else if (w.size() < 2)
            problem = "expected a frame number and a command";
        else if (!ToInt(w[0], e.frame) || e.frame < 1 || e.frame > kMaxFrame)
            problem = "the frame number must be a whole number from 1 to " + std::to_string(kMaxFrame);
        else
            problem = ParseCommand(w, e);
        if (!problem.empty()) {
            // The '\r' is removed and the text cut to 80 characters so that the quoted line stays
            // short and doesn't disturb the log.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            if (raw.size() > 80) raw = raw.substr(0, 80) + "...";
            result.error = "line " + std::to_string(lineNo) + ": " + problem + ": " + raw;
            result.errorLine = lineNo;
            result.events.clear();
            return result;
        }
        result.events.push_back(std::move(e));
    }
    return result;
}

ScriptParseResult ScriptPlayer::Load(const std::string& path) {
    ScriptParseResult result;
    // Failures here leave errorLine at 0, which tells them apart from a malformed line, numbered
    // from 1.
    auto fail = [&](const std::string& why) {
        result.error = "cannot read the script " + path + ": " + why;
        return result;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("no such file, or no permission");
    // Read in pieces up to the cap, so a device that never ends is not read for ever.
    std::string text;
    char buffer[1 << 16];
    // The last piece is usually shorter than the buffer: read then fails but gcount is above 0, so
    // its bytes are still appended. The next read gets nothing and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxBytes) return fail("it is larger than " + std::to_string(kMaxBytes >> 20) + " MB");
    }
    // Reaching the end of the file also stops the loop, so bad() is what separates a real read
    // error from a normal finish.
    if (in.bad()) return fail("reading it failed");
    return Parse(text);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, bool mobile) {
    for (const auto& e : events) {
        lastFrame_ = std::max(lastFrame_, e.frame);
        switch (e.kind) {
            case Kind::Tap:
                // A parsed tap leaves id and button at 0, which makes it finger 0 or the left
                // button. A tap at frame 10 becomes a down at 10 and an up at 11.
                input_.push_back(Primitive(e, mobile ? Kind::TouchDown : Kind::MouseDown, e.frame));
                input_.push_back(Primitive(e, mobile ? Kind::TouchUp : Kind::MouseUp, e.frame + 1));
                // The release may be the last thing that happens, so lastFrame_ has to cover it.
                lastFrame_ = std::max(lastFrame_, e.frame + 1);
                break;
            case Kind::KeyPress:
                input_.push_back(Primitive(e, Kind::KeyDown, e.frame));
                input_.push_back(Primitive(e, Kind::KeyUp, e.frame + 1));
                lastFrame_ = std::max(lastFrame_, e.frame + 1);
                break;
            case Kind::Screenshot:
            case Kind::Dump:
            case Kind::Quit:
                outputs_.push_back(e);
                break;
            default:
                input_.push_back(e);
                break;
        }
    }
    // The sort must be stable: events of one frame keep the order they were added in. With taps at
    // frames 10 and 11, the first tap's up is queued before the second tap's down.
    auto byFrame = [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; };
    std::stable_sort(input_.begin(), input_.end(), byFrame);
    std::stable_sort(outputs_.begin(), outputs_.end(), byFrame);
}

void ScriptPlayer::QueueInput(int frame, engine::World& world) const {
    engine::Input& input = world.input();
    const float h = static_cast<float>(world.screenHeight());
    using engine::SdlPlatform;
    for (const auto& e : input_) {
        if (e.frame != frame) continue;
        // Flips y: at a screen height of 720, a script y of 20 becomes 700. The height is read at
        // each call, so a resize affects later events.
        const engine::Vec2 pos{e.x, h - e.y};
        switch (e.kind) {
            case Kind::MouseDown:
                SdlPlatform::QueueMouse(input, SdlPlatform::Pointer::Down, e.button, pos);
                break;
            case Kind::MouseMove:
                SdlPlatform::QueueMouse(input, SdlPlatform::Pointer::Move, e.button, pos);
                break;
            case Kind::MouseUp:
                SdlPlatform::QueueMouse(input, SdlPlatform::Pointer::Up, e.button, pos);
                break;
            case Kind::TouchDown:
                input.TouchDown(e.id, pos);
                break;
            case Kind::TouchMove:
                input.TouchMove(e.id, pos);
                break;
            case Kind::TouchUp:
                input.TouchUp(e.id, pos);
                break;
            case Kind::TouchStay: {
                // The engine keeps a finger that does not move stationary on its own; the line only
                // documents that it is still down, so say so when it is not.
                const auto& t = input.touchList;
                // Queues nothing; it looks for the finger in the current touch list and logs a
                // warning if it is absent.
                if (std::none_of(t.begin(), t.end(),
                                 [&](const engine::Touch& x) { return x.fingerId == e.id; }))
                    engine::Log::Warning("script line " + std::to_string(e.line) + ": finger " +
                                         std::to_string(e.id) + " is not down");
                break;
            }
            case Kind::KeyDown:
                input.KeyDown(e.key);
                break;
            case Kind::KeyUp:
                input.KeyUp(e.key);
                break;
            case Kind::Wheel:
                input.Scroll(e.amount);
                break;
            // Taps and key presses were expanded by the constructor and outputs went to the other
            // list, so no kind is lost here.
            default:
                break;
        }
    }
}

std::vector<ScriptEvent> ScriptPlayer::OutputsAt(int frame) const {
    std::vector<ScriptEvent> out;
    for (const auto& e : outputs_)
        if (e.frame == frame) out.push_back(e);
    return out;
}

}  // namespace crayonix
