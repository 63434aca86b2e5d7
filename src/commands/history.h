#pragma once

// The pages visited: the history list (List2), back and forward, and the frame movie's buttons for
// them. Showing an entry's page is the sheets' work, asked through ShowPage.

#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/movie_player.h"
#include "startup/app_state.h"

namespace pv::commands {

class History {
  public:
    using ShowPage = std::function<void(int record, int frame)>;

    History(HistoryState& state, const Catalogue& catalogue, Control& List2, MoviePlayer& frameMovie,
            ShowPage showPage);

    // A page was shown: it becomes the entry after the one on show, and later entries are dropped.
    // Texts that are not whole numbers, and records the catalogue has no sheet for, are not kept.
    void AddHistory(const std::string& record, const std::string& frame, const std::string& materialText);
    void List2_Click();
    void osmBack();
    void osmForward();

  private:
    void recordPage(int record, int frame, const std::string& materialText);
    void showEntry();
    void setClip(const char* clip, bool visible);

    HistoryState& state_;
    const Catalogue& catalogue_;
    Control& List2_;
    MoviePlayer& frameMovie_;
    ShowPage showPage_;
};

}  // namespace pv::commands
