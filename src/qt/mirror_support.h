#pragma once

// What the mirror's files share: which kinds hold others, and the guard that marks
// model-to-widget updates so that the widgets' own signals are not taken for the user's.

#include "platform/control.h"

namespace pv::qt {

// Holds a counter up for the length of a scope.
class Raised {
  public:
    explicit Raised(int& counter) : counter_(counter) { ++counter_; }
    ~Raised() { --counter_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

  private:
    int& counter_;
};

inline bool isContainer(ControlKind kind) {
    return kind == ControlKind::Panel || kind == ControlKind::Frame;
}

}  // namespace pv::qt
