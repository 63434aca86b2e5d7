#pragma once

// Every outside effect of the headless program, in the order it happened.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pv::headless {

struct Event {
    std::string kind;     // "msgbox", "shell", "clipboard", "sendkeys", "player", ...
    nlohmann::json data;  // the event's fields, without "event"
};

class EventLog {
  public:
    void add(std::string kind, nlohmann::json data = nlohmann::json::object()) {
        events_.push_back({std::move(kind), std::move(data)});
    }
    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> take() {
        std::vector<Event> out;
        out.swap(events_);
        return out;
    }
    std::vector<Event> ofKind(const std::string& kind) const {
        std::vector<Event> out;
        for (const Event& e : events_) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
    void clear() { events_.clear(); }

    // What the players were told is most of the log; a run that never reads it (a long fuzzing
    // run) leaves it out.
    bool keepPlayerCalls = true;

  private:
    std::vector<Event> events_;
};

}  // namespace pv::headless
