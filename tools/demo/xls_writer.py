"""Writes a small spreadsheet in the binary .xls form (BIFF8 in a compound document).

Enough for a template: one sheet of text cells, bold fonts for a title and a header row, column
widths, and the cell that is active when the file opens. The output depends only on the input,
so a rebuilt file is byte for byte the same.
"""

from __future__ import annotations

import struct
from dataclasses import dataclass, field

# ---------------------------------------------------------------- BIFF8 records


def record(code: int, body: bytes = b"") -> bytes:
    return struct.pack("<HH", code, len(body)) + body


def unicode_string(text: str, length_bytes: int) -> bytes:
    """A BIFF8 string: its length in characters, a flags byte, then the characters."""
    try:
        raw, flags = text.encode("latin-1"), 0x00  # compressed: one byte a character
    except UnicodeEncodeError:
        raw, flags = text.encode("utf-16-le"), 0x01
    length = struct.pack("<B" if length_bytes == 1 else "<H", len(text))
    return length + bytes([flags]) + raw


BOF, EOF, BOUNDSHEET, SST, EXTSST, LABELSST = 0x0809, 0x000A, 0x0085, 0x00FC, 0x00FF, 0x00FD
FONT, XF, STYLE, WINDOW1, WINDOW2, SELECTION = 0x0031, 0x00E0, 0x0293, 0x003D, 0x023E, 0x001D
DIMENSIONS, ROW, COLINFO, CODEPAGE, DATEMODE = 0x0200, 0x0208, 0x007D, 0x0042, 0x0022

BOF_GLOBALS, BOF_SHEET = 0x0005, 0x0010
UTF16_CODEPAGE = 1200
DEFAULT_CELL_XF = 15
ROW_HEIGHT = 255  # twips, the default row


def bof(kind: int) -> bytes:
    return record(BOF, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 0x06))


def font(height_points: float, bold: bool, name: str = "Arial") -> bytes:
    weight = 700 if bold else 400
    body = struct.pack("<HHHHHBBBB", round(height_points * 20), 0x0001 if bold else 0, 0x7FFF, weight, 0, 0, 0, 0, 0)
    return record(FONT, body + unicode_string(name, 1))


def xf(font_index: int, style: bool, fill: int | None = None, bottom_border: bool = False) -> bytes:
    type_prot = 0xFFF5 if style else 0x0001  # a style XF, or a cell XF of the Normal style
    align = 0x20  # bottom aligned
    used = 0 if style else 0xF8  # a cell XF says which of its attributes it sets
    borders = 0x1000 if bottom_border else 0  # thin line at the bottom
    border_colours = (8 << 7) if bottom_border else 0  # black bottom line
    pattern = 0
    colours = (64 | (65 << 7))  # automatic foreground and background
    if fill is not None:
        pattern = 1 << 26  # solid
        colours = fill | (65 << 7)
    body = struct.pack("<HHHBBBBIIH", font_index, 0, type_prot, align, 0, 0, used, borders,
                       border_colours | pattern, colours)
    return record(XF, body)


@dataclass
class Sheet:
    name: str
    cells: dict[tuple[int, int], tuple[str, int]] = field(default_factory=dict)  # (row, col) -> text, xf
    widths: dict[int, int] = field(default_factory=dict)  # column -> width in characters
    active: tuple[int, int] = (0, 0)

    def put(self, row: int, col: int, text: str, xf_index: int = DEFAULT_CELL_XF) -> None:
        self.cells[(row, col)] = (text, xf_index)


# Cell formats: the title, the header row, plain text.
XF_TITLE, XF_HEADER, XF_TEXT = 16, 17, DEFAULT_CELL_XF
FONT_TITLE, FONT_HEADER = 5, 6  # font 4 does not exist in the file format
LIGHT_BLUE_INDEX = 44


def globals_records(sheet: Sheet, strings: list[str], sheet_offset: int) -> bytes:
    """The workbook globals, which name the sheet's place in the stream."""
    out = bytearray()
    out += bof(BOF_GLOBALS)
    out += record(CODEPAGE, struct.pack("<H", UTF16_CODEPAGE))
    out += record(WINDOW1, struct.pack("<hhhhHHHHH", 0, 0, 0x3A98, 0x2328, 0x38, 0, 0, 1, 0x258))
    out += record(DATEMODE, struct.pack("<H", 0))
    for _ in range(4):
        out += font(10, False)
    out += font(14, True)
    out += font(10, True)
    for _ in range(15):
        out += xf(0, style=True)
    out += xf(0, style=False)
    out += xf(FONT_TITLE, style=False)
    out += xf(FONT_HEADER, style=False, fill=LIGHT_BLUE_INDEX, bottom_border=True)
    out += record(STYLE, struct.pack("<HBB", 0x8000, 0, 0xFF))  # Normal, on XF 0
    name = unicode_string(sheet.name, 1)
    out += record(BOUNDSHEET, struct.pack("<IBB", sheet_offset, 0, 0) + name)
    sst_start = len(out)
    body = bytearray(struct.pack("<II", len(sheet.cells), len(strings)))
    first_string = []
    for i, text in enumerate(strings):
        if i % 8 == 0:
            first_string.append(4 + len(body))
        body += unicode_string(text, 2)
    out += record(SST, bytes(body))
    ext = bytearray(struct.pack("<H", 8))
    for offset in first_string:
        ext += struct.pack("<IHH", sst_start + offset, offset, 0)
    out += record(EXTSST, bytes(ext))
    out += record(EOF)
    return bytes(out)


