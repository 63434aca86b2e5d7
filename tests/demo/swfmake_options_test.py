"""The compiler options the demo's movies need: keys and rollovers on buttons, text that wraps."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "swf"))

import swfmake  # noqa: E402
from swf_reader import read_movie  # noqa: E402


def only_button(movie):
    (button,) = [c for c in movie.characters.values() if hasattr(c, "conditions")]
    return button


class ButtonOptions(unittest.TestCase):
    def test_key_shares_the_release_record_and_rollover_gets_its_own(self):
        movie = read_movie(swfmake.compile_text(
            'frame\nbutton 0 0 10 10 #ffffff key a rollover "fscommand osm_showmat 3; stop" do fscommand osm_load 2\n'))
        (release, on_release), (over, on_over) = only_button(movie).conditions
        self.assertEqual((release & 0x1FF, release >> 9), (0x0008, ord("a")))
        self.assertEqual(over, 0x0001)
        self.assertEqual([s.args for s in on_release], [("osm_load", "2")])
        self.assertEqual([(s.kind, s.args) for s in on_over], [("fscommand", ("osm_showmat", "3")), ("stop", ())])

    def test_named_keys(self):
        for key, code in [("left", 1), ("enter", 13), ("escape", 19), ("space", 32), ("Z", 90)]:
            with self.subTest(key=key):
                movie = read_movie(swfmake.compile_text(f"frame\nbutton 0 0 10 10 #ffffff key {key} do stop\n"))
                ((flags, _),) = only_button(movie).conditions
                self.assertEqual(flags >> 9, code)

    def test_mistakes_name_what_was_expected(self):
        cases = [
            ("frame\nbutton 0 0 10 10 #ffffff key f1 do stop\n", "t.txt:2: expected a key (a printable character"),
            ("frame\nbutton 0 0 10 10 #ffffff rollover stop do stop\n", "t.txt:2: expected the rollover actions in double quotes"),
            ('frame\nbutton 0 0 10 10 #ffffff rollover "jump 3" do stop\n', "t.txt:2: expected an action"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(swfmake.DescriptionError) as caught:
                    swfmake.compile_text(text, source_name="t.txt")
                self.assertTrue(str(caught.exception).startswith(message), str(caught.exception))


class TextOptions(unittest.TestCase):
    def test_multiline_wraps_texts_and_fields_and_is_off_by_default(self):
        movie = read_movie(swfmake.compile_text(
            'frame\ntext 0 0 50 40 "long words" multiline\nfield 0 40 50 40 notes multiline\nfield 0 80 50 20 one\n'))
        fields = sorted(movie.characters.values(), key=lambda f: f.variable)
        self.assertEqual([(f.variable, f.multiline) for f in fields], [("", True), ("notes", True), ("one", False)])


if __name__ == "__main__":
    unittest.main()
