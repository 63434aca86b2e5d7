"""The desktop program driven as a user would: real pointer clicks and keys through xdotool on an
X display with a window manager, and the program's state read from the file that its
--state-file option names.

Positions are given in the main window's design pixels (800 x 600, the back movie's stage); the
window is stretched to the screen's width, so they are scaled to its real size.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path


class E2EFailure(AssertionError):
    pass


def run(*args: str, check: bool = True, env: dict | None = None) -> str:
    done = subprocess.run(list(args), capture_output=True, text=True, env=env)
    if check and done.returncode != 0:
        raise E2EFailure(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.strip()}")
    return done.stdout


def xdotool(*args: str, check: bool = True) -> str:
    return run("xdotool", *args, check=check)


def wait_for(what: str, probe, timeout: float = 10.0, interval: float = 0.2):
    """Calls probe until it gives something true; fails naming what was awaited."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = probe()
        if last:
            return last
        if time.monotonic() > deadline:
            raise E2EFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def windows_titled(pattern: str) -> list[str]:
    """The ids of visible windows whose title matches the pattern (a regular expression)."""
    out = xdotool("search", "--onlyvisible", "--name", pattern, check=False)
    return out.split()


def window_title(window: str) -> str:
    return xdotool("getwindowname", window, check=False).strip()


def client_geometry(window: str) -> tuple[int, int, int, int]:
    info = run("xwininfo", "-id", window)
    values = {}
    for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
        match = re.search(rf"{key}:\s+(-?\d+)", info)
        if not match:
            raise E2EFailure(f"xwininfo gave no {key} for window {window}")
        values[key] = int(match.group(1))
    return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
            values["Height"])


def map_state(window: str) -> str:
    """IsViewable, IsUnMapped (a minimised window) or IsUnviewable."""
    match = re.search(r"Map State:\s+(\w+)", run("xwininfo", "-id", window, check=False))
    return match.group(1) if match else ""


def differing_share(first: Path, second: Path, area: tuple[int, int, int, int]) -> float:
    """The share of an area's pixels (screen pixels: left, top, width, height) that differ between
    two screenshots by more than a tenth of the colour range, so that a faint blend of an edge
    does not count and a changed word does."""
    left, top, width, height = area
    crop = f"[{width}x{height}+{left}+{top}]"
    done = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", f"{first}{crop}", f"{second}{crop}",
                           "null:"], capture_output=True, text=True)
    # compare's status is 1 when the pictures differ, 2 when it could not compare them.
    try:
        differing = float(done.stderr.split()[0])
    except (IndexError, ValueError):
        raise E2EFailure(f"compare gave no pixel count for {first} and {second} ({done.returncode}): "
                         f"{done.stderr.strip()}") from None
    return differing / (width * height)


def map_keysyms(keysyms: list[str]) -> None:
    """Gives each keysym a key of its own. xdotool types a character that no key makes by
    remapping a key for the moment, and a program may read that key before the new mapping
    reaches it: the character is lost."""
    free = [line.split()[1] for line in run("xmodmap", "-pke").splitlines()
            if line.startswith("keycode") and line.rstrip().endswith("=")]
    if len(free) < len(keysyms):
        raise E2EFailure(f"no free keys for {keysyms}")
    for keycode, keysym in zip(free, keysyms):
        run("xmodmap", "-e", f"keycode {keycode} = {keysym}")


