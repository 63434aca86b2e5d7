// The catalogue in a real browser: headless Chromium driven with real clicks and keys on the
// served demo, each case on a fresh page at 800 x 600, where a design pixel is a page pixel.
//   node tests/web/suite.mjs URL [CASE...]
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchBrowser, waitForMovies } from "./browser.mjs";
import * as at from "./layout.mjs";

const [url, ...only] = process.argv.slice(2);
const XLSX = createRequire(import.meta.url)("xlsx");
const RECIPIENT = "enquiries@partvane-demo.example";
const HEADER_DETAILS =
  "Name: Alex Morgan\r\nPosition: Purchasing Manager\r\nTel: 01632 960123\r\nFax: 01632 960124\r\n" +
  "E-mail: alex.morgan@sample-eng.example\r\nCompany: Sample Engineering, Ltd\r\n" +
  "Address: Unit 4 Riverside Works\r\nAddress: Millbrook\r\nPost/Zip Code: MB4 7QT\r\n" +
  "Country: United Kingdom\r\nRef: SE-0042/1.0 (demo)\r\n";
const SHEET_ROW = ["25", "M10", "Hex head bolt", "Steel 8.8", "Zinc plated", "HB4014"];
const HOME_ROW = ["10", "1/4", "Wing nut \"DIN 315\" #10 & 50% écrou", "Brass", "Plain", "None"];

class Program {
  constructor(page) {
    this.page = page;
  }

  state() {
    return this.page.evaluate(() => pvWeb.state());
  }

  async waitState(what, test, timeoutMs = 10000) {
    const end = Date.now() + timeoutMs;
    let last;
    while (Date.now() < end) {
      last = await this.state();
      if (test(last)) return last;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`waited ${timeoutMs} ms for ${what}; the program holds ${JSON.stringify(last).slice(0, 600)}`);
  }

  // As a hand does it: the pointer arrives first, which wakes a sleeping player, then clicks.
  async click([x, y], pause = 300) {
    await this.page.mouse.move(x, y, { steps: 2 });
    await this.page.waitForTimeout(150);
    await this.page.mouse.click(x, y);
    await this.page.waitForTimeout(pause);
  }

  async fillBox(where, text) {
    await this.click(where, 200);
    await this.page.keyboard.press("Control+a");
    await this.page.keyboard.press("Backspace");
    if (text) await this.page.keyboard.type(text, { delay: 10 });
    await this.settle();
  }

  // Every call the page has queued for the program has run.
  async settle() {
    await this.page.waitForFunction(() => pvWeb.idle);
    await this.page.waitForTimeout(100);
  }

  // The message box on show: its title, text and buttons.
  async messageBox(timeoutMs = 10000) {
    const box = this.page.locator(".pv-box");
    await box.waitFor({ timeout: timeoutMs });
    return {
      title: await box.locator(".pv-box-title").textContent(),
      text: await box.locator(".pv-box-text").textContent(),
      icon: await box.locator(".pv-box-icon").getAttribute("data-icon"),
      buttons: await box.locator("button").allTextContents(),
      focused: await this.page.evaluate(() => document.activeElement.textContent),
    };
  }
}

