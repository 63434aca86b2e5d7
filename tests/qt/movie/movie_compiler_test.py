"""The movie compiler's output, read back tag by tag, and its messages for mistakes."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "swf"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "demo"))
import swf_reader  # noqa: E402
import swfmake  # noqa: E402

DESCRIPTION = """
# every kind of statement once
stage 200 100
background #ffffee
rate 20
sprite marker
frame
rect 0 0 20 20 #cc0000
end
frame start
text 10 0 100 20 "Hello there" size 10 align center
field 10 10 180 20 shown border text "initial"
place marker 150 50 as backbut
button 10 60 60 20 #cccccc caption "Go" as go do fscommand osm_load 5; gotoAndStop report
do fscommand osm_test 42; stop
frame report
do fscommand answer $answer; set "/backbut:inner" "a b"; setProperty backbut 7 0; gotoAndPlay 1
frame
remove backbut
"""

SHOW_FRAME, DO_ACTION, SET_BACKGROUND, PLACE2, REMOVE2 = 1, 12, 9, 26, 28
BUTTON2, EDIT_TEXT, SPRITE, LABEL, FONT2, ATTRIBUTES, SHAPE = 34, 37, 39, 43, 48, 69, 2


def tag_list(tags):
    return [(t["code"], bytes.fromhex(t["body"])) for t in tags]


def read_movie(data):
    """Header fields and tags of a plain or compressed movie, as the program's own reader reads
    them; "sprites": the tags of each sprite's timeline."""
    m = swf_reader.dump(data)
    return {"signature": m["signature"].encode(), "version": m["version"], "length": m["length"],
            "plain_length": m["plainLength"], "rate": m["rate"], "frames": m["frames"],
            "tags": tag_list(m["tags"]), "sprites": [tag_list(t["tags"]) for t in m["tags"] if "tags" in t]}


def actions(body):
    """(code, payload) of each action record up to the end action."""
    out, i = [], 0
    while body[i] != 0:
        code = body[i]
        if code < 0x80:
            out.append((code, b""))
            i += 1
        else:
            (length,) = struct.unpack_from("<H", body, i + 1)
            out.append((code, body[i + 3 : i + 3 + length]))
            i += 3 + length
    return out


