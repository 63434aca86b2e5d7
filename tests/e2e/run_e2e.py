#!/usr/bin/env python3
"""The end-to-end suite: the desktop program on a copy of the demo installation, driven with real
clicks and keys under one virtual screen with a window manager, handing its enquiry to Claws Mail
and LibreOffice Calc.

    tests/e2e/run_e2e.py --program build-e2e/src/qt/partvane [--keep] [CASE ...]

Needs an X display with a window manager (scripts/test-e2e.sh starts Xvfb and xfwm4). Each case
prints PASS or FAIL with the reason; the exit status is 1 when any failed. Logs, screenshots of
failures and the files the other programs wrote are kept in the work folder it names.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time
import traceback
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import cases  # noqa: E402
from context import Context  # noqa: E402

ROOT = HERE.parent.parent


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", type=Path, default=ROOT / "build-e2e" / "src" / "qt" / "partvane")
    parser.add_argument("--demo", type=Path, default=ROOT / "demo")
    parser.add_argument("--keep", action="store_true", help="keep the work folder after a pass")
    parser.add_argument("cases", nargs="*", help=f"cases to run (default all): {', '.join(cases.ALL)}")
    args = parser.parse_args()

    if not os.environ.get("DISPLAY"):
        print("run_e2e.py: no DISPLAY; run it through scripts/test-e2e.sh", file=sys.stderr)
        return 2
    chosen = args.cases or list(cases.ALL)
    unknown = [c for c in chosen if c not in cases.ALL]
    if unknown:
        print(f"run_e2e.py: unknown case(s) {', '.join(unknown)}", file=sys.stderr)
        return 2

    work = Path(tempfile.mkdtemp(prefix="partvane-e2e-"))
    print(f"work folder: {work}")
    context = Context(program=args.program.resolve(), demo=args.demo.resolve(), work=work)
    failed = []
    started = time.monotonic()
    try:
        context.set_up()
        for name in chosen:
            case_started = time.monotonic()
            try:
                cases.ALL[name](context)
                print(f"PASS {name} ({time.monotonic() - case_started:.0f} s)", flush=True)
            except Exception as failure:  # every failure is reported and the next case runs
                failed.append(name)
                shot = work / f"{name}.failure.png"
                context.screenshot(shot)
                print(f"FAIL {name} ({time.monotonic() - case_started:.0f} s): {failure}", flush=True)
                if not isinstance(failure, AssertionError):
                    traceback.print_exc()
                print(f"     screenshot: {shot}", flush=True)
            finally:
                context.end_session()
    finally:
        context.tear_down()
    print(f"{len(chosen) - len(failed)} of {len(chosen)} cases passed in {time.monotonic() - started:.0f} s")
    if failed:
        print(f"failed: {', '.join(failed)}; logs in {work}")
        return 1
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
