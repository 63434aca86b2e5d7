/*
 * Keeps the pages visited in HistoryState's record, frame and material tables, used from index 1,
 * with HistPos as the entry on show and HistCount as the last entry kept. recordPage writes after
 * HistPos and rebuilds List2. List2_Click, osmBack and osmForward only move HistPos, set the frame
 * movie's back and forward clips, and pass the entry to ShowPage, which opens it.
 */
#include "commands/history.h"

#include <optional>
#include <utility>

#include "commands/arguments.h"
#include "commands/page_support.h"

namespace pv::commands {

History::History(HistoryState& state, const Catalogue& catalogue, Control& List2, MoviePlayer& frameMovie,
                 ShowPage showPage)
    : state_(state),
      catalogue_(catalogue),
      List2_(List2),
      frameMovie_(frameMovie),
      showPage_(std::move(showPage)) {}

void History::setClip(const char* clip, bool visible) {
    frameMovie_.TSetProperty(clip, 7, visible ? "1" : "0");
}

void History::AddHistory(const std::string& record, const std::string& frame,
                         const std::string& materialText) {
    const std::optional<int> recordNumber = parseWholeNumber(record);
    const std::optional<int> frameNumber = parseWholeNumber(frame);
    if (!recordNumber || !frameNumber) return;
    recordPage(*recordNumber, *frameNumber, materialText);
}

// A history that has grown past 990 entries starts again, so the tables never overflow.
void History::recordPage(int record, int frame, const std::string& materialText) {
    HistoryState& s = state_;
    if (!isCatalogueRecord(catalogue_, record)) return;
    if (s.HistCount > 990) {
        s.HistCount = 0;
        s.HistPos = 0;
    }
    setClip("forwardbut", false);
    // Writing after HistPos drops any later entries: with HistPos 3 and HistCount 5, the page
    // becomes entry 4 and HistCount becomes 4, so entry 5 is gone.
    s.HistCount = s.HistPos + 1;
    s.HistRecord[s.HistCount] = record;
    s.HistFrame[s.HistCount] = frame;
    s.HistMaterial[s.HistCount] = materialText;

    List2_.clear();
    // The list is rebuilt whole, so its line i (counting from 0) is entry i + 1, which List2_Click
    // relies on.
    for (int entry = 1; entry <= s.HistCount; ++entry) {
        List2_.addItem(catalogue_.CatRecords[s.HistRecord[entry]][7] + " - " + s.HistMaterial[entry]);
    }
    if (s.HistCount > 1) {
        setClip("backbut", true);
        setClip("historybut", true);
    }
    s.HistPos = s.HistCount;
}

void History::showEntry() {
    showPage_(state_.HistRecord[state_.HistPos], state_.HistFrame[state_.HistPos]);
}

void History::List2_Click() {
    HistoryState& s = state_;
    const int index = List2_.listIndex();
    if (index < 0 || index >= s.HistCount) return;
    s.HistoryNavigating = true;
    s.HistPos = index + 1;
    setClip("forwardbut", s.HistPos < s.HistCount);
    setClip("backbut", s.HistPos != 1);
    showEntry();
}

void History::osmBack() {
    HistoryState& s = state_;
    if (s.HistPos <= 1) return;
    s.HistoryNavigating = true;
    // Stepping back from entry 2 reaches the first entry, so the back button hides.
    if (s.HistPos == 2) setClip("backbut", false);
    setClip("forwardbut", true);
    --s.HistPos;
    showEntry();
}

void History::osmForward() {
    HistoryState& s = state_;
    s.HistoryNavigating = true;
    if (s.HistPos < s.HistCount) {
        setClip("backbut", true);
        ++s.HistPos;
        showEntry();
    }
    // This is checked after the step, so forward hides once HistPos reaches HistCount.
    if (s.HistPos == s.HistCount) setClip("forwardbut", false);
}

}  // namespace pv::commands
