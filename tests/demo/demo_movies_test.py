"""The demo installation's movies, read back from the files the program loads: each sends only
the words its player's handler knows, with arguments the host can act on, and has the frames and
variables the host relies on."""

import csv
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEMO = os.path.join(ROOT, "demo")
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "demo"))

import build_demo  # noqa: E402
from swf_reader import Field, Variable, read_file  # noqa: E402

# The words each player's command handler knows; None: any word.
KNOWN = {
    "flashy": {"osm_clear", "osm_update", "osm_history", "osm_back", "osm_forward", "osm_help", "osm_tech",
               "osm_wizard", "osm_frame", "osm_hidemat", "osm_togglefalse", "osm_showmat", "osm_togglemat",
               "osm_quit", "osm_load", "osm_min", "osm_search", "osm_enquiry", "osm_feed", "osm_addpart"},
    "MainFlash": {"material", "osm_load", "osm_frame", "osm_newmat"},
    "botflash": {"osm_web", "osm_printtoggle", "osm_print", "osm_repos", "osm_newmat"},
    "flashy2": {"osm_addpart", "osm_view", "osm_standard", "osm_text", "osm_hide"},
    "flashy3": None,
    "PBox": {"osm_size", "osm_hidemat", "osm_frame", "osm_load"},
    "swfHistory": {"osm_hide"},
    "AddFlash": {"osm_enquiry", "osm_hide", "osm_addpart", "osm_whereto"},
    "EnqFlash": {"osm_hide", "osm_amend", "osm_delete", "osm_preemail", "osm_print", "osm_clear", "osm_preexcel",
                 "osm_excel"},
    "feedFlash": {"osm_hide", "osm_preemail", "osm_print"},
    "PreExcelFlash": {"osm_hide", "osm_excel", "osm_cancel", "osm_email", "osm_emailfeedback", "osm_giveupexcel",
                      "osm_updatenow"},
    "FlashPrint": set(),
}

FIXED = {"back": "flashy", "buttons": "botflash", "intro": "MainFlash", "welcome": "MainFlash", "search": "flashy2",
         "trade": "flashy3", "history": "swfHistory", "add": "AddFlash", "enquiry": "EnqFlash",
         "feedback": "feedFlash", "preexcel": "PreExcelFlash", "faxenqtest": "FlashPrint", "feedprint": "FlashPrint"}
FIXED.update({f"pbox{i}": "PBox" for i in range(1, 16)})

HEADER_VARIABLES = ["enqtotqty", "KRVersionx", "KRRefx", "Thedatex", "PVCoNamex", "PVNamex", "PVFaxx", "PVTelx",
                    "PVMailx", "PVAdd1x", "PVAdd2x", "PVZipx", "PVCountryx"]


def catalogue():
    with open(os.path.join(DEMO, "codec.txt"), encoding="utf-8", newline="") as f:
        rows = [row for row in csv.reader(f) if row]
    count = int(rows[0][0])
    return [row[1:8] for row in rows[1 : 1 + count]]


RECORDS = catalogue()
SHEETS = sorted({r[0] for r in RECORDS})
MOVIES = {name: read_file(os.path.join(DEMO, "resources", name + ".swf")) for name in FIXED}
PAGES = {name: read_file(os.path.join(DEMO, "sheets", name + ".swf")) for name in SHEETS}


def player_of(name):
    return FIXED.get(name, "MainFlash")


def every_movie():
    yield from MOVIES.items()
    yield from PAGES.items()


def whole_number(text):
    try:
        return int(text)
    except (TypeError, ValueError):
        return None


def reports_material(sent):
    return [arg for word, arg in sent if word == "material"]


