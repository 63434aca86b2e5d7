// The catalogue in the browser: the page's side of the program. It fetches the installation into
// the module's file system, starts the program, keeps HTML elements after the program's controls,
// and hands the program every user action, timer tick and report of the movie players, one at a
// time: a call that waits for a message box holds the others back until it is answered.
"use strict";

(() => {

// Where the installation is, and the list of its files (one path a line, relative to it).
const siteParameters = new URLSearchParams(location.search);
const CATALOGUE_URL = new URL(siteParameters.get("catalogue") || "catalogue/", location.href);
const FILE_LIST_URL = new URL(siteParameters.get("files") || "catalogue-files.txt", location.href);
// The installation in the module's file system.
const INSTALL_ROOT = "/catalogue";
const MSG_MOVE = 512;
const MSG_LEFT_DOWN = 513;
const MSG_LEFT_UP = 514;
const MSG_RIGHT_DOWN = 516;
const MSG_RIGHT_UP = 517;

// Without a graphics card every player would first try to draw with WebGL, drawn by the
// processor, and the web player then puts its notice about that over the movie, where it takes
// the clicks: the players draw on a plain canvas instead, as the desktop's do then.
function softwareWebGL() {
  try {
    const gl = document.createElement("canvas").getContext("webgl");
    if (!gl) return true;
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    const renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)).toLowerCase();
    return /swiftshader|llvmpipe|softpipe|swrast|software/.test(renderer);
  } catch (e) {
    return true;
  }
}
if (!siteParameters.has("renderer") && softwareWebGL()) {
  const address = new URL(location.href);
  address.searchParams.set("renderer", "canvas");
  history.replaceState(history.state, "", address);
}

const Module = {
  noInitialRun: true,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onRuntimeInitialized: () => boot.moduleReady(),
};
window.Module = Module;

// -- calls into the program, one at a time

const calls = {
  queue: [],
  running: false,
  ended: false,
  // name: an exported function; types and args as ccall takes them. Resolves with its answer.
  run(name, types, args, returns = "number") {
    return new Promise((resolve) => {
      this.queue.push({ name, types, args, returns, resolve });
      this.pump();
    });
  },
  async pump() {
    if (this.running) return;
    this.running = true;
    while (this.queue.length) {
      const { name, types, args, returns, resolve } = this.queue.shift();
      if (this.ended) {
        resolve(0);
        continue;
      }
      let answer = 0;
      try {
        answer = Module.ccall(name, returns, types, args, { async: true });
        if (answer instanceof Promise) answer = await answer;
      } catch (e) {
        console.error(name + " failed:", e);
      }
      resolve(answer);
    }
    this.running = false;
    pvWeb.idleSince = performance.now();
  },
  get idle() {
    return !this.running && !this.queue.length;
  },
};

function user(action, key, number = 0, text = "") {
  return calls.run("pv_user", ["string", "string", "number", "string"], [action, key, number, text]);
}

// -- controls

const controls = new Map();  // key -> { state, el, inner }
let screenMetrics = null;

function toPixels(twips) {
  return Math.round(twips * screenMetrics.ppi / 1440) / screenMetrics.ratio;
}

function shownCaption(caption) {
  let text = "";
  let accessKey = "";
  for (let i = 0; i < caption.length; ++i) {
    const c = caption[i];
    if (c !== "&") {
      text += c;
      continue;
    }
    if (i + 1 >= caption.length) break;
    const next = caption[++i];
    if (next !== "&" && !accessKey) accessKey = next;
    text += next;
  }
  return { text, accessKey };
}

// The program places every input in its window's tab order, and nothing else.
function isInput(state) {
  return state.tabOrder >= 0;
}

// As the style sheet has it, so that it is known while the window is hidden too.
function titleBarHeight(windowElement) {
  const bar = windowElement.querySelector(":scope > .pv-titlebar");
  return bar ? parseFloat(getComputedStyle(bar).height) || 0 : 0;
}

function toTwips(pixels) {
  return Math.round(pixels * screenMetrics.ratio * 1440 / screenMetrics.ppi);
}

// A floating window moves with its title bar, which stays within the page; the program keeps
// where the window was let go, as the desktop's does when its window manager moves one.
function dragByTitleBar(el, bar, key) {
  bar.addEventListener("pointerdown", (event) => {
    if (event.button !== 0 || event.target.closest("button")) return;
    event.preventDefault();
    bar.setPointerCapture(event.pointerId);
    const from = { x: event.clientX - el.offsetLeft, y: event.clientY - el.offsetTop };
    const barHeight = titleBarHeight(el);
    const move = (e) => {
      const left = Math.min(Math.max(e.clientX - from.x, 40 - el.offsetWidth), window.innerWidth - 40);
      const top = Math.min(Math.max(e.clientY - from.y, barHeight), window.innerHeight - 4);
      el.style.left = left + "px";
      el.style.top = top + "px";
    };
    const drop = () => {
      bar.removeEventListener("pointermove", move);
      bar.removeEventListener("pointerup", drop);
      bar.removeEventListener("pointercancel", drop);
      user("move", key, 0, toTwips(el.offsetLeft) + " " + toTwips(el.offsetTop - barHeight));
    };
    bar.addEventListener("pointermove", move);
    bar.addEventListener("pointerup", drop);
    bar.addEventListener("pointercancel", drop);
  });
}

