#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "tracing/Path.h"

namespace engine {
class AudioClip;
}

namespace Letterpath {

// A playable letter, digit or letter of a word: its guide paths in tracing order, its spoken name
// and the time limits of its stars. The object's name starts with its title and "-" ("a-...").
class Shape : public engine::Component {
public:
    std::vector<engine::Ref<Letterpath::Path>> paths;
    std::shared_ptr<engine::AudioClip> clip;
    int threeStarsTimePeriod = 10;
    int twoStarsTimePeriod = 20;
    bool completed = false;
    bool enablePriorityOrder = true;

    int GetCurrentPathIndex() const;
    bool IsCurrentPath(const Letterpath::Path* path) const;
    void ShowPathNumbers(int index);
    std::string GetTitle() const;
    void Spell();
    void EnableTracingHand();
    void DisableTracingHand();
    // The current path, or null when every path is traced.
    Letterpath::Path* CurrentPath() const;
    // The hand's trigger for `path`: its name with "Path" replaced by the title ("A-1-2").
    std::string HandTrigger(const Letterpath::Path& path) const;

    // The part of an object name before the first "-".
    static std::string TitleOf(const std::string& objectName);

    void Start() override;
};

}  // namespace Letterpath
