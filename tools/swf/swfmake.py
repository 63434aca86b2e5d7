#!/usr/bin/env python3
"""Compiles a readable movie description into an SWF 8 movie with ActionScript 2 actions.

Usage: swfmake.py DESCRIPTION.txt -o OUT.swf [--compress]

The description format is documented in README.md beside this file.
"""

from __future__ import annotations

import argparse
import struct
import sys
import zlib
from dataclasses import dataclass, field

TWIPS_PER_PIXEL = 20
DEVICE_FONT_NAME = "_sans"
FONT_ID = 1


class DescriptionError(Exception):
    """A mistake in a description; the message names the line and what was expected."""


# ---------------------------------------------------------------- binary writing


class BitWriter:
    def __init__(self) -> None:
        self.bits: list[int] = []

    def ub(self, value: int, nbits: int) -> None:
        if value < 0 or value >= (1 << nbits) and nbits > 0:
            raise ValueError(f"{value} does not fit in {nbits} unsigned bits")
        for i in reversed(range(nbits)):
            self.bits.append((value >> i) & 1)

    def sb(self, value: int, nbits: int) -> None:
        self.ub(value & ((1 << nbits) - 1), nbits)

    def to_bytes(self) -> bytes:
        padded = self.bits + [0] * (-len(self.bits) % 8)
        out = bytearray()
        for i in range(0, len(padded), 8):
            byte = 0
            for bit in padded[i : i + 8]:
                byte = (byte << 1) | bit
            out.append(byte)
        return bytes(out)


def signed_bits(*values: int) -> int:
    """Bits needed to hold every value as a signed bit field."""
    needed = 1
    for v in values:
        n = 1
        while not (-(1 << (n - 1)) <= v < (1 << (n - 1))):
            n += 1
        needed = max(needed, n)
    return needed


def rect(xmin: int, xmax: int, ymin: int, ymax: int) -> bytes:
    n = signed_bits(xmin, xmax, ymin, ymax)
    w = BitWriter()
    w.ub(n, 5)
    for v in (xmin, xmax, ymin, ymax):
        w.sb(v, n)
    return w.to_bytes()


def translate_matrix(x: int, y: int) -> bytes:
    w = BitWriter()
    w.ub(0, 1)  # no scale
    w.ub(0, 1)  # no rotation
    n = signed_bits(x, y) if (x or y) else 0
    w.ub(n, 5)
    if n:
        w.sb(x, n)
        w.sb(y, n)
    return w.to_bytes()


def cstring(text: str) -> bytes:
    encoded = text.encode("utf-8")
    if b"\0" in encoded:
        raise ValueError("text may not contain a NUL character")
    return encoded + b"\0"


def rgb(colour: tuple[int, int, int]) -> bytes:
    return bytes(colour)


def rgba(colour: tuple[int, int, int]) -> bytes:
    return bytes(colour) + b"\xff"


def tag(code: int, body: bytes = b"", force_long: bool = False) -> bytes:
    if len(body) < 0x3F and not force_long:
        return struct.pack("<H", (code << 6) | len(body)) + body
    return struct.pack("<HI", (code << 6) | 0x3F, len(body)) + body


# Tag codes
END, SHOW_FRAME, DEFINE_SHAPE, SET_BACKGROUND_COLOR, DO_ACTION = 0, 1, 2, 9, 12
PLACE_OBJECT2, REMOVE_OBJECT2, DEFINE_BUTTON2, DEFINE_EDIT_TEXT = 26, 28, 34, 37
DEFINE_SPRITE, FRAME_LABEL, DEFINE_FONT2, FILE_ATTRIBUTES = 39, 43, 48, 69

# Action codes
A_PLAY, A_STOP, A_SET_VARIABLE, A_GET_VARIABLE, A_SET_PROPERTY = 0x06, 0x07, 0x1D, 0x1C, 0x23
A_GOTO_FRAME, A_GET_URL, A_GOTO_LABEL, A_PUSH, A_GET_URL2 = 0x81, 0x83, 0x8C, 0x96, 0x9A

# What print and printAsBitmap print of the clip: the bounding box of its frames, the box of each
# frame, or the largest box of them.
PRINT_BOXES = ("bmovie", "bframe", "bmax")