function makeElement(state) {
  const key = state.key;
  let el;
  switch (state.kind) {
    case "window":
      el = document.createElement("div");
      el.className = "pv-window";
      if (state.name !== "Form1") {
        el.classList.add("pv-floating");
        const bar = document.createElement("div");
        bar.className = "pv-titlebar";
        const close = document.createElement("button");
        close.textContent = "\u2715";
        close.title = "Close";
        close.tabIndex = -1;
        close.addEventListener("click", () => user("close", key));
        bar.append(document.createElement("span"), close);
        el.appendChild(bar);
        dragByTitleBar(el, bar, key);
      }
      break;
    case "textbox":
      el = document.createElement(state.multiLine ? "textarea" : "input");
      if (!state.multiLine) el.type = "text";
      el.spellcheck = false;
      // Text that comes without a key (an input method, a character no key makes) is typed as keys
      // are; a paste or a deletion the browser made replaces the text at once.
      el.addEventListener("beforeinput", (event) => {
        if (event.inputType !== "insertText" || !event.data) return;
        event.preventDefault();
        const entry = controls.get(key);
        for (const c of event.data) typeInto(entry, el, 0, c.codePointAt(0));
      });
      el.addEventListener("input", () => user("settext", key, 0, el.value));
      el.addEventListener("pointerdown", () => {
        const entry = controls.get(key);
        if (entry) entry.programCaret = false;
      });
      break;
    case "button":
      el = document.createElement("button");
      el.addEventListener("click", () => user("click", key));
      break;
    case "listbox":
      el = document.createElement("div");
      el.className = "pv-list";
      el.tabIndex = 0;
      el.addEventListener("click", (event) => {
        const item = event.target.closest("[data-index]");
        if (item) user("select", key, Number(item.dataset.index));
      });
      el.addEventListener("dblclick", () => user("dblclick", key));
      break;
    case "combobox":
      el = document.createElement("select");
      el.addEventListener("change", () => user("select", key, el.selectedIndex));
      break;
    case "scrollbar":
      el = document.createElement("input");
      el.type = "range";
      el.min = "0";
      el.addEventListener("input", () => user("scroll", key, Number(el.value)));
      break;
    case "optionbutton": {
      el = document.createElement("label");
      el.className = "pv-option";
      const radio = document.createElement("input");
      radio.type = "radio";
      radio.tabIndex = -1;
      el.append(radio, document.createElement("span"));
      el.tabIndex = 0;
      el.addEventListener("click", (event) => {
        event.preventDefault();
        user("click", key);
      });
      break;
    }
    case "label":
      el = document.createElement("div");
      el.className = "pv-label";
      el.addEventListener("click", () => user("click", key));
      el.addEventListener("dblclick", () => user("dblclick", key));
      break;
    case "frame":
      el = document.createElement("div");
      el.className = "pv-frame";
      el.appendChild(Object.assign(document.createElement("span"), { className: "pv-legend" }));
      break;
    default:
      el = document.createElement("div");
      el.addEventListener("click", (event) => {
        if (event.target === el) user("click", key);
      });
  }
  el.classList.add("pv-control");
  el.dataset.control = key;
  el.dataset.kind = state.kind;
  if (isInput(state)) {
    el.addEventListener("focus", () => {
      if (!applying) user("focus", key);
    });
  }
  return el;
}

let applying = 0;

// Containers: a panel with nothing in it is a plain coloured box (a drop shadow), drawn beneath
// the players as the desktop's players are drawn over it where they meet.
const containers = new Set();

function parentElement(state) {
  if (!state.parent) return document.getElementById("pv-controls");
  if (state.kind === "panel" && !state.moviePanel && !containers.has(state.key) && state.parent === "Form1")
    return document.getElementById("pv-back");
  const parent = controls.get(state.parent);
  return parent ? parent.el : document.getElementById("pv-controls");
}

