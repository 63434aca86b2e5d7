/*
 * Builds one table pairing each member of `AppState` or `TechAssState` with a getter that turns it
 * into JSON. Lookups by name and whole-program snapshots are both answered from this table. Each
 * macro entry spells the member once: the stringised name becomes the key and the lambda reads
 * that same member. `stateNames` keeps the table's order. `programSnapshot` adds to those values
 * the players, eight fixed panels, two lists and the calculator readout.
 */
#include "headless/state_json.h"

#include <functional>
#include <map>
#include <utility>

namespace pv::headless {

namespace {

using Getter = std::function<nlohmann::json(const AppState&, const TechAssState&)>;

// The table is built once, on the first call, as a function-local static. `#member` stringises the
// argument, so each key is exactly the member's spelling. Each member's type must be convertible
// by `nlohmann::json`, or the entry does not compile.
const std::vector<std::pair<std::string, Getter>>& getters() {
    // One entry per member; the name is the member's own.
#define PV_STATE_VARIABLE(member)                                                                \
    {                                                                                            \
#member, [](const AppState& s, const TechAssState&) { return nlohmann::json(s.member); } \
    }
#define PV_TECHASS_VARIABLE(member)                                                              \
    {                                                                                            \
#member, [](const AppState&, const TechAssState& t) { return nlohmann::json(t.member); } \
    }
    // A member left out of this list cannot be seen by a name lookup or in a snapshot. A misspelt
    // member fails to compile rather than yielding a wrong key. Members of `AppState` and
    // `TechAssState` are interleaved in the order listed here.
    static const std::vector<std::pair<std::string, Getter>> all = {
        PV_STATE_VARIABLE(LastUpdated),
        PV_STATE_VARIABLE(WebAddress),
        PV_STATE_VARIABLE(PrintTogglePending),
        PV_STATE_VARIABLE(HistoryNavigating),
        PV_STATE_VARIABLE(HistMaterial),
        PV_STATE_VARIABLE(HistRecord),
        PV_STATE_VARIABLE(HistFrame),
        PV_STATE_VARIABLE(HistCount),
        PV_STATE_VARIABLE(HistPos),
        PV_STATE_VARIABLE(SheetRecord),
        PV_STATE_VARIABLE(SavedMainFrame),
        PV_TECHASS_VARIABLE(TADecimals),
        PV_TECHASS_VARIABLE(TAFormat),
        PV_TECHASS_VARIABLE(TAActiveBox),
        PV_TECHASS_VARIABLE(TABoxCount),
        PV_TECHASS_VARIABLE(TAFunction),
        PV_TECHASS_VARIABLE(TAConversion),
        PV_TECHASS_VARIABLE(TASavedTop),
        PV_TECHASS_VARIABLE(TASavedLeft),
        PV_STATE_VARIABLE(EnquiryMailAddress),
        PV_STATE_VARIABLE(VersionText),
        PV_STATE_VARIABLE(WaitTicks),
        PV_STATE_VARIABLE(EnqScrollStep),
        PV_STATE_VARIABLE(EnqSelRow),
        PV_STATE_VARIABLE(CurrentProduct),
        PV_STATE_VARIABLE(EnqCount),
        PV_STATE_VARIABLE(EnqItems),
        PV_STATE_VARIABLE(CurrentDescription),
        PV_STATE_VARIABLE(CurrentMaterial),
        PV_STATE_VARIABLE(CurrentFinish),
        PV_STATE_VARIABLE(UserName),
        PV_STATE_VARIABLE(UserPosition),
        PV_STATE_VARIABLE(UserTel),
        PV_STATE_VARIABLE(UserFax),
        PV_STATE_VARIABLE(UserEmail),
        PV_STATE_VARIABLE(UserCompany),
        PV_STATE_VARIABLE(UserAddress1),
        PV_STATE_VARIABLE(UserAddress2),
        PV_STATE_VARIABLE(UserPostCode),
        PV_STATE_VARIABLE(UserCountry),
        PV_STATE_VARIABLE(UserRef),
        PV_STATE_VARIABLE(UseKrfMovies),
        PV_STATE_VARIABLE(SelectedRecord),
        PV_STATE_VARIABLE(ScreenScale),
        PV_STATE_VARIABLE(ShellTarget),
        PV_STATE_VARIABLE(PendingMainFrame),
        PV_STATE_VARIABLE(PendingMainTop),
        PV_STATE_VARIABLE(PendingMovie),
        PV_STATE_VARIABLE(PendingBarFrame),
        PV_STATE_VARIABLE(StandardDigits),
        PV_STATE_VARIABLE(CatRecords),
        PV_STATE_VARIABLE(CatCount),
        PV_STATE_VARIABLE(ResultRecords),
        PV_STATE_VARIABLE(ScratchPath),
        PV_STATE_VARIABLE(CatWords),
        PV_STATE_VARIABLE(CatParts),
        PV_STATE_VARIABLE(DpiFactor),
        PV_STATE_VARIABLE(MaterialPanelOpen),
        PV_STATE_VARIABLE(AppDir),
        PV_STATE_VARIABLE(LastMouseMessage),
    };
#undef PV_STATE_VARIABLE
#undef PV_TECHASS_VARIABLE
    return all;
}

}  // namespace

// Walks the table in order and returns the first entry with that name. A name not in the table,
// including a differently cased one, gives `nullopt`.
std::optional<nlohmann::json> stateValue(const AppState& state, const TechAssState& techAss,
                                         const std::string& name) {
    for (const auto& [variable, get] : getters()) {
        if (variable == name) return get(state, techAss);
    }
    return std::nullopt;
}

// Built once from `getters`, in the same order, so a name appears here exactly when `stateValue`
// can answer it.
const std::vector<std::string>& stateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : getters()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

// Every name from `stateNames` has a getter, so each lookup here yields a value. `out` is a plain
// `nlohmann::json` object, which keeps its keys sorted, not in insertion order. Two players with
// the same name would share one entry, the later one winning.
nlohmann::json programSnapshot(const App& app) {
    nlohmann::json out;
    nlohmann::json& state = out["state"];
    for (const std::string& name : stateNames()) {
        if (auto value = stateValue(app.state, app.techAss.state(), name)) state[name] = *value;
    }
    nlohmann::json& players = out["players"];
    for (const MoviePlayer* player : app.form1.players()) {
        players[player->name()] = {{"movie", player->movie()}, {"frame", player->CurrentFrame()}};
    }
    const Form1& form = app.form1;
    // The panels are fixed by name, so a panel added to `Form1` appears in "shown" only once it is
    // listed here.
    const std::pair<const char*, const Control*> panels[] = {
        {"Picture1", &form.Picture1},     {"tradebox", &form.tradebox}, {"pbxHistory", &form.pbxHistory},
        {"EnquiryBox", &form.EnquiryBox}, {"FeedBox", &form.FeedBox},   {"PreExcelBox", &form.PreExcelBox},
        {"AddPartBox", &form.AddPartBox}, {"NoFind", &form.NoFind},
    };
    for (const auto& [name, control] : panels) out["shown"][name] = control->shownOnScreen();
    out["List1"] = form.List1.items();
    out["List2"] = form.List2.items();
    // Both the loaded flag and the calculator's readout are reported, whether or not the window is
    // loaded.
    out["techAssLoaded"] = app.techAss.loaded();
    out["Readout"] = app.techAss.calculator().Readout;
    return out;
}

}  // namespace pv::headless
