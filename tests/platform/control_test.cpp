#include "platform/control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pv {
namespace {

struct RecordingObserver : ControlObserver {
    std::vector<std::string> focusMoves;
    void controlChanged(const Control&, ControlProperty) override {}
    void focusChanged(const std::string& name) override { focusMoves.push_back(name); }
};

struct ControlModel : ::testing::Test {
    RecordingObserver observer;
    FocusScope focus;
    Window window{(focus.setObserver(&observer), focus), "Form1"};
    Control& panel = window.add(nullptr, "Panel", ControlKind::Panel);
    Control& box = window.add(&panel, "Box", ControlKind::TextBox);
    Control& other = window.add(nullptr, "Other", ControlKind::TextBox);
    std::vector<std::string> events;

    void SetUp() override {
        box.onChange = [this] { events.push_back("change:" + box.text()); };
        box.onGotFocus = [this] { events.push_back("got"); };
        box.onLostFocus = [this] { events.push_back("lost"); };
    }
};

TEST_F(ControlModel, ProgramTextFiresChangeOnlyWhenItDiffers) {
    box.setText("a");
    box.setText("a");
    box.setText("");
    EXPECT_EQ(events, (std::vector<std::string>{"change:a", "change:"}));
}

TEST_F(ControlModel, TypingRunsPreviewThenKeyPressThenEditsAtTheCaret) {
    window.onKeyPreviewPress = [](int& key) {
        if (key == '*') key = 0;
    };
    box.onKeyPress = [](int& key) {
        if (key == 'x') key = 0;
    };
    for (char32_t c : std::u32string(U"a*x©b")) box.userTypeChar(c);
    EXPECT_EQ(box.text(), "a©b");
    EXPECT_EQ(box.selStart(), 3);
    box.userTypeChar(8);  // backspace removes one character, not one byte
    box.userTypeChar(8);
    EXPECT_EQ(box.text(), "a");
    EXPECT_EQ(events.back(), "change:a");
}

TEST_F(ControlModel, TypingReplacesTheSelection) {
    box.setText("12.500");
    box.selectAll();
    box.userTypeChar('7');
    EXPECT_EQ(box.text(), "7");
}

TEST_F(ControlModel, EnterOnlyBreaksLinesInMultiLineBoxes) {
    box.userTypeChar('a');
    box.userTypeChar(13);
    EXPECT_EQ(box.text(), "a");
    box.setMultiLine(true);
    box.userTypeChar(13);
    box.userTypeChar('b');
    EXPECT_EQ(box.text(), "a\r\nb");
}

TEST_F(ControlModel, FocusNeedsAShownContainerAndFiresLostAndGot) {
    window.setVisible(true);
    panel.setVisible(false);
    box.setFocus();
    EXPECT_FALSE(box.focused());
    panel.setVisible(true);
    box.setFocus();
    other.setFocus();
    EXPECT_EQ(events, (std::vector<std::string>{"got", "lost"}));
    EXPECT_EQ(observer.focusMoves, (std::vector<std::string>{"Box", "Other"}));
}

TEST_F(ControlModel, WindowTakesFocusBackToItsLastControl) {
    window.setVisible(true);
    box.setFocus();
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
    list.setListIndex(1);
    list.setListIndex(1);
    list.setListIndex(5);  // outside the list: ignored
    EXPECT_EQ(clicks, 1);
    list.userSelect(1);
    EXPECT_EQ(clicks, 2);
    list.clear();
    EXPECT_EQ(list.listIndex(), -1);
}

TEST(ControlOptions, ChoosingOneClearsTheOthersAndFiresClick) {
    FocusScope focus;
    Window window(focus, "W");
    Control& a = window.add(nullptr, "opt(0)", ControlKind::OptionButton);
    Control& b = window.add(nullptr, "opt(1)", ControlKind::OptionButton);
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

TEST(ControlScrollBar, ValueIsKeptWithinItsMax) {
    FocusScope focus;
    Window window(focus, "W");
    Control& bar = window.add(nullptr, "VScroll1", ControlKind::ScrollBar);
    bar.setMax(9);
    bar.setValue(12);
    EXPECT_EQ(bar.value(), 9);
    bar.setMax(0);
    EXPECT_EQ(bar.value(), 0);
}

TEST(ControlNames, IndexedNames) {
    EXPECT_EQ(indexedName("PBox", 3), "PBox(3)");
}

}  // namespace
}  // namespace pv
