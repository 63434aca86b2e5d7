"""The cases, in the order a user would meet them. Each starts the program afresh on the shared
copy of the demo installation."""

import time
from pathlib import Path

import desktop
import layout
import mailer
import spreadsheet
from context import Context
from desktop import E2EFailure, Program

CRLF = "\r\n"
RECIPIENT = "enquiries@partvane-demo.example"

# The demo installation's customer (Partvane.ini) and release.
HEADER_DETAILS = (
    "Name: Alex Morgan\r\n"
    "Position: Purchasing Manager\r\n"
    "Tel: 01632 960123\r\n"
    "Fax: 01632 960124\r\n"
    "E-mail: alex.morgan@sample-eng.example\r\n"
    "Company: Sample Engineering, Ltd\r\n"
    "Address: Unit 4 Riverside Works\r\n"
    "Address: Millbrook\r\n"
    "Post/Zip Code: MB4 7QT\r\n"
    "Country: United Kingdom\r\n"
    "Ref: SE-0042/1.0 (demo)\r\n"
)

# A part from the hex bolt's sheet and one typed on the home page: Qty, Size, Desc, Matl, Finish, Ref.
SHEET_ROW = ["25", "M10", "Hex head bolt", "Steel 8.8", "Zinc plated", "HB4014"]
HOME_ROW = ["10", "1/4", "Wing nut \"DIN 315\" #10 & 50% écrou", "Brass", "Plain", "None"]


def expect(condition: bool, message: str) -> None:
    if not condition:
        raise E2EFailure(message)


def expect_equal(actual, expected, what: str) -> None:
    if actual != expected:
        raise E2EFailure(f"{what}: expected {expected!r}, got {actual!r}")


def rows_of(state: dict) -> list[list[str]]:
    s = state["state"]
    return [row[1:7] for row in s["EnqItems"][1:s["EnqCount"] + 1]]


# -- steps a user takes


def open_product_from_menu(p: Program, group, product, movie: str) -> dict:
    frame = p.state()["players"]["flashy"]["frame"]
    p.click(*group)
    p.wait_state("the group's menu", lambda s: s["players"]["flashy"]["frame"] != frame)
    time.sleep(0.3)
    p.click(*product)
    return p.wait_state(f"the sheet {movie} to report its material",
                        lambda s: s["players"]["MainFlash"]["movie"].endswith(f"/{movie}.swf")
                        and s["state"]["CurrentMaterial"] != "", 15)


def fill_box(p: Program, where, text: str) -> None:
    p.click(*where, pause=0.2)
    p.key("ctrl+a", "BackSpace")
    if text:
        p.type(text)


def add_part(p: Program, row: list[str], on_home_page: bool) -> None:
    count = p.state()["state"]["EnqCount"]
    p.click(*layout.ADD_PART)
    p.wait_state("the add-part panel", lambda s: s["shown"]["AddPartBox"])
    time.sleep(0.5)
    qty, size, desc, matl, finish, _ = row
    if on_home_page:
        fill_box(p, layout.PART_DESC, desc)
        fill_box(p, layout.PART_MATL, matl)
        fill_box(p, layout.PART_FINISH, finish)
    fill_box(p, layout.PART_SIZE, size)
    fill_box(p, layout.PART_QTY, qty)
    p.click(*layout.ADD_TO_ENQUIRY)
    p.wait_state("the part to be added", lambda s: s["state"]["EnqCount"] == count + 1)
    # The panel says so for a second, then shows its form again.
    p.wait_state("the add-part form again", lambda s: s["players"]["AddFlash"]["frame"] < 19, 8)
    time.sleep(0.3)
    p.click(*layout.ADD_CLOSE)
    p.wait_state("the add-part panel to close", lambda s: not s["shown"]["AddPartBox"])


def go_home(p: Program) -> None:
    p.click(*layout.HOME)
    p.wait_state("the home page", lambda s: "welcome" in s["players"]["MainFlash"]["movie"]
                 or "intro" in s["players"]["MainFlash"]["movie"])
    time.sleep(0.5)


def open_enquiry(p: Program) -> None:
    if not p.state()["shown"]["EnquiryBox"]:
        p.click(*layout.ENQUIRY)
    p.wait_state("the enquiry panel", lambda s: s["shown"]["EnquiryBox"])
    time.sleep(0.5)


