"""Reads back what the demo's movies do: their frames, what each frame shows, the commands its
actions and buttons send, and a player's run from one frame to the next stop.

The file itself (header, inflating, the tags of each timeline) is read by the program's own
movie-file library through its dump tool, swf_dump, named by PV_SWF_DUMP (CTest sets it). Here
only the tags' bodies are read, and only what the movie compiler writes is understood:
DefineShape, DefineEditText, DefineButton2, DefineSprite, PlaceObject2, RemoveObject2,
FrameLabel, DoAction, and the actions Push, GetVariable, GetURL, GetURL2, GotoFrame, GotoLabel,
Play, Stop, SetVariable and SetProperty.
"""

from __future__ import annotations

import json
import os
import struct
import subprocess
from dataclasses import dataclass, field

END, SHOW_FRAME, DO_ACTION, PLACE2, REMOVE2 = 0, 1, 12, 26, 28
BUTTON2, EDIT_TEXT, SPRITE, LABEL = 34, 37, 39, 43

A_PLAY, A_STOP, A_GET_VARIABLE = 0x06, 0x07, 0x1C
A_GOTO_FRAME, A_GET_URL, A_GOTO_LABEL, A_PUSH, A_GET_URL2 = 0x81, 0x83, 0x8C, 0x96, 0x9A

FSCOMMAND = "FSCommand:"


@dataclass(frozen=True)
class Variable:
    """An argument that is the value of a movie variable."""

    name: str


@dataclass
class Step:
    """One action that matters here: ("fscommand", word, argument), ("stop",), ("play",),
    ("goto", frame number from 1 or label, play)."""

    kind: str
    args: tuple = ()


@dataclass
class Frame:
    label: str | None = None
    steps: list[Step] = field(default_factory=list)
    display: dict[int, tuple[int, str | None]] = field(default_factory=dict)  # depth -> (character, name)


@dataclass
class Timeline:
    frames: list[Frame] = field(default_factory=list)

    def frame_of(self, target) -> int:
        """The frame number (from 1) of a goto's target, or 0 when it names no frame."""
        if isinstance(target, int):
            return target if 1 <= target <= len(self.frames) else 0
        for i, frame in enumerate(self.frames, start=1):
            if frame.label == target:
                return i
        return 0


@dataclass
class Field:
    variable: str
    initial: str | None
    multiline: bool


@dataclass
class Button:
    conditions: list[tuple[int, list[Step]]]  # (condition flags, steps)


@dataclass
class Movie:
    signature: bytes
    version: int
    width: float
    height: float
    timeline: Timeline
    characters: dict[int, object]

    # -- what a frame offers
    def shown(self, frame: int) -> list[tuple[object, str | None]]:
        """The characters on the main timeline at a frame (from 1), with their instance names."""
        display = self.timeline.frames[frame - 1].display
        return [(self.characters.get(c), name) for _, (c, name) in sorted(display.items())]

    def words_shown(self, frame: int) -> set[tuple[str, object]]:
        """Every command that the buttons and clips on show at a frame can send."""
        out: set[tuple[str, object]] = set()
        for character, _ in self.shown(frame):
            out |= self.words_of(character)
        return out

    def fields_shown(self, frame: int) -> list[Field]:
        """The text fields bound to a variable at a frame."""
        return [c for c, _ in self.shown(frame) if isinstance(c, Field) and c.variable]

    def words_of(self, character) -> set[tuple[str, object]]:
        if isinstance(character, Button):
            return {s.args for _, steps in character.conditions for s in steps if s.kind == "fscommand"}
        if isinstance(character, Timeline):
            return _timeline_words(character, self)
        return set()

    def all_words(self) -> set[tuple[str, object]]:
        """Every command anywhere in the movie: frame actions, buttons, clips."""
        out = _timeline_words(self.timeline, self)
        for character in self.characters.values():
            out |= self.words_of(character)
        return out

    # -- running
    def run(self, frame: int, playing: bool = True, limit: int = 1000) -> tuple[int, list[tuple[str, object]]]:
        """Enters a frame (from 1), runs its actions, and plays on while playing: returns the frame
        where the movie stops and the commands it sent on the way (a request to print the clip at
        PATH as ("print:", PATH)). The last frame loops to the first, as a player does."""
        sent: list[tuple[str, object]] = []
        frames = self.timeline.frames
        for _ in range(limit):
            goto = None
            for step in frames[frame - 1].steps:
                if step.kind == "fscommand":
                    sent.append(step.args)
                elif step.kind == "print":
                    sent.append(("print:", step.args[1]))
                elif step.kind == "stop":
                    playing = False
                elif step.kind == "play":
                    playing = True
                elif step.kind == "goto":
                    goto, playing = self.timeline.frame_of(step.args[0]), step.args[1]
                    break
            if goto:
                frame = goto
                continue
            if not playing:
                return frame, sent
            frame = frame % len(frames) + 1
        raise AssertionError(f"the movie runs on past {limit} frames")

    def host_goto(self, host_frame: int, then_play: bool) -> tuple[int, list[tuple[str, object]]]:
        """The host's GotoFrame (frames from 0), optionally followed by Play: the frame's actions
        run, and Play runs on from there."""
        frame, sent = self.run(host_frame + 1, playing=False)
        if not then_play:
            return frame, sent
        after, more = self.run(frame % len(self.timeline.frames) + 1, playing=True)
        return after, sent + more