# Button conditions: the mouse released over the button (on release), the mouse coming over it
# (on rollOver). A key press is the key's code in the top seven bits.
COND_OVER_DOWN_TO_OVER_UP = 0x0008
COND_IDLE_TO_OVER_UP = 0x0001
KEY_SHIFT = 9

# Keys a button can answer besides its printable characters.
BUTTON_KEYS = {"left": 1, "right": 2, "home": 3, "end": 4, "insert": 5, "delete": 6, "backspace": 8,
               "enter": 13, "up": 14, "down": 15, "pageup": 16, "pagedown": 17, "tab": 18, "escape": 19,
               "space": 32}


def action(code: int, payload: bytes = b"") -> bytes:
    if code < 0x80:
        return bytes([code])
    return bytes([code]) + struct.pack("<H", len(payload)) + payload


def push_string(text: str) -> bytes:
    return action(A_PUSH, b"\x00" + cstring(text))


def push_number(value: float) -> bytes:
    if float(value).is_integer() and -(2**31) <= value < 2**31:
        return action(A_PUSH, b"\x07" + struct.pack("<i", int(value)))
    # Doubles are stored high word first.
    raw = struct.pack("<d", float(value))
    return action(A_PUSH, b"\x06" + raw[4:] + raw[:4])


# ---------------------------------------------------------------- description model


@dataclass
class Value:
    text: str
    variable: bool = False  # True: the value of the movie variable named text

    def push(self) -> bytes:
        if self.variable:
            return push_string(self.text) + action(A_GET_VARIABLE)
        return push_string(self.text)


@dataclass
class Frame:
    label: str | None = None
    tags: list[bytes] = field(default_factory=list)
    actions: list[bytes] = field(default_factory=list)


@dataclass
class Timeline:
    name: str
    line: int
    frames: list[Frame] = field(default_factory=list)
    depths: dict[str, int] = field(default_factory=dict)
    next_depth: int = 1

    def control_tags(self) -> bytes:
        out = bytearray()
        for frame in self.frames:
            if frame.label:
                out += tag(FRAME_LABEL, cstring(frame.label))
            for t in frame.tags:
                out += t
            if frame.actions:
                out += tag(DO_ACTION, b"".join(frame.actions) + b"\0")
            out += tag(SHOW_FRAME)
        out += tag(END)
        return bytes(out)


@dataclass
class Movie:
    width: float = 550
    height: float = 400
    background: tuple[int, int, int] = (255, 255, 255)
    rate: float = 12
    version: int = 8
    definitions: list[bytes] = field(default_factory=list)
    sprites: dict[str, int] = field(default_factory=dict)
    next_id: int = FONT_ID + 1
    uses_font: bool = False

    def new_id(self) -> int:
        ident = self.next_id
        self.next_id += 1
        return ident


# ---------------------------------------------------------------- tokens


@dataclass
class Token:
    text: str
    quoted: bool = False


def tokenize(line: str, where: str) -> list[Token]:
    tokens: list[Token] = []
    if line.lstrip().startswith("#"):
        return tokens  # a comment line; colours are written #RRGGBB, so '#' elsewhere is text
    i = 0
    while i < len(line):
        c = line[i]
        if c.isspace():
            i += 1
        elif c == ";":
            tokens.append(Token(";"))
            i += 1
        elif c == '"':
            i += 1
            text = []
            while True:
                if i >= len(line):
                    raise DescriptionError(f"{where}: expected a closing double quote")
                if line[i] == "\\" and i + 1 < len(line):
                    text.append(line[i + 1])
                    i += 2
                elif line[i] == '"':
                    i += 1
                    break
                else:
                    text.append(line[i])
                    i += 1
            tokens.append(Token("".join(text), quoted=True))
        else:
            start = i
            while i < len(line) and not line[i].isspace() and line[i] not in ';"':
                i += 1
            tokens.append(Token(line[start:i]))
    return tokens


# ---------------------------------------------------------------- parser