def collect_two_parts(p: Program) -> None:
    open_product_from_menu(p, layout.GROUP_BOLTS, layout.BOLTS_HEX_BOLT, "hexbolt")
    add_part(p, SHEET_ROW, on_home_page=False)
    go_home(p)
    add_part(p, HOME_ROW, on_home_page=True)
    expect_equal(rows_of(p.state()), [SHEET_ROW, HOME_ROW], "the enquiry's rows")


def confirm(p: Program, ask_frame: int, what: str) -> None:
    """The confirmation panel shows its question; the user says yes."""
    p.wait_state(f"the question before {what}",
                 lambda s: s["shown"]["PreExcelBox"] and s["players"]["PreExcelFlash"]["frame"] >= ask_frame)
    time.sleep(0.5)
    p.click(*layout.CONFIRM_YES)


def outside_window(title: str, own: str, timeout: float) -> str:
    def found():
        return [w for w in desktop.windows_titled(title) if w != own]

    return desktop.wait_for(f"a window titled {title!r}", found, timeout)[0]


def check_draft(context: Context, p: Program, subject: str, body: str, drafts_before: int) -> None:
    compose = outside_window(subject, p.window, 30)
    title = desktop.window_title(compose)
    expect(subject.lower() in title.lower(), f"the compose window's title {title!r} lacks {subject!r}")
    # The program served the window: its wait stopped and the panel went.
    p.wait_state("the program to find the mail window", lambda s: not s["shown"]["PreExcelBox"], 25)
    tries = []

    def saved():
        # A compose window that has only just opened may not take its keys yet: ask again.
        if len(tries) % 10 == 0:
            desktop.xdotool("windowactivate", "--sync", compose, check=False)
            time.sleep(0.3)
            desktop.xdotool("key", "ctrl+s")
        tries.append(1)
        drafts = mailer.drafts(context.home)
        return drafts if len(drafts) > drafts_before else None

    drafts = desktop.wait_for("Claws Mail to save the draft", saved, 20, interval=0.3)
    time.sleep(0.5)
    message = mailer.read_message(drafts[-1])
    expect_equal(message["To"], RECIPIENT, "the recipient")
    expect_equal(message["Subject"], subject, "the subject")
    # The saved message has LF line ends, and a line break of its own after the body's text.
    expected = body.replace(CRLF, "\n") + "\n"
    expect_equal(message.get_content(), expected, "the body")


# -- the cases


def enquiry_email(context: Context) -> None:
    """Two parts, one from a sheet and one typed on the home page, e-mailed into Claws Mail."""
    p = context.start_program()
    collect_two_parts(p)
    open_enquiry(p)
    drafts_before = len(mailer.drafts(context.home))
    p.click(*layout.ENQ_SEND_EMAIL)
    confirm(p, 5, "the e-mail")
    body = CRLF + "Enquiry from:" + CRLF + HEADER_DETAILS + CRLF
    body += "".join(" - ".join(row) + CRLF for row in (SHEET_ROW, HOME_ROW))
    check_draft(context, p, "Enquiry from Partvane", body, drafts_before)


def spreadsheet_of_enquiry(p: Program) -> tuple[str, Path]:
    """Spreadsheet, yes: the Calc window the rows were pasted into, and the file it shows."""
    p.click(*layout.ENQ_SPREADSHEET)
    confirm(p, 0, "the spreadsheet")
    calc = outside_window("krenq.xls", p.window, 60)
    s = p.wait_state("the program to find the spreadsheet window", lambda s: not s["shown"]["PreExcelBox"], 25)
    # The paste raises an import dialog in Calc, which the program confirms.
    time.sleep(2)
    desktop.wait_for("the import dialog to go", lambda: not desktop.windows_titled("Text Import|Import Options"), 10)
    return calc, Path(s["state"]["ShellTarget"])