def sheet_records(sheet: Sheet, strings: list[str]) -> bytes:
    rows = sorted({r for r, _ in sheet.cells})
    cols = sorted({c for _, c in sheet.cells})
    out = bytearray()
    out += bof(BOF_SHEET)
    for col, width in sorted(sheet.widths.items()):
        out += record(COLINFO, struct.pack("<HHHHHH", col, col, width * 256, DEFAULT_CELL_XF, 0, 0))
    out += record(DIMENSIONS, struct.pack("<IIHHH", rows[0], rows[-1] + 1, cols[0], cols[-1] + 1, 0))
    for r in rows:
        used = [c for rr, c in sheet.cells if rr == r]
        out += record(ROW, struct.pack("<HHHHHHI", r, min(used), max(used) + 1, ROW_HEIGHT, 0, 0,
                                       0x100 | (DEFAULT_CELL_XF << 16)))
    for (r, c), (text, xf_index) in sorted(sheet.cells.items()):
        out += record(LABELSST, struct.pack("<HHHI", r, c, xf_index, strings.index(text)))
    out += record(WINDOW2, struct.pack("<HHHHHHHI", 0x06B6, 0, 0, 64, 0, 0, 0, 0))
    row, col = sheet.active
    out += record(SELECTION, struct.pack("<BHHHHHHBB", 3, row, col, 0, 1, row, row, col, col))
    out += record(EOF)
    return bytes(out)


def workbook_stream(sheet: Sheet) -> bytes:
    strings: list[str] = []
    for _, (text, _) in sorted(sheet.cells.items()):
        if text not in strings:
            strings.append(text)
    # The globals' length does not depend on the offset they hold.
    book = globals_records(sheet, strings, len(globals_records(sheet, strings, 0)))
    return book + sheet_records(sheet, strings)


# ---------------------------------------------------------------- compound document

SECTOR = 512
FREESECT, ENDOFCHAIN, FATSECT, NOSTREAM = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF
MINI_STREAM_CUTOFF = 4096


def directory_entry(name: str, kind: int, child: int, start: int, size: int) -> bytes:
    if not name:
        return struct.pack("<64sHBBIII16sIQQIII", b"", 0, 0, 0, NOSTREAM, NOSTREAM, NOSTREAM, b"", 0, 0, 0, 0, 0, 0)
    encoded = (name + "\0").encode("utf-16-le")
    black = 1
    return struct.pack("<64sHBBIII16sIQQIII", encoded, len(encoded), kind, black, NOSTREAM, NOSTREAM, child,
                       b"", 0, 0, 0, start, size, 0)


def compound_document(stream_name: str, data: bytes) -> bytes:
    # A stream below the cutoff would belong in the mini stream; padding it keeps one plain FAT.
    if len(data) < MINI_STREAM_CUTOFF:
        data = data + b"\0" * (MINI_STREAM_CUTOFF - len(data))
    data_sectors = -(-len(data) // SECTOR)
    directory_sector = data_sectors
    fat_sector = data_sectors + 1
    if fat_sector + 1 > SECTOR // 4:
        raise ValueError("the stream is too large for one FAT sector")
    fat = [i + 1 for i in range(data_sectors - 1)] + [ENDOFCHAIN, ENDOFCHAIN, FATSECT]
    fat += [FREESECT] * (SECTOR // 4 - len(fat))
    header = bytearray()
    header += bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16
    header += struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, directory_sector, 0, MINI_STREAM_CUTOFF, ENDOFCHAIN, 0,
                          ENDOFCHAIN, 0)
    header += struct.pack("<109I", fat_sector, *([FREESECT] * 108))
    assert len(header) == SECTOR
    body = data + b"\0" * (data_sectors * SECTOR - len(data))
    directory = (directory_entry("Root Entry", 5, 1, ENDOFCHAIN, 0)
                 + directory_entry(stream_name, 2, NOSTREAM, 0, len(data))
                 + directory_entry("", 0, 0, 0, 0) * 2)
    return bytes(header) + body + directory + struct.pack(f"<{SECTOR // 4}I", *fat)


def workbook_file(sheet: Sheet) -> bytes:
    return compound_document("Workbook", workbook_stream(sheet))
