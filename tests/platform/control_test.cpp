/*
 * Tests the control model: a window holds controls, each with an optional container, and shares a
 * focus scope that reports focus moves to an observer. The tests cover text set by the program and
 * typed by the user, with the window's key preview running before the box's own key handlers.
 * Selection edits are counted in characters, not bytes, and a simple reference model is compared
 * against them on random input. Further tests cover focus rules, list and option clicks, closing,
 * key-down dropping, scroll bar limits and indexed names.
 */
#include "platform/control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text.h"

namespace pv {
namespace {

// Keeps the name from each focus move, in order, and ignores property changes.
struct RecordingObserver : ControlObserver {
    std::vector<std::string> focusMoves;
    void controlChanged(const Control&, ControlProperty) override {}
    void focusChanged(const std::string& name) override { focusMoves.push_back(name); }
};

struct ControlModel : ::testing::Test {
    RecordingObserver observer;
    FocusScope focus;
    // The comma expression sets the observer before the scope is passed to the Window; observer
    // and focus are declared first, so both exist by then.
    Window window{(focus.setObserver(&observer), focus), "Form1"};
    // Panel and Other have no container; Box sits inside Panel, which the focus tests use to hide
    // it.
    Control& panel = window.add(nullptr, "Panel", ControlKind::Panel);
    Control& box = window.add(&panel, "Box", ControlKind::TextBox);
    Control& other = window.add(nullptr, "Other", ControlKind::TextBox);
    std::vector<std::string> events;

    // Handlers go in SetUp, after all members exist; onChange records the text as it is when the
    // event fires.
    void SetUp() override {
        box.onChange = [this] { events.push_back("change:" + box.text()); };
        box.onGotFocus = [this] { events.push_back("got"); };
        box.onLostFocus = [this] { events.push_back("lost"); };
    }
};

TEST_F(ControlModel, ProgramTextFiresChangeOnlyWhenItDiffers) {
    box.setText("a");
    // The second "a" equals the current text, so it fires nothing; "" differs and fires again.
    box.setText("a");
    box.setText("");
    EXPECT_EQ(events, (std::vector<std::string>{"change:a", "change:"}));
}

TEST_F(ControlModel, TypingRunsPreviewThenKeyPressThenEditsAtTheCaret) {
    // Setting the key to 0 drops it: '*' is dropped by the window's preview before the box sees
    // it, and 'x' by the box's own handler.
    window.onKeyPreviewPress = [](int& key) {
        if (key == '*') key = 0;
    };
    box.onKeyPress = [](int& key) {
        if (key == 'x') key = 0;
    };
    for (char32_t c : std::u32string(U"a*x©b")) box.userTypeChar(c);
    EXPECT_EQ(box.text(), "a©b");
    // "a©b" is three characters even though © takes two bytes, so the caret stands at 3.
    EXPECT_EQ(box.selStart(), 3);
    box.userTypeChar(8);  // backspace removes one character, not one byte
    box.userTypeChar(8);
    EXPECT_EQ(box.text(), "a");
    EXPECT_EQ(events.back(), "change:a");
}

TEST_F(ControlModel, TypingReplacesTheSelection) {
    box.setText("12.500");
    // With the whole text selected, the typed '7' replaces it rather than being inserted.
    box.selectAll();
    box.userTypeChar('7');
    EXPECT_EQ(box.text(), "7");
}

TEST_F(ControlModel, EnterOnlyBreaksLinesInMultiLineBoxes) {
    box.userTypeChar('a');
    // Key 13 is ignored in a single-line box; once the box is multi-line it inserts "\r\n".
    box.userTypeChar(13);
    EXPECT_EQ(box.text(), "a");
    box.setMultiLine(true);
    box.userTypeChar(13);
    box.userTypeChar('b');
    EXPECT_EQ(box.text(), "a\r\nb");
}

// What typing did when every character walked the text from its start: the caret's byte offset
// found by counting characters, the text rebuilt around the edit.
struct WalkingTextBox {
    // text holds UTF-8 bytes, while selStart and selLength count characters.
    std::string text;
    int selStart = 0;
    int selLength = 0;