def enquiry_spreadsheet(context: Context) -> None:
    """The same two parts pasted into LibreOffice Calc on a fresh copy of krenq.xls, which the user
    closes with the default answer, Save. The next enquiry, one part fewer, gets a copy holding only
    its own row, and the installation's template stays as it was, byte for byte."""
    template = context.install_dir / "resources" / "krenq.xls"
    template_bytes = template.read_bytes()
    p = context.start_program()
    collect_two_parts(p)
    open_enquiry(p)
    calc, copy = spreadsheet_of_enquiry(p)
    expect(copy.name == "krenq.xls" and context.install_dir not in copy.parents,
           f"the spreadsheet program was given {copy}, not a copy of the template")
    spreadsheet.close_saving(calc, copy, others=(p.window,))
    cells = spreadsheet.cells_of(copy, context.work, context.env)
    expect_equal(cells[3][:6], ["Qty", "Size", "Description", "Material", "Finish", "Reference"],
                 "the template's headings (row 4)")
    expect_equal([row[:6] for row in cells[4:6]], [SHEET_ROW, HOME_ROW], "rows 5 and 6")
    expect(all(not any(row) for row in cells[6:]), f"nothing below the parts, got {cells[6:]}")
    expect(template.read_bytes() == template_bytes, "the saved spreadsheet changed the installation's template")

    p.focus()
    p.click(*layout.enquiry_row(2))
    p.wait_state("row 2 selected", lambda s: s["state"]["EnqSelRow"] == 2)
    p.click(*layout.ENQ_DELETE)
    answer_box("Are you sure", "alt+y")
    p.wait_state("row 2 deleted", lambda s: s["state"]["EnqCount"] == 1)
    calc, next_copy = spreadsheet_of_enquiry(p)
    expect(next_copy != copy, f"the next enquiry was given the same file {copy}")
    spreadsheet.save_open_sheet(calc, next_copy)
    cells = spreadsheet.cells_of(next_copy, context.work, context.env)
    expect_equal([row[:6] for row in cells[4:5]], [SHEET_ROW], "row 5 of the next enquiry")
    expect(all(not any(row) for row in cells[5:]), f"only the next enquiry's own row, got {cells[5:]}")
    expect(template.read_bytes() == template_bytes, "the installation's template changed")

    # Quit: the copies go with the program.
    p.focus()
    p.click(*layout.QUIT)
    desktop.wait_for("the program to end on Quit", lambda: p.process.poll() is not None, 30)
    left = [str(c.parent) for c in (copy, next_copy) if c.parent.exists()]
    expect(not left, f"the copies' folders outlive the program: {left}")


def feedback_email(context: Context) -> None:
    """Views on two lines, suggested products and two printed copies, e-mailed into Claws Mail."""
    p = context.start_program()
    p.click(*layout.FEEDBACK)
    p.wait_state("the feedback panel", lambda s: s["shown"]["FeedBox"])
    time.sleep(0.5)
    p.click(*layout.FEED1)
    p.type("Clear and quick.")
    p.key("Return")
    p.type("More sizes, please.")
    p.click(*layout.FEED2)
    p.type("Stainless rivets")
    fill_box(p, layout.FEED_QTY, "2")
    drafts_before = len(mailer.drafts(context.home))
    p.click(*layout.FEED_SEND_EMAIL)
    confirm(p, 30, "the feedback e-mail")
    body = (CRLF + "Feedback from:" + CRLF + HEADER_DETAILS + CRLF
            + "Views" + CRLF + "Clear and quick." + CRLF + "More sizes, please." + CRLF + CRLF
            + "Suggested products" + CRLF + "Stainless rivets" + CRLF + CRLF
            + "Please send 2 copy/copies of the printed version of this guide when it is ready." + CRLF
            + "NB: These cost 15 Euros per copy. Invoice will be sent to the address above unless advised "
            "otherwise.")
    check_draft(context, p, "Feedback on Partvane", body, drafts_before)


def printed_lines(context: Context, what: str, action, tries: int = 1) -> tuple[str, list[str]]:
    """Does what prints, waits for the PDF that --print-pdf names and reads it back with
    pdftotext: the text and its lines with their blanks made single. With more than one try the
    action is repeated, as a user would, when nothing is printed within its share of the time."""
    pdf = context.print_pdf
    if pdf.exists():
        pdf.unlink()

    def printed():
        if not pdf.exists() or pdf.stat().st_size == 0:
            return None
        size = pdf.stat().st_size
        time.sleep(0.5)
        return pdf.stat().st_size == size

    for attempt in range(1, tries + 1):
        action()
        try:
            desktop.wait_for(what, printed, 30 / tries)
            break
        except E2EFailure:
            if attempt == tries:
                raise
            print(f"     note: nothing printed after try {attempt} for {what}; trying again", flush=True)
    text = desktop.run("pdftotext", "-layout", str(pdf), "-")
    return text, [" ".join(line.split()) for line in text.splitlines()]