function applyState(entry) {
  const s = entry.state;
  const el = entry.el;
  const parent = parentElement(s);
  if (el.parentElement !== parent) parent.appendChild(el);
  const x = toPixels(s.left);
  const y = toPixels(s.top);
  const box = { left: x, top: y, width: toPixels(s.left + s.width) - x, height: toPixels(s.top + s.height) - y };
  if (s.kind === "window" && s.name === "Form1") {
    Object.assign(box, { left: 0, top: 0 });
    document.body.style.background = rgb(s.backColor);
  } else if (s.kind === "window") {
    // A window's place is its frame's, title bar included, as a window manager places it.
    box.top += titleBarHeight(el);
  }
  el.style.left = box.left + "px";
  el.style.top = box.top + "px";
  // A size the window never sets is the control's design size: its natural one here, as on the desktop.
  const natural = s.kind !== "window";
  el.style.width = natural && s.width <= 0 ? "" : Math.max(0, box.width) + "px";
  el.style.height = natural && s.height <= 0 ? "" : Math.max(0, box.height) + "px";
  el.hidden = !s.visible;
  el.style.display = s.visible ? "" : "none";
  el.style.zIndex = String(s.z * 10000 + s.order);
  if (s.kind !== "window" || s.name !== "Form1") {
    if (["textbox", "listbox", "combobox", "window"].includes(s.kind)) el.style.background = rgb(s.backColor);
    else if (!["scrollbar", "button"].includes(s.kind)) {
      // White is the model's default: no colour at all unless the design paints it.
      const painted = (s.backColor.join() !== "255,255,255" || s.opaque) && !s.moviePanel;
      el.style.background = painted ? rgb(s.backColor) : "transparent";
    }
  }
  if (s.kind !== "window") el.style.fontSize = (s.fontSize * screenMetrics.ppi / 72 / screenMetrics.ratio) + "px";
  el.classList.toggle("pv-movie-panel", !!s.moviePanel);
  el.classList.toggle("pv-framed", !!s.framed);
  el.style.textAlign = s.align;
  el.style.color = s.foreColor ? rgb(s.foreColor) : "";
  el.style.fontWeight = s.bold ? "bold" : "";
  if ("disabled" in el) el.disabled = !s.enabled;
  el.setAttribute("aria-disabled", String(!s.enabled));
  const caption = shownCaption(s.caption);
  switch (s.kind) {
    case "window":
      document.title = s.name === "Form1" ? s.caption || "Partvane" : document.title;
      if (el.querySelector(".pv-titlebar span")) el.querySelector(".pv-titlebar span").textContent = s.caption;
      break;
    case "button":
      setCaption(el, caption);
      break;
    case "label":
      el.textContent = caption.text;
      break;
    case "frame":
      el.querySelector(".pv-legend").textContent = caption.text;
      break;
    case "optionbutton":
      el.querySelector("input").checked = s.value !== 0;
      setCaption(el.querySelector("span"), caption);
      break;
    case "textbox":
      // The program's caret is shown after its own edits; one the user placed stays.
      if (el.value !== s.text) {
        el.value = s.text;
        if (document.activeElement === el) el.setSelectionRange(s.selStart, s.selStart + s.selLength);
      } else if (document.activeElement === el && entry.programCaret) {
        el.setSelectionRange(s.selStart, s.selStart + s.selLength);
      }
      break;
    case "listbox":
      fillList(el, s);
      break;
    case "combobox":
      if (el.options.length !== s.items.length || [...el.options].some((o, i) => o.text !== s.items[i])) {
        el.replaceChildren(...s.items.map((text) => new Option(text)));
      }
      el.selectedIndex = s.listIndex;
      break;
    case "scrollbar":
      el.max = String(s.max);
      el.value = String(s.value);
      break;
    default:
      break;
  }
  if (s.kind === "window") el.tabIndex = -1;
  else el.tabIndex = isInput(s) && s.tabStop ? 0 : -1;
}

function fillList(el, s) {
  const items = [...el.children];
  if (items.length !== s.items.length || items.some((item, i) => item.textContent !== s.items[i])) {
    el.replaceChildren(...s.items.map((text, i) => {
      const item = document.createElement("div");
      item.textContent = text;
      item.dataset.index = String(i);
      return item;
    }));
  }
  [...el.children].forEach((item, i) => item.classList.toggle("pv-selected", i === s.listIndex));
  const chosen = el.children[s.listIndex];
  if (chosen) chosen.scrollIntoView({ block: "nearest" });
}

function setCaption(el, caption) {
  el.replaceChildren();
  const at = caption.accessKey ? caption.text.indexOf(caption.accessKey) : -1;
  if (at < 0) {
    el.textContent = caption.text;
  } else {
    const mark = document.createElement("u");
    mark.textContent = caption.text[at];
    el.append(caption.text.slice(0, at), mark, caption.text.slice(at + 1));
  }
  el.dataset.accessKey = caption.accessKey.toLowerCase();
}

function rgb([r, g, b]) {
  return `rgb(${r},${g},${b})`;
}

// Panels that hold a movie panel stay clear as well: on the desktop the players are beneath all
// controls, and only a panel of their own shows them.
function markMovieHolders() {
  for (const entry of controls.values()) entry.el.classList.remove("pv-holds-movies");
  for (const entry of controls.values()) {
    if (!entry.state.moviePanel) continue;
    for (let parent = controls.get(entry.state.parent); parent && parent.state.kind !== "window";
         parent = controls.get(parent.state.parent)) {
      parent.el.classList.add("pv-holds-movies");
    }
  }
}

// A panel in front hides what lies under it in the window, controls of panels beneath included:
// on the desktop the players are beneath every control, so a movie panel in front would otherwise
// show the controls of the panel behind it through its movie.
function updateCovering() {
  const tops = [...controls.values()]
    .filter((e) => e.state.parent === "Form1" && e.el.parentElement && e.el.parentElement.id !== "pv-back")
    .sort((a, b) => a.state.z - b.state.z || a.state.order - b.state.order);
  const rectOf = (e) => {
    const left = parseFloat(e.el.style.left) || 0;
    const top = parseFloat(e.el.style.top) || 0;
    return { left, top, right: left + (parseFloat(e.el.style.width) || 0),
             bottom: top + (parseFloat(e.el.style.height) || 0) };
  };
  tops.forEach((entry, i) => {
    const r = rectOf(entry);
    const holes = [];
    let hidden = false;
    for (const above of tops.slice(i + 1)) {
      if (!above.state.visible || above.state.kind !== "panel") continue;
      const a = rectOf(above);
      const hole = { left: Math.max(r.left, a.left), top: Math.max(r.top, a.top),
                     right: Math.min(r.right, a.right), bottom: Math.min(r.bottom, a.bottom) };
      if (hole.right <= hole.left || hole.bottom <= hole.top) continue;
      if (hole.left <= r.left && hole.top <= r.top && hole.right >= r.right && hole.bottom >= r.bottom) hidden = true;
      holes.push(hole);
    }
    entry.el.style.visibility = hidden ? "hidden" : "";
    if (hidden || !holes.length) {
      entry.el.style.clipPath = "";
      return;
    }
    const box = (h) => {
      const [x0, y0, x1, y1] = [h.left - r.left, h.top - r.top, h.right - r.left, h.bottom - r.top];
      return `M${x0} ${y0}H${x1}V${y1}H${x0}Z`;
    };
    entry.el.style.clipPath = `path(evenodd, "${box(r)} ${holes.map(box).join(" ")}")`;
  });
}

