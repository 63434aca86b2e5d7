/*
 * Drives the About box through a started TestApp. The tests feed mouse messages to the platform,
 * advance the clock and read the logged "menu" and "msgbox" events. A separate test checks the
 * line layout of aboutText.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "about/about.h"
#include "support/test_app.h"

namespace pv {
namespace {

using testing::TestApp;

class AboutBox : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(t.start(PV_TEST_DATA "/host/swf").status, StartStatus::Shown);
        // Clearing the log after start-up leaves only the events that each test causes.
        t.log().clear();
    }
    TestApp t;
};

TEST_F(AboutBox, MouseMovesAndLeftClicksNeverShowTheMenu) {
    // None of these four messages brings up the menu. RTimer stays enabled after a second of
    // ticks, so the About box keeps polling.
    for (long message : {512L, 513L, 514L, 516L}) t.platform.mouseMessage(message);
    EXPECT_TRUE(t.form().RTimer->enabled());
    t.advance(1000);
    EXPECT_TRUE(t.events("menu").empty());
    EXPECT_TRUE(t.form().RTimer->enabled());  // still polling
}

TEST_F(AboutBox, RightButtonReleaseShowsTheMenuOnceAndTheChosenItemTheText) {
    // The queued choice 0 picks the menu's first and only item, which produces the About text box.
    t.platform.queueMenuChoice(0);
    t.platform.mouseMessage(516);
    t.platform.mouseMessage(517);
    t.advance(100);
    const auto menus = t.events("menu");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].data["items"], nlohmann::json::array({"About this guide"}));
    // Once the menu has been shown, RTimer is off, so the menu appears only once.
    EXPECT_FALSE(t.form().RTimer->enabled());

    const auto boxes = t.events("msgbox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].data["title"], "About this guide");
    EXPECT_EQ(boxes[0].data["icon"], "information");
    EXPECT_EQ(boxes[0].data["buttons"], "ok");
    EXPECT_EQ(boxes[0].data["text"], about::aboutText("3.4", "www.partvane-demo.example"));
}

TEST_F(AboutBox, DismissingTheMenuShowsNothing) {
    // With no menu choice queued, the menu is shown and closed without a choice, and no text box
    // follows.
    t.platform.mouseMessage(517);
    t.advance(100);
    EXPECT_EQ(t.events("menu").size(), 1u);
    EXPECT_TRUE(t.events("msgbox").empty());
}

TEST(AboutText, LinesInOrderJoinedByCrLf) {
    const std::string text = about::aboutText("2.1", "www.example.example");
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The text is split at each "\r\n". Text after the last separator becomes the final line, so
    // 20 separators give the 21 lines expected.
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
        lines.push_back(text.substr(from, at - from));
    }
    lines.push_back(text.substr(from));
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "Partvane.");
    EXPECT_EQ(lines[1], "Version 2.1");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Produced by:");
    EXPECT_FALSE(lines[4].empty());
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Special thanks to:");
    for (std::size_t i = 7; i < 17; ++i) EXPECT_FALSE(lines[i].empty()) << i;
    EXPECT_EQ(lines[17], "");
    EXPECT_EQ(lines[18], "www.example.example");
    EXPECT_EQ(lines[19], "");
    EXPECT_NE(lines[20].find("Copyright"), std::string::npos);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // no bare line feeds
}

}  // namespace
}  // namespace pv
