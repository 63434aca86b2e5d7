#pragma once

// The application's state, one part per feature. Names follow the program's own vocabulary;
// tables are fixed-size and zero-based, and element 0 is unused unless a feature says otherwise.
// Nothing here is saved when the program ends. A routine takes the parts it reads or changes;
// only the wiring holds them all, as AppState.

#include <array>
#include <string>

namespace pv {

inline constexpr int kMaxCatRecords = 1000;
inline constexpr int kCatFields = 10;     // fields 1..7 used
inline constexpr int kMaxCatWords = 50;   // keyword slots per record
inline constexpr int kMaxCatParts = 50;   // standard-number slots per record
inline constexpr int kMaxHistory = 1000;  // history slots; at most 991 are ever used
inline constexpr int kMaxEnqRows = 100;   // row store; only rows 1..50 are ever filled
inline constexpr int kMaxEnqItems = 50;   // the enquiry's limit
inline constexpr int kEnqFields = 7;      // fields 1..6 used

template <typename T, int N>
using Table = std::array<T, N + 1>;  // indices 0..N

template <typename T, int Rows, int Cols>
using Table2 = std::array<std::array<T, Cols + 1>, Rows + 1>;

// Where the catalogue is installed and what its settings files say about it.
struct Installation {
    std::string AppDir;
    std::string LastUpdated;
    std::string WebAddress;
    std::string VersionText;
    std::string EnquiryMailAddress;
    bool UseKrfMovies = false;
};

// The user's own details, printed on every enquiry and feedback form.
struct UserDetails {
    std::string UserName;
    std::string UserPosition;
    std::string UserTel;
    std::string UserFax;
    std::string UserEmail;
    std::string UserCompany;
    std::string UserAddress1;
    std::string UserAddress2;
    std::string UserPostCode;
    std::string UserCountry;
    std::string UserRef;
};

// The catalogue index: one record per product sheet, with its keywords and standard numbers.
struct Catalogue {
    Table2<std::string, kMaxCatRecords, kCatFields> CatRecords{};
    int CatCount = 0;
    Table2<std::string, kMaxCatRecords, kMaxCatWords> CatWords{};
    Table2<std::string, kMaxCatRecords, kMaxCatParts> CatParts{};
};

// The last search and the result chosen from it.
struct SearchState {
    std::string StandardDigits;
    Table<int, kMaxCatRecords> ResultRecords{};
    int SelectedRecord = 0;
};

// The pages visited, for back, forward and the history list.
struct HistoryState {
    bool HistoryNavigating = false;
    Table<std::string, kMaxHistory> HistMaterial{};
    Table<int, kMaxHistory> HistRecord{};
    Table<int, kMaxHistory> HistFrame{};
    int HistCount = 0;
    int HistPos = 0;
};

// The product sheet on show, the one waiting for a timer to load it, and its material panels.
struct PageState {
    int SheetRecord = 0;
    int CurrentProduct = 0;
    std::string CurrentDescription;
    std::string CurrentMaterial;
    std::string CurrentFinish;
    int PendingMainFrame = 0;
    double PendingMainTop = 0.0;
    std::string PendingMovie;
    int PendingBarFrame = 0;
    int SavedMainFrame = 0;
    bool PrintTogglePending = false;
    bool MaterialPanelOpen = false;
    std::string ScratchPath;
};

// The enquiry list.
struct EnquiryState {
    int EnqScrollStep = 0;  // 202 once the main window has loaded
    int EnqSelRow = 0;
    int EnqCount = 0;
    Table2<std::string, kMaxEnqRows, kEnqFields - 1> EnqItems{};
};

// A text handed over to another program (mail, spreadsheet) and the wait for its window.
struct HandOverState {
    std::string ShellTarget;
    int WaitTicks = 0;
};

// How the screen's size and resolution scale the design's measures.
struct ScreenScaling {
    double ScreenScale = 0.0;  // held as a single-precision value, see layout
    double DpiFactor = 1.0;
};

// The last mouse message the hook saw; a right-button release offers the About box.
struct MouseHookState {
    long LastMouseMessage = 0;
};

struct AppState : Installation,
                  UserDetails,
                  Catalogue,
                  SearchState,
                  HistoryState,
                  PageState,
                  EnquiryState,
                  HandOverState,
                  ScreenScaling,
                  MouseHookState {};

}  // namespace pv