class Parser:
    def __init__(self, source_name: str) -> None:
        self.source_name = source_name
        self.movie = Movie()
        self.main = Timeline("main movie", 0)
        self.current: Timeline = self.main
        self.where = source_name

    # -- small readers
    def fail(self, expected: str) -> None:
        raise DescriptionError(f"{self.where}: {expected}")

    def number(self, token: Token | None, what: str) -> float:
        if token is None or token.quoted:
            self.fail(f"expected a number for {what}")
        try:
            return float(token.text)
        except ValueError:
            self.fail(f"expected a number for {what}, found {token.text!r}")
        raise AssertionError

    def twips(self, token: Token | None, what: str) -> int:
        return round(self.number(token, what) * TWIPS_PER_PIXEL)

    def colour(self, token: Token | None, what: str) -> tuple[int, int, int]:
        text = token.text if token else ""
        if len(text) != 7 or text[0] != "#":
            self.fail(f"expected a colour #RRGGBB for {what}, found {text!r}")
        try:
            return (int(text[1:3], 16), int(text[3:5], 16), int(text[5:7], 16))
        except ValueError:
            self.fail(f"expected a colour #RRGGBB for {what}, found {text!r}")
        raise AssertionError

    def word(self, token: Token | None, what: str) -> str:
        if token is None or not token.text:
            self.fail(f"expected {what}")
        return token.text

    def frame(self) -> Frame:
        if not self.current.frames:
            self.fail(f"expected a 'frame' line before the content of the {self.current.name}")
        return self.current.frames[-1]

    def options(self, tokens: list[Token], known: dict[str, bool]) -> dict[str, Token | bool]:
        """Reads 'key value' options (or bare flags, known[key] False) up to the end."""
        found: dict[str, Token | bool] = {}
        i = 0
        while i < len(tokens):
            key = tokens[i].text
            if tokens[i].quoted or key not in known:
                self.fail(f"expected one of the options {', '.join(sorted(known))}, found {key!r}")
            if known[key]:
                if i + 1 >= len(tokens):
                    self.fail(f"expected a value after {key!r}")
                found[key] = tokens[i + 1]
                i += 2
            else:
                found[key] = True
                i += 1
        return found

    # -- placing
    def place(self, character: int, x: int, y: int, name: str | None) -> None:
        timeline = self.current
        depth = timeline.next_depth
        timeline.next_depth += 1
        flags = 0x02 | 0x04  # character, matrix
        body = bytearray()
        if name:
            flags |= 0x20
            if name in timeline.depths:
                self.fail(f"expected a new instance name, {name!r} is already placed in the {timeline.name}")
            timeline.depths[name] = depth
        body += bytes([flags]) + struct.pack("<HH", depth, character) + translate_matrix(x, y)
        if name:
            body += cstring(name)
        self.frame().tags.append(tag(PLACE_OBJECT2, bytes(body)))

    def define_rect(self, w: int, h: int, colour: tuple[int, int, int]) -> int:
        ident = self.movie.new_id()
        shape = bytearray(struct.pack("<H", ident) + rect(0, w, 0, h))
        shape += b"\x01\x00" + rgb(colour)  # one solid fill style
        shape += b"\x00"  # no line styles
        bits = BitWriter()
        bits.ub(1, 4)  # fill bits
        bits.ub(0, 4)  # line bits
        # Style change: move to the origin, filling with style 1 on the left of the edges.
        bits.ub(0, 1)
        bits.ub(0b00011, 5)  # fill style 0 and move to
        bits.ub(1, 5)
        bits.sb(0, 1)
        bits.sb(0, 1)
        bits.ub(1, 1)
        for dx, dy in ((w, 0), (0, h), (-w, 0), (0, -h)):
            n = max(signed_bits(dx, dy), 2)
            bits.ub(1, 1)  # edge
            bits.ub(1, 1)  # straight
            bits.ub(n - 2, 4)
            bits.ub(0, 1)  # not a general line
            if dx:
                bits.ub(0, 1)  # horizontal
                bits.sb(dx, n)
            else:
                bits.ub(1, 1)  # vertical
                bits.sb(dy, n)
        bits.ub(0, 6)  # end of shape
        shape += bits.to_bytes()
        self.movie.definitions.append(tag(DEFINE_SHAPE, bytes(shape)))
        return ident

    def define_text(
        self,
        w: int,
        h: int,
        *,
        text: str | None,
        variable: str,
        size: float,
        colour: tuple[int, int, int],
        align: int,
        editable: bool,
        border: bool,
        multiline: bool = False,
    ) -> int:
        self.movie.uses_font = True
        ident = self.movie.new_id()
        flags1 = 0x01 | 0x04  # font, text colour
        if text is not None:
            flags1 |= 0x80
        if not editable:
            flags1 |= 0x08  # read only
        if multiline:
            flags1 |= 0x20 | 0x40  # several lines, wrapped
        flags2 = 0x20  # layout
        if not editable:
            flags2 |= 0x10  # not selectable
        if border:
            flags2 |= 0x08
        body = bytearray(struct.pack("<H", ident) + rect(0, w, 0, h))
        body += bytes([flags1, flags2])
        body += struct.pack("<HH", FONT_ID, round(size * TWIPS_PER_PIXEL))
        body += rgba(colour)
        body += struct.pack("<BHHHh", align, 0, 0, 0, 0)
        body += cstring(variable)
        if text is not None:
            body += cstring(text)
        self.movie.definitions.append(tag(DEFINE_EDIT_TEXT, bytes(body)))
        return ident

    # -- actions
    def actions(self, tokens: list[Token]) -> bytes:
        if not tokens:
            self.fail("expected at least one action after 'do'")
        out = bytearray()
        current: list[Token] = []
        for token in tokens + [Token(";")]:
            if token.text == ";" and not token.quoted:
                if current:
                    out += self.one_action(current)
                current = []
            else:
                current.append(token)
        return bytes(out)

    def value(self, token: Token) -> Value:
        if not token.quoted and token.text.startswith("$") and len(token.text) > 1:
            return Value(token.text[1:], variable=True)
        return Value(token.text)

    def goto(self, target: Token | None) -> bytes:
        text = self.word(target, "a frame number or label after the goto")
        if not target.quoted and text.isdigit():
            number = int(text)
            if not 1 <= number <= 65535:
                self.fail(f"expected a frame number from 1, found {text}")
            return action(A_GOTO_FRAME, struct.pack("<H", number - 1))
        return action(A_GOTO_LABEL, cstring(text))

    def one_action(self, tokens: list[Token]) -> bytes:
        name, args = tokens[0].text, tokens[1:]
        arity = {"stop": (0, 0), "play": (0, 0), "fscommand": (1, 2), "gotoAndStop": (1, 1),
                 "gotoAndPlay": (1, 1), "set": (2, 2), "setProperty": (3, 3), "print": (1, 2),
                 "printAsBitmap": (1, 2)}
        if tokens[0].quoted or name not in arity:
            self.fail(f"expected an action ({', '.join(arity)}), found {name!r}")
        low, high = arity[name]
        if not low <= len(args) <= high:
            self.fail(f"expected {low}{'' if low == high else f' to {high}'} arguments for {name}, found {len(args)}")
        if name == "stop":
            return action(A_STOP)
        if name == "play":
            return action(A_PLAY)
        if name == "gotoAndStop":
            return self.goto(args[0])
        if name == "gotoAndPlay":
            return self.goto(args[0]) + action(A_PLAY)
        if name == "set":
            return push_string(args[0].text) + self.value(args[1]).push() + action(A_SET_VARIABLE)
        if name == "setProperty":
            prop = self.number(args[1], "the property number")
            return push_string(args[0].text) + push_number(prop) + self.value(args[2]).push() + action(A_SET_PROPERTY)
        if name in ("print", "printAsBitmap"):
            return self.print_action(name, args)
        # fscommand: a literal argument is the classic static form, a variable the stack form.
        url = "FSCommand:" + args[0].text
        arg = self.value(args[1]) if len(args) > 1 else Value("")
        if not arg.variable:
            return action(A_GET_URL, cstring(url) + cstring(arg.text))
        return push_string(url) + arg.push() + action(A_GET_URL2, b"\x00")

    def print_action(self, name: str, args: list[Token]) -> bytes:
        # A get-URL whose URL is the scheme with the bounding box as its fragment ("bmovie" has
        # none) and whose target is the path of the clip to print. The path stays a literal: a
        # clip reference would become "_level0", which the web player takes for a movie to load
        # into that level, unloading the movie that asked.
        box = self.word(args[1], "a bounding box") if len(args) > 1 else "bmovie"
        if box not in PRINT_BOXES:
            self.fail(f"expected a bounding box ({', '.join(PRINT_BOXES)}), found {box!r}")
        target = self.word(args[0], "the path of the clip to print")
        if target.lower().startswith("_level"):
            self.fail(f"expected a clip path such as _root or /form, found {target!r} "
                      "(the web player loads a movie into a level instead of printing it)")
        url = name.lower() + ":" + ("" if box == "bmovie" else "#" + box)
        return action(A_GET_URL, cstring(url) + cstring(target))

    # -- lines
    def parse(self, text: str) -> Movie:
        for number, line in enumerate(text.splitlines(), start=1):
            self.where = f"{self.source_name}:{number}"
            tokens = tokenize(line, self.where)
            if tokens:
                self.statement(tokens, number)
        if self.current is not self.main:
            raise DescriptionError(f"{self.source_name}: expected 'end' for sprite {self.current.name!r} "
                                   f"opened on line {self.current.line}")
        if not self.main.frames:
            raise DescriptionError(f"{self.source_name}: expected at least one 'frame' line")
        return self.movie

    def statement(self, tokens: list[Token], line: int) -> None:
        keyword, args = tokens[0].text, tokens[1:]
        if keyword == "do" and not tokens[0].quoted:
            self.frame().actions.append(self.actions(args))
            return
        handler = getattr(self, "do_" + keyword, None) if not tokens[0].quoted else None
        if handler is None:
            self.fail(f"expected a keyword (stage, background, rate, version, sprite, end, frame, rect, "
                      f"text, field, button, place, remove, do), found {keyword!r}")
        if keyword == "sprite":
            handler(args, line)
        else:
            handler(args)

    def header_only(self, keyword: str) -> None:
        if self.main.frames or self.current is not self.main:
            self.fail(f"expected '{keyword}' before the first frame")

    def do_stage(self, args: list[Token]) -> None:
        self.header_only("stage")
        if len(args) != 2:
            self.fail("expected 'stage WIDTH HEIGHT'")
        self.movie.width = self.number(args[0], "the stage width")
        self.movie.height = self.number(args[1], "the stage height")

    def do_background(self, args: list[Token]) -> None:
        self.header_only("background")
        if len(args) != 1:
            self.fail("expected 'background #RRGGBB'")
        self.movie.background = self.colour(args[0], "the background")

    def do_rate(self, args: list[Token]) -> None:
        self.header_only("rate")
        if len(args) != 1:
            self.fail("expected 'rate FRAMES_PER_SECOND'")
        rate = self.number(args[0], "the frame rate")
        if not 0 < rate < 256:
            self.fail(f"expected a frame rate above 0 and below 256, found {args[0].text}")
        self.movie.rate = rate

    def do_version(self, args: list[Token]) -> None:
        self.header_only("version")
        if len(args) != 1:
            self.fail("expected 'version N'")
        version = int(self.number(args[0], "the SWF version"))
        if not 6 <= version <= 8:
            self.fail(f"expected an SWF version from 6 to 8, found {args[0].text}")
        self.movie.version = version

    def do_sprite(self, args: list[Token], line: int) -> None:
        if self.current is not self.main:
            self.fail(f"expected 'end' of sprite {self.current.name!r} before another sprite")
        if len(args) != 1:
            self.fail("expected 'sprite NAME'")
        name = args[0].text
        if name in self.movie.sprites:
            self.fail(f"expected a new sprite name, {name!r} is already defined")
        self.current = Timeline(name, line)

    def do_end(self, args: list[Token]) -> None:
        sprite = self.current
        if sprite is self.main or args:
            self.fail("expected 'end' only to close a sprite")
        if not sprite.frames:
            self.fail(f"expected at least one 'frame' in sprite {sprite.name!r}")
        ident = self.movie.new_id()
        body = struct.pack("<HH", ident, len(sprite.frames)) + sprite.control_tags()
        self.movie.definitions.append(tag(DEFINE_SPRITE, body))
        self.movie.sprites[sprite.name] = ident
        self.current = self.main

    def do_frame(self, args: list[Token]) -> None:
        if len(args) > 1:
            self.fail("expected 'frame' or 'frame LABEL'")
        self.current.frames.append(Frame(label=args[0].text if args else None))

    def box(self, args: list[Token], keyword: str) -> tuple[int, int, int, int]:
        if len(args) < 4:
            self.fail(f"expected '{keyword} X Y WIDTH HEIGHT ...'")
        x, y = self.twips(args[0], "X"), self.twips(args[1], "Y")
        w, h = self.twips(args[2], "the width"), self.twips(args[3], "the height")
        if w <= 0 or h <= 0:
            self.fail(f"expected a width and height above 0 for {keyword}")
        return x, y, w, h

    def instance_name(self, opts: dict) -> str | None:
        token = opts.get("as")
        return token.text if isinstance(token, Token) else None

    def do_rect(self, args: list[Token]) -> None:
        x, y, w, h = self.box(args, "rect")
        if len(args) < 5:
            self.fail("expected 'rect X Y WIDTH HEIGHT #RRGGBB'")
        colour = self.colour(args[4], "the rectangle")
        opts = self.options(args[5:], {"as": True})
        self.place(self.define_rect(w, h, colour), x, y, self.instance_name(opts))

    def text_options(self, opts: dict) -> tuple[float, tuple[int, int, int], int]:
        size = self.number(opts["size"], "the text size") if "size" in opts else 12
        colour = self.colour(opts["colour"], "the text colour") if "colour" in opts else (0, 0, 0)
        aligns = {"left": 0, "right": 1, "center": 2}
        align_name = opts["align"].text if "align" in opts else "left"
        if align_name not in aligns:
            self.fail(f"expected align left, center or right, found {align_name!r}")
        return size, colour, aligns[align_name]

    def do_text(self, args: list[Token]) -> None:
        x, y, w, h = self.box(args, "text")
        if len(args) < 5:
            self.fail("expected 'text X Y WIDTH HEIGHT \"TEXT\"'")
        opts = self.options(args[5:], {"as": True, "size": True, "colour": True, "align": True, "multiline": False})
        size, colour, align = self.text_options(opts)
        ident = self.define_text(w, h, text=args[4].text, variable="", size=size, colour=colour, align=align,
                                 editable=False, border=False, multiline="multiline" in opts)
        self.place(ident, x, y, self.instance_name(opts))

    def do_field(self, args: list[Token]) -> None:
        x, y, w, h = self.box(args, "field")
        if len(args) < 5:
            self.fail("expected 'field X Y WIDTH HEIGHT VARIABLE'")
        variable = self.word(args[4], "the variable name of the field")
        opts = self.options(args[5:], {"as": True, "size": True, "colour": True, "align": True, "text": True,
                                       "input": False, "border": False, "multiline": False})
        size, colour, align = self.text_options(opts)
        initial = opts["text"].text if "text" in opts else None
        ident = self.define_text(w, h, text=initial, variable=variable, size=size, colour=colour, align=align,
                                 editable="input" in opts, border="border" in opts, multiline="multiline" in opts)
        self.place(ident, x, y, self.instance_name(opts))

    def do_button(self, args: list[Token]) -> None:
        split = next((i for i, t in enumerate(args) if t.text == "do" and not t.quoted), None)
        if split is None:
            self.fail("expected 'do ACTIONS' at the end of the button")
        head, actions = args[:split], args[split + 1 :]
        x, y, w, h = self.box(head, "button")
        if len(head) < 5:
            self.fail("expected 'button X Y WIDTH HEIGHT #RRGGBB ... do ACTIONS'")
        colour = self.colour(head[4], "the button")
        opts = self.options(head[5:], {"as": True, "caption": True, "size": True, "colour": True, "key": True,
                                       "rollover": True})
        shape = self.define_rect(w, h, colour)
        records = bytearray()
        identity = translate_matrix(0, 0)
        no_colour_change = b"\x00"
        records += bytes([0x0F]) + struct.pack("<HH", shape, 1) + identity + no_colour_change
        if "caption" in opts:
            size, text_colour, _ = self.text_options(opts)
            caption = self.define_text(w, h, text=opts["caption"].text, variable="", size=size, colour=text_colour,
                                       align=2, editable=False, border=False)
            records += bytes([0x07]) + struct.pack("<HH", caption, 2) + identity + no_colour_change
        records += b"\x00"
        release = COND_OVER_DOWN_TO_OVER_UP | (self.button_key(opts["key"]) << KEY_SHIFT if "key" in opts else 0)
        conditions = [(release, self.actions(actions))]
        if "rollover" in opts:
            rollover = opts["rollover"]
            if not rollover.quoted:
                self.fail("expected the rollover actions in double quotes")
            conditions.append((COND_IDLE_TO_OVER_UP, self.actions(tokenize(rollover.text, self.where))))
        condition = bytearray()
        for i, (flags, code) in enumerate(conditions):
            body = struct.pack("<H", flags) + code + b"\0"
            last = i == len(conditions) - 1
            condition += struct.pack("<H", 0 if last else 2 + len(body)) + body
        ident = self.movie.new_id()
        body = struct.pack("<HB", ident, 0) + struct.pack("<H", 2 + len(records)) + bytes(records) + bytes(condition)
        self.movie.definitions.append(tag(DEFINE_BUTTON2, body))
        self.place(ident, x, y, self.instance_name(opts))

    def button_key(self, token: Token) -> int:
        text = token.text
        if len(text) == 1 and 33 <= ord(text) <= 126:
            return ord(text)
        if not token.quoted and text in BUTTON_KEYS:
            return BUTTON_KEYS[text]
        self.fail(f"expected a key (a printable character or one of {', '.join(BUTTON_KEYS)}), found {text!r}")
        raise AssertionError

    def do_place(self, args: list[Token]) -> None:
        if len(args) < 3:
            self.fail("expected 'place SPRITE X Y'")
        sprite = args[0].text
        if sprite not in self.movie.sprites:
            self.fail(f"expected the name of a sprite defined above, found {sprite!r}")
        opts = self.options(args[3:], {"as": True})
        name = self.instance_name(opts) or sprite
        self.place(self.movie.sprites[sprite], self.twips(args[1], "X"), self.twips(args[2], "Y"), name)

    def do_remove(self, args: list[Token]) -> None:
        if len(args) != 1:
            self.fail("expected 'remove NAME'")
        depth = self.current.depths.pop(args[0].text, None)
        if depth is None:
            self.fail(f"expected the instance name of an object placed above, found {args[0].text!r}")
        self.frame().tags.append(tag(REMOVE_OBJECT2, struct.pack("<H", depth)))


