/*
 * Starts the program from an installation folder. Main makes the folder absolute, makes it the
 * current directory and reads the installation files. It then runs the main window's load with a
 * layout factor of 1, measures the real factor for later layouts and shows the window. Failures
 * come back as a Failed result carrying the file error, and a load that ended the program comes
 * back as Ended.
 */
#include "wiring/startup.h"

#include <filesystem>
#include <system_error>

#include "mainwindow/app.h"
#include "startup/install_files.h"
#include "wiring/form_load.h"

namespace pv {

namespace {

namespace fs = std::filesystem;

StartResult failed(FileError error) {
    return {StartStatus::Failed, std::move(error)};
}

// Relative paths built later must not depend on the folder we are about to enter.
std::string absoluteFolder(const std::string& folder) {
    // An empty folder means the current one; if the path cannot be made absolute, the folder is
    // kept as given.
    std::error_code ignored;
    const fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ignored);
    return absolute.empty() ? folder : absolute.string();
}

std::optional<FileError> enterFolder(const std::string& appDir) {
    // An empty folder means the root.
    const fs::path path = appDir.empty() ? fs::path("/") : fs::path(appDir);
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        const bool exists = fs::exists(path, error);
        // The error tells apart a path that is a file from one where nothing exists.
        return FileError{path.string(), 0, 0, "an installation folder", exists ? "a file" : "nothing there"};
    }
    fs::current_path(path, error);
    // Once entered, relative paths used later resolve inside the installation.
    if (error) return FileError{path.string(), 0, 0, "a folder the program can enter", error.message()};
    return std::nullopt;
}

}  // namespace

StartResult Main(App& app, const std::string& folder) {
    AppState& state = app.state;
    state.AppDir = appDirFrom(absoluteFolder(folder));
    // The folder must be entered before the installation is read.
    if (auto error = enterFolder(state.AppDir)) return failed(std::move(*error));

    if (FileStatus error = readInstallation(state.AppDir, state)) return failed(std::move(*error));

    // The first layout always uses a factor of 1; the measured factor serves later layouts.
    state.DpiFactor = 1;
    if (FileStatus error = Form_Load(app)) return failed(std::move(*error));
    // A load that refused a second copy returns no error, so app.ended is checked before measuring
    // the screen or showing the window.
    if (app.ended) return {StartStatus::Ended, std::nullopt};
    state.DpiFactor = dpiFactorFor(app.ports.environment.screen().pixelsPerInch);

    app.helpFile = state.AppDir + "/partvane.hlp";
    app.form1.window.setVisible(true);
    return {};
}

}  // namespace pv
