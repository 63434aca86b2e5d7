#include "enquiry/handover.h"

#include "mainwindow/app.h"

namespace pv::enquiry {

void showPreparing(App& app, long frame) {
    MoviePlayer& panel = *app.form1.PreExcelFlash;
    panel.GotoFrame(frame);
    panel.Play();
    app.ports.loop.doEvents();
    app.ports.loop.sleep(1000);
}

void handOver(App& app, const std::string& text, const std::string& target, Timer& wait,
              const std::vector<std::vector<std::string>>* cells) {
    app.form1.Text3.setText(text);  // the hidden work box keeps what was handed over
    app.state.ShellTarget = target;
    app.ports.clipboard.clear();
    if (cells) {
        app.ports.clipboard.setTextAndTable(text, *cells);
    } else {
        app.ports.clipboard.setText(text);
    }
    app.handOverAccepted = app.ports.shell.open(app.state.ShellTarget, "", 0);
    app.state.WaitTicks = 0;
    wait.setEnabled(true);
}

}  // namespace pv::enquiry
