#pragma once

// Small helpers for the window's drop-down lists.

#include <string>

#include "platform/control.h"

namespace pv {

// Selects the item with that text (running the list's Click when the selection changes);
// false when the list has no such item.
inline bool selectItem(Control& list, const std::string& text) {
    for (int i = 0; i < list.listCount(); ++i) {
        if (list.items()[static_cast<std::size_t>(i)] == text) {
            list.setListIndex(i);
            return true;
        }
    }
    return false;
}

// Adds the whole numbers from..to as items.
inline void addNumberItems(Control& list, int from, int to) {
    for (int n = from; n <= to; ++n) list.addItem(std::to_string(n));
}

}  // namespace pv
