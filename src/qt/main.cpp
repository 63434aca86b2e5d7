// partvane: the desktop program, or with --headless the scripted driver.

#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "headless/driver.h"
#include "qt/command_line.h"
#include "qt/program.h"
#include "qt/readiness.h"
#include "qt/screenshot.h"
#include "qt/text_conv.h"

namespace {

std::string programFolder(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path().string();
    return std::filesystem::absolute(argv0, error).parent_path().string();
}

// The installations to try when none is given, after the program's own folder.
std::vector<std::string> fallbackInstallations() {
    std::vector<std::string> candidates;
#ifdef PV_INSTALLED_DEMO_DIR
    candidates.emplace_back(PV_INSTALLED_DEMO_DIR);
#endif
#ifdef PV_SOURCE_DEMO_DIR
    candidates.emplace_back(PV_SOURCE_DEMO_DIR);
#endif
    return candidates;
}

int runDesktop(int argc, char** argv, const pv::qt::CommandLine& line, const std::string& programDir) {
    // The movie layer's browser cannot sandbox itself when run by root.
    if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("partvane"));
    QApplication::setApplicationVersion(QStringLiteral(PV_VERSION));

    std::string installDir = line.installDir;
    if (installDir.empty()) installDir = pv::qt::defaultInstallDir(programDir, fallbackInstallations());
    if (installDir.empty()) {
        std::cerr << "partvane: no installation found (a folder holding krf.ini); give its folder\n";
        return 1;
    }

    pv::qt::DesktopProgram program;
    const pv::StartResult started = program.start(installDir);
    if (started.status == pv::StartStatus::Failed) {
        const std::string message =
            started.error ? started.error->message() : "the installation cannot be read";
        std::cerr << "partvane: " << message << "\n";
        if (!line.screenshot) {
            QMessageBox::critical(nullptr, QStringLiteral("Partvane"),
                                  QStringLiteral("The catalogue cannot start.\n\n") + pv::qt::toQ(message));
        }
        return started.exitCode();
    }
    if (started.status == pv::StartStatus::Ended || program.ended()) return 0;

    if (std::getenv("PV_REPORT_STARTED")) {
        // For the benchmark: the wall-clock moment the user has the catalogue in front of them.
        pv::qt::whenStarted(program, 60000, [](bool shown) {
            if (shown) std::cerr << "PV_STARTED " << QDateTime::currentMSecsSinceEpoch() << std::endl;
        });
    }
    if (line.screenshot) {
        // Once the first movies show (or it is clear they will not), and a moment to draw them.
        const std::string file = *line.screenshot;
        QWidget* window = program.mainWindow();
        pv::qt::whenStarted(program, 10000, [window, file](bool) {
            pv::qt::saveScreenshotWhenSettled(
                *window, file, [](bool saved) { QCoreApplication::exit(saved ? 0 : 1); }, 500);
        });
    }
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string program = "partvane";
    const std::string programDir = programFolder(argc > 0 ? argv[0] : "");
    const pv::qt::CommandLine line = pv::qt::parseCommandLine(args);
    switch (line.mode) {
        case pv::qt::CommandLine::Mode::Help:
            std::cout << pv::qt::usageText(program);
            return 0;
        case pv::qt::CommandLine::Mode::Version:
            std::cout << program << " " << PV_VERSION << "\n";
            return 0;
        case pv::qt::CommandLine::Mode::Usage:
            std::cerr << program << ": " << line.error << "\n" << pv::qt::usageText(program);
            return 2;
        case pv::qt::CommandLine::Mode::Headless:
            return pv::headless::runDriver(line.headlessArgs, programDir, std::cin, std::cout, std::cerr);
        case pv::qt::CommandLine::Mode::Desktop:
            break;
    }
    return runDesktop(argc, argv, line, programDir);
}