class WordsAndArguments(unittest.TestCase):
    def test_every_word_is_one_its_player_knows_and_every_known_word_is_sent(self):
        used = {player: set() for player in KNOWN}
        for name, movie in every_movie():
            player = player_of(name)
            words = {word for word, _ in movie.all_words()}
            used[player] |= words
            if KNOWN[player] is not None:
                with self.subTest(movie=name):
                    self.assertEqual(words - KNOWN[player], set(), f"{name} ({player}) sends words it does not know")
        self.assertTrue(used["flashy3"], "the trade-name notice sends nothing to close it")
        for player, words in KNOWN.items():
            if words:
                with self.subTest(player=player):
                    self.assertEqual(words - used[player], set(), f"no demo movie of {player} sends these")

    def test_arguments_are_ones_the_host_can_act_on(self):
        back_frames = len(MOVIES["back"].timeline.frames)
        for name, movie in every_movie():
            for word, arg in movie.all_words():
                with self.subTest(movie=name, word=word, arg=arg):
                    self.assertIsInstance(arg, str, "the demo movies send literal arguments")
                    number = whole_number(arg)
                    if word == "osm_load":
                        self.assertTrue(number is not None and 1 <= number <= len(RECORDS))
                    elif word == "osm_frame":
                        self.assertTrue(number is not None and 0 <= number < back_frames)
                    elif word in ("osm_togglemat", "osm_showmat"):
                        self.assertTrue(number is not None and 1 <= number <= 15)
                    elif word == "osm_size":
                        self.assertTrue(number is not None and 20 <= number <= 400)
                    elif word == "osm_repos":
                        self.assertTrue(number is not None and -12728 < number <= 0)
                    elif word == "osm_wizard":
                        self.assertTrue(os.path.isfile(os.path.join(DEMO, "resources", arg)))
                    elif word == "material":
                        material, comma, finish = arg.partition(",")
                        self.assertTrue(material and comma and finish and "," not in finish)
                    elif word == "osm_newmat":
                        self.assertIsNotNone(number)
                    elif word not in ("osm_print", "osm_printtoggle") and player_of(name) != "flashy3":
                        self.assertEqual(arg, "", "only the words that take an argument have one")

    def test_every_goto_inside_a_movie_finds_its_frame(self):
        for name, movie in every_movie():
            timelines = [movie.timeline] + [c for c in movie.characters.values() if hasattr(c, "frames")]
            for timeline in timelines:
                steps = [s for f in timeline.frames for s in f.steps]
                steps += [s for c in movie.characters.values() if hasattr(c, "conditions")
                          for _, cs in c.conditions for s in cs]
                for step in steps:
                    if step.kind == "goto":
                        with self.subTest(movie=name, target=step.args[0]):
                            self.assertTrue(movie.timeline.frame_of(step.args[0]))