def enquiry_print(context: Context) -> None:
    """The two parts printed through the print movie, straight to the PDF that --print-pdf names,
    and read back with pdftotext."""
    p = context.start_program()
    collect_two_parts(p)
    open_enquiry(p)
    text, lines = printed_lines(context, "the printed enquiry", lambda: p.click(*layout.ENQ_PRINT))
    for value in ("Alex Morgan", "Sample Engineering, Ltd", "01632 960123", "01632 960124",
                  "alex.morgan@sample-eng.example", "Unit 4 Riverside Works", "Millbrook", "MB4 7QT",
                  "United Kingdom", "SE-0042", "1.0 (demo)"):
        expect(any(value in line for line in lines), f"the printed form lacks {value!r}:\n{text}")
    # Each row's line: quantity, size, description, reference, finish.
    for qty, size, desc, _matl, finish, ref in (SHEET_ROW, HOME_ROW):
        row = f"{qty} {size} {desc} {ref} {finish}"
        expect(any(row in line for line in lines), f"the printed form lacks the row {row!r}:\n{text}")


def history_lines(state: dict) -> list[str]:
    return state["List2"]


def browse(context: Context) -> None:
    """A product from the menu, another material, another product; back, forward and a line of
    the history list."""
    p = context.start_program()
    s = open_product_from_menu(p, layout.GROUP_BOLTS, layout.BOLTS_HEX_BOLT, "hexbolt")
    expect_equal((s["state"]["CurrentProduct"], s["state"]["CurrentMaterial"], s["state"]["CurrentFinish"]),
                 (1, "Steel 8.8", "Zinc plated"), "the hex bolt's sheet")
    time.sleep(0.5)
    p.click(*layout.SHEET_MATERIAL_2)
    p.wait_state("the second material", lambda s: s["state"]["CurrentMaterial"] == "Steel 10.9"
                 and s["state"]["HistCount"] == 2, 15)
    time.sleep(0.5)
    # The frame movie now shows the bolts' menu.
    p.click(*layout.BOLTS_HEX_SET_SCREW)
    s = p.wait_state("the hex set screw's sheet", lambda s: s["state"]["CurrentProduct"] == 2
                     and s["state"]["HistCount"] == 3 and s["state"]["CurrentMaterial"] != "", 15)
    expect_equal(history_lines(s), ["Hex head bolt - Steel 8.8", "Hex head bolt - Steel 10.9",
                                    f"Hex head set screw - {s['state']['CurrentMaterial']}"], "the history list")
    time.sleep(0.5)

    p.click(*layout.BACK)
    p.wait_state("back on the bolt in Steel 10.9", lambda s: s["state"]["HistPos"] == 2
                 and s["state"]["CurrentProduct"] == 1 and s["state"]["CurrentMaterial"] == "Steel 10.9", 15)
    time.sleep(0.5)
    p.click(*layout.FORWARD)
    p.wait_state("forward on the set screw", lambda s: s["state"]["HistPos"] == 3
                 and s["state"]["CurrentProduct"] == 2 and s["state"]["CurrentMaterial"] != "", 15)
    time.sleep(0.5)
    p.click(*layout.HISTORY)
    p.wait_state("the history panel", lambda s: s["shown"]["pbxHistory"])
    time.sleep(0.5)
    p.click(*layout.history_line(0))
    s = p.wait_state("the first page again", lambda s: s["state"]["HistPos"] == 1
                     and s["state"]["CurrentProduct"] == 1 and s["state"]["CurrentMaterial"] == "Steel 8.8", 15)
    expect_equal(s["state"]["HistCount"], 3, "entries after replaying the history (none added)")


