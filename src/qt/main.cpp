// partvane: the desktop program; also the scripted driver (--headless), the installation check
// (--check), sharing the screenless program's command line, and the movie trace tool
// (--trace-movie).

#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "check/check_command.h"
#include "check/command_line.h"
#include "check/default_installation.h"
#include "headless/driver.h"
#include "qt/movie/movie_layer.h"
#include "qt/movie/movie_tracer.h"
#include "qt/program.h"
#include "qt/quit_signals.h"
#include "qt/readiness.h"
#include "qt/rendering.h"
#include "qt/screenshot.h"
#include "qt/state_file.h"
#include "qt/text_conv.h"

namespace {

using pv::cli::CommandLine;
using pv::cli::Program;

int runDriver(const std::string& name, const CommandLine& line, const std::string& programDir) {
    std::string folder = pv::cli::defaultInstallation(programDir);
    if (folder.empty()) folder = programDir;  // the driver then names what is missing there
    const auto driverLine = pv::headless::parseDriverArgs(line.driverArgs, folder, pv::CalendarDate{});
    if (driverLine.action == pv::headless::DriverCommandLine::Action::Usage) {
        std::cerr << pv::cli::usageError(name, Program::Desktop, driverLine.error);
        return pv::cli::kExitUsage;
    }
    return pv::headless::runDriver(line.driverArgs, folder, std::cin, std::cout, std::cerr);
}

void allowBrowserUnderRoot() {
    // The movie layer's browser cannot sandbox itself when run by root.
    if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}

int runTraceMovie(int argc, char** argv, const CommandLine& line) {
    allowBrowserUnderRoot();
    // No window is shown: no screen is needed unless the user picked one.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    pv::qt::chooseRendering(line.desktop.rendering);
    pv::movie::MovieTracer tracer(
        pv::movie::MovieLayer::defaultPageDir(pv::qt::toQ(line.desktop.moviePageDir)),
        pv::qt::toQ(line.desktop.moviePlayerDir));
    if (!tracer.open()) {
        std::cerr << "partvane: " << tracer.error().toStdString() << "\n";
        return pv::cli::kExitFailure;
    }
    pv::movie::MovieTracer::Request request;
    request.path = QString::fromStdString(line.traceFile);
    request.frames = line.traceFrames;
    request.plain = line.tracePlain;
    const auto run = tracer.trace(request, [](const pv::movie::MovieTracer::Event& event) {
        // The traced lines alone on standard output: they compare with a recorded trace as they are.
        if (event.command) {
            std::cerr << "fscommand(" << event.text.toStdString() << ", " << event.args.toStdString() << ")"
                      << std::endl;
        } else {
            std::cout << event.text.toStdString() << std::endl;
        }
    });
    if (!run.warning.isEmpty())
        std::cerr << "partvane: " << line.traceFile << ": " << run.warning.toStdString() << "\n";
    if (!run.error.isEmpty()) {
        std::cerr << "partvane: " << run.error.toStdString() << "\n";
        return pv::cli::kExitFailure;
    }
    return pv::cli::kExitOk;
}

int runDesktop(int argc, char** argv, const CommandLine& line, const std::string& programDir) {
    allowBrowserUnderRoot();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("partvane"));
    QApplication::setApplicationVersion(QStringLiteral(PV_VERSION));
    // A Wayland compositor finds the menu entry (name, icon) by this; X11 by the window class.
    QGuiApplication::setDesktopFileName(QStringLiteral("partvane"));
    pv::qt::chooseRendering(line.desktop.rendering);

    std::string installDir =
        line.installDir.empty() ? pv::cli::defaultInstallation(programDir) : line.installDir;
    if (installDir.empty()) {
        std::cerr << "partvane: no installation found (a folder holding krf.ini); give its folder\n";
        return pv::cli::kExitFailure;
    }

    pv::qt::DesktopOptions options;
    static_cast<pv::cli::DesktopOptions&>(options) = line.desktop;
    pv::qt::DesktopProgram program(options);
    // Before the start: a signal during it ends the program as soon as the start lets events run.
    const pv::qt::QuitOnSignals quitOnSignals([&program] { program.quit(); });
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
    if (started.status == pv::StartStatus::Ended || program.ended()) return pv::cli::kExitOk;

    if (line.desktop.reportStarted) {
        // For the benchmark: the wall-clock moment the user has the catalogue in front of them.
        pv::qt::whenStarted(program, 60000, [](bool shown) {
            if (shown) std::cerr << "PV_STARTED " << QDateTime::currentMSecsSinceEpoch() << std::endl;
        });
    }
    if (!line.desktop.stateFile.empty()) {
        pv::qt::writeStateFileWhileRunning(program, pv::qt::toQ(line.desktop.stateFile));
    }
    if (line.screenshot) {
        // Once the first movies show (or it is clear they will not), and a moment to draw them.
        const std::string file = *line.screenshot;
        QWidget* window = program.mainWindow();
        pv::qt::whenStarted(program, 5000, [window, file](bool) {
            pv::qt::saveScreenshotWhenSettled(
                *window, file, [](bool saved) { QCoreApplication::exit(saved ? 0 : 1); }, 500);
        });
    }
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string name = pv::cli::programName(argc > 0 ? argv[0] : nullptr, "partvane");
    const std::string programDir = pv::cli::programFolder(argc > 0 ? argv[0] : nullptr);
    const CommandLine line = pv::cli::parseCommandLine(args, Program::Desktop);
    switch (line.mode) {
        case CommandLine::Mode::Help:
            std::cout << pv::cli::helpText(name, Program::Desktop);
            return pv::cli::kExitOk;
        case CommandLine::Mode::Version:
            std::cout << pv::cli::versionText(name);
            return pv::cli::kExitOk;
        case CommandLine::Mode::Usage:
            std::cerr << pv::cli::usageError(name, Program::Desktop, line.error);
            return pv::cli::kExitUsage;
        case CommandLine::Mode::Check:
            return pv::check::runCheckCommand(name, line.installDir, std::cout, std::cerr);
        case CommandLine::Mode::Driver:
            return runDriver(name, line, programDir);
        case CommandLine::Mode::TraceMovie:
            return runTraceMovie(argc, argv, line);
        case CommandLine::Mode::Open:
            break;
    }
    return runDesktop(argc, argv, line, programDir);
}
