#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A list of callbacks fired together (button clicks, scroll changes).
// Listeners added while it fires run from the next Invoke; removed ones stop at once.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        if (!fn) return 0;
        int id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), false}));
        return id;
    }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& e : entries_) n += e->removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        const size_t n = entries_.size();
        ++invoking_;
        struct Guard {
            Event* self;
            ~Guard() {
                --self->invoking_;
                self->Compact();
            }
        } guard{this};
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            // Hold the entry: the listener may add or remove listeners, moving the vector.
            std::shared_ptr<Entry> e = entries_[i];
            if (!e->removed) e->fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed;
    };
    void Compact() {
        if (invoking_ > 0) return;  // indices of a running Invoke must stay put
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace engine
