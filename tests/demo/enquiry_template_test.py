"""The enquiry template krenq.xls, read back as a spreadsheet program reads it: the compound
document, its Workbook stream, and the cells and active cell of its one sheet."""

import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "demo"))

import xls_writer  # noqa: E402

TEMPLATE = os.path.join(ROOT, "demo", "resources", "krenq.xls")
SECTOR = 512
ENDOFCHAIN, FATSECT = 0xFFFFFFFE, 0xFFFFFFFD


def streams(data):
    """The streams of a compound document by name, following the FAT chains."""
    if data[:8] != bytes.fromhex("D0CF11E0A1B11AE1"):
        raise ValueError("not a compound document")
    major, _, shift = struct.unpack_from("<HHH", data, 26)
    assert (major, shift) == (3, 9)
    fat_count, first_dir, _, cutoff = struct.unpack_from("<IIII", data, 44)
    difat = struct.unpack_from("<109I", data, 76)[:fat_count]

    def sector(n):
        return data[SECTOR * (n + 1) : SECTOR * (n + 2)]

    fat = []
    for n in difat:
        fat += struct.unpack("<128I", sector(n))
        assert fat[n] == FATSECT

    def chain(start):
        out, n, seen = bytearray(), start, set()
        while n != ENDOFCHAIN:
            assert n not in seen, "a FAT chain loops"
            seen.add(n)
            out += sector(n)
            n = fat[n]
        return bytes(out)

    directory = chain(first_dir)
    found = {}
    for i in range(0, len(directory), 128):
        entry = directory[i : i + 128]
        name_length, kind = struct.unpack_from("<HB", entry, 64)
        if kind != 2:
            continue
        name = entry[: name_length - 2].decode("utf-16-le")
        start, size = struct.unpack_from("<II", entry, 116)
        assert size >= cutoff, "a small stream would need the mini stream"
        found[name] = chain(start)[:size]
    return found


def records(stream, offset=0):
    while offset + 4 <= len(stream):
        code, length = struct.unpack_from("<HH", stream, offset)
        yield offset, code, stream[offset + 4 : offset + 4 + length]
        offset += 4 + length
        if code == xls_writer.EOF:
            return


def read_string(body, at, length_bytes):
    length = body[at] if length_bytes == 1 else struct.unpack_from("<H", body, at)[0]
    flags = body[at + length_bytes]
    at += length_bytes + 1
    if flags & 1:
        return body[at : at + 2 * length].decode("utf-16-le"), at + 2 * length
    return body[at : at + length].decode("latin-1"), at + length


class EnquiryTemplate(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(TEMPLATE, "rb") as f:
            cls.stream = streams(f.read())["Workbook"]

    def test_workbook_names_its_sheet_and_the_sheet_holds_the_headings(self):
        book = list(records(self.stream))
        self.assertEqual((book[0][1], book[-1][1]), (xls_writer.BOF, xls_writer.EOF))
        (bound,) = [body for _, code, body in book if code == xls_writer.BOUNDSHEET]
        sheet_at = struct.unpack_from("<I", bound)[0]
        self.assertEqual(read_string(bound, 6, 1)[0], "Enquiry")
        (sst,) = [body for _, code, body in book if code == xls_writer.SST]
        total, unique = struct.unpack_from("<II", sst)
        strings, at = [], 8
        for _ in range(unique):
            text, at = read_string(sst, at, 2)
            strings.append(text)
        self.assertEqual(at, len(sst))

        sheet = list(records(self.stream, sheet_at))
        (bof_kind,) = struct.unpack_from("<H", sheet[0][2], 2)
        self.assertEqual((sheet[0][1], bof_kind, sheet[-1][1]), (xls_writer.BOF, 0x0010, xls_writer.EOF))
        cells = {}
        for _, code, body in sheet:
            if code == xls_writer.LABELSST:
                row, col, _, index = struct.unpack("<HHHI", body)
                cells[(row, col)] = strings[index]
        self.assertEqual(total, len(cells))
        self.assertEqual([cells[(3, c)] for c in range(6)],
                         ["Qty", "Size", "Description", "Material", "Finish", "Reference"])
        self.assertIn("Enquiry", cells[(0, 0)])
        # The paste of the host's rows lands in the first row under the headings.
        (selection,) = [body for _, code, body in sheet if code == xls_writer.SELECTION]
        self.assertEqual(struct.unpack_from("<BHH", selection), (3, 4, 0))

    def test_text_outside_latin_1_is_written_wide(self):
        sheet = xls_writer.Sheet("Ünïcode ©")
        sheet.put(0, 0, "Größe ≤ M8")
        stream = streams(xls_writer.workbook_file(sheet))["Workbook"]
        (sst,) = [body for _, code, body in records(stream) if code == xls_writer.SST]
        self.assertEqual(read_string(sst, 8, 2)[0], "Größe ≤ M8")


if __name__ == "__main__":
    unittest.main()