def _timeline_words(timeline: Timeline, movie: Movie) -> set[tuple[str, object]]:
    """The commands of a timeline's frame actions and of what its frames show."""
    out: set[tuple[str, object]] = set()
    for frame in timeline.frames:
        out |= {s.args for s in frame.steps if s.kind == "fscommand"}
        for character, _ in frame.display.values():
            if character in movie.characters and movie.characters[character] is not timeline:
                out |= movie.words_of(movie.characters[character])
    return out


# ---------------------------------------------------------------- parsing


def dump(data: bytes) -> dict:
    """The movie as swf_dump reads it: signature, version, length, plainLength, rate, frames, width
    and height (twips), and tags, each with its code, its body in hex and, for a sprite, its own
    tags."""
    tool = os.environ.get("PV_SWF_DUMP")
    if not tool:
        raise RuntimeError("PV_SWF_DUMP does not name the swf_dump tool (run the tests through ctest)")
    run = subprocess.run([tool], input=data, capture_output=True, check=False)
    if run.returncode != 0:
        raise ValueError(run.stderr.decode(errors="replace").strip())
    return json.loads(run.stdout)


def _cstring(data: bytes, offset: int) -> tuple[str, int]:
    end = data.index(b"\0", offset)
    return data[offset:end].decode("utf-8"), end + 1


def _rect_bytes(data: bytes, offset: int) -> int:
    bits = data[offset] >> 3
    return (5 + 4 * bits + 7) // 8


def _steps(code: bytes) -> list[Step]:
    """The steps of an action list, with a small stack for the pushed values."""
    steps: list[Step] = []
    stack: list[object] = []
    i = 0
    while i < len(code) and code[i] != 0:
        op = code[i]
        payload = b""
        if op >= 0x80:
            (length,) = struct.unpack_from("<H", code, i + 1)
            payload = code[i + 3 : i + 3 + length]
            i += 3 + length
        else:
            i += 1
        if op == A_PUSH:
            j = 0
            while j < len(payload):
                kind = payload[j]
                j += 1
                if kind == 0:
                    text, j = _cstring(payload, j)
                    stack.append(text)
                elif kind == 7:
                    stack.append(struct.unpack_from("<i", payload, j)[0])
                    j += 4
                elif kind == 6:
                    j += 8
                    stack.append(None)
                else:
                    raise ValueError(f"push of type {kind} is not read here")
        elif op == A_GET_VARIABLE:
            stack.append(Variable(str(stack.pop())))
        elif op == A_GET_URL:
            url, j = _cstring(payload, 0)
            target, _ = _cstring(payload, j)
            if url.startswith(FSCOMMAND):
                steps.append(Step("fscommand", (url[len(FSCOMMAND) :], target)))
            elif url.lower().startswith(("print:", "printasbitmap:")):
                steps.append(Step("print", (url, target)))
        elif op == A_GET_URL2:
            target, url = stack.pop(), stack.pop()
            if isinstance(url, str) and url.startswith(FSCOMMAND):
                steps.append(Step("fscommand", (url[len(FSCOMMAND) :], target)))
        elif op == A_STOP:
            steps.append(Step("stop"))
        elif op == A_PLAY:
            if steps and steps[-1].kind == "goto":
                steps[-1] = Step("goto", (steps[-1].args[0], True))
            else:
                steps.append(Step("play"))
        elif op == A_GOTO_FRAME:
            steps.append(Step("goto", (struct.unpack_from("<H", payload)[0] + 1, False)))
        elif op == A_GOTO_LABEL:
            steps.append(Step("goto", (_cstring(payload, 0)[0], False)))
        elif op in (0x1D, 0x23):  # SetVariable, SetProperty
            del stack[-(2 if op == 0x1D else 3) :]
    return steps


