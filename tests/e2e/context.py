"""What the cases share: a copy of the demo installation, a test user's home folder whose mailto:
handler is Claws Mail and whose spreadsheet program is LibreOffice Calc, and the program's run.

Every program the desktop program starts (the mail and spreadsheet programs, through xdg-open)
has the test user's home folder in its environment, so ending a case ends exactly those
processes and leaves everything else on the machine alone.
"""

import os
import signal
import subprocess
import time
from pathlib import Path

import desktop
import mailer


class Context:
    def __init__(self, program: Path, demo: Path, work: Path):
        self.program_binary = program
        self.demo = demo
        self.work = work
        self.home = work / "home"
        self.install_dir = work / "installation"
        self.program: desktop.Program | None = None
        self.sessions = 0

    def set_up(self) -> None:
        if not self.program_binary.is_file():
            raise desktop.E2EFailure(f"no program at {self.program_binary}")
        desktop.copy_installation(self.demo, self.work)
        self.home.mkdir()
        runtime = self.work / "runtime"
        runtime.mkdir(mode=0o700)
        self.env = dict(os.environ, HOME=str(self.home), XDG_CONFIG_HOME=str(self.home / ".config"),
                        XDG_DATA_HOME=str(self.home / ".local" / "share"),
                        XDG_CACHE_HOME=str(self.home / ".cache"), XDG_RUNTIME_DIR=str(runtime))
        # Nothing of the desktop the suite runs in may pick the handlers.
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION",
                     "XDG_DATA_DIRS"):
            self.env.pop(name, None)
        if os.geteuid() == 0:
            self.env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        mailer.set_up_claws_mail(self.home, self.env)
        subprocess.run(["xdg-mime", "default", "libreoffice-calc.desktop", "application/vnd.ms-excel"],
                       env=self.env, check=True)

    def start_program(self) -> desktop.Program:
        self.end_session()
        self.sessions += 1
        self.program = desktop.Program(self.program_binary, self.install_dir, self.env, self.work,
                                       f"program-{self.sessions}")
        self.program.start()
        return self.program

    def end_session(self) -> None:
        """Ends the program and everything it started."""
        if self.program:
            self.program.stop()
            self.program = None
        self.end_started_programs()

    def end_started_programs(self) -> None:
        """The programs opened through the shell leave the program's session, but they keep the
        test user's home folder in their environment: those processes, and only those, end."""
        for attempt in range(30):
            pids = self.processes_of_test_user()
            if not pids:
                return
            for pid in pids:
                try:
                    os.kill(pid, signal.SIGTERM if attempt < 15 else signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.3)

    def processes_of_test_user(self) -> list[int]:
        marker = f"HOME={self.home}".encode() + b"\0"
        pids = []
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit() or int(entry.name) == os.getpid():
                continue
            try:
                environment = (entry / "environ").read_bytes()
            except OSError:
                continue
            if marker in environment:
                pids.append(int(entry.name))
        return pids

    def screenshot(self, path: Path) -> None:
        desktop.run("import", "-window", "root", str(path), check=False)

    def tear_down(self) -> None:
        self.end_session()
