#pragma once

// The application-wide state shared by every window and handler. Names follow the program's own
// vocabulary; tables are fixed-size and zero-based, and element 0 is unused unless a subsystem
// says otherwise. Nothing here is saved when the program ends.

#include <array>
#include <string>

namespace pv {

inline constexpr int kMaxCatRecords = 1000;
inline constexpr int kCatFields = 10;      // fields 1..7 used
inline constexpr int kMaxCatWords = 50;    // keyword slots per record
inline constexpr int kMaxCatParts = 50;    // standard-number slots per record
inline constexpr int kMaxHistory = 1000;   // history slots; at most 991 are ever used
inline constexpr int kMaxEnqRows = 100;    // row store; only rows 1..50 are ever filled
inline constexpr int kMaxEnqItems = 50;    // the enquiry's limit
inline constexpr int kEnqFields = 7;       // fields 1..6 used

template <typename T, int N>
using Table = std::array<T, N + 1>;  // indices 0..N

template <typename T, int Rows, int Cols>
using Table2 = std::array<std::array<T, Cols + 1>, Rows + 1>;

struct AppState {
    std::string LastUpdated;
    std::string WebAddress;
    bool PrintTogglePending = false;
    bool HistoryNavigating = false;
    Table<std::string, kMaxHistory> HistMaterial{};
    Table<int, kMaxHistory> HistRecord{};
    Table<int, kMaxHistory> HistFrame{};
    int HistCount = 0;
    int HistPos = 0;
    int SheetRecord = 0;
    int SavedMainFrame = 0;
    std::string EnquiryMailAddress;
    std::string VersionText;
    int WaitTicks = 0;
    int EnqScrollStep = 0;  // 202 once the main window has loaded
    int EnqSelRow = 0;
    int CurrentProduct = 0;
    int EnqCount = 0;
    Table2<std::string, kMaxEnqRows, kEnqFields - 1> EnqItems{};
    std::string CurrentDescription;
    std::string CurrentMaterial;
    std::string CurrentFinish;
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
    bool UseKrfMovies = false;
    int SelectedRecord = 0;
    double ScreenScale = 0.0;  // held as a single-precision value, see layout
    std::string ShellTarget;
    int PendingMainFrame = 0;
    double PendingMainTop = 0.0;
    std::string PendingMovie;
    int PendingBarFrame = 0;
    std::string StandardDigits;
    Table2<std::string, kMaxCatRecords, kCatFields> CatRecords{};
    int CatCount = 0;
    Table<int, kMaxCatRecords> ResultRecords{};
    std::string ScratchPath;
    Table2<std::string, kMaxCatRecords, kMaxCatWords> CatWords{};
    Table2<std::string, kMaxCatRecords, kMaxCatParts> CatParts{};
    double DpiFactor = 1.0;
    bool MaterialPanelOpen = false;
    std::string AppDir;
    long LastMouseMessage = 0;
};

}  // namespace pv
