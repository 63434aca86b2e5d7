#pragma once

// The clipboard, the shell and the program's own life.

#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace pv::qt {

class QtClipboard final : public Clipboard {
  public:
    void clear() override;
    void setText(const std::string& text) override;
    void setTextAndTable(const std::string& text,
                         const std::vector<std::vector<std::string>>& cells) override;
};

// The cells as an HTML table whose every cell is marked as text, so that a spreadsheet pasting it
// keeps "1/4", "0012" or "=A1" as written.
QString htmlTable(const std::vector<std::vector<std::string>>& cells);

// What the shell opens for a target: a mailto: address with its blanks encoded, an address
// with a scheme as it is, a path as a local file, and an address without a scheme
// ("www.example/partvane/update") as a web address.
QUrl shellUrl(const std::string& target);

class DesktopShell final : public Shell {
  public:
    using Opener = std::function<bool(const QUrl&)>;
    DesktopShell();  // opens through QDesktopServices
    explicit DesktopShell(Opener opener) : opener_(std::move(opener)) {}

    bool open(const std::string& target, const std::string& verb, int showMode) override;
    // In a new folder under the system's temporary folder; the folders go with the shell.
    std::string freshCopy(const std::string& file) override;

  private:
    Opener opener_;
    std::vector<std::unique_ptr<QTemporaryDir>> copyFolders_;
};

class QtEventLoop final : public EventLoop {
  public:
    void doEvents() override;
    void sleep(int milliseconds) override;
    void endProgram() override;
    // The program ended itself (perhaps before the event loop ran).
    bool ended() const { return ended_; }

  private:
    bool ended_ = false;
};

}  // namespace pv::qt
