#!/usr/bin/env python3
"""The desktop program stopped by SIGTERM, SIGINT or SIGHUP ends as Quit ends it: exit status 0,
no process it started left running, its single-copy lock released.

    quit_signals_test.py PARTVANE DEMO_DIR

Runs on whatever display the environment names (X11 or Wayland)."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

PROGRAM = DEMO = None
START_TIMEOUT_S = 60
END_TIMEOUT_S = 20


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def descendants_of(pid):
    found, todo = [], [pid]
    while todo:
        for child in children_of(todo.pop()):
            found.append(child)
            todo.append(child)
    return found


def command_of(pid):
    """The command line of a live process; None when it is gone (a zombie counts as gone)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                return None
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return None


class QuitOnSignal(unittest.TestCase):
    def run_and_stop(self, signum):
        runtime = tempfile.mkdtemp(prefix="pv-signal-")
        self.addCleanup(shutil.rmtree, runtime, True)
        os.chmod(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        if os.getuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        if "WAYLAND_DISPLAY" in os.environ and os.environ.get("XDG_RUNTIME_DIR"):
            # The compositor's socket lives in the session's runtime folder.
            env["WAYLAND_DISPLAY"] = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        process = subprocess.Popen([PROGRAM, "--report-started", DEMO], env=env, stderr=subprocess.PIPE, text=True)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        deadline = time.monotonic() + START_TIMEOUT_S
        for line in process.stderr:
            if line.startswith("PV_STARTED"):
                break
            self.assertLess(time.monotonic(), deadline, "the program did not show its catalogue")
        else:
            self.fail(f"the program ended before showing its catalogue (status {process.wait()})")
        # What it writes from now on must not fill the pipe and stall it.
        threading.Thread(target=lambda: process.stderr.read(), daemon=True).start()
        lock = os.path.join(runtime, "partvane.lock")
        self.assertTrue(os.path.exists(lock), "the running program holds no lock file")
        helpers = descendants_of(process.pid)
        self.assertTrue(helpers, "the movie layer started no helper process")

        process.send_signal(signum)
        try:
            status = process.wait(END_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self.fail(f"still running {END_TIMEOUT_S} s after {signum.name}")
        self.assertEqual(status, 0, f"exit status after {signum.name}")
        left = {}
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            left = {pid: cmd for pid in helpers if (cmd := command_of(pid))}
            if not left:
                break
            time.sleep(0.1)
        for pid in left:
            os.kill(pid, signal.SIGKILL)
        self.assertEqual(left, {}, f"processes left after {signum.name}")
        self.assertFalse(os.path.exists(lock), f"lock file left after {signum.name}")

    def test_each_signal_ends_the_program_as_quit_does(self):
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=signum.name):
                self.run_and_stop(signum)


if __name__ == "__main__":
    PROGRAM, DEMO = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
