"""Where things are in the main window, in design pixels (the 800 x 600 stage of the back movie).

The buttons come from the movie descriptions in tools/demo/movies (a button's rectangle plus the
place of the sprite or panel that holds it); the panels and boxes from the window's layout in
twips divided by 15.
"""


def centre(left: float, top: float, width: float, height: float) -> tuple[float, float]:
    return (left + width / 2, top + height / 2)


def twips(left: int, top: int, width: int, height: int) -> tuple[float, float, float, float]:
    return (left / 15, top / 15, width / 15, height / 15)


# -- the frame movie (back): the top bar
BACK = centre(28, 38, 60, 20)
FORWARD = centre(92, 38, 70, 20)
HISTORY = centre(166, 38, 70, 20)
HOME = centre(240, 38, 56, 20)
SEARCH = centre(300, 38, 60, 20)
ENQUIRY = centre(364, 38, 66, 20)
ADD_PART = centre(434, 38, 66, 20)
FEEDBACK = centre(504, 38, 70, 20)
TECH_ASSISTANT = centre(578, 38, 96, 20)
QUIT = centre(700, 8, 90, 20)
MIN = centre(652, 8, 44, 20)
# the heading over the page: the group's name, or "Welcome"
HEADING_AREA = (28, 112, 300, 24)

# -- the frame movie's menu (sprite placed at 560, 141): a product group, then its products
MENU_X = 560
MENU_Y = 141


def menu_item(top: float, height: float = 22) -> tuple[float, float]:
    return centre(MENU_X, MENU_Y + top, 230, height)


GROUP_BOLTS = menu_item(30, 24)
GROUP_NUTS = menu_item(58, 24)
GROUP_WASHERS = menu_item(86, 24)
ALL_PRODUCT_GROUPS = menu_item(230)
MENU_AREA = (MENU_X, MENU_Y, 230, 255)
BOLTS_HEX_BOLT = menu_item(30)
BOLTS_HEX_SET_SCREW = menu_item(56)
NUTS_HEX_NUT = menu_item(30)

# -- a product sheet in MainFlash: the panel MainFlashCont at (28, 141), the player 20 px to its
#    left; a sheet's stage point (x, y) is at (8 + x, 141 + y)
SHEET_X = 8
SHEET_Y = 141


def sheet_button(left: float, top: float, width: float = 268, height: float = 22) -> tuple[float, float]:
    return centre(SHEET_X + left, SHEET_Y + top, width, height)


SHEET_MATERIAL_2 = sheet_button(262, 180)
SHEET_MATERIAL_3 = sheet_button(262, 206)

# -- the bottom bar (buttons, BotBar at 350, 8220 twips) on a product sheet
BAR_X = 350 / 15
BAR_Y = 8220 / 15
PRINT_PAGE = centre(BAR_X + 6, BAR_Y + 4, 70, 20)
PRINT_NEXT = centre(BAR_X + 6, BAR_Y + 26, 70, 20)

# -- the add-part panel (AddPartBox at 630, 4950 twips) and its boxes
ADD_BOX = twips(630, 4950, 7425, 3000)


def in_add_box(left: int, top: int, width: int, height: int) -> tuple[float, float]:
    box = twips(left, top, width, height)
    return centre(ADD_BOX[0] + box[0], ADD_BOX[1] + box[1], box[2], box[3])


PART_DESC = in_add_box(1406, 1312, 5824, 285)
PART_MATL = in_add_box(1406, 1687, 1792, 285)
PART_SIZE = in_add_box(1406, 2062, 1792, 285)
PART_FINISH = in_add_box(4570, 1687, 2656, 285)
PART_QTY = in_add_box(4570, 2062, 2656, 285)
ADD_CLOSE = centre(ADD_BOX[0] + 430, ADD_BOX[1] + 8, 55, 20)
ADD_TO_ENQUIRY = centre(ADD_BOX[0] + 94, ADD_BOX[1] + 168, 120, 24)

# -- the enquiry panel (EnquiryBox at 570, 2265 twips); the confirmation panel lies on it
ENQ_BOX = twips(570, 2265, 7545, 5805)


def in_enq_box(left: float, top: float, width: float, height: float) -> tuple[float, float]:
    return centre(ENQ_BOX[0] + left, ENQ_BOX[1] + top, width, height)


