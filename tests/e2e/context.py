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
import layout
import mailer
import spreadsheet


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
        # A printed form goes straight to this file instead of through the print dialog.
        self.print_pdf = self.work / "printed.pdf"
        self.program_options = ("--print-pdf", str(self.print_pdf))
        if os.geteuid() == 0:
            self.env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        # The letters beyond ASCII that the cases type.
        desktop.map_keysyms(["eacute"])
        mailer.set_up_claws_mail(self.home, self.env)
        spreadsheet.set_up_calc(self.home)
        subprocess.run(["xdg-mime", "default", "libreoffice-calc.desktop", "application/vnd.ms-excel"],
                       env=self.env, check=True)

    def start_program(self) -> desktop.Program:
        self.end_session()
        self.sessions += 1
        self.program = desktop.Program(self.program_binary, self.install_dir, self.env, self.work,
                                       f"program-{self.sessions}", self.program_options)
        self.program.start()
        try:
            self.until_clicks_arrive(self.program)
        except desktop.E2EFailure as failure:
            # Seen once in many runs on a loaded machine: a program that draws its movies but
            # takes no click. Noted with what the screen held, and started once more.
            notes = self.work / f"program-{self.sessions}.no-clicks.txt"
            notes.write_text(f"{failure}\n{desktop.xdotool('getmouselocation', '--shell', check=False)}\n"
                             f"{desktop.run('xwininfo', '-root', '-tree', check=False)}")
            self.screenshot(self.work / f"program-{self.sessions}.no-clicks.png")
            print(f"     note: the program took no click; started again (see {notes})", flush=True)
            self.program.stop()
            self.sessions += 1
            self.program = desktop.Program(self.program_binary, self.install_dir, self.env, self.work,
                                           f"program-{self.sessions}", self.program_options)
            self.program.start()
            self.until_clicks_arrive(self.program)
        return self.program

    @staticmethod
    def until_clicks_arrive(program: desktop.Program) -> None:
        """The movies may still ignore the pointer for a moment after they are drawn: Home, which
        does nothing harmful when repeated, is clicked until the home page shows."""
        def home_page_shown():
            if program.state()["players"]["MainFlash"]["movie"].endswith("/intro.swf"):
                return True
            program.click(*layout.HOME, pause=0.0)
            return False

        desktop.wait_for("the program to answer a click on Home", home_page_shown, 20, interval=1.5)
        time.sleep(0.5)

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