// The page as the browser prints it, read back with pdftotext: its page count and text.
async function printedPdf(page) {
  const folder = mkdtempSync(join(tmpdir(), "partvane-print-"));
  try {
    const file = join(folder, "printed.pdf");
    writeFileSync(file, await page.pdf({ format: "A4", preferCSSPageSize: true }));
    const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
    const text = execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
    return { pages: Number(/^Pages:\s+(\d+)/m.exec(info)[1]), text };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The feedback panel opened, the views typed line by line and the products wished for.
async function writeFeedback(p, viewLines, products) {
  await p.click(at.FEEDBACK);
  await p.waitState("the feedback panel", (s) => s.shown.FeedBox);
  await p.page.waitForTimeout(500);
  await p.click(at.FEED1);
  for (const [i, line] of viewLines.entries()) {
    if (i > 0) await p.page.keyboard.press("Enter");
    await p.page.keyboard.type(line);
  }
  await p.click(at.FEED2);
  await p.page.keyboard.type(products);
}

// The button's print, on one page: its words. Headless, the print dialog would hold the page; its
// PDF is the same print, taken here.
async function printedWords(p, button) {
  await p.page.evaluate(() => (window.print = () => (window.printDialogs = (window.printDialogs || 0) + 1)));
  await p.click(button);
  await p.page.waitForFunction(() => window.printDialogs === 1, null, { timeout: 20000 });
  const { pages, text } = await printedPdf(p.page);
  assert.equal(pages, 1, "pages printed");
  return text.replace(/\s+/g, " ");
}

function rowsOf(s) {
  return s.state.EnqItems.slice(1, s.state.EnqCount + 1).map((row) => row.slice(1, 7));
}

function focusedControl(p) {
  return p.page.evaluate(() => document.activeElement.closest("[data-control]")?.dataset.control);
}

// -- steps a user takes

async function openProductFromMenu(p, group, product, movie) {
  const frame = (await p.state()).players.flashy.frame;
  await p.click(group);
  await p.waitState("the group's menu", (s) => s.players.flashy.frame !== frame);
  await p.click(product);
  return p.waitState(`the sheet ${movie} to report its material`,
                     (s) => s.players.MainFlash.movie.endsWith(`/${movie}.swf`) && s.state.CurrentMaterial !== "",
                     15000);
}

async function addPart(p, row, onHomePage) {
  const count = (await p.state()).state.EnqCount;
  await p.click(at.ADD_PART);
  await p.waitState("the add-part panel", (s) => s.shown.AddPartBox);
  await p.page.waitForTimeout(500);
  const [qty, size, desc, matl, finish] = row;
  if (onHomePage) {
    // Tab goes round the form as it reads, as on the desktop, not in the order its boxes were
    // made (description, material, size, finish, quantity); a box Tab reaches has its text
    // selected, so typing replaces it.
    await p.fillBox(at.PART_DESC, desc);
    for (const [box, text] of [["PartMatlBox", matl], ["PartFinishBox", finish], ["PartSizeBox", size],
                               ["PartQtyBox", qty]]) {
      await p.page.keyboard.press("Tab");
      assert.equal(await focusedControl(p), `Form1/${box}`, "the box Tab reaches");
      await p.page.keyboard.type(text, { delay: 10 });
      await p.settle();
    }
    await p.page.keyboard.press("Shift+Tab");
    assert.equal(await focusedControl(p), "Form1/PartSizeBox", "the box Shift+Tab reaches");
  } else {
    await p.fillBox(at.PART_SIZE, size);
    await p.fillBox(at.PART_QTY, qty);
  }
  await p.click(at.ADD_TO_ENQUIRY);
  await p.waitState("the part to be added", (s) => s.state.EnqCount === count + 1);
  await p.waitState("the add-part form again", (s) => s.players.AddFlash.frame < 19, 8000);
  await p.click(at.ADD_CLOSE);
  await p.waitState("the add-part panel to close", (s) => !s.shown.AddPartBox);
}

async function goHome(p) {
  await p.click(at.HOME);
  await p.waitState("the home page", (s) => /welcome|intro/.test(s.players.MainFlash.movie));
  await p.page.waitForTimeout(500);
}

async function collectTwoParts(p) {
  await openProductFromMenu(p, at.GROUP_BOLTS, at.BOLTS_HEX_BOLT, "hexbolt");
  await addPart(p, SHEET_ROW, false);
  await goHome(p);
  await addPart(p, HOME_ROW, true);
  assert.deepEqual(rowsOf(await p.state()), [SHEET_ROW, HOME_ROW], "the enquiry's rows");
}

async function openEnquiry(p) {
  if (!(await p.state()).shown.EnquiryBox) await p.click(at.ENQUIRY);
  await p.waitState("the enquiry panel", (s) => s.shown.EnquiryBox);
  await p.page.waitForTimeout(500);
}

async function confirm(p, askFrame, what) {
  await p.waitState(`the question before ${what}`,
                    (s) => s.shown.PreExcelBox && s.players.PreExcelFlash.frame >= askFrame);
  await p.page.waitForTimeout(500);
  await p.click(at.CONFIRM_YES);
}

// -- the cases

const cases = {
  // An installation without its settings file: the page says which file is missing.
  async missingFile(p) {
    const box = await p.messageBox(30000);
    assert.equal(box.title, "Partvane");
    assert.match(box.text, /^The catalogue cannot start\.\n\n/);
    assert.match(box.text, /krf\.ini/);
    assert.equal(await p.page.evaluate(() => pvWeb.started), false);
  },

  async about(p) {
    // The right button over the main window opens the About menu.
    await p.page.mouse.click(300, 400, { button: "right" });
    const item = p.page.locator(".pv-menu > div");
    await item.waitFor({ timeout: 5000 });
    assert.deepEqual(await item.allTextContents(), ["About this guide"]);
    await item.click();
    const box = await p.messageBox();
    assert.equal(box.title, "About this guide");
    assert.equal(box.icon, "information");
    assert.deepEqual(box.buttons, ["OK"]);
    assert.match(box.text, /www\./, "the About text names the web site");
    await p.page.keyboard.press("Enter");
    await p.page.locator(".pv-box").waitFor({ state: "detached", timeout: 5000 });
  },

  async browse(p) {
    let s = await openProductFromMenu(p, at.GROUP_BOLTS, at.BOLTS_HEX_BOLT, "hexbolt");
    assert.deepEqual([s.state.CurrentProduct, s.state.CurrentMaterial, s.state.CurrentFinish],
                     [1, "Steel 8.8", "Zinc plated"]);
    await p.page.waitForTimeout(500);
    await p.click(at.SHEET_MATERIAL_2);
    await p.waitState("the second material",
                      (s) => s.state.CurrentMaterial === "Steel 10.9" && s.state.HistCount === 2, 15000);
    await p.page.waitForTimeout(500);
    await p.click(at.BOLTS_HEX_SET_SCREW);
    s = await p.waitState("the hex set screw's sheet", (s) => s.state.CurrentProduct === 2 &&
                          s.state.HistCount === 3 && s.state.CurrentMaterial !== "", 15000);
    assert.deepEqual(s.List2.filter((line) => line.trim()),
                     ["Hex head bolt - Steel 8.8", "Hex head bolt - Steel 10.9",
                      `Hex head set screw - ${s.state.CurrentMaterial}`]);
    await p.page.waitForTimeout(500);
    await p.click(at.BACK);
    await p.waitState("back on the bolt in Steel 10.9", (s) => s.state.HistPos === 2 &&
                      s.state.CurrentProduct === 1 && s.state.CurrentMaterial === "Steel 10.9", 15000);
    await p.page.waitForTimeout(500);
    await p.click(at.FORWARD);
    await p.waitState("forward on the set screw", (s) => s.state.HistPos === 3 && s.state.CurrentProduct === 2,
                      15000);
    await p.page.waitForTimeout(500);
    await p.click(at.HISTORY);
    await p.waitState("the history panel", (s) => s.shown.pbxHistory);
    await p.page.waitForTimeout(500);
    await p.click(at.historyLine(0));
    s = await p.waitState("the first page again", (s) => s.state.HistPos === 1 && s.state.CurrentProduct === 1 &&
                          s.state.CurrentMaterial === "Steel 8.8", 15000);
    assert.equal(s.state.HistCount, 3, "entries after replaying the history (none added)");
  },

  async search(p) {
    await p.click(at.SEARCH);
    await p.waitState("the search panel", (s) => s.shown.Picture1);
    await p.page.waitForTimeout(500);
    await p.fillBox(at.STANDARD_INPUT, "DIN-934");
    await p.click(at.STANDARD_FIND);
    let s = await p.waitState("results for DIN-934", (s) => s.List1.length > 0);
    const nut = s.List1.findIndex((line) => line.includes("Hex full nut"));
    assert.ok(nut >= 0, `no hex nut among ${s.List1}`);
    // The result list is an HTML list: its line is clicked where it is.
    await p.page.locator('[data-control="Form1/List1"] > div').nth(nut).click();
    await p.click(at.OPEN_PRODUCT);
    await p.waitState("the hex nut's sheet", (s) => s.state.CurrentProduct === 3 &&
                      s.players.MainFlash.movie.endsWith("/hexnut.swf"), 15000);
    await p.page.waitForTimeout(500);
    if (!(await p.state()).shown.Picture1) {
      await p.click(at.SEARCH);
      await p.waitState("the search panel", (s) => s.shown.Picture1);
      await p.page.waitForTimeout(500);
    }
    await p.fillBox(at.TEXT_INPUT, "korrgrip insert");
    await p.click(at.TEXT_FIND);
    s = await p.waitState("the trade-name notice", (s) => s.shown.tradebox);
    assert.ok(s.List1.some((line) => line.includes("Threaded insert nut")), `no insert nut among ${s.List1}`);
    await p.page.waitForTimeout(1000);
    await p.click(at.TRADE_OK);
    await p.waitState("the notice to close", (s) => !s.shown.tradebox);
    // Nothing found: the panel says so.
    await p.fillBox(at.TEXT_INPUT, "qqzzxx");
    await p.click(at.TEXT_FIND);
    await p.waitState("the no-results message", (s) => s.shown.NoFind);
  },

  async enquiry(p) {
    await collectTwoParts(p);
    await openEnquiry(p);
    await p.click(at.enquiryRow(1));
    await p.waitState("row 1 selected", (s) => s.state.EnqSelRow === 1);
    await p.fillBox(at.SEL_QTY, "30");
    await p.click(at.ENQ_AMEND);
    let s = await p.waitState("row 1 amended", (s) => rowsOf(s)[0][0] === "30");
    assert.deepEqual(rowsOf(s), [["30", ...SHEET_ROW.slice(1)], HOME_ROW]);
    await p.click(at.enquiryRow(2));
    await p.waitState("row 2 selected", (s) => s.state.EnqSelRow === 2);
    await p.click(at.ENQ_DELETE);
    const box = await p.messageBox();
    assert.deepEqual(box.buttons, ["Yes", "No"]);
    await p.page.locator(".pv-box button", { hasText: "Yes" }).click();
    s = await p.waitState("row 2 deleted", (s) => s.state.EnqCount === 1);
    assert.deepEqual(rowsOf(s), [["30", ...SHEET_ROW.slice(1)]]);

    // By e-mail: the mail address handed over is the whole message.
    await p.click(at.ENQ_SEND_EMAIL);
    await confirm(p, 5, "the e-mail");
    await p.waitState("the hand-over to end", (s) => !s.shown.PreExcelBox, 15000);
    const opened = await p.page.evaluate(() => pvWeb.opened.map((o) => o.url));
    const mailto = opened.find((address) => address && address.startsWith("mailto:"));
    assert.ok(mailto, `no mail address among ${opened}`);
    const prefix = `mailto:${RECIPIENT}?subject=Enquiry from Partvane&body=`;
    assert.equal(mailto.slice(0, prefix.length), prefix);
    const body = "\r\nEnquiry from:\r\n" + HEADER_DETAILS + "\r\n" + ["30", ...SHEET_ROW.slice(1)].join(" - ") + "\r\n";
    assert.equal(decodeURIComponent(mailto.slice(prefix.length)), body);
  },

  // Views on two lines, suggested products and two printed copies: the whole message in the address.
  async feedback(p) {
    await writeFeedback(p, ["Clear and quick.", "More sizes, please."], "Stainless rivets");
    // A letter never reaches the copies box.
    await p.fillBox(at.FEED_QTY, "x2");
    await p.click(at.FEED_SEND_EMAIL);
    await confirm(p, 30, "the feedback e-mail");
    await p.waitState("the hand-over to end", (s) => !s.shown.PreExcelBox, 15000);
    const opened = await p.page.evaluate(() => pvWeb.opened.map((o) => o.url));
    const prefix = `mailto:${RECIPIENT}?subject=Feedback on Partvane&body=`;
    const mailto = opened.find((address) => address && address.startsWith(prefix));
    assert.ok(mailto, `no feedback address among ${opened}`);
    const body = "\r\nFeedback from:\r\n" + HEADER_DETAILS + "\r\n" +
                 "Views\r\nClear and quick.\r\nMore sizes, please.\r\n\r\n" +
                 "Suggested products\r\nStainless rivets\r\n\r\n" +
                 "Please send 2 copy/copies of the printed version of this guide when it is ready.\r\n" +
                 "NB: These cost 15 Euros per copy. Invoice will be sent to the address above unless advised otherwise.";
    assert.equal(decodeURIComponent(mailto.slice(prefix.length)), body);
  },

  // The spreadsheet: a filled copy of the catalogue's template comes down as krenq.xls, the rows
  // where a paste into its first empty row would put them, every cell as written.
  async spreadsheet(p) {
    await collectTwoParts(p);
    await openEnquiry(p);
    const downloading = p.page.waitForEvent("download", { timeout: 30000 });
    await p.click(at.ENQ_SPREADSHEET);
    await confirm(p, 0, "the spreadsheet");
    const download = await downloading;
    assert.equal(download.suggestedFilename(), "krenq.xls");
    const book = XLSX.readFile(await download.path());
    const rows = XLSX.utils.sheet_to_json(book.Sheets[book.SheetNames[0]], { header: 1, raw: false, defval: "" });
    const filled = rows.filter((row) => row.some((cell) => String(cell).trim() !== ""));
    const last = filled.slice(-2).map((row) => row.slice(0, 6).map(String));
    assert.deepEqual(last.map((row) => row.filter((cell) => cell !== "")),
                     [SHEET_ROW, HOME_ROW].map((row) => row.filter((cell) => cell !== "")), "the last two rows");
    // The template's own lines stay above them.
    assert.ok(filled.length > 2, "the template's heading is gone");
    // The rows are in the file: no word about pasting them.
    await p.waitState("the hand-over to end", (s) => !s.shown.PreExcelBox, 15000);
    await p.page.waitForTimeout(1000);
    assert.equal(await p.page.locator(".pv-box").count(), 0, "a message box after the download");
  },

  // Print page on a product sheet: the sheet's picture goes to the browser's print dialog.
  async printPage(p) {
    await openProductFromMenu(p, at.GROUP_BOLTS, at.BOLTS_HEX_BOLT, "hexbolt");
    await p.page.waitForTimeout(500);
    await p.click(at.PRINT_PAGE);
    await p.page.waitForFunction(() => pvWeb.printed.length > 0, null, { timeout: 20000 });
    const printed = await p.page.evaluate(() => pvWeb.printed[0]);
    assert.match(printed.picture, /^data:image\/png;base64,/);
  },

  // The printed enquiry: the print movie's form on one page, its values as text in the PDF.
  async printedEnquiry(p) {
    await collectTwoParts(p);
    await openEnquiry(p);
    const words = await printedWords(p, at.ENQ_PRINT);
    for (const expected of ["Company Sample Engineering, Ltd", "Name Alex Morgan", "Post/Zip code MB4 7QT",
                            "Items 2", "25 M10 Hex head bolt HB4014 Zinc plated",
                            '10 1/4 Wing nut "DIN 315" #10 & 50% écrou None Plain']) {
      assert.ok(words.includes(expected), `no "${expected}" in the printed text: ${words}`);
    }
  },

  // The printed feedback: the print movie's form on one page, the views typed as text in the PDF.
  async printedFeedback(p) {
    await writeFeedback(p, ["Clear and quick."], "Stainless rivets");
    const words = await printedWords(p, at.FEED_PRINT);
    for (const expected of ["Feedback to Korrin Ltd", "Company Sample Engineering, Ltd", "Name Alex Morgan",
                            "Clear and quick.", "Stainless rivets"]) {
      assert.ok(words.includes(expected), `no "${expected}" in the printed text: ${words}`);
    }
  },

  // What the HTML controls show is what the program holds, after steps that show, hide, fill and
  // move them.
  async screenAudit(p) {
    const audit = async (after) => {
      await p.settle();
      assert.deepEqual(await p.page.evaluate(() => pvWeb.auditScreen()), [], `the screen after ${after}`);
    };
    await audit("start-up");
    await p.click(at.SEARCH);
    await p.waitState("the search panel", (s) => s.shown.Picture1);
    await p.fillBox(at.TEXT_INPUT, "hex");
    await p.click(at.TEXT_FIND);
    await p.waitState("results for hex", (s) => s.List1.length > 0);
    await audit("a search");
    await p.page.keyboard.press("F2");
    await p.waitState("the Technical Assistant", (s) => s.techAssLoaded);
    await p.page.locator('[data-control="TechAss/Combo1"]').click();
    await p.page.keyboard.press("ArrowDown");
    await p.page.keyboard.press("Enter");
    await audit("the conversions");
    await p.page.setViewportSize({ width: 1200, height: 900 });
    await p.page.waitForTimeout(500);
    await audit("a larger window");
  },

  // A larger browser window: the main window and its players are laid out again for it.
  async resize(p) {
    await p.page.setViewportSize({ width: 1200, height: 900 });
    await p.page.waitForFunction(() => document.querySelector('[data-control="Form1"]').offsetWidth === 1200,
                                 null, { timeout: 5000 });
    const bar = await p.page.locator('[data-clip="botflash"]').boundingBox();
    assert.ok(Math.abs(bar.width - 528 * 1.5) <= 2, `the bottom bar is ${bar.width} pixels wide`);
  },

  // The Technical Assistant through its own controls: keys for the calculator, the lists opened
  // with a click and walked with keys, typing into a conversion box.
  async technicalAssistant(p) {
    await p.page.keyboard.press("F2");
    await p.waitState("the Technical Assistant", (s) => s.techAssLoaded);
    await p.page.waitForTimeout(1000);
    for (const key of ["1", "2", "+", "3", "Enter"]) await p.page.keyboard.press(key);
    const s = await p.waitState("15 in the readout", (s) => s.Readout.replace(/\.$/, "") === "15", 5000);
    assert.equal(s.Readout.replace(/\.$/, ""), "15");
    assert.ok(await p.page.locator('[data-control="TechAss"]').isVisible(), "the window is on show");

    const control = (name) => p.page.locator(`[data-control="TechAss/${name}"]`);
    const shown = (name) => control(name).evaluate((el) => (el.selectedOptions ? el.selectedOptions[0]?.textContent
                                                                             : el.value ?? el.textContent));
    const choose = async (name, keys) => {
      await control(name).click();
      for (const key of keys) await p.page.keyboard.press(key);
      await p.settle();
    };
    // A frame's caption lies inside the frame, which clips it.
    const frame = await control("TADateFrame").boundingBox();
    const caption = await control("TADateFrame").locator(".pv-legend").boundingBox();
    assert.ok(caption.y >= frame.y, `the frame's caption is at ${caption.y}, the frame at ${frame.y}`);
    const today = await shown("Label3");
    const year = Number(await shown("TAYear"));
    // The last day of the year plus a day and a week runs into the next year.
    await choose("TAMonth", ["End", "Enter"]);
    await choose("TADay", ["End", "Enter"]);
    await choose("TAAddDays", ["ArrowDown", "Enter"]);
    await choose("TAAddWeeks", ["ArrowDown", "Enter"]);
    assert.deepEqual([await shown("Label3"), await shown("Label4")],
                     [`31 December ${year}`, `8 January ${year + 1}`]);
    await control("Command1").click();
    await p.settle();
    assert.deepEqual([await shown("Label3"), await shown("Label4"), await shown("TAAddDays")], [today, today, "0"]);

    // Two inches in every length unit, to three decimals with the zeros dropped.
    await choose("Combo1", ["ArrowDown", "Enter"]);
    await control("TAConvTB(1)").click();
    await p.page.keyboard.type("2");
    await p.settle();
    const boxes = [];
    for (let i = 0; i < 6; i++) boxes.push([await shown(`TAConvLab(${i})`), await shown(`TAConvTB(${i})`)]);
    assert.deepEqual(boxes, [["mm", "50.8"], ["inches", "2"], ["cm", "5.08"], ["feet", "0.167"],
                             ["metres", "0.051"], ["yards", "0.056"]]);

    // The gauge table: the last wire number, which only the American gauge defines.
    await control("TAConvOpt(5)").click();
    await p.settle();
    await choose("TAConvDrop(0)", ["End", "Enter"]);
    const gauges = [];
    for (let i = 0; i < 5; i++) gauges.push(await shown(`TAConvDrop(${i})`));
    assert.deepEqual(gauges, ["56", "N/A", "N/A", "0.00049", "0,0124"]);

    // Dragged by its title bar, the window stays where it was let go, also once laid out again.
    const window = p.page.locator('[data-control="TechAss"]');
    const before = await window.boundingBox();
    const bar = await p.page.locator('[data-control="TechAss"] .pv-titlebar span').boundingBox();
    assert.ok(bar.y >= 0, `the title bar is at ${bar.y}`);
    await p.page.mouse.move(bar.x + 10, bar.y + 5);
    await p.page.mouse.down();
    await p.page.mouse.move(bar.x + 40, bar.y + 25, { steps: 5 });
    await p.page.mouse.move(bar.x + 70, bar.y + 45, { steps: 5 });
    await p.page.mouse.up();
    await p.settle();
    await p.page.setViewportSize({ width: 820, height: 620 });
    await p.page.waitForTimeout(500);
    const after = await window.boundingBox();
    assert.deepEqual([Math.round(after.x - before.x), Math.round(after.y - before.y)], [60, 40], "the window's move");

    await p.page.keyboard.press("Escape");
    await p.waitState("the Technical Assistant to close", (s) => !s.techAssLoaded);
  },
};

const browser = await launchBrowser();
let failed = 0;
try {
  for (const [name, run] of Object.entries(cases)) {
    if (only.length && !only.includes(name)) continue;
    const page = await browser.newPage();
    await page.setViewportSize({ width: 800, height: 600 });
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    // The site reaches nothing beyond its own origin, and no local file; a mailto: address is
    // handed to the mail program, not fetched.
    const foreign = [];
    page.on("request", (request) => {
      const address = new URL(request.url());
      if (!["data:", "blob:", "mailto:"].includes(address.protocol) && address.origin !== new URL(url).origin)
        foreign.push(request.url());
    });
    const started = Date.now();
    try {
      if (name === "missingFile") {
        // The same installation listed without krf.ini.
        await page.route("**/catalogue-files.txt", async (route) => {
          const response = await route.fetch();
          const names = (await response.text()).split("\n").filter((line) => line !== "krf.ini");
          await route.fulfill({ response, body: names.join("\n") });
        });
        await page.goto(url);
      } else {
        await page.goto(url);
        assert.ok(await waitForMovies(page, 30000), "the main window's movies did not show");
      }
      await run(new Program(page));
      assert.deepEqual(errors, [], "errors in the page");
      assert.deepEqual(foreign, [], "requests beyond the site's own origin");
      console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${name}: ${e.message}`);
      await page.screenshot({ path: `build-web/failed-${name}.png` }).catch(() => {});
    } finally {
      await page.close();
    }
  }
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