# ---------------------------------------------------------------- output


def device_font() -> bytes:
    # No glyphs: the player draws the text with a font of its own.
    name = DEVICE_FONT_NAME.encode("ascii")
    body = struct.pack("<HBBB", FONT_ID, 0x00, 0, len(name)) + name + struct.pack("<HH", 0, 2)
    return tag(DEFINE_FONT2, body)


def build(movie: Movie, main: Timeline, compress: bool) -> bytes:
    tags = bytearray()
    if movie.version >= 8:
        tags += tag(FILE_ATTRIBUTES, struct.pack("<I", 0))
    tags += tag(SET_BACKGROUND_COLOR, rgb(movie.background))
    if movie.uses_font:
        tags += device_font()
    for definition in movie.definitions:
        tags += definition
    tags += main.control_tags()
    width = round(movie.width * TWIPS_PER_PIXEL)
    height = round(movie.height * TWIPS_PER_PIXEL)
    body = rect(0, width, 0, height) + struct.pack("<HH", round(movie.rate * 256), len(main.frames)) + tags
    length = 8 + len(body)
    if compress:
        return b"CWS" + bytes([movie.version]) + struct.pack("<I", length) + zlib.compress(body, 9)
    return b"FWS" + bytes([movie.version]) + struct.pack("<I", length) + body


def compile_text(text: str, compress: bool = False, source_name: str = "<description>") -> bytes:
    parser = Parser(source_name)
    movie = parser.parse(text)
    return build(movie, parser.main, compress)


def main(argv: list[str] | None = None) -> int:
    ap = argparse.ArgumentParser(description="Compile a movie description into an SWF file.")
    ap.add_argument("description", help="the movie description (text)")
    ap.add_argument("-o", "--output", required=True, help="the SWF file to write")
    ap.add_argument("--compress", action="store_true", help="write the compressed (CWS) form")
    options = ap.parse_args(argv)
    try:
        with open(options.description, encoding="utf-8") as f:
            text = f.read()
        data = compile_text(text, options.compress, options.description)
    except OSError as error:
        print(f"swfmake: {options.description}: cannot read the description: {error.strerror}", file=sys.stderr)
        return 1
    except DescriptionError as error:
        print(f"swfmake: {error}", file=sys.stderr)
        return 1
    try:
        with open(options.output, "wb") as f:
            f.write(data)
    except OSError as error:
        print(f"swfmake: {options.output}: cannot write the movie: {error.strerror}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