def in_enq_box_twips(left: int, top: int, width: int, height: int) -> tuple[float, float]:
    box = twips(left, top, width, height)
    return in_enq_box(*box)


ENQ_CLOSE = in_enq_box(440, 8, 55, 20)
ENQ_AMEND = in_enq_box(20, 338, 70, 20)
ENQ_DELETE = in_enq_box(94, 338, 70, 20)
ENQ_SEND_EMAIL = in_enq_box(20, 362, 100, 20)
ENQ_PRINT = in_enq_box(124, 362, 70, 20)
ENQ_SPREADSHEET = in_enq_box(198, 362, 100, 20)
SEL_DESC = in_enq_box_twips(1406, 3937, 5824, 285)
SEL_MATL = in_enq_box_twips(1406, 4312, 1792, 285)
SEL_SIZE = in_enq_box_twips(1406, 4687, 1792, 285)
SEL_FINISH = in_enq_box_twips(4570, 4312, 2656, 285)
SEL_QTY = in_enq_box_twips(4570, 4687, 2656, 285)

# the confirmation movie (preexcel) over the enquiry panel: its yes and no buttons
CONFIRM_YES = in_enq_box(30, 300, 160, 30)
CONFIRM_NO = in_enq_box(313, 300, 160, 30)

# the table of rows: five lists in Picture3 (281, 2200 twips in the panel), moved up 205 twips so
# that their header line (index 0) sits above the panel's top; a line is 202 twips high
ENQ_ROW_HEIGHT = 202 / 15


def enquiry_row(row: int) -> tuple[float, float]:
    """The description column of row 1, 2, ... of the enquiry table."""
    top = ENQ_BOX[1] + (2200 - 205) / 15 + row * ENQ_ROW_HEIGHT + ENQ_ROW_HEIGHT / 2
    return (ENQ_BOX[0] + (281 + 1687) / 15 + 40, top)


# -- the feedback panel (FeedBox, where the enquiry panel is) and its boxes
FEED1 = in_enq_box_twips(2565, 2595, 4800, 735)
FEED2 = in_enq_box_twips(2565, 3660, 4800, 735)
FEED_QTY = in_enq_box_twips(2565, 5205, 600, 375)
FEED_SEND_EMAIL = in_enq_box(385, 340, 110, 20)

# -- the history panel (pbxHistory at 4620, 405 twips) and its list List2 (90, 810 in it)
HISTORY_BOX = twips(4620, 405, 5295, 7050)


def history_line(index: int) -> tuple[float, float]:
    """Line 0, 1, ... of the history list; lines are at least 13 design pixels high."""
    return (HISTORY_BOX[0] + 6 + 120, HISTORY_BOX[1] + 54 + 6 + index * 13)

# -- the search panel (Picture1 at 420, 5250 twips)
SEARCH_BOX = twips(420, 5250, 7500, 2745)


def in_search_box(left: int, top: int, width: int, height: int) -> tuple[float, float]:
    box = twips(left, top, width, height)
    return centre(SEARCH_BOX[0] + box[0], SEARCH_BOX[1] + box[1], box[2], box[3])


TEXT_INPUT = in_search_box(240, 315, 4065, 285)
TEXT_FIND = centre(SEARCH_BOX[0] + 289, SEARCH_BOX[1] + 21, 32, 19)
STANDARD_FIND = centre(SEARCH_BOX[0] + 407, SEARCH_BOX[1] + 21, 34, 19)
OPEN_PRODUCT = centre(SEARCH_BOX[0] + 16, SEARCH_BOX[1] + 158, 110, 20)
SEARCH_CLOSE = centre(SEARCH_BOX[0] + 446, SEARCH_BOX[1] + 2, 50, 18)


def result_line(index: int) -> tuple[float, float]:
    """Line 0, 1, ... of the result list List1 (240, 720 twips in the search panel)."""
    return (SEARCH_BOX[0] + 16 + 120, SEARCH_BOX[1] + 48 + 6 + index * 13)


# the trade-name notice (tradebox at 420, 5250 twips, where the search panel is) and its OK
TRADE_OK = centre(SEARCH_BOX[0] + 400, SEARCH_BOX[1] + 140, 80, 26)
STANDARD_INPUT = in_search_box(4860, 315, 1200, 285)
