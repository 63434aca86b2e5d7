// Where things are in the main window at 800 x 600, in page pixels (the same design pixels as the
// end-to-end suite's layout.py: the buttons from the demo's movie descriptions, the panels and
// boxes from the window's layout in twips / 15).
const centre = (left, top, width, height) => [left + width / 2, top + height / 2];
const twips = (left, top, width, height) => [left / 15, top / 15, width / 15, height / 15];

export const BACK = centre(28, 38, 60, 20);
export const FORWARD = centre(92, 38, 70, 20);
export const HISTORY = centre(166, 38, 70, 20);
export const HOME = centre(240, 38, 56, 20);
export const SEARCH = centre(300, 38, 60, 20);
export const ENQUIRY = centre(364, 38, 66, 20);
export const ADD_PART = centre(434, 38, 66, 20);
export const FEEDBACK = centre(504, 38, 70, 20);

const menuItem = (top, height = 22) => centre(560, 141 + top, 230, height);
export const GROUP_BOLTS = menuItem(30, 24);
export const BOLTS_HEX_BOLT = menuItem(30);
export const BOLTS_HEX_SET_SCREW = menuItem(56);

const sheetButton = (left, top, width = 268, height = 22) => centre(8 + left, 141 + top, width, height);
export const SHEET_MATERIAL_2 = sheetButton(262, 180);

const ADD_BOX = twips(630, 4950, 7425, 3000);
function inAddBox(left, top, width, height) {
  const box = twips(left, top, width, height);
  return centre(ADD_BOX[0] + box[0], ADD_BOX[1] + box[1], box[2], box[3]);
}
export const PART_DESC = inAddBox(1406, 1312, 5824, 285);
export const PART_MATL = inAddBox(1406, 1687, 1792, 285);
export const PART_SIZE = inAddBox(1406, 2062, 1792, 285);
export const PART_FINISH = inAddBox(4570, 1687, 2656, 285);
export const PART_QTY = inAddBox(4570, 2062, 2656, 285);
export const ADD_CLOSE = centre(ADD_BOX[0] + 430, ADD_BOX[1] + 8, 55, 20);
export const ADD_TO_ENQUIRY = centre(ADD_BOX[0] + 94, ADD_BOX[1] + 168, 120, 24);

const ENQ_BOX = twips(570, 2265, 7545, 5805);
const inEnqBox = (left, top, width, height) => centre(ENQ_BOX[0] + left, ENQ_BOX[1] + top, width, height);
const inEnqBoxTwips = (...rect) => inEnqBox(...twips(...rect));
export const ENQ_AMEND = inEnqBox(20, 338, 70, 20);
export const ENQ_DELETE = inEnqBox(94, 338, 70, 20);
export const ENQ_SEND_EMAIL = inEnqBox(20, 362, 100, 20);
export const ENQ_SPREADSHEET = inEnqBox(198, 362, 100, 20);
export const SEL_QTY = inEnqBoxTwips(4570, 4687, 2656, 285);
export const CONFIRM_YES = inEnqBox(30, 300, 160, 30);
export const ENQ_PRINT = inEnqBox(124, 362, 70, 20);
export const CONFIRM_NO = inEnqBox(313, 300, 160, 30);
const ENQ_ROW_HEIGHT = 202 / 15;
export const enquiryRow = (row) => [ENQ_BOX[0] + (281 + 1687) / 15 + 40,
                                    ENQ_BOX[1] + (2200 - 205) / 15 + row * ENQ_ROW_HEIGHT + ENQ_ROW_HEIGHT / 2];

// The feedback panel (FeedBox, where the enquiry panel is) and its boxes.
export const FEED1 = inEnqBoxTwips(2565, 2595, 4800, 735);
export const FEED2 = inEnqBoxTwips(2565, 3660, 4800, 735);
export const FEED_QTY = inEnqBoxTwips(2565, 5205, 600, 375);
export const FEED_SEND_EMAIL = inEnqBox(385, 340, 110, 20);
export const FEED_PRINT = inEnqBox(385, 362, 110, 20);

const HISTORY_BOX = twips(4620, 405, 5295, 7050);
export const historyLine = (index) => [HISTORY_BOX[0] + 6 + 120, HISTORY_BOX[1] + 54 + 6 + index * 13];

const SEARCH_BOX = twips(420, 5250, 7500, 2745);
function inSearchBox(left, top, width, height) {
  const box = twips(left, top, width, height);
  return centre(SEARCH_BOX[0] + box[0], SEARCH_BOX[1] + box[1], box[2], box[3]);
}
export const TEXT_INPUT = inSearchBox(240, 315, 4065, 285);
export const TEXT_FIND = centre(SEARCH_BOX[0] + 289, SEARCH_BOX[1] + 21, 32, 19);
export const STANDARD_FIND = centre(SEARCH_BOX[0] + 407, SEARCH_BOX[1] + 21, 34, 19);
export const OPEN_PRODUCT = centre(SEARCH_BOX[0] + 16, SEARCH_BOX[1] + 158, 110, 20);
export const TRADE_OK = centre(SEARCH_BOX[0] + 400, SEARCH_BOX[1] + 140, 80, 26);
export const STANDARD_INPUT = inSearchBox(4860, 315, 1200, 285);

// The bottom bar (BotBar at 350, 8220 twips) on a product sheet.
export const PRINT_PAGE = centre(350 / 15 + 6, 8220 / 15 + 4, 70, 20);
