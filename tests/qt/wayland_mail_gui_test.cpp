// The enquiry handed to the user's real mail program, where a script has set one up as the
// mailto: handler (PV_MAIL_HANDOVER): its compose window opens and the program shows success,
// never its failure frame, whether or not the desktop lets it see that window.

#include <signal.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <set>

#include "gui_fixture.h"
#include "processes.h"

namespace pv::qt::testing {
namespace {

constexpr long kMailFailureFrame = 26;

class WaylandMail : public DesktopTest {
  protected:
    void SetUp() override {
        if (!std::getenv("PV_MAIL_HANDOVER")) GTEST_SKIP() << "no mail program set up (PV_MAIL_HANDOVER)";
        DesktopTest::SetUp();
        useDesktopOpener();
        before_ = processesNamed("claws-mail");
    }
    void TearDown() override {
        for (int pid : processesNamed("claws-mail")) {
            if (!before_.count(pid)) kill(pid, SIGTERM);
        }
        DesktopTest::TearDown();
    }
    std::set<int> before_;
};

TEST_F(WaylandMail, TheComposeWindowOpensAndTheProgramShowsSuccess) {
    start();
    // The word itself asks for no rows; typing one needs a click in a text box, which crashes
    // Qt's Wayland input method where the compositor has no input device (weston headless).
    Form1& form = app().form1;
    command(*form.flashy, "osm_enquiry");
    form.PreExcelFlash->onFSCommand("osm_email", "");
    ASSERT_TRUE(waitFor([&] { return !form.Timer3->enabled(); }, 25000))
        << "still waiting for the mail window";
    EXPECT_NE(form.PreExcelFlash->CurrentFrame(), kMailFailureFrame) << "the failure frame";
    EXPECT_FALSE(seen(widget("PreExcelBox")));

    // The mail program did open its window: in the list where there is one, else as a process.
    OtherWindows& windows = program->platform().ports().windows;
    if (windows.seesOtherWindows()) {
        EXPECT_TRUE(waitFor(
            [&] {
                for (const pv::OutsideWindow& window : windows.topLevelWindows()) {
                    if (QString::fromStdString(window.title)
                            .contains(QStringLiteral("Enquiry from Partvane")))
                        return true;
                }
                return false;
            },
            20000));
    } else {
        EXPECT_TRUE(waitFor([&] { return processesNamed("claws-mail").size() > before_.size(); }, 20000));
    }
}

}  // namespace
}  // namespace pv::qt::testing