// -- the page's services, called by the program

const pvWeb = {
  // For tests and the curious: what went out of the page.
  opened: [],
  printed: [],
  shownAt: {},  // when each player last drew the first frame of a movie
  timing: {},  // when the module, the players' script and the files were there, and the start ended
  downloads: [],
  clipboardText: "",
  warnings: [],
  started: false,
  ended: false,
  idleSince: 0,
  flushDue: false,
  timers: new Map(),
  ticksDue: new Set(),
  mouseHook: false,
  lastPointer: { x: 0, y: 0 },

  controlsChanged(json) {
    applying++;
    try {
      const states = JSON.parse(json);
      let movieFlag = false;
      for (const state of states) {
        let entry = controls.get(state.key);
        if (!entry) {
          entry = { state, el: makeElement(state) };
          controls.set(state.key, entry);
        }
        movieFlag = movieFlag || entry.state.moviePanel !== state.moviePanel || state.moviePanel;
        entry.state = state;
      }
      for (const state of states) if (state.parent) containers.add(state.parent);
      // Parents first, so that each child finds its parent's element.
      for (const state of states) applyState(controls.get(state.key));
      if (movieFlag) markMovieHolders();
      updateCovering();
    } finally {
      applying--;
    }
  },

  focusChanged(key) {
    const entry = controls.get(key);
    applying++;
    try {
      // A window, or a control that takes no keys itself: its window has them.
      const window = entry && !isInput(entry.state) ? controls.get(entry.state.window) : entry;
      if (window) window.el.focus({ preventScroll: true });
    } finally {
      applying--;
    }
  },

  scheduleFlush() {
    if (this.flushDue) return;
    this.flushDue = true;
    setTimeout(() => {
      this.flushDue = false;
      calls.run("pv_flush", [], []);
    }, 0);
  },

  messageBox(box) {
    return new Promise((resolve) => {
      const icons = { critical: "\u2716", question: "?", exclamation: "!", information: "i", none: "" };
      const modal = document.createElement("div");
      modal.className = "pv-modal";
      modal.setAttribute("role", "dialog");
      modal.setAttribute("aria-modal", "true");
      modal.innerHTML = `<div class="pv-box"><div class="pv-box-title"></div><div class="pv-box-body">
        <div class="pv-box-icon"></div><div class="pv-box-text"></div></div><div class="pv-box-buttons"></div></div>`;
      modal.querySelector(".pv-box-title").textContent = box.title;
      modal.querySelector(".pv-box-icon").textContent = icons[box.icon] || "";
      modal.querySelector(".pv-box-icon").dataset.icon = box.icon;
      modal.querySelector(".pv-box-text").textContent = box.text.replace(/\r\n/g, "\n").replace(/\r/g, "\n");
      const previous = document.activeElement;
      const close = (index) => {
        modal.remove();
        if (previous && previous.focus) previous.focus({ preventScroll: true });
        resolve(index);
      };
      const buttons = box.buttons.map((caption, index) => {
        const button = document.createElement("button");
        button.textContent = caption;
        button.addEventListener("click", () => close(index));
        return button;
      });
      modal.querySelector(".pv-box-buttons").append(...buttons);
      modal.addEventListener("keydown", (event) => {
        event.stopPropagation();
        if (event.key === "Escape") {
          event.preventDefault();
          close(box.close);
        } else if (event.key === "Tab") {
          // The focus stays in the box.
          event.preventDefault();
          const at = buttons.indexOf(document.activeElement);
          buttons[(at + (event.shiftKey ? buttons.length - 1 : 1)) % buttons.length].focus();
        }
      });
      document.getElementById("pv-dialogs").appendChild(modal);
      buttons[box.default].focus();
    });
  },

  popupMenu(items) {
    return new Promise((resolve) => {
      const modal = document.createElement("div");
      modal.className = "pv-modal";
      modal.style.background = "transparent";
      const menu = document.createElement("div");
      menu.className = "pv-menu";
      menu.setAttribute("role", "menu");
      const close = (index) => {
        modal.remove();
        resolve(index);
      };
      items.forEach((text, index) => {
        const item = document.createElement("div");
        item.textContent = text;
        item.tabIndex = 0;
        item.setAttribute("role", "menuitem");
        item.addEventListener("click", (event) => {
          event.stopPropagation();
          close(index);
        });
        item.addEventListener("keydown", (event) => {
          if (event.key === "Enter") close(index);
        });
        menu.appendChild(item);
      });
      modal.addEventListener("pointerdown", (event) => {
        if (event.target === modal) close(-1);
      });
      modal.addEventListener("contextmenu", (event) => event.preventDefault());
      modal.addEventListener("keydown", (event) => {
        event.stopPropagation();
        if (event.key === "Escape") close(-1);
        if (event.key === "ArrowDown" || event.key === "ArrowUp") {
          const all = [...menu.children];
          const at = all.indexOf(document.activeElement);
          all[(at + (event.key === "ArrowDown" ? 1 : all.length - 1)) % all.length].focus();
          event.preventDefault();
        }
      });
      modal.appendChild(menu);
      document.getElementById("pv-dialogs").appendChild(modal);
      menu.style.left = Math.min(this.lastPointer.x, innerWidth - menu.offsetWidth - 2) + "px";
      menu.style.top = Math.min(this.lastPointer.y, innerHeight - menu.offsetHeight - 2) + "px";
      if (menu.firstChild) menu.firstChild.focus();
    });
  },

  setClipboard(text) {
    this.clipboardText = text;
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(() => {});
  },

  // The shell: web and mail addresses as they are; the installation's own files at their address.
  open(target, verb) {
    let url = null;
    if (/^(https?|mailto):/i.test(target)) {
      url = target;
    } else if (target.startsWith(INSTALL_ROOT + "/")) {
      url = new URL(target.slice(INSTALL_ROOT.length + 1).split("/").map(encodeURIComponent).join("/"),
                    CATALOGUE_URL).href;
    }
    this.opened.push({ target, verb, url });
    if (!url) return false;
    if (/^mailto:/i.test(url)) {
      // No tab for a mail address: the mail program takes it.
      const link = document.createElement("a");
      link.href = url;
      link.click();
      return true;
    }
    window.open(url, "_blank", "noopener");
    return true;
  },

  // The enquiry spreadsheet: the template filled from its first empty row down, as a paste there
  // would fill it, saved in the template's own format.
  download(name, cells, templatePath) {
    // The spreadsheet library is large and seldom wanted: fetched the first time.
    if (!window.XLSX) {
      const script = document.createElement("script");
      script.src = "lib/xlsx.full.min.js";
      script.onload = () => this.download(name, cells, templatePath);
      script.onerror = () => this.warn(script.src + ": cannot load the spreadsheet library");
      document.head.appendChild(script);
      return;
    }
    let bytes;
    try {
      const book = XLSX.read(Module.FS.readFile(templatePath), { type: "array", cellStyles: true });
      const sheet = book.Sheets[book.SheetNames[0]];
      const used = sheet["!ref"] ? XLSX.utils.decode_range(sheet["!ref"]) : { e: { r: -1 } };
      let row = 0;
      for (let r = 0; r <= used.e.r; ++r) {
        for (let c = used.s ? used.s.c : 0; c <= (used.e.c || 0); ++c) {
          const cell = sheet[XLSX.utils.encode_cell({ r, c })];
          if (cell && String(cell.v ?? "").trim() !== "") row = r + 1;
        }
      }
      // Every cell as text: a size such as "1/4" stays what it says.
      XLSX.utils.sheet_add_aoa(sheet, cells.map((line) => line.map((v) => ({ t: "s", v }))),
                               { origin: { r: row, c: 0 } });
      bytes = XLSX.write(book, { bookType: "biff8", type: "array" });
    } catch (e) {
      this.warn(templatePath + ": cannot fill the spreadsheet: " + e);
      return;
    }
    const blob = new Blob([bytes], { type: "application/vnd.ms-excel" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    this.downloads.push({ name, rows: cells.length });
  },

  startTimer(id, ms) {
    this.stopTimer(id);
    this.timers.set(id, setInterval(() => {
      // A tick still waiting to run needs no second one behind it.
      if (this.ticksDue.has(id)) return;
      this.ticksDue.add(id);
      calls.run("pv_timer", ["number"], [id]).then(() => this.ticksDue.delete(id));
    }, Math.max(1, ms)));
  },

  stopTimer(id) {
    clearInterval(this.timers.get(id));
    this.timers.delete(id);
  },

  sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  },

  endProgram() {
    this.ended = true;
    calls.ended = true;
    for (const id of [...this.timers.keys()]) this.stopTimer(id);
    document.getElementById("pv-controls").replaceChildren();
    for (const clip of document.querySelectorAll("[data-clip]")) clip.remove();
    const note = document.createElement("div");
    note.className = "pv-ended";
    note.textContent = "Partvane has ended.";
    document.body.appendChild(note);
    try {
      window.close();
    } catch (e) { /* a tab the user opened stays */ }
  },

  screen() {
    const ratio = window.devicePixelRatio || 1;
    screenMetrics = { ppi: Math.round(96 * ratio), ratio };
    return `${Math.round(innerWidth * ratio)} ${Math.round(innerHeight * ratio)} ${screenMetrics.ppi} ${ratio}`;
  },

  today() {
    const now = new Date();
    return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
  },

  setMouseHook(on) {
    this.mouseHook = on;
  },

  warn(text) {
    this.warnings.push(text);
    console.warn("partvane:", text);
  },

  startFailed(message) {
    this.failed = message;
    this.messageBox({ text: "The catalogue cannot start.\n\n" + message, title: "Partvane", icon: "critical",
                      buttons: ["OK"], default: 0, close: 0 });
  },

  // The movie layer (layer.js) as the program drives it.
  players: {
    create(name) {
      pageHost.emit("createRequested", name);
    },
    remove(name) {
      pageHost.emit("removeRequested", name);
    },
    load(name, generation, bytes, path, scripted) {
      const slash = path.lastIndexOf("/");
      const folder = path.slice(0, slash + 1);
      const base = folder.startsWith(INSTALL_ROOT + "/")
        ? new URL(folder.slice(INSTALL_ROOT.length + 1), CATALOGUE_URL).href : CATALOGUE_URL.href;
      pageHost.emit("loadRequested", name, generation, toBase64(bytes), path.slice(slash + 1), base, scripted);
    },
    call(name, generation, op) {
      pageHost.emit("callRequested", name, generation, op);
    },
    place(name, p) {
      pageHost.emit("placeRequested", name, p.clip, p.box, p.z, p.shown);
    },
    focus(name) {
      pageHost.emit("focusRequested", name);
    },
    passDone() {
      pageHost.emit("passDone");
    },
  },

  // Whether the program has nothing queued to do.
  get idle() {
    return calls.idle;
  },

  // What the program holds (see pv_state), for tests.
  state() {
    return calls.run("pv_state", [], [], "string").then((text) => JSON.parse(text || "{}"));
  },

  // What the screen shows against what the program holds: every control it shows is an element on
  // show at its place (to a pixel, within its container) with its caption, text or selection;
  // every control it hides is out of sight. One sentence per difference; empty when they agree.
  async auditScreen() {
    await calls.run("pv_flush", [], []);
    const held = JSON.parse(await calls.run("pv_held_controls", [], [], "string"));
    const faults = [];
    for (const c of held) {
      const el = document.querySelector(`[data-control="${CSS.escape(c.key)}"]`);
      const onShow = !!el && el.checkVisibility();
      if (!c.shown) {
        if (onShow) faults.push(`${c.key}: hidden by the program, yet on show`);
        continue;
      }
      if (!onShow) {
        faults.push(`${c.key}: shown by the program, yet not on the page`);
        continue;
      }
      if (c.kind !== "window") {
        // A size the program never set is the element's natural one: any, but not none.
        const expected = [toPixels(c.left), toPixels(c.top),
                          c.width > 0 ? toPixels(c.left + c.width) - toPixels(c.left) : null,
                          c.height > 0 ? toPixels(c.top + c.height) - toPixels(c.top) : null];
        const actual = [el.offsetLeft, el.offsetTop, el.offsetWidth, el.offsetHeight];
        if (expected.some((value, i) => (value === null ? actual[i] <= 0 : Math.abs(value - actual[i]) > 1)))
          faults.push(`${c.key}: at ${actual.join(",")} px, expected ${expected.map((v) => (v === null ? "natural" : Math.round(v))).join(",")}`);
      }
      const caption = shownCaption(c.caption).text;
      const shownText = {
        label: () => [el.textContent, caption],
        button: () => [el.textContent, caption],
        frame: () => [el.querySelector(".pv-legend").textContent, caption],
        optionbutton: () => [el.querySelector("span").textContent, caption],
        textbox: () => [el.value, c.text],
        combobox: () => [[...el.options].map((o) => o.text).join("|") + "@" + el.selectedIndex,
                         c.items.join("|") + "@" + c.listIndex],
        listbox: () => [[...el.children].map((item) => item.textContent).join("|"), c.items.join("|")],
      }[c.kind];
      if (shownText) {
        const [shown, held] = shownText();
        if (shown !== held) faults.push(`${c.key}: shows ${JSON.stringify(shown)}, expected ${JSON.stringify(held)}`);
      }
    }
    return faults;
  },

  // Whether a player has drawn its current movie (for the screenshot and the tests).
  showingMovie(name) {
    return calls.run("pv_showing_movie", ["string"], [name]).then((shown) => shown === 1);
  },
};
window.pvWeb = pvWeb;

// A movie's print: its stage as the player draws it, on one page, with each text field's text laid
// over it at its place as real text (transparent over the picture, which already shows it, so
// that the printed file can be read and searched). Without a picture the texts show.
const PRINT_AREA_CM = { width: 19, height: 26 };  // inside 1 cm margins on A4 and Letter alike

async function printForm(name, generation, picture) {
  const text = await calls.run("pv_printed_form", ["string", "number"], [name, generation], "string");
  const form = text ? JSON.parse(text) : null;
  if (!form && !picture) {
    pvWeb.warn(name + ": neither the movie's picture nor its form could be had: nothing printed");
    return;
  }
  const [left, top, right, bottom] = form ? form.stage : [0, 0, 4, 3];
  const stageWidth = Math.max(1, right - left);
  const stageHeight = Math.max(1, bottom - top);
  const scale = Math.min(PRINT_AREA_CM.width / stageWidth, PRINT_AREA_CM.height / stageHeight);  // cm a twip
  const sheet = document.createElement("div");
  sheet.id = "pv-print";
  sheet.style.width = stageWidth * scale + "cm";
  sheet.style.height = stageHeight * scale + "cm";
  if (picture) {
    const image = document.createElement("img");
    image.src = picture;
    sheet.appendChild(image);
  }
  const fields = form ? form.fields : [];
  for (const field of fields) {
    if (!field.text) continue;
    const [x0, y0, x1, y1] = field.box;
    const el = document.createElement("div");
    el.className = "pv-print-field" + (picture ? " pv-print-over" : "");
    el.textContent = field.text;
    Object.assign(el.style, {
      left: (x0 - left) * scale + "cm",
      top: (y0 - top) * scale + "cm",
      width: (x1 - x0) * scale + "cm",
      height: (y1 - y0) * scale + "cm",
      fontSize: (field.fontHeight || 240) * scale + "cm",
      textAlign: ["left", "right", "center", "justify"][field.align] || "left",
      whiteSpace: field.multiline ? (field.wordWrap ? "pre-wrap" : "pre") : "nowrap",
    });
    sheet.appendChild(el);
  }
  pvWeb.printed.push({ name, picture, texts: fields.map((field) => field.text) });
  document.getElementById("pv-print")?.remove();
  document.body.appendChild(sheet);
  const image = sheet.querySelector("img");
  if (image && !image.complete) await new Promise((done) => (image.onload = image.onerror = done));
  window.print();
}

function toBase64(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

// -- the movie page's host: what the desktop's web channel object does, here in the page

const pageHost = {
  slots: {},
  emit(signal, ...args) {
    const slot = this.slots[signal];
    if (slot) slot(...args);
  },
  signal(name) {
    return { connect: (fn) => { pageHost.slots[name] = fn; } };
  },
};
for (const name of ["createRequested", "removeRequested", "loadRequested", "callRequested", "placeRequested",
                    "focusRequested", "passDone", "traceRequested"]) {
  pageHost[name] = pageHost.signal(name);
}
function player(what, name, generation = 0, frame = 0, ack = 0, command = "", args = "") {
  return calls.run("pv_player", ["string", "string", "number", "number", "number", "string", "string"],
                   [what, name, generation, frame, ack, command, args]);
}
Object.assign(pageHost, {
  pageReady: () => boot.layerReady(),
  frameReport: (name, generation, frame, ack) => player("frame", name, generation, frame, ack),
  movieShown: (name, generation) => {
    pvWeb.shownAt[name] = performance.now();
    return player("shown", name, generation);
  },
  fsCommand: (name, generation, command, args, frame, ack) =>
    player("fscommand", name, generation, frame, ack, command, args),
  playerFocus: (name, focused) => player(focused ? "focus" : "blur", name),
  pageWarning: (name, text) => pvWeb.warn(name ? name + ": " + text : text),
  printRequested: (name, generation, request, picture) => printForm(name, generation, picture),
  traceEvent: () => {},
  traceFinished: () => {},
});
window.qt = { webChannelTransport: {} };
window.QWebChannel = function (transport, ready) {
  ready({ objects: { host: pageHost } });
};

// -- keys and the mouse

function controlOfElement(el) {
  const found = el && el.closest ? el.closest("[data-control]") : null;
  return found ? controls.get(found.dataset.control) : undefined;
}

function windowKeyOf(el) {
  const entry = controlOfElement(el);
  if (!entry) return "Form1";
  return entry.state.kind === "window" ? entry.state.key : entry.state.window;
}

function typedCode(event) {
  if (event.ctrlKey || event.altKey || event.metaKey) return 0;
  if (event.key === "Backspace") return 8;
  if (event.key === "Enter") return 13;
  if (event.key === "Escape") return 27;
  if ([...event.key].length === 1) return event.key.codePointAt(0);
  return 0;
}

document.addEventListener("keydown", (event) => {
  if (!pvWeb.started || pvWeb.ended || event.defaultPrevented) return;
  const active = document.activeElement;
  if (active && active.closest && active.closest("#pv-dialogs")) return;
  // A key for a movie reaches the movie, and the main window sees it too (its key preview: F2).
  const inMovie = !!(active && active.closest && active.closest("ruffle-player"));
  const entry = inMovie ? undefined : controlOfElement(active);
  const target = entry && isInput(entry.state) ? entry.state.key : inMovie ? "Form1" : windowKeyOf(active);
  const code = event.keyCode;
  if (code === 112 || code === 113 || (!inMovie && (code === 27 || code === 13))) event.preventDefault();
  // Alt and a caption's marked letter: the button is clicked.
  if (event.altKey && !event.ctrlKey && event.key.length === 1) {
    const win = windowKeyOf(active);
    for (const other of controls.values()) {
      if (other.state.window === win && other.el.dataset.accessKey === event.key.toLowerCase() &&
          other.state.visible && other.state.enabled && other.el.offsetParent) {
        event.preventDefault();
        other.el.focus();
        if (other.state.kind === "button" || other.state.kind === "optionbutton") user("click", other.state.key);
        return;
      }
    }
  }
  const typed = typedCode(event);
  const isText = entry && entry.state.kind === "textbox";
  // A text box's typing is the program's to do: it types where the browser's caret is.
  if (isText && typed) event.preventDefault();
  if (isText && (event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === "a") {
    // Done here: the web player takes the browser's own select-all for its movies.
    event.preventDefault();
    active.select();
  }
  if (isText && typed) {
    typeInto(entry, active, code, typed);
  } else {
    if (isText) entry.programCaret = false;
    calls.run("pv_key", ["string", "number", "number", "number", "number"], [target, code, typed, -1, 0]);
  }
  // After the key itself, as the desktop has it: the control it was pressed in hears it first.
  if (event.key === "Tab" && !inMovie && !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.preventDefault();
    tabFrom(entry, windowKeyOf(active), event.shiftKey);
  }
}, true);

// Tab and Shift+Tab go round the window's inputs in the order the program gives them, as on the
// desktop, passing by those that cannot take the focus now.
function tabFrom(entry, windowKey, backwards) {
  const stops = [...controls.values()]
    .filter((other) => other.state.window === windowKey && isInput(other.state) && canTabTo(other))
    .sort((a, b) => a.state.tabOrder - b.state.tabOrder);
  if (!stops.length) return;
  // From the window itself, Tab starts at the first input and Shift+Tab at the last.
  const from = entry && isInput(entry.state) ? entry.state.tabOrder : backwards ? Infinity : -1;
  const next = backwards
    ? stops.findLast((other) => other.state.tabOrder < from) || stops[stops.length - 1]
    : stops.find((other) => other.state.tabOrder > from) || stops[0];
  next.el.focus({ preventScroll: true });
  // A one-line box reached by Tab has its text selected, so typing replaces it, as on the desktop.
  if (next.state.kind === "textbox" && !next.state.multiLine) {
    next.el.select();
    next.programCaret = false;
  }
}

function canTabTo(entry) {
  if (!entry.state.tabStop) return false;
  for (let at = entry; at; at = at.state.parent ? controls.get(at.state.parent) : undefined) {
    if (!at.state.visible || !at.state.enabled) return false;
  }
  return true;
}

// A key typed into a text box: where the program types is the browser's caret once the user has
// moved it (a click, an arrow, Ctrl+A), else where the program's last edit left it, which the
// page may not show yet.
function typeInto(entry, el, code, typed) {
  const caret = entry.programCaret ? [-1, 0] : [el.selectionStart, el.selectionEnd - el.selectionStart];
  entry.programCaret = true;
  calls.run("pv_key", ["string", "number", "number", "number", "number"], [entry.state.key, code, typed, ...caret]);
}

function mouseMessage(message) {
  if (pvWeb.mouseHook && !pvWeb.ended) calls.run("pv_mouse", ["number"], [message]);
}

window.addEventListener("pointermove", (event) => {
  pvWeb.lastPointer = { x: event.clientX, y: event.clientY };
  // Moves come often: one waits at a time.
  if (pvWeb.mouseHook && calls.idle) mouseMessage(MSG_MOVE);
}, { capture: true, passive: true });
window.addEventListener("pointerdown", (event) => {
  pvWeb.lastPointer = { x: event.clientX, y: event.clientY };
  if (event.target.closest && event.target.closest("#pv-dialogs")) return;
  mouseMessage(event.button === 2 ? MSG_RIGHT_DOWN : MSG_LEFT_DOWN);
}, { capture: true });
window.addEventListener("pointerup", (event) => {
  if (event.target.closest && event.target.closest("#pv-dialogs")) return;
  mouseMessage(event.button === 2 ? MSG_RIGHT_UP : MSG_LEFT_UP);
}, { capture: true });
window.addEventListener("contextmenu", (event) => event.preventDefault(), { capture: true });

let resizeTimer = 0;
window.addEventListener("resize", () => {
  clearTimeout(resizeTimer);
  resizeTimer = setTimeout(() => {
    if (!pvWeb.started) return;
    calls.run("pv_resize", [], []);
    for (const entry of controls.values()) applyState(entry);
  }, 100);
});

// -- start

const boot = {
  module: false,
  layer: false,
  moduleReady() {
    pvWeb.timing.module = performance.now();
    this.module = true;
    this.maybeStart();
  },
  layerReady() {
    pvWeb.timing.players = performance.now();
    this.layer = true;
    this.maybeStart();
  },
  async maybeStart() {
    if (!this.module || !this.layer || this.starting) return;
    this.starting = true;
    await fetchInstallation();
    pvWeb.timing.files = performance.now();
    const status = await calls.run("pv_start", ["string"], [INSTALL_ROOT]);
    pvWeb.timing.started = performance.now();
    pvWeb.started = status === 0;
    pvWeb.startStatus = status;
    if (status === 2) pvWeb.endProgram();
  },
};

// The installation's files, fetched while the program and the players load, but for the product
// sheets: they are most of a catalogue and each is fetched when first shown. A file that cannot be
// fetched is left out: the program then says which one it misses, as it would on the desktop.
const LATE_FOLDER = "sheets/";
const lateFiles = new Set();
const fetchingLate = new Map();

async function fetchFile(name) {
  try {
    const response = await fetch(new URL(name.split("/").map(encodeURIComponent).join("/"), CATALOGUE_URL));
    return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
  } catch (e) {
    pvWeb.warn(name + ": " + e);
    return null;
  }
}

const installationFetched = (async () => {
  let names = [];
  try {
    const response = await fetch(FILE_LIST_URL);
    if (response.ok) names = (await response.text()).split(/\r?\n/).filter((line) => line && !line.startsWith("#"));
    else pvWeb.warn(FILE_LIST_URL.href + ": no list of the installation's files (" + response.status + ")");
  } catch (e) {
    pvWeb.warn(FILE_LIST_URL.href + ": " + e);
  }
  const safe = names.filter((name) => !name.split("/").some((part) => part === ".." || part === "." || !part));
  for (const name of safe) if (name.startsWith(LATE_FOLDER)) lateFiles.add(name);
  const files = await Promise.all(safe.filter((name) => !lateFiles.has(name)).map(fetchFile));
  return files.filter(Boolean);
})();

// ... into the module's file system.
function writeFile(name, bytes) {
  const FS = Module.FS;
  let folder = INSTALL_ROOT;
  for (const part of name.split("/").slice(0, -1)) {
    folder += "/" + part;
    if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
  }
  FS.writeFile(INSTALL_ROOT + "/" + name, bytes);
}

async function fetchInstallation() {
  Module.FS.mkdir(INSTALL_ROOT);
  for (const [name, bytes] of await installationFetched) writeFile(name, bytes);
}

// A file left for later, asked for by the program: true while it is on its way.
pvWeb.fetchLater = (path) => {
  const name = path.startsWith(INSTALL_ROOT + "/") ? path.slice(INSTALL_ROOT.length + 1) : "";
  if (fetchingLate.has(name)) return true;
  if (!lateFiles.has(name)) return false;
  fetchingLate.set(name, fetchFile(name).then((file) => {
    if (file && !pvWeb.ended) writeFile(name, file[1]);
    lateFiles.delete(name);
    fetchingLate.delete(name);
    calls.run("pv_files_arrived", [], []);
  }));
  return true;
};
})();