def _button(body: bytes) -> Button:
    (action_offset,) = struct.unpack_from("<H", body, 3)
    at = 3 + action_offset
    conditions = []
    while True:
        next_size, flags = struct.unpack_from("<HH", body, at)
        conditions.append((flags, _steps(body[at + 4 :])))
        if next_size == 0:
            return Button(conditions)
        at += next_size


def _field(body: bytes) -> Field:
    at = 2 + _rect_bytes(body, 2)
    flags1, flags2 = body[at], body[at + 1]
    at += 2
    if flags1 & 0x01:
        at += 4  # font and height
    if flags2 & 0x80:
        raise ValueError("font class names are not read here")
    if flags1 & 0x04:
        at += 4
    if flags1 & 0x02:
        at += 2
    if flags2 & 0x20:
        at += 9
    variable, at = _cstring(body, at)
    initial = _cstring(body, at)[0] if flags1 & 0x80 else None
    return Field(variable, initial, bool(flags1 & 0x20))


def _timeline(tags: list[dict], characters: dict[int, object]) -> Timeline:
    timeline = Timeline()
    frame = Frame()
    display: dict[int, tuple[int, str | None]] = {}
    for tag in tags:
        code, body = tag["code"], bytes.fromhex(tag["body"])
        if code == LABEL:
            frame.label = _cstring(body, 0)[0]
        elif code == DO_ACTION:
            frame.steps += _steps(body)
        elif code == PLACE2:
            flags, depth = body[0], struct.unpack_from("<H", body, 1)[0]
            character = struct.unpack_from("<H", body, 3)[0] if flags & 0x02 else display[depth][0]
            name = None
            if flags & 0x20:
                at = 3 + (2 if flags & 0x02 else 0)
                if flags & 0x04:
                    at += _matrix_bytes(body, at)
                name = _cstring(body, at)[0]
            display[depth] = (character, name)
        elif code == REMOVE2:
            display.pop(struct.unpack_from("<H", body)[0], None)
        elif code == SHOW_FRAME:
            frame.display = dict(display)
            timeline.frames.append(frame)
            frame = Frame()
        elif code == BUTTON2:
            characters[struct.unpack_from("<H", body)[0]] = _button(body)
        elif code == EDIT_TEXT:
            characters[struct.unpack_from("<H", body)[0]] = _field(body)
        elif code == SPRITE:
            characters[struct.unpack_from("<H", body)[0]] = _timeline(tag["tags"], characters)
    return timeline


def _matrix_bytes(data: bytes, offset: int) -> int:
    bits = []
    for byte in data[offset : offset + 40]:
        bits.extend((byte >> (7 - k)) & 1 for k in range(8))
    pos = 0

    def take(n: int) -> int:
        nonlocal pos
        value = 0
        for _ in range(n):
            value = (value << 1) | bits[pos]
            pos += 1
        return value

    for has in range(2):  # scale, rotate
        if take(1):
            n = take(5)
            take(2 * n)
    n = take(5)
    take(2 * n)
    return (pos + 7) // 8


def read_movie(data: bytes) -> Movie:
    movie = dump(data)
    characters: dict[int, object] = {}
    timeline = _timeline(movie["tags"], characters)
    return Movie(movie["signature"].encode(), movie["version"], movie["width"] / 20, movie["height"] / 20,
                 timeline, characters)


def read_file(path: str) -> Movie:
    with open(path, "rb") as f:
        return read_movie(f.read())
