#include "commands/search.h"

#include <memory>

#include "commands/dispatch.h"
#include "commands/navigation.h"
#include "commands/search_engine.h"
#include "commands/search_index.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"
#include "platform/text.h"

namespace pv::commands {

void catalogueChanged(std::shared_ptr<SearchIndex>& searchIndex, const Catalogue& catalogue) {
    searchIndex = std::make_shared<SearchIndex>(catalogue);
}

namespace {

constexpr const char* kPrompt = "Enter search criteria here . . . . ";
constexpr int kEnterKey = 13;

void hideNoFind(App& app) {
    Form1& f = app.form1;
    f.NoFind.setVisible(false);
    f.NoFindCaption.setVisible(false);
    f.List1.setTabStop(true);
}

// The search found nothing: the message shows and the box that was searched gets the focus.
void showNoFind(App& app, Control& searchedBox, bool selectText) {
    Form1& f = app.form1;
    f.List1.clear();
    f.NoFind.setVisible(true);
    f.NoFindCaption.setVisible(true);
    f.List1.setTabStop(false);
    searchedBox.setFocus();
    if (selectText) searchedBox.selectAll();
}

void returnToHomePage(App& app) {
    Form1& f = app.form1;
    f.botflash->GotoFrame(1);
    ShowHomePage(app);
    enquiry::AddEnq(app);
    f.flashy->GotoFrame(1);
    f.flashy->Play();
}

// The one text that is answered instead of searched for.
bool answeredFruit(App& app, const std::string& searchText) {
    if (text::upper(searchText) != "PGOOCL") return false;
    MessageBoxRequest message;
    message.text = "Fruit is not a standard KR product.....yet";
    message.title = app.form1.window.caption();
    app.ports.dialogs.messageBox(message);
    return true;
}

SearchIndex& searchIndex(App& app) {
    if (!app.searchIndex) catalogueChanged(app.searchIndex, app.state);
    return *app.searchIndex;
}

void clearResults(App& app) {
    app.state.ResultRecords.fill(0);
    app.form1.List1.clear();
}

void addResult(App& app, int line, int record, const std::string& text) {
    app.state.ResultRecords[line] = record;
    app.form1.List1.addItem(text);
}

void standardSearch(App& app) {
    AppState& s = app.state;
    Form1& f = app.form1;
    hideNoFind(app);
    f.TextInputBox.setText("");
    returnToHomePage(app);
    if (answeredFruit(app, f.StandardInputBox.text())) return;
    s.StandardDigits = digitsOf(f.StandardInputBox.text());
    clearResults(app);
    if (s.StandardDigits.empty()) {
        showNoFind(app, f.StandardInputBox, false);
        return;
    }
    const std::vector<StandardHit> hits = findStandard(searchIndex(app).standardDigits(), s.StandardDigits);
    for (std::size_t line = 0; line < hits.size(); ++line) {
        const StandardHit& hit = hits[line];
        addResult(app, static_cast<int>(line), hit.record,
                  s.CatParts[hit.record][hit.slot] + " - " + s.CatRecords[hit.record][7]);
    }
    if (hits.empty()) {
        showNoFind(app, f.StandardInputBox, true);
        return;
    }
    f.List1.setListIndex(0);
    f.List1.setFocus();
}

void textSearch(App& app) {
    AppState& s = app.state;
    Form1& f = app.form1;
    hideNoFind(app);
    if (f.TextInputBox.text() == kPrompt) f.TextInputBox.setText("");
    if (f.TextInputBox.text().empty()) {
        f.TextInputBox.setText(kPrompt);
        showNoFind(app, f.TextInputBox, true);
        return;
    }
    f.StandardInputBox.setText("");
    returnToHomePage(app);
    const std::string searchText = f.TextInputBox.text();
    if (answeredFruit(app, searchText)) return;

    std::vector<std::string> words = splitSearchWords(searchText);
    for (std::string& word : words) word = normaliseSearchWord(std::move(word));
    const TextScores scores = scoreRecords(searchIndex(app).keywords(), words);
    if (scores.tradeNameHit) {
        f.tradebox.setVisible(true);
        app.focusPlayer(*f.flashy3);
    }
    clearResults(app);
    const std::vector<int> listed = rankRecords(scores.score);
    if (listed.empty()) {
        showNoFind(app, f.TextInputBox, true);
        return;
    }
    for (std::size_t line = 0; line < listed.size(); ++line) {
        addResult(app, static_cast<int>(line), listed[line], s.CatRecords[listed[line]][7]);
    }
    f.List1.setListIndex(0);
    // With the notice on show, the focus comes back to the list when the notice reports.
    if (!scores.tradeNameHit) f.List1.setFocus();
}

void closePanel(App& app) {
    app.form1.Picture1.setWidth(15 * app.state.ScreenScale);
    app.form1.Picture1.setVisible(false);
}

void onEnter(int& keyAscii, const std::function<void()>& action) {
    if (keyAscii != kEnterKey) return;
    keyAscii = 0;
    action();
}

}  // namespace

void wireSearch(App& app) {
    Form1& f = app.form1;
    f.StandardInputBox.onKeyPress = [&app](int& key) { onEnter(key, [&app] { standardSearch(app); }); };
    f.TextInputBox.onKeyPress = [&app](int& key) { onEnter(key, [&app] { textSearch(app); }); };
    f.List1.onKeyPress = [&app](int& key) { onEnter(key, [&app] { openSearchResult(app); }); };
    f.List1.onDblClick = [&app] { openSearchResult(app); };
    f.StandardInputBox.onGotFocus = [&f] { f.StandardInputBox.selectAll(); };
    f.TextInputBox.onGotFocus = [&f] { f.TextInputBox.selectAll(); };
}

void flashy2_FSCommand(App& app, const std::string& command, const std::string&) {
    Form1& f = app.form1;
    if (command == "osm_addpart") {
        flashy_FSCommand(app, "osm_addpart", "");
    } else if (command == "osm_view") {
        if (f.List1.listIndex() >= 0) {
            openSearchResult(app);
        } else {
            f.TextInputBox.setFocus();
        }
    } else if (command == "osm_standard") {
        standardSearch(app);
    } else if (command == "osm_text") {
        textSearch(app);
    } else if (command == "osm_hide") {
        closePanel(app);
    }
}

void flashy3_FSCommand(App& app, const std::string&, const std::string&) {
    Form1& f = app.form1;
    f.tradebox.setVisible(false);
    if (f.Picture1.visible()) f.List1.setFocus();
}

}  // namespace pv::commands