def search(context: Context) -> None:
    """A standard number with letters around it finds the hex nut, which opens from the list; a
    text hitting a trade name shows the notice."""
    p = context.start_program()
    p.click(*layout.SEARCH)
    p.wait_state("the search panel", lambda s: s["shown"]["Picture1"])
    time.sleep(0.5)
    fill_box(p, layout.STANDARD_INPUT, "DIN-934")
    p.click(*layout.STANDARD_FIND)
    s = p.wait_state("results for DIN-934", lambda s: len(s["List1"]) > 0)
    expect(any("Hex full nut" in line for line in s["List1"]), f"no hex nut among {s['List1']}")
    p.click(*layout.result_line(s["List1"].index(next(l for l in s["List1"] if "Hex full nut" in l))))
    p.click(*layout.OPEN_PRODUCT)
    p.wait_state("the hex nut's sheet", lambda s: s["state"]["CurrentProduct"] == 3
                 and s["players"]["MainFlash"]["movie"].endswith("/hexnut.swf"), 15)
    time.sleep(0.5)

    if not p.state()["shown"]["Picture1"]:
        p.click(*layout.SEARCH)
        p.wait_state("the search panel", lambda s: s["shown"]["Picture1"])
        time.sleep(0.5)
    fill_box(p, layout.TEXT_INPUT, "korrgrip insert")
    p.click(*layout.TEXT_FIND)
    s = p.wait_state("the trade-name notice", lambda s: s["shown"]["tradebox"])
    expect(any("Threaded insert nut" in line for line in s["List1"]), f"no insert nut among {s['List1']}")
    time.sleep(1.0)
    p.click(*layout.TRADE_OK)
    p.wait_state("the notice to close", lambda s: not s["shown"]["tradebox"])


def answer_box(title: str, key: str) -> None:
    box = desktop.wait_for(f"the message box {title!r}", lambda: desktop.windows_titled(title), 10)[0]
    desktop.xdotool("windowactivate", "--sync", box, check=False)
    time.sleep(0.3)
    desktop.xdotool("key", key)
    time.sleep(0.5)


def amend_and_delete(context: Context) -> None:
    """Two parts; the first's quantity amended, the second deleted."""
    p = context.start_program()
    collect_two_parts(p)
    open_enquiry(p)
    p.click(*layout.enquiry_row(1))
    s = p.wait_state("row 1 selected", lambda s: s["state"]["EnqSelRow"] == 1)
    fill_box(p, layout.SEL_QTY, "30")
    p.click(*layout.ENQ_AMEND)
    s = p.wait_state("row 1 amended", lambda s: rows_of(s)[0][0] == "30")
    expect_equal(rows_of(s), [["30"] + SHEET_ROW[1:], HOME_ROW], "the rows after the amendment")
    p.click(*layout.enquiry_row(2))
    p.wait_state("row 2 selected", lambda s: s["state"]["EnqSelRow"] == 2)
    p.click(*layout.ENQ_DELETE)
    answer_box("Are you sure", "alt+y")
    s = p.wait_state("row 2 deleted", lambda s: s["state"]["EnqCount"] == 1)
    expect_equal(rows_of(s), [["30"] + SHEET_ROW[1:]], "the rows after the deletion")


def technical_assistant(context: Context) -> None:
    """F2 opens the Technical Assistant; 1 2 + 3 Enter shows 15."""
    p = context.start_program()
    p.focus()
    p.key("F2")
    p.wait_state("the Technical Assistant", lambda s: s["techAssLoaded"])
    time.sleep(1.0)
    p.key("1", "2", "plus", "3", "Return")
    s = p.wait_state("15 in the readout", lambda s: s["Readout"].rstrip(".") == "15", 5)
    expect_equal(s["Readout"].rstrip("."), "15", "the readout")


def expect_sheet_printed(text: str, lines: list[str], material: str) -> None:
    # The title, the data table below the window's part of the sheet, and the material on show.
    for value in ("Hex head bolt", "Ref HB4014", "Hex head bolt: dimensions in mm", "Across flats",
                  "Material: " + material):
        expect(any(value in line for line in lines), f"the printed page lacks {value!r}:\n{text}")


def print_page(context: Context) -> None:
    """Print page on a product sheet prints the sheet; Print next prints the next page shown, here
    the same sheet in its second material. Both read back from the PDF."""
    p = context.start_program()
    open_product_from_menu(p, layout.GROUP_BOLTS, layout.BOLTS_HEX_BOLT, "hexbolt")
    time.sleep(0.5)
    # The host sends the sheet back 100 ms after letting it play on to its printed frame; a player
    # starved of time on a busy machine can miss that frame, and the user presses again.
    text, lines = printed_lines(context, "the printed sheet", lambda: p.click(*layout.PRINT_PAGE), tries=3)
    expect_sheet_printed(text, lines, "Steel 8.8 Finish: Zinc plated")
    # The sheet goes back to the frame it showed and says so again.
    p.wait_state("the sheet back on show", lambda s: s["state"]["CurrentMaterial"] == "Steel 8.8"
                 and s["players"]["MainFlash"]["movie"].endswith("/hexbolt.swf"), 15)
    time.sleep(1.0)

    def print_next():
        p.click(*layout.PRINT_NEXT)
        time.sleep(0.5)
        p.click(*layout.SHEET_MATERIAL_2)

    text, lines = printed_lines(context, "the next page printed", print_next, tries=3)
    expect_sheet_printed(text, lines, "Steel 10.9 Finish: Self colour")