class Sheets(unittest.TestCase):
    def test_every_record_has_both_forms_of_its_sheet_and_the_index_its_copy(self):
        for record in RECORDS:
            with self.subTest(sheet=record[0]):
                self.assertTrue(os.path.isfile(os.path.join(DEMO, "sheets", "krfs", record[0] + ".krf")))
        with open(os.path.join(DEMO, "codec.txt"), "rb") as a, open(os.path.join(DEMO, "codec.exe"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_opening_a_sheet_reports_its_material_and_every_replay_reports_it_again(self):
        for name, sheet in PAGES.items():
            with self.subTest(sheet=name):
                stop, sent = sheet.run(1)  # loaded and played
                (first,) = reports_material(sent)
                # The history keeps CurrentFrame - 2 and replays from there; printing plays on
                # and comes back to the saved frame - 1.
                current = stop - 1
                self.assertGreaterEqual(current - 2, 0)
                self.assertEqual(sheet.host_goto(current - 2, then_play=True), (stop, [("material", first)]))
                printed, sent_printing = sheet.run(stop + 1, playing=False)
                self.assertEqual(reports_material(sent_printing), [])
                if name != "quiz_game":  # a game is not a page to print
                    self.assertEqual(sent_printing, [("print:", "_root")], "the page prints itself")
                self.assertEqual(sheet.host_goto(current - 1, then_play=True), (stop, [("material", first)]))
                # Repositioning reloads at frame 1 (host), the frame every sheet opening leaves.
                self.assertEqual(sheet.host_goto(1, then_play=True), (stop, [("material", first)]))

    def test_other_materials_open_at_frames_that_report_them(self):
        for name, sheet in PAGES.items():
            materials = set()
            for word, arg in sheet.all_words():
                if word != "osm_newmat":
                    continue
                with self.subTest(sheet=name, frame=arg):
                    # The page counts from 1; the bottom bar gets the frame from 0.
                    stop, sent = sheet.host_goto(int(arg) - 1, then_play=True)
                    (material,) = reports_material(sent)
                    materials.add(material)
                    current = stop - 1
                    self.assertEqual(sheet.host_goto(current - 2, then_play=True)[1], [("material", material)])
            if name != "quiz_game":
                self.assertGreaterEqual(len(materials), 2, f"{name} offers no other material")

    def test_the_bottom_bars_material_and_positions_suit_every_sheet(self):
        bar = MOVIES["buttons"]
        for word, arg in bar.all_words():
            if word == "osm_newmat":
                for name, sheet in PAGES.items():
                    with self.subTest(sheet=name, frame=arg):
                        self.assertEqual(len(reports_material(sheet.host_goto(int(arg), then_play=True)[1])), 1)

    def test_one_game_page(self):
        games = [r[0] for r in RECORDS if r[0].upper().endswith("_GAME")]
        self.assertEqual(len(games), 1)
        keys = [flags >> 9 for c in PAGES[games[0]].characters.values() if hasattr(c, "conditions")
                for flags, _ in c.conditions if flags >> 9]
        self.assertTrue({ord("a"), ord("b"), ord("c")} <= set(keys), "the game answers to keys")


class FixedMovies(unittest.TestCase):
    def test_frame_movie_offers_each_product_on_its_frame_and_keeps_its_history_buttons(self):
        back = MOVIES["back"]
        for i, record in enumerate(RECORDS, start=1):
            with self.subTest(record=i):
                frame, _ = back.host_goto(int(record[1]), then_play=True)
                self.assertIn(("osm_load", str(i)), back.words_shown(frame))
        for frame in range(1, len(back.timeline.frames) + 1):
            names = {name for _, name in back.shown(frame)}
            self.assertTrue({"backbut", "forwardbut", "historybut"} <= names, f"frame {frame}")
        for _, arg in [w for _, m in every_movie() for w in m.all_words() if w[0] == "osm_frame"]:
            with self.subTest(menu_frame=arg):
                for play in (True, False):
                    frame, _ = back.host_goto(int(arg), then_play=play)
                    self.assertTrue(any(w == "osm_load" for w, _ in back.words_shown(frame)))

    def test_bottom_bar_home_and_sheet_states(self):
        bar = MOVIES["buttons"]
        home, _ = bar.host_goto(1, then_play=False)
        self.assertEqual({w for w, _ in bar.words_shown(home)}, {"osm_web"})
        for bar_frame in sorted({int(r[2]) for r in RECORDS}):
            for play in (True, False):
                with self.subTest(frame=bar_frame, play=play):
                    frame, _ = bar.host_goto(bar_frame, then_play=play)
                    self.assertEqual({w for w, _ in bar.words_shown(frame)}, KNOWN["botflash"])

    def test_add_part_form_frames(self):
        add = MOVIES["add"]
        form = {"osm_addpart", "osm_enquiry", "osm_hide"}
        for host_frame in (5, 15):
            with self.subTest(frame=host_frame):
                frame, sent = add.host_goto(host_frame, then_play=True)
                self.assertEqual(sent, [])
                self.assertEqual({w for w, _ in add.words_shown(frame)}, form)
                self.assertEqual(add.host_goto(host_frame, then_play=False)[0], host_frame + 1)
        frame, sent = add.host_goto(20, then_play=True)
        self.assertEqual(sent, [("osm_whereto", "")])
        self.assertGreater(frame, 21)

    def test_confirmation_frames_offer_their_words(self):
        preexcel = MOVIES["preexcel"]
        expected = {1: {"osm_excel", "osm_cancel"}, 6: {"osm_email", "osm_cancel"}, 11: {"osm_giveupexcel"},
                    16: {"osm_excel", "osm_hide"}, 21: {"osm_giveupexcel"}, 26: {"osm_email", "osm_hide"},
                    31: {"osm_emailfeedback", "osm_cancel"}, 36: {"osm_cancel"},
                    41: {"osm_emailfeedback", "osm_cancel"}, 46: {"osm_updatenow", "osm_cancel"}}
        for host_frame, words in expected.items():
            for play in (True, False):
                with self.subTest(frame=host_frame, play=play):
                    frame, sent = preexcel.host_goto(host_frame, then_play=play)
                    self.assertEqual(sent, [])
                    self.assertEqual({w for w, _ in preexcel.words_shown(frame)}, words)
                    variables = {f.variable for f in preexcel.fields_shown(frame)}
                    self.assertEqual(variables, {"prodversion"} if host_frame == 46 else set())

    def test_material_panels_report_their_height_at_once_and_fit_their_width(self):
        for i in range(1, 16):
            with self.subTest(panel=i):
                movie = MOVIES[f"pbox{i}"]
                _, sent = movie.run(1)
                (size,) = [arg for word, arg in sent if word == "osm_size"]
                self.assertEqual(int(size), movie.height)
                self.assertEqual(movie.width, 151 if i > 10 else 75)

    def test_print_movies_show_every_variable_handed_to_them(self):
        rows = [f"{stem}{r}x" for r in range(1, 51) for stem in ("Quantity", "size", "desc", "part", "fin")]
        wanted = {"faxenqtest": HEADER_VARIABLES + rows,
                  "feedprint": HEADER_VARIABLES + ["viewsx", "productsx", "printqtyx"]}
        for name, variables in wanted.items():
            with self.subTest(movie=name):
                movie = MOVIES[name]
                fields = {f.variable: f for f in movie.fields_shown(movie.run(1)[0])}
                self.assertEqual(set(variables) - set(fields), set())
                self.assertTrue(all(fields[v].initial is None for v in variables), "no field starts with a value")
        feed = {f.variable: f for f in MOVIES["feedprint"].fields_shown(1)}
        self.assertTrue(feed["viewsx"].multiline and feed["productsx"].multiline)

    def test_start_up_movies_send_nothing_by_themselves(self):
        for name in ("back", "buttons", "welcome", "intro", "search", "trade", "history", "enquiry", "feedback",
                     "add", "preexcel"):
            with self.subTest(movie=name):
                self.assertEqual(MOVIES[name].run(1)[1], [])
        for name in ("faxenqtest", "feedprint"):
            with self.subTest(movie=name):
                self.assertEqual(MOVIES[name].run(1)[1], [("print:", "_root")], "prints itself, says nothing")


class Installation(unittest.TestCase):
    def test_built_files_match_their_sources(self):
        self.assertEqual(build_demo.stale(build_demo.outputs()), [],
                         "run scripts/build-demo-movies.sh and commit what it writes")

    def test_both_forms_of_every_movie_hold_the_same_movie(self):
        for folder in ("resources", "sheets"):
            for entry in os.listdir(os.path.join(DEMO, folder)):
                if not entry.endswith(".swf"):
                    continue
                with self.subTest(movie=entry):
                    plain = read_file(os.path.join(DEMO, folder, entry))
                    packed = read_file(os.path.join(DEMO, folder, "krfs", entry[:-4] + ".krf"))
                    self.assertEqual((plain.signature, packed.signature), (b"FWS", b"CWS"))
                    self.assertEqual(len(plain.timeline.frames), len(packed.timeline.frames))

    def test_help_and_wizard_files_are_there(self):
        for path in ("partvane.hlp", "resources/torque-wizard.html"):
            with self.subTest(path=path):
                self.assertGreater(os.path.getsize(os.path.join(DEMO, path)), 200)


if __name__ == "__main__":
    unittest.main()
