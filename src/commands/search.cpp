/*
 * Runs the search panel's two searches, one by standard part digits and one by words, and fills
 * List1 with the records found, while ResultRecords keeps the record behind each line. searchOf
 * builds a fresh Search from the App for each event. wireSearch sends Enter in the boxes and on
 * the list to it, and flashy2_FSCommand sends it the search movie's words. The SearchIndex is
 * shared, and it is built from the catalogue on first use or rebuilt when catalogueChanged
 * replaces it. Both searches return the players to the home page before they search.
 */
#include "commands/search.h"

#include <memory>
#include <utility>

#include "commands/dispatch.h"
#include "commands/navigation.h"
#include "commands/search_engine.h"
#include "commands/search_index.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"
#include "platform/text.h"

namespace pv::commands {

// Each call builds a new index, and anything still holding the old shared_ptr keeps the old index
// until it lets go.
void catalogueChanged(std::shared_ptr<SearchIndex>& searchIndex, const Catalogue& catalogue) {
    searchIndex = std::make_shared<SearchIndex>(catalogue);
}

namespace {

constexpr const char* kPrompt = "Enter search criteria here . . . . ";
constexpr int kEnterKey = 13;

// Any other key is left for the box to handle as typed.
void onEnter(int& keyAscii, const std::function<void()>& action) {
    if (keyAscii != kEnterKey) return;
    keyAscii = 0;
    action();
}

}  // namespace

Search::Search(const SearchControls& controls, SearchState& state, const Catalogue& catalogue,
               const ScreenScaling& scaling, std::shared_ptr<SearchIndex>& searchIndex, Dialogs& dialogs,
               std::function<void()> showHomePage, std::function<void()> showTradeNotice)
    : controls_(controls),
      state_(state),
      catalogue_(catalogue),
      scaling_(scaling),
      searchIndex_(searchIndex),
      dialogs_(dialogs),
      showHomePage_(std::move(showHomePage)),
      showTradeNotice_(std::move(showTradeNotice)) {}

void Search::hideNoFind() {
    controls_.NoFind.setVisible(false);
    controls_.NoFindCaption.setVisible(false);
    controls_.List1.setTabStop(true);
}

// The search found nothing: the message shows and the box that was searched gets the focus.
void Search::showNoFind(Control& searchedBox, bool selectText) {
    controls_.List1.clear();
    controls_.NoFind.setVisible(true);
    controls_.NoFindCaption.setVisible(true);
    controls_.List1.setTabStop(false);
    searchedBox.setFocus();
    if (selectText) searchedBox.selectAll();
}

// The one text that is answered instead of searched for.
bool Search::answeredFruit(const std::string& searchText) {
    // The text is compared in upper case, so any mix of cases is answered, and returning true
    // makes the caller skip the search.
    if (text::upper(searchText) != "PGOOCL") return false;
    MessageBoxRequest message;
    message.text = "Fruit is not a standard KR product.....yet";
    message.title = controls_.window.caption();
    dialogs_.messageBox(message);
    return true;
}

SearchIndex& Search::index() {
    // The index is built lazily on the first search if nothing has set one yet.
    if (!searchIndex_) catalogueChanged(searchIndex_, catalogue_);
    return *searchIndex_;
}

void Search::clearResults() {
    // Zeroing every slot stops lines left from an earlier, longer result from still naming
    // records.
    state_.ResultRecords.fill(0);
    controls_.List1.clear();
}

void Search::addResult(int line, int record, const std::string& text) {
    // After a clear, lines are filled from 0 in List1's order, so ResultRecords[i] is the record
    // of list line i.
    state_.ResultRecords[line] = record;
    controls_.List1.addItem(text);
}

void Search::standardSearch() {
    Control& standardBox = controls_.StandardInputBox;
    hideNoFind();
    controls_.TextInputBox.setText("");
    showHomePage_();
    if (answeredFruit(standardBox.text())) return;
    // If digitsOf leaves nothing, the no-find message shows without selecting the text.
    state_.StandardDigits = digitsOf(standardBox.text());
    clearResults();
    if (state_.StandardDigits.empty()) {
        showNoFind(standardBox, false);
        return;
    }
    const std::vector<StandardHit> hits = findStandard(index().standardDigits(), state_.StandardDigits);
    for (std::size_t line = 0; line < hits.size(); ++line) {
        const StandardHit& hit = hits[line];
        addResult(static_cast<int>(line), hit.record,
                  catalogue_.CatParts[hit.record][hit.slot] + " - " + catalogue_.CatRecords[hit.record][7]);
    }
    if (hits.empty()) {
        showNoFind(standardBox, true);
        return;
    }
    controls_.List1.setListIndex(0);
    controls_.List1.setFocus();
}

void Search::textSearch() {
    Control& textBox = controls_.TextInputBox;
    hideNoFind();
    // The prompt counts as an empty box, and an empty box gets the prompt back, selected, so that
    // typing replaces it.
    if (textBox.text() == kPrompt) textBox.setText("");
    if (textBox.text().empty()) {
        textBox.setText(kPrompt);
        showNoFind(textBox, true);
        return;
    }
    controls_.StandardInputBox.setText("");
    showHomePage_();
    const std::string searchText = textBox.text();
    if (answeredFruit(searchText)) return;

    std::vector<std::string> words = splitSearchWords(searchText);
    for (std::string& word : words) word = normaliseSearchWord(std::move(word));
    const TextScores scores = scoreRecords(index().keywords(), words);
    // A trade-name hit shows tradebox and hands the keyboard to the notice player; the list still
    // fills below it.
    if (scores.tradeNameHit) {
        controls_.tradebox.setVisible(true);
        showTradeNotice_();
    }
    clearResults();
    const std::vector<int> listed = rankRecords(scores.score);
    if (listed.empty()) {
        showNoFind(textBox, true);
        return;
    }
    for (std::size_t line = 0; line < listed.size(); ++line) {
        addResult(static_cast<int>(line), listed[line], catalogue_.CatRecords[listed[line]][7]);
    }
    controls_.List1.setListIndex(0);
    // With the notice on show, the focus comes back to the list when the notice reports.
    if (!scores.tradeNameHit) controls_.List1.setFocus();
}

void Search::closePanel() {
    controls_.Picture1.setWidth(15 * scaling_.ScreenScale);
    controls_.Picture1.setVisible(false);
}

Search searchOf(App& app) {
    Form1& f = app.form1;
    const SearchControls controls{f.StandardInputBox, f.TextInputBox, f.List1,    f.NoFind,
                                  f.NoFindCaption,    f.Picture1,     f.tradebox, f.window};
    return Search(
        controls, app.state, app.state, app.state, app.searchIndex, app.ports.dialogs,
        [&app] {
            Form1& form = app.form1;
            form.botflash->GotoFrame(1);
            ShowHomePage(app);
            enquiry::AddEnq(app);
            form.flashy->GotoFrame(1);
            form.flashy->Play();
        },
        [&app] { app.focusPlayer(*app.form1.flashy3); });
}

void wireSearch(App& app) {
    Form1& f = app.form1;
    f.StandardInputBox.onKeyPress = [&app](int& key) {
        onEnter(key, [&app] { searchOf(app).standardSearch(); });
    };
    f.TextInputBox.onKeyPress = [&app](int& key) { onEnter(key, [&app] { searchOf(app).textSearch(); }); };
    // On the list, Enter and a double-click both open the selected result.
    f.List1.onKeyPress = [&app](int& key) { onEnter(key, [&app] { openSearchResult(app); }); };
    f.List1.onDblClick = [&app] { openSearchResult(app); };
    // Selecting all on focus lets the next typing replace the old criteria.
    f.StandardInputBox.onGotFocus = [&f] { f.StandardInputBox.selectAll(); };
    f.TextInputBox.onGotFocus = [&f] { f.TextInputBox.selectAll(); };
}

void flashy2_FSCommand(App& app, const std::string& command, const std::string&) {
    Form1& f = app.form1;
    if (command == "osm_addpart") {
        flashy_FSCommand(app, "osm_addpart", "");
    } else if (command == "osm_view") {
        // osm_view opens a result only when a line is selected; otherwise the keyboard goes to the
        // text box.
        if (f.List1.listIndex() >= 0) {
            openSearchResult(app);
        } else {
            f.TextInputBox.setFocus();
        }
    } else if (command == "osm_standard") {
        searchOf(app).standardSearch();
    } else if (command == "osm_text") {
        searchOf(app).textSearch();
    } else if (command == "osm_hide") {
        searchOf(app).closePanel();
    }
}

void flashy3_FSCommand(App& app, const std::string&, const std::string&) {
    Form1& f = app.form1;
    // Any word from the notice hides it, and the list gets back the focus that textSearch held
    // back, but only while the panel is on show.
    f.tradebox.setVisible(false);
    if (f.Picture1.visible()) f.List1.setFocus();
}

}  // namespace pv::commands
