#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class Node;

// Per-node timers under string keys, on the director's frame clock. A repeating timer
// with an interval of 0.1 s fires every sixth frame at 60 frames per second, without drift.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    void schedule(Node& target, Callback callback, double interval, std::string key, bool once, double now);
    void unschedule(const Node& target, std::string_view key);
    void unscheduleAllFor(const Node& target);
    [[nodiscard]] bool isScheduled(const Node& target, std::string_view key) const;
    [[nodiscard]] std::size_t size() const;
    // When the next timer of a running node fires; infinite when there is none.
    [[nodiscard]] double nextDue() const;
    void update(double now);
    void clear();

private:
    struct Timer {
        Node* target;
        std::string key;
        std::shared_ptr<Callback> callback;  // kept alive while it runs
        double interval;
        bool once;
        double elapsed = 0;
        double last;
        bool dead = false;
    };
    Timer* find(const Node& target, std::string_view key);
    std::vector<Timer> timers_;
};

}  // namespace stage
