#pragma once

// The main window's timers: the one-shot page loads and print steps, and the waits for an
// outside e-mail or spreadsheet window to paste into.

#include <string>
#include <vector>

namespace pv {

class App;

// Gives each timer of the main window its tick (RTimer's belongs to the About box).
void wireTimers(App& app);

void Timer1_Timer(App& app);
void Timer2_Timer(App& app);
void Timer6_Timer(App& app);
void PTester_Timer(App& app);

// A wait for an outside window: its title must contain keyText (any letter case). Each match is
// brought to the front and sent the keystrokes; then the wait stops and the message panel is
// hidden. No match within kMaxWaitTicks ticks sends the message movie to failureFrame.
// Where the desktop hides other programs' windows, the wait ends at its first tick: done when
// the desktop took on the hand-over, failed when it refused it; keys that cannot reach the
// other program become the byHand message.
struct WindowWait {
    std::string timer;  // "Timer3", "Timer4", "Timer5"
    std::string keyText;
    std::vector<std::string> keys;
    long failureFrame = 0;
    // After a paste, a dialog the pasted text may raise: watched for a while and confirmed once.
    struct FollowUp {
        std::string titleText;
        std::string keys;
        int watchMs = 0;
    };
    std::vector<FollowUp> followUps;  // none or one
    // Told the user instead of sending the keys where they cannot reach the other program.
    std::string byHand;
};

inline constexpr int kMaxWaitTicks = 20;

const WindowWait& enquiryMailWait();   // Timer3
const WindowWait& spreadsheetWait();   // Timer4
const WindowWait& feedbackMailWait();  // Timer5

// One tick of a wait.
void windowWaitTick(App& app, const WindowWait& wait);
// One tick of the follow-up watch (the timer "FollowUpWatch").
void followUpWatchTick(App& app);

}  // namespace pv
