/*
 * Tests for the commands that take the user out of the guide or its window: the website prompt,
 * the update screen and update page, help, minimise and quit. Each test sends a word to a named
 * player through the NavigationTest fixture and reads the result back from the headless event log.
 * The fixture clears that log at the start, so event counts cover only the test's own commands. A
 * message box answer is queued on the platform before the word is sent, so the box that word shows
 * receives it.
 */
#include <gtest/gtest.h>

#include "commands/navigation.h"
#include "navigation_fixture.h"

namespace pv::testing {
namespace {

using namespace commands;

class LeaveTest : public NavigationTest {
  protected:
    // Filters the app's event log by kind, such as "shell" for opened files or "msgbox" for
    // message boxes; events pile up across sends until the log is cleared.
    std::vector<headless::Event> events(const std::string& kind) { return t.log().ofKind(kind); }
};

// The first send is cancelled, so no shell event may appear; the second is answered Ok. Both sends
// show the same box, which is why two msgbox events are expected but only one shell event.
TEST_F(LeaveTest, WebAsksFirstAndOpensTheSiteOnlyOnOk) {
    state().WebAddress = "www.korrin.example";
    t.platform.queueAnswer(MsgAnswer::Cancel);
    fs("botflash", "osm_web");
    EXPECT_TRUE(events("shell").empty());

    t.platform.queueAnswer(MsgAnswer::Ok);
    fs("botflash", "osm_web");
    const auto boxes = events("msgbox");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].data["title"], "Visit Website?");
    EXPECT_EQ(boxes[0].data["text"],
              "If you want to visit our website click the OK button below.\r\n"
              "This will launch your default internet browser and take you to our site.\r\n"
              "To come back to this guide simply close or minimise your internet browser");
    EXPECT_EQ(boxes[0].data["buttons"], "okcancel");
    EXPECT_EQ(boxes[0].data["icon"], "question");
    // With okcancel buttons, default 2 names the second button rather than Ok.
    EXPECT_EQ(boxes[0].data["default"], 2);
    const auto opened = events("shell");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].data["file"], "www.korrin.example");
    EXPECT_EQ(opened[0].data["verb"], "");
    EXPECT_EQ(opened[0].data["show"], 3);
    // Opening the site keeps the program running, unlike osm_updatenow and osm_quit below.
    EXPECT_FALSE(app().ended);
}

// Each case queues Ok, so the prompt is shown and accepted every time, and whether a shell event
// follows depends only on the address. Web hosts and http or https URLs are opened unchanged in
// any letter case, even with a port or a later "file:". Local paths, UNC paths and file: URLs in
// any case are refused, including ones with whitespace in front.
TEST_F(LeaveTest, WebOpensOnlyAWebAddress) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"www.example.com", true},
        {"http://www.example.com/x", true},
        {"HTTPS://example.com", true},
        {"www.example.com:8080/file:x", true},
        {"files.example.com", true},
        {"/usr/share/applications/x.desktop", false},
        {"  /etc/passwd", false},
        {"\xC2\xA0\xE3\x80\x80/etc/passwd", false},  // Unicode spaces first
        {"\\\\server\\share\\x.exe", false},
        {"file:///etc/passwd", false},
        {"FILE:/etc/passwd", false},
        {"\tFile://host/x", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case so the counts below cover only this case's single send.
        t.log().clear();
        state().WebAddress = c.address;
        t.platform.queueAnswer(MsgAnswer::Ok);
        fs("botflash", "osm_web");
        // The prompt is shown for refused addresses too; only the shell event depends on the
        // address.
        EXPECT_EQ(events("msgbox").size(), 1u) << c.address;
        const auto opened = events("shell");
        ASSERT_EQ(opened.size(), c.opened ? 1u : 0u) << c.address;
        if (c.opened) {
            EXPECT_EQ(opened[0].data["file"], c.address);
        }
    }
}

// The search panel and several boxes are opened first so the test can see which ones the update
// screen hides. MatBox 10 and 11 sit on either side of the boundary of the panels that get hidden.
TEST_F(LeaveTest, UpdateShowsTheReleaseOnTheUpdateScreen) {
    state().VersionText = "4.2";
    showSearchPanel();
    form().EnquiryBox.setVisible(true);
    form().FeedBox.setVisible(true);
    form().AddPartBox.setVisible(true);
    form().MatBox[10]->setVisible(true);
    form().MatBox[11]->setVisible(true);

    fs("flashy", "osm_update");
    // The release text reaches the movie as its prodversion variable, and the movie plays from
    // frame 46.
    EXPECT_EQ(player("PreExcelFlash").variables().at("prodversion"), "4.2");
    EXPECT_EQ(player("PreExcelFlash").CurrentFrame(), 46);
    EXPECT_TRUE(player("PreExcelFlash").playing());
    EXPECT_TRUE(form().PreExcelBox.visible());
    EXPECT_TRUE(form().EnqShadow.visible());
    for (Control* hidden : {&form().Picture1, &form().EnquiryBox, &form().FeedBox, &form().AddPartBox}) {
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    }
    EXPECT_FALSE(form().MatBox[10]->visible());
    EXPECT_TRUE(form().MatBox[11]->visible()) << "only panels 1 to 10 are hidden";
}

TEST_F(LeaveTest, UpdateNowOpensTheUpdatePageAndEnds) {
    // The test checks that the hook is set first, so the false after the send shows a real change
    // made by osm_updatenow.
    ASSERT_TRUE(t.platform.hookSet());
    fs("PreExcelFlash", "osm_updatenow");
    const auto opened = events("shell");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].data["file"], "www.partvane-demo.example/partvane/update");
    EXPECT_EQ(opened[0].data["verb"], "");
    EXPECT_EQ(opened[0].data["show"], 3);
    EXPECT_FALSE(t.platform.hookSet());
    EXPECT_TRUE(t.platform.programEnded());
}

// Three words are sent in order on one fixture. Help sends F1 as a keystroke without waiting.
// Minimise changes only the window state, so the program must still be running afterwards. Quit
// removes the hook and ends both the platform program and the app.
TEST_F(LeaveTest, HelpMinimiseAndQuit) {
    fs("flashy", "osm_help");
    const auto keys = events("sendkeys");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].data["keys"], "{F1}");
    EXPECT_EQ(keys[0].data["wait"], false);

    fs("flashy", "osm_min");
    EXPECT_EQ(form().window.windowState(), WindowState::Minimised);
    EXPECT_FALSE(t.platform.programEnded());

    ASSERT_TRUE(t.platform.hookSet());
    fs("flashy", "osm_quit");
    EXPECT_FALSE(t.platform.hookSet());
    EXPECT_TRUE(t.platform.programEnded());
    EXPECT_TRUE(app().ended);
}

// After the first minimise the user restores the window. The restore must raise it above the z
// order it had after minimising. A second osm_min must minimise again and log a second minimise
// event instead of being ignored.
TEST_F(LeaveTest, MinimiseWorksAgainAfterTheUserRestoresAndARestoreRaisesTheWindow) {
    fs("flashy", "osm_min");
    const long raisedByMinimise = form().window.zOrder();

    form().window.userSetWindowState(WindowState::Normal);
    EXPECT_EQ(form().window.windowState(), WindowState::Normal);
    EXPECT_GT(form().window.zOrder(), raisedByMinimise);

    fs("flashy", "osm_min");
    EXPECT_EQ(form().window.windowState(), WindowState::Minimised);
    EXPECT_EQ(events("minimise").size(), 2u);
}

}  // namespace
}  // namespace pv::testing