def refused_record(context: Context) -> None:
    """A catalogue record whose sheet name holds a folder: the program opens with the rest of the
    catalogue, and that record's page does not open."""
    index = context.install_dir / "codec.txt"
    original = index.read_bytes()
    broken = original.replace(b'2,"hexscrew"', b'2,"../sheets/hexscrew"', 1)
    expect(broken != original, "the demo's record 2 is no longer the hex set screw")
    index.write_bytes(broken)
    try:
        p = context.start_program()
        open_product_from_menu(p, layout.GROUP_BOLTS, layout.BOLTS_HEX_BOLT, "hexbolt")
        time.sleep(0.5)
        p.click(*layout.BOLTS_HEX_SET_SCREW)  # record 2
        time.sleep(3.0)
        s = p.state()
        expect_equal((s["state"]["CurrentProduct"], s["players"]["MainFlash"]["movie"].rsplit("/", 1)[-1]),
                     (1, "hexbolt.swf"), "the product on show after choosing the refused one")
    finally:
        index.write_bytes(original)


def repaint_after_minimise(context: Context) -> None:
    """Min, the window back from the taskbar, "Washers", then "All product groups", the pointer
    kept still after each click: within a few seconds the heading and the menu show what the
    program holds, with no pointer movement to bring the picture up to date. The window stays
    minimised long enough for its players to fall asleep, and each click comes after a pause in
    which they may sleep again, as a user's do."""
    p = context.start_program()
    areas = {"heading": p.area(*layout.HEADING_AREA), "menu": p.area(*layout.MENU_AREA)}
    groups_shot = context.work / "repaint-groups.png"
    p.screenshot(groups_shot)

    p.click(*layout.MIN, pause=0.2)
    desktop.wait_for("the window to be minimised", lambda: desktop.map_state(p.window) == "IsUnMapped", 10)
    time.sleep(5.0)
    p.restore_from_taskbar()
    time.sleep(3.0)

    def click_and_keep_still(where, shot_name: str, shows, what: str) -> Path:
        frame = p.state()["players"]["flashy"]["frame"]
        p.click(*where, pause=0.0)
        p.wait_state(f"the frame movie to leave frame {frame}", lambda s: s["players"]["flashy"]["frame"] != frame)
        shot = context.work / shot_name
        shares = {}

        def on_screen():
            p.screenshot(shot)
            shares.update({name: desktop.differing_share(groups_shot, shot, area) for name, area in areas.items()})
            return all(shows(share) for share in shares.values())

        try:
            desktop.wait_for(what, on_screen, 6, interval=0.5)
        except E2EFailure:
            differing = ", ".join(f"{name} {share:.1%}" for name, share in shares.items())
            raise E2EFailure(f"6 s after the click the screen does not show {what} (share differing from the "
                             f"product groups: {differing}); see {shot}") from None
        return shot

    washers_shot = click_and_keep_still(layout.GROUP_WASHERS, "repaint-washers.png", lambda share: share > 0.01,
                                        "the washers' heading and menu")
    time.sleep(3.0)
    after_shot = click_and_keep_still(layout.ALL_PRODUCT_GROUPS, "repaint-groups-again.png",
                                      lambda share: share < 0.005, "the product groups' heading and menu")
    for name, area in areas.items():
        share = desktop.differing_share(washers_shot, after_shot, area)
        expect(share > 0.01, f"the {name} still looks as it did with the washers ({share:.1%} differs)")


ALL = {
    "enquiry_email": enquiry_email,
    "enquiry_spreadsheet": enquiry_spreadsheet,
    "enquiry_print": enquiry_print,
    "print_page": print_page,
    "feedback_email": feedback_email,
    "browse": browse,
    "repaint_after_minimise": repaint_after_minimise,
    "search": search,
    "amend_and_delete": amend_and_delete,
    "technical_assistant": technical_assistant,
    "refused_record": refused_record,
}