class CompilerOutput(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.plain = swfmake.compile_text(DESCRIPTION)
        cls.movie = read_movie(cls.plain)
        cls.tags = cls.movie["tags"]

    def tag_bodies(self, code):
        return [body for c, body in self.tags if c == code]

    def test_header_and_tag_order(self):
        m = self.movie
        self.assertEqual((m["signature"], m["version"], m["frames"], m["rate"]), (b"FWS", 8, 3, 20.0))
        self.assertEqual(m["length"], len(self.plain))
        codes = [c for c, _ in self.tags]
        self.assertEqual(codes[:3], [ATTRIBUTES, SET_BACKGROUND, FONT2])
        self.assertEqual(self.tag_bodies(ATTRIBUTES), [b"\0\0\0\0"])  # ActionScript 2
        self.assertEqual(self.tag_bodies(SET_BACKGROUND), [b"\xff\xff\xee"])
        self.assertEqual(codes.count(SHOW_FRAME), 3)
        self.assertEqual(codes[-1], 0)
        # Definitions come before the first frame's control tags.
        self.assertLess(max(codes.index(c) for c in (SHAPE, EDIT_TEXT, BUTTON2, SPRITE)), codes.index(PLACE2))
        # The label is in the second frame.
        self.assertEqual(self.tag_bodies(LABEL), [b"start\0", b"report\0"])
        label_at = [i for i, (c, b) in enumerate(self.tags) if c == LABEL and b == b"report\0"][0]
        self.assertEqual(codes[:label_at].count(SHOW_FRAME), 1)

    def test_compressed_form_holds_the_same_movie(self):
        packed = swfmake.compile_text(DESCRIPTION, compress=True)
        m = read_movie(packed)
        self.assertEqual(m["signature"], b"CWS")
        self.assertEqual(m["length"], len(self.plain))
        self.assertEqual(m["plain_length"], len(self.plain))
        self.assertEqual((m["rate"], m["frames"], m["tags"]), (self.movie["rate"], self.movie["frames"], self.tags))
        self.assertLess(len(packed), len(self.plain))

    def test_device_font_has_no_glyphs(self):
        (font,) = self.tag_bodies(FONT2)
        font_id, flags, _language, name_length = struct.unpack_from("<HBBB", font)
        name = font[5 : 5 + name_length]
        (glyphs,) = struct.unpack_from("<H", font, 5 + name_length)
        self.assertEqual((font_id, flags, name, glyphs), (1, 0, b"_sans", 0))

    def test_text_and_bound_field(self):
        texts = self.tag_bodies(EDIT_TEXT)
        self.assertEqual(len(texts), 3)  # the text, the field, the button's caption
        field = [t for t in texts if b"shown\0" in t][0]
        at = 2 + (5 + 4 * (field[2] >> 3) + 7) // 8  # after the id and the bounds rectangle
        flags1, flags2 = field[at], field[at + 1]
        self.assertTrue(flags1 & 0x01 and flags1 & 0x80 and flags1 & 0x08)  # font, text, read only
        self.assertFalse(flags2 & 0x01)  # device font, no outlines
        self.assertTrue(flags2 & 0x08)  # border
        self.assertTrue(field.endswith(b"shown\0initial\0"))

    def test_button_runs_its_actions_on_release(self):
        (button,) = self.tag_bodies(BUTTON2)
        (action_offset,) = struct.unpack_from("<H", button, 3)
        condition_start = 3 + action_offset
        next_size, condition = struct.unpack_from("<HH", button, condition_start)
        self.assertEqual((next_size, condition), (0, 0x0008))
        got = actions(button[condition_start + 4 :])
        self.assertEqual(got[0], (0x83, b"FSCommand:osm_load\x005\x00"))
        self.assertEqual(got[1], (0x8C, b"report\0"))

    def test_frame_actions(self):
        first, second = [actions(b) for b in self.tag_bodies(DO_ACTION)]
        self.assertEqual(first, [(0x83, b"FSCommand:osm_test\x0042\x00"), (0x07, b"")])
        push = lambda text: (0x96, b"\0" + text + b"\0")  # noqa: E731
        self.assertEqual(second, [
            push(b"FSCommand:answer"), push(b"answer"), (0x1C, b""), (0x9A, b"\0"),
            push(b"/backbut:inner"), push(b"a b"), (0x1D, b""),
            push(b"backbut"), (0x96, b"\x07" + struct.pack("<i", 7)), push(b"0"), (0x23, b""),
            (0x81, struct.pack("<H", 0)), (0x06, b""),
        ])

    def test_sprite_placed_by_name_and_removed(self):
        (sprite,) = self.tag_bodies(SPRITE)
        sprite_id, frames = struct.unpack_from("<HH", sprite)
        self.assertEqual(frames, 1)
        (sprite_tags,) = self.movie["sprites"]
        self.assertEqual([c for c, _ in sprite_tags], [PLACE2, SHOW_FRAME, 0])
        placed = [b for b in self.tag_bodies(PLACE2) if b.endswith(b"backbut\0")]
        self.assertEqual(len(placed), 1)
        flags, depth, character = struct.unpack_from("<BHH", placed[0])
        self.assertEqual((flags & 0x26, character), (0x26, sprite_id))
        self.assertEqual(self.tag_bodies(REMOVE2), [struct.pack("<H", depth)])

    def test_print_asks_with_a_get_url_naming_the_clip(self):
        for action_text, url, target in [("print _root", b"print:", b"_root"),
                                         ("print /form bframe", b"print:#bframe", b"/form"),
                                         ("printAsBitmap _root bmax", b"printasbitmap:#bmax", b"_root")]:
            with self.subTest(action=action_text):
                m = read_movie(swfmake.compile_text(f"frame\ndo {action_text}; stop\n"))
                (body,) = [b for c, b in m["tags"] if c == DO_ACTION]
                self.assertEqual(actions(body), [(0x83, url + b"\0" + target + b"\0"), (0x07, b"")])

    def test_older_versions_have_no_file_attributes(self):
        m = read_movie(swfmake.compile_text("version 6\nframe\ndo stop\n"))
        self.assertEqual(m["version"], 6)
        self.assertNotIn(ATTRIBUTES, [c for c, _ in m["tags"]])


class CompilerMistakes(unittest.TestCase):
    CASES = [
        ("frame\nrect 0 0 10 10 red\n", "t.txt:2: expected a colour #RRGGBB for the rectangle, found 'red'"),
        ("rect 0 0 10 10 #ff0000\n", "t.txt:1: expected a 'frame' line before the content of the main movie"),
        ("frame\nbutton 0 0 10 10 #ffffff\n", "t.txt:2: expected 'do ACTIONS' at the end of the button"),
        ("frame\ndo jump 3\n", "t.txt:2: expected an action (stop, play, fscommand"),
        ("frame\ndo gotoAndStop 0\n", "t.txt:2: expected a frame number from 1, found 0"),
        ("frame\nplace nothing 1 2\n", "t.txt:2: expected the name of a sprite defined above, found 'nothing'"),
        ("sprite a\nframe\n", "t.txt: expected 'end' for sprite 'a' opened on line 1"),
        ("frame\nstage 10 10\n", "t.txt:2: expected 'stage' before the first frame"),
        ("frame\ntext 0 0 10 10 \"open\n", "t.txt:2: expected a closing double quote"),
        ("frame\nfield 0 0 -1 10 v\n", "t.txt:2: expected a width and height above 0 for field"),
        ("\n", "t.txt: expected at least one 'frame' line"),
        ("frame\ndo print _root page\n", "t.txt:2: expected a bounding box (bmovie, bframe, bmax), found 'page'"),
        ("frame\ndo print _level0\n", "t.txt:2: expected a clip path such as _root or /form, found '_level0'"),
    ]

    def test_each_mistake_names_line_and_expectation(self):
        for text, message in self.CASES:
            with self.subTest(text=text):
                with self.assertRaises(swfmake.DescriptionError) as caught:
                    swfmake.compile_text(text, source_name="t.txt")
                self.assertTrue(str(caught.exception).startswith(message), str(caught.exception))


if __name__ == "__main__":
    unittest.main()