    // Steps one byte per character, then skips continuation bytes (10xxxxxx). For "a©b" (61 C2 A9
    // 62) and chars 2, the offset goes 1, then 2, and skipping A9 gives 3. Leading stray
    // continuation bytes fold into the first character, and a count past the end stops at the
    // size.
    static std::size_t byteOffset(const std::string& utf8, int chars) {
        std::size_t offset = 0;
        for (int counted = 0; offset < utf8.size() && counted < chars; ++counted) {
            ++offset;
            while (offset < utf8.size() && (static_cast<unsigned char>(utf8[offset]) & 0xC0) == 0x80)
                ++offset;
        }
        return offset;
    }
    // 13 inserts "\r\n" only in multi-line mode. 8 is a backspace that inserts nothing. Any other
    // code below 32 is ignored.
    void type(char32_t key, bool multiLine) {
        std::string inserted;
        if (key == 13) {
            if (!multiLine) return;
            inserted = "\r\n";
        } else if (key != 8) {
            if (key < 32) return;
            inserted = text::fromCodePoint(key);
        }
        int start = selStart;
        int length = selLength;
        // A backspace with no selection removes the single character before the caret, and does
        // nothing at the start of the text.
        if (key == 8 && length == 0) {
            if (start == 0) return;
            --start;
            length = 1;
        }
        const std::size_t from = byteOffset(text, start);
        const std::size_t to = byteOffset(text, start + length);
        text = text.substr(0, from) + inserted + text.substr(to);
        // The caret moves past the inserted text, counted in characters, and the selection
        // empties.
        selStart = start + static_cast<int>(text::length(inserted));
        selLength = 0;
    }
    void select(int start, int length) {
        // The start is clamped to 0..size and the length to what remains after it, so negative or
        // oversized requests become valid ranges.
        const int size = static_cast<int>(text::length(text));
        selStart = std::clamp(start, 0, size);
        selLength = std::clamp(length, 0, size - selStart);
    }
};

TEST_F(ControlModel, TypingGivesWhatWalkingTheTextGave) {
    // Texts to start from: empty, several scripts, and bytes that are not UTF-8 (a stray
    // continuation byte makes characters and bytes count differently).
    const std::vector<std::string> starts = {"",
                                             "abc",
                                             "a\xC2\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z",
                                             "\x80\x80"
                                             "a\xC3",
                                             "a\x80"
                                             "b\xE2\x82",
                                             "\r\nx\r\n"};
    // The keys include a control code (0x01), a lone surrogate (0xD800) and a value beyond Unicode
    // (0x110000), so both models must treat invalid input the same way.
    const std::u32string typed = U"a\u00E9\u20AC\U0001F600\r\b\b9 \x01\xD800\x110000";
    // A fixed seed makes every run replay the same sequence of steps.
    std::mt19937 random(7);
    for (const std::string& initial : starts) {
        // Multi-line mode alternates with the parity of the start text's byte length, so both
        // modes are exercised.
        box.setMultiLine(initial.size() % 2 == 0);
        box.setText(initial);
        WalkingTextBox walking{initial};
        for (int step = 0; step < 3000; ++step) {
            const unsigned what = random() % 10;
            if (what == 0) {
                // The start runs from -2 to 37 and the length from -1 to 4, reaching below zero
                // and past the end of the text.
                const int start = static_cast<int>(random() % 40) - 2;
                const int length = static_cast<int>(random() % 6) - 1;
                box.setSelection(start, length);
                walking.select(start, length);
            } else {
                const char32_t key = typed[random() % typed.size()];
                box.userTypeChar(key);
                walking.type(key, box.multiLine());
            }
            ASSERT_EQ(box.selStart(), walking.selStart) << "step " << step << " from \"" << initial << "\"";
            ASSERT_EQ(box.selLength(), walking.selLength) << "step " << step;
            // The caret and selection are compared at every step, but the full text only every 100
            // steps and once at the end.
            if (step % 100 == 0) {
                ASSERT_EQ(box.text(), walking.text) << "step " << step;
            }
        }
        EXPECT_EQ(box.text(), walking.text);
    }
}

TEST_F(ControlModel, TypingALongTextAppendsEachCharacter) {
    // The change handler is cleared so 300000 edits record no events. Every seventh character is a
    // three-byte euro sign, so bytes and characters differ.
    box.onChange = nullptr;
    std::u32string typed;
    for (int i = 0; i < 300000; ++i) typed += i % 7 == 0 ? U'\u20AC' : static_cast<char32_t>(U'a' + i % 26);
    for (char32_t c : typed) box.userTypeChar(c);
    box.userTypeChar(8);
    typed.pop_back();
    EXPECT_EQ(box.text(), text::fromUtf32(typed));
    // After a backspace removes the last character, the caret in characters equals the remaining
    // length.
    EXPECT_EQ(box.selStart(), static_cast<int>(typed.size()));
}

TEST_F(ControlModel, FocusNeedsAShownContainerAndFiresLostAndGot) {
    window.setVisible(true);
    // Box cannot take focus while its container Panel is hidden; it stays unfocused and fires
    // nothing.
    panel.setVisible(false);
    box.setFocus();
    EXPECT_FALSE(box.focused());
    panel.setVisible(true);
    box.setFocus();
    other.setFocus();
    // Box fires got, then lost when Other takes focus; the observer hears both names.
    EXPECT_EQ(events, (std::vector<std::string>{"got", "lost"}));
    EXPECT_EQ(observer.focusMoves, (std::vector<std::string>{"Box", "Other"}));
}

TEST_F(ControlModel, WindowTakesFocusBackToItsLastControl) {
    window.setVisible(true);
    box.setFocus();
    // Focus moves to a name outside the window. Returning to the window restores its last focused
    // control, or the window itself once that control's container is hidden.
    focus.moveToPlayer("MainFlash");
    EXPECT_EQ(focus.focusedName(), "MainFlash");
    focus.moveToWindow(window);
    EXPECT_EQ(focus.focusedName(), "Box");
    panel.setVisible(false);
    focus.moveToWindow(window);
    EXPECT_EQ(focus.focusedName(), "Form1");
}

TEST(ControlLists, ProgramIndexFiresClickOnChangeUserSelectAlways) {
    FocusScope focus;
    Window window(focus, "W");
    Control& list = window.add(nullptr, "L", ControlKind::ListBox);
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    list.addItem("a");
    list.addItem("b");
    // A program index fires onClick only when it changes; the repeat and the out-of-range 5 add no
    // clicks.
    list.setListIndex(1);
    list.setListIndex(1);
    list.setListIndex(5);  // outside the list: ignored
    EXPECT_EQ(clicks, 1);
    // A user selection fires even when it repeats the current index.
    list.userSelect(1);
    EXPECT_EQ(clicks, 2);
    list.clear();
    // Clearing the list leaves no selected index (-1).
    EXPECT_EQ(list.listIndex(), -1);
}

TEST(ControlOptions, ChoosingOneClearsTheOthersAndFiresClick) {
    FocusScope focus;
    Window window(focus, "W");
    Control& a = window.add(nullptr, "opt(0)", ControlKind::OptionButton);
    Control& b = window.add(nullptr, "opt(1)", ControlKind::OptionButton);
    // Each option is given the same group list, so choosing one can clear the others.
    a.setOptionGroup({&a, &b});
    b.setOptionGroup({&a, &b});
    int clicksB = 0;
    b.onClick = [&] { ++clicksB; };
    a.setValue(1);
    b.userClick();
    EXPECT_EQ(a.value(), 0);
    EXPECT_EQ(b.value(), 1);
    b.userClick();  // a chosen option clicked again still reports the click
    EXPECT_EQ(clicksB, 2);
}

TEST_F(ControlModel, UserCloseRunsUnloadWhileTheWindowIsStillShownThenHidesIt) {
    box.setFocus();
    window.onUnload = [this] { events.push_back(window.visible() ? "unload:shown" : "unload:hidden"); };
    // onUnload sees the window still shown; focus is lost only after it runs, and nothing stays
    // focused.
    window.userClose();
    EXPECT_EQ(events, (std::vector<std::string>{"got", "unload:shown", "lost"}));
    EXPECT_FALSE(window.visible());
    EXPECT_EQ(focus.focusedControl(), nullptr) << "a closed window keeps no focused control";
}

TEST_F(ControlModel, KeyDownTellsWhetherAHandlerDroppedTheKey) {
    window.onKeyPreviewDown = [](int& keyCode) {
        // The window's preview drops F-key code 112 by zeroing it. userKeyDown then returns false,
        // and the box's handler never runs.
        if (keyCode == 112) keyCode = 0;
    };
    box.onKeyDown = [this](int& keyCode) { events.push_back("keydown:" + std::to_string(keyCode)); };
    EXPECT_FALSE(box.userKeyDown(112)) << "taken by the window's preview";
    EXPECT_TRUE(box.userKeyDown(113));
    EXPECT_EQ(events, std::vector<std::string>{"keydown:113"});
}

TEST(ControlScrollBar, ValueIsKeptWithinItsMax) {
    FocusScope focus;
    Window window(focus, "W");
    Control& bar = window.add(nullptr, "VScroll1", ControlKind::ScrollBar);
    bar.setMax(9);
    // A value above max is clamped to max, and lowering max later pulls the value down with it.
    bar.setValue(12);
    EXPECT_EQ(bar.value(), 9);
    bar.setMax(0);
    EXPECT_EQ(bar.value(), 0);
}

TEST(ControlNames, IndexedNames) {
    // An index is written after the name in parentheses.
    EXPECT_EQ(indexedName("PBox", 3), "PBox(3)");
}

}  // namespace
}  // namespace pv
