#pragma once

// Random sessions on the headless program: a stream of steps such as the movies, the user and
// the desktop could produce (every player's words with sensible, boundary and nonsense
// arguments, keys, clicks, typing, list choices, message-box answers, outside windows, time),
// applied one by one with the program's invariants checked after each. The soak test draws the
// steps from a seeded generator, the command fuzzer from the fuzzer's bytes.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/test_app.h"

namespace pv::hardening {

// Where the random decisions come from.
class Choices {
  public:
    virtual ~Choices() = default;
    // A number from 0 to n - 1 (0 when n is 0).
    virtual std::size_t below(std::size_t n) = 0;
    // Any bytes, at most maxLength of them.
    virtual std::string bytes(std::size_t maxLength) = 0;
    // Nothing more to decide with (the fuzzer's input is used up).
    virtual bool exhausted() const = 0;

    // The length of the longer of the two long texts an argument or a paste can be.
    std::size_t longestText = 200000;
};

class RandomChoices final : public Choices {
  public:
    explicit RandomChoices(std::uint64_t seed) : engine_(seed) {}
    std::size_t below(std::size_t n) override;
    std::string bytes(std::size_t maxLength) override;
    bool exhausted() const override { return false; }

  private:
    std::mt19937_64 engine_;
};

struct Step {
    enum class Kind {
        Command,          // target player sends word with text as argument
        KeyDown,          // key code number on control target
        TypeChar,         // character number typed into control target
        TypeText,         // text pasted into control target
        Click,            // control target clicked
        DblClick,         // control target double-clicked
        Select,           // list target: item number chosen
        Focus,            // control target clicked into
        ScrollValue,      // scroll bar target moved to number
        Answer,           // the next message box gets answer number
        MenuChoice,       // the next pop-up menu gets item number
        Mouse,            // the mouse hook reports message number
        Advance,          // number milliseconds pass
        OpenWindow,       // an outside window titled text opens
        CloseWindow,      // the outside window titled text closes
        PlayedTo,         // player target played on to frame number by itself
        CloseTechAss,     // the user closes the Technical Assistant
        CloseMainWindow,  // the user closes the main window
        Browse,           // number pages opened in turn, each reporting its material (a long visit)
        AddParts,         // number parts typed into the add-part form and added
    };
    Kind kind = Kind::Advance;
    std::string target;
    bool inTechAss = false;  // target is a control of the Technical Assistant
    std::string word;
    std::string text;
    long long number = 0;
};

// One line, C-escaped, for replaying a failure by hand.
std::string describe(const Step& step);

// Whether a step may change the enquiry rows: the words of the enquiry's own movies and the frame
// and search movies' add-part button, which hands on to them.
bool mayChangeEnquiry(const Step& step);

// Draws the next step; control names and list sizes come from the running program. A long visit
// (pages browsed or parts added in one step) is at most longestVisit long.
Step nextStep(Choices& choices, testing::TestApp& app, int longestVisit = 1200);

// Applies a step to the program; a long visit calls afterEachAction after each of its actions.
void apply(testing::TestApp& app, const Step& step, const std::function<void()>& afterEachAction = {});

// The first broken invariant of the program's state, or an empty text.
std::string checkInvariants(App& app);

// Rows 1..50 and the count of the enquiry, for comparing before and after a step. A row is kept
// as a fingerprint of its fields, not a copy: rows can hold texts of hundreds of kilobytes, and
// the snapshot is taken twice a step.
struct EnquirySnapshot {
    int count = 0;
    int selectedRow = 0;
    std::array<std::uint64_t, 51> rows{};  // index 1..50
    friend bool operator==(const EnquirySnapshot& a, const EnquirySnapshot& b) {
        return a.count == b.count && a.rows == b.rows;
    }
};
EnquirySnapshot snapshotEnquiry(const AppState& state);

// How an enquiry word may change the rows: adding appends one row and keeps the others, amending
// rewrites the selected row, deleting and clearing need a Yes to their question, every other word
// changes nothing. The broken rule, or an empty text.
std::string checkEnquiryChange(const Step& step, const EnquirySnapshot& before, const EnquirySnapshot& after,
                               bool answeredYes);

// A program started on an installation and driven step by step; started again whenever a step
// ends it. A step must answer within stepLimit of processor time.
class Session {
  public:
    explicit Session(std::string installDir, std::chrono::milliseconds stepLimit = std::chrono::seconds(5));

    // Draws and applies one step, then checks the invariants. The failure, or an empty text.
    std::string step(Choices& choices);

    // Ends the program and starts a new one on the same installation, as if the session began
    // again (the figures go on counting).
    void restart() { start(); }

    const Step& lastStep() const { return last_; }
    testing::TestApp& app() { return *app_; }
    bool ended() const;

    struct Figures {
        long long steps = 0;
        long long restarts = 0;
        long long commands = 0;
        int maxEnqCount = 0;
        int maxHistCount = 0;
        long long historyResets = 0;  // times the history started again past 991 entries
        long long messageBoxes = 0;
        long long shellOpens = 0;
        long long pastes = 0;
        long long rowsAdded = 0;
        long long rowsDeleted = 0;
        long long rowsAmended = 0;
        long long clears = 0;
    };
    const Figures& figures() const { return figures_; }
    // Restart the program after an ending step (the soak); the fuzzer stops instead.
    bool restartOnEnd = true;
    // Every file of the installation handed to the shell lies in the resources folder, links
    // followed, and holds no NUL.
    bool checkShellTargets = true;
    // The longest visit of one step: long enough in the soak to fill the history past its limit.
    int longestVisit = 1200;
    // Whether the log keeps what the players were told (from the next start); the checks never
    // read it.
    bool keepPlayerCalls = true;

  private:
    void start();

    std::string installDir_;
    std::chrono::milliseconds stepLimit_;
    std::unique_ptr<testing::TestApp> app_;
    Step last_;
    Figures figures_;
};

}  // namespace pv::hardening
