"""LibreOffice Calc as the user's spreadsheet program: saving the sheet the program pasted into,
and reading its cells back through a second, separate profile that converts it to CSV."""

import csv
import io
import subprocess
import time
from pathlib import Path

import desktop

# A new user's Calc opens "Tip of the Day" over the sheet a little after its window, and the
# program's paste then lands in the dialog.
CALC_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
"""


def set_up_calc(home: Path) -> None:
    """The test user's Calc settings: no tip dialog at start."""
    user = home / ".config" / "libreoffice" / "4" / "user"
    user.mkdir(parents=True, exist_ok=True)
    (user / "registrymodifications.xcu").write_text(CALC_SETTINGS)


def keep_file_format() -> None:
    """Enter for the default answer of "Confirm File Format", when Calc asks it: the Excel 97-2003
    format stays."""
    keep = desktop.windows_titled("Confirm File Format|Keep current format")
    if keep:
        desktop.xdotool("windowactivate", "--sync", keep[0], check=False)
        time.sleep(0.3)
        desktop.xdotool("key", "Return")
        time.sleep(0.5)


def save_open_sheet(window: str, file: Path, timeout: float = 20.0) -> None:
    """Ctrl+S in the Calc window, then Enter for the default answer of "Confirm File Format",
    which keeps the Excel 97-2003 format."""
    before = file.stat().st_mtime_ns
    desktop.xdotool("windowactivate", "--sync", window, check=False)
    time.sleep(0.5)
    desktop.xdotool("key", "ctrl+s")

    def saved():
        keep_file_format()
        return file.stat().st_mtime_ns != before

    desktop.wait_for(f"Calc to save {file.name}", saved, timeout, interval=0.5)
    time.sleep(1.0)  # the save ends with the file written


def close_saving(window: str, file: Path, others: tuple[str, ...] = (), timeout: float = 30.0) -> None:
    """Ctrl+W in the Calc window, then Enter for the default answer of each question: "Save" to
    the question whether to save the changes, and the Excel 97-2003 format kept. others are
    windows that are not the question (the program's own)."""
    before = file.stat().st_mtime_ns

    def asked():
        active = desktop.xdotool("getactivewindow", check=False).strip()
        return active if active and active != window and active not in others else None

    # On a busy screen the window may not have the keyboard yet when the keys go: ask again.
    for attempt in range(1, 4):
        desktop.xdotool("windowactivate", "--sync", window, check=False)
        time.sleep(0.5)
        desktop.xdotool("key", "ctrl+w")
        try:
            question = desktop.wait_for("Calc to ask whether to save", asked, 8)
            break
        except desktop.E2EFailure:
            if attempt == 3:
                raise
    time.sleep(0.5)
    desktop.xdotool("key", "Return")
    time.sleep(0.5)

    def saved():
        keep_file_format()
        return file.stat().st_mtime_ns != before and window not in desktop.windows_titled(file.name)

    desktop.wait_for(f"Calc to save and close {file} (question window {question})", saved, timeout,
                     interval=0.5)
    time.sleep(1.0)


def cells_of(file: Path, work: Path, env: dict) -> list[list[str]]:
    """The first sheet's cells as text, read by a headless Calc with a profile of its own."""
    profile = work / "calc-reader-profile"
    out = work / "calc-reader-out"
    out.mkdir(exist_ok=True)
    command = ["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
               "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", str(out), str(file)]
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)
    converted = out / (file.stem + ".csv")
    if done.returncode != 0 or not converted.exists():
        raise desktop.E2EFailure(f"converting {file} to CSV failed: {done.stdout} {done.stderr}")
    return list(csv.reader(io.StringIO(converted.read_text(encoding="utf-8"))))