class Program:
    """One run of the desktop program on an installation, with its own state file."""

    def __init__(self, binary: Path, install_dir: Path, env: dict, log_dir: Path, name: str,
                 options: tuple[str, ...] = ()):
        self.binary = binary
        self.install_dir = install_dir
        self.state_file = log_dir / f"{name}.state.json"
        self.log_path = log_dir / f"{name}.log"
        self.env = dict(env)
        self.options = ("--state-file", str(self.state_file), "--report-started", *options)
        self.process: subprocess.Popen | None = None
        self.window: str | None = None
        self.scale = 1.0
        self.origin = (0, 0)

    # -- start and stop

    def start(self, timeout: float = 60.0) -> None:
        if self.state_file.exists():
            self.state_file.unlink()
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([str(self.binary), *self.options, str(self.install_dir)], env=self.env,
                                        stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True)

        def main_window():
            if self.process.poll() is not None:
                raise E2EFailure(f"the program ended at start (exit {self.process.returncode}); "
                                 f"see {self.log_path}")
            ids = xdotool("search", "--onlyvisible", "--pid", str(self.process.pid), check=False).split()
            best = None
            for window in ids:
                x, y, w, h = client_geometry(window)
                if w >= 640 and (best is None or w > best[1]):
                    best = (window, w)
            return best[0] if best else None

        self.window = wait_for("the main window", main_window, timeout)
        x, y, w, h = client_geometry(self.window)
        self.origin = (x, y)
        self.scale = w / 800.0
        # The program says when the first movies are drawn; their buttons answer a moment later.
        wait_for("the first movies to be drawn", lambda: "PV_STARTED" in self.log_path.read_text(), timeout)
        self.wait_state("the state file", lambda s: s["players"].get("MainFlash", {}).get("movie"), timeout)
        time.sleep(1.0)
        self.audit()

    def stop(self) -> None:
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait(10)
        if getattr(self, "log", None):
            self.log.close()

    # -- what the program shows

    def state(self) -> dict:
        try:
            return json.loads(self.state_file.read_text())
        except (OSError, ValueError):
            return {"state": {}, "players": {}, "shown": {}}

    def wait_state(self, what: str, predicate, timeout: float = 10.0) -> dict:
        def probe():
            if self.process.poll() is not None:
                raise E2EFailure(f"the program ended (exit {self.process.returncode}) while waiting for {what}")
            snapshot = self.state()
            try:
                return snapshot if predicate(snapshot) else None
            except (KeyError, IndexError, TypeError):
                return None

        try:
            return wait_for(what, probe, timeout)
        except E2EFailure as failure:
            raise E2EFailure(f"{failure}; the state was {json.dumps(self.brief_state())}") from None

    def brief_state(self) -> dict:
        s = self.state()
        keys = ("CurrentProduct", "CurrentMaterial", "CurrentFinish", "HistCount", "HistPos", "EnqCount",
                "EnqSelRow", "WaitTicks", "ShellTarget")
        brief = {k: s.get("state", {}).get(k) for k in keys}
        brief["MainFlash"] = s.get("players", {}).get("MainFlash")
        brief["shown"] = {k: v for k, v in s.get("shown", {}).items() if v}
        return brief

    # -- what the user does

    def point(self, x: float, y: float) -> tuple[int, int]:
        return (round(self.origin[0] + x * self.scale), round(self.origin[1] + y * self.scale))

    def click(self, x: float, y: float, pause: float = 0.4) -> None:
        """A left click at a point of the window in design pixels."""
        sx, sy = self.point(x, y)
        # A button that appeared under a pointer that has not moved since is not under it for
        # the movie until the pointer moves.
        xdotool("mousemove", "--sync", str(sx + 4), str(sy + 3))
        time.sleep(0.1)
        xdotool("mousemove", "--sync", str(sx), str(sy))
        time.sleep(0.2)
        xdotool("click", "1")
        time.sleep(pause)
        self.audit()

    def area(self, left: float, top: float, width: float, height: float) -> tuple[int, int, int, int]:
        """A rectangle of the window in design pixels, in screen pixels."""
        x, y = self.point(left, top)
        return (x, y, round(width * self.scale), round(height * self.scale))

    def restore_from_taskbar(self) -> None:
        """Brings a minimised window back as a taskbar does: activated through the window manager,
        mapped directly if that does not do it. The pointer stays where it is."""
        run("timeout", "5", "xdotool", "windowactivate", "--sync", self.window, check=False)
        if map_state(self.window) != "IsViewable":
            run("timeout", "5", "xdotool", "windowmap", "--sync", self.window, check=False)
        wait_for("the window to show again", lambda: map_state(self.window) == "IsViewable", 10)

    def click_box(self, left: float, top: float, width: float, height: float, pause: float = 0.4) -> None:
        self.click(left + width / 2, top + height / 2, pause)

    def focus(self) -> None:
        xdotool("windowactivate", "--sync", self.window, check=False)
        time.sleep(0.2)

    def key(self, *keys: str, pause: float = 0.2) -> None:
        xdotool("key", "--delay", "60", *keys)
        time.sleep(pause)
        self.audit()

    def type(self, text: str, pause: float = 0.3) -> None:
        xdotool("type", "--delay", "40", text)
        time.sleep(pause)
        self.audit()

    def audit(self, timeout: float = 15.0) -> None:
        """After every step the screen must agree with the program (the program's own audit, in
        its state file): given time to settle (a movie takes a while to draw on a busy machine),
        what it still finds is a failure."""
        if self.process is None or self.process.poll() is not None:
            return  # the step ended the program
        def agrees():
            if self.process.poll() is not None:
                return True
            state = self.state()
            return state if state.get("audit") == [] else None
        try:
            wait_for("the screen to agree with the program", agrees, timeout, interval=0.1)
        except E2EFailure:
            findings = self.state().get("audit")
            raise E2EFailure(f"the screen differs from the program: {findings}") from None

    def screenshot(self, path: Path) -> None:
        run("import", "-window", "root", str(path), check=False)


def copy_installation(demo: Path, into: Path) -> Path:
    target = into / "installation"
    shutil.copytree(demo, target, symlinks=False)
    return target


def make_temp_dir(prefix: str) -> Path:
    return Path(tempfile.mkdtemp(prefix=prefix))
