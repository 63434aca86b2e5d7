// The movie players of the main window: one Ruffle player element per player control, placed and
// stacked by the host. The host talks to this page through the web channel object "host":
// its signals carry commands here, its slots carry reports back.
"use strict";

const METHODS_WORD = "__pv_methods";
const READY_WORD = "__pv_ready";
const FRAME_WORD = "__pv_frame";
// The movie's frame-1 block asks this (through ExternalInterface) whether to hold the movie at
// frame 1; the flash variable KEY_VARIABLE tells which player and movie asks.
const HOLD_FUNCTION = "__pvHold";
const KEY_VARIABLE = "__pvKey";
// Calls that decide the frame and whether the movie plays: while one waits, the movie holds.
const FRAME_METHODS = new Set(["GotoFrame", "Play", "StopPlay"]);
// A movie that has not said it is ready by then probably never will: tell the host once.
const READY_WARNING_MS = 15000;
// Methods in place but no enter-frame event (a movie too old for them): ready all the same.
const READY_FALLBACK_MS = 500;

const playerOptions = {
  allowScriptAccess: true,
  autoplay: "on",
  splashScreen: false,
  unmuteOverlay: "hidden",
  contextMenu: "off",
  letterbox: "off",
  logLevel: "warn",
  polyfills: false,
};

window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = { polyfills: false };

const players = new Map();  // name -> state
let host = null;

function warn(name, text) {
  if (host) host.pageWarning(name, text);
}

function createPlayer(name) {
  if (players.has(name)) return players.get(name);
  const ruffle = window.RufflePlayer.newest();
  const el = ruffle.createPlayer();
  el.classList.add("pv-player", "pv-hidden");
  el.setAttribute("data-player", name);
  el.tabIndex = -1;
  // The box of the player's panel (intersected with the panels around it) clips the movie.
  const clip = document.createElement("div");
  clip.classList.add("pv-clip", "pv-hidden");
  clip.setAttribute("data-clip", name);
  clip.appendChild(el);
  document.body.appendChild(clip);
  const p = { name, el, clip, generation: 0, ready: false, scripted: false, queue: [], frame: 0, ack: 0,
              shown: false, loaded: false, draining: false, readyTimer: 0 };
  el.onFSCommand = (command, args) => fsCommand(p, String(command), String(args ?? ""));
  el.addEventListener("focusin", () => host && host.playerFocus(name, true));
  el.addEventListener("focusout", () => host && host.playerFocus(name, false));
  players.set(name, p);
  return p;
}

function removePlayer(name) {
  const p = players.get(name);
  if (!p) return;
  clearTimeout(p.readyTimer);
  players.delete(name);
  p.clip.remove();
}

function decodeBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

function load(name, generation, base64, fileName, base, scripted) {
  const p = createPlayer(name);
  p.generation = generation;
  p.ready = false;
  p.scripted = scripted;
  p.queue = [];
  p.frame = 0;
  clearTimeout(p.readyTimer);
  if (scripted) {
    p.readyTimer = setTimeout(() => {
      if (!p.ready && p.generation === generation) warn(name, "the movie did not start its host methods");
    }, READY_WARNING_MS);
  }
  const parameters = { [KEY_VARIABLE]: generation + ":" + name };
  const options = Object.assign({}, playerOptions,
                                { data: decodeBase64(base64), swfFileName: fileName, base, parameters });
  p.loaded = false;
  p.el.ruffle().load(options).then(() => {
    if (p.generation !== generation) return;
    p.loaded = true;
    applyRunning(p);
    reportShown(p, generation);
  }).catch((e) => warn(name, "cannot load the movie: " + e));
}

// Once the first frame is on screen: the player draws at its next animation frame, the one after
// has it painted.
function reportShown(p, generation) {
  requestAnimationFrame(() => requestAnimationFrame(() => {
    if (p.generation === generation && players.get(p.name) === p) host.movieShown(p.name, generation);
  }));
}

// A hidden player costs nothing while it waits; it goes on where it was when shown again.
function applyRunning(p) {
  if (!p.loaded) return;
  try {
    const ruffle = p.el.ruffle();
    if (p.shown && ruffle.suspended) ruffle.resume();
    else if (!p.shown && !ruffle.suspended) ruffle.suspend();
  } catch (e) {
    warn(p.name, "cannot " + (p.shown ? "resume" : "suspend") + " the movie: " + e);
  }
}

function fsCommand(p, command, args) {
  if (command === METHODS_WORD || command === READY_WORD || command === FRAME_WORD) {
    p.frame = Number(args) || 0;
    host.frameReport(p.name, p.generation, p.frame, p.ack);
    if (command === METHODS_WORD) {
      const generation = p.generation;
      setTimeout(() => { if (p.generation === generation) becomeReady(p); }, READY_FALLBACK_MS);
    } else if (command === READY_WORD) {
      // Never call into the player from inside its own callback.
      setTimeout(() => becomeReady(p), 0);
    }
    return;
  }
  // A frame report raised later in the same step of the movie goes out first.
  const generation = p.generation;
  queueMicrotask(() => host.fsCommand(p.name, generation, command, args, p.frame, p.ack));
}

// Asked by a movie's frame-1 block, before its first frame is shown: hold it there while calls
// that decide its frame wait, so it does not play frames they skip. Without them it plays on.
window[HOLD_FUNCTION] = (key) => {
  const text = String(key ?? "");
  const colon = text.indexOf(":");
  const p = players.get(text.slice(colon + 1));
  if (colon < 0 || !p || String(p.generation) !== text.slice(0, colon)) return false;
  return p.queue.some((op) => FRAME_METHODS.has(op[1]));
};

function becomeReady(p) {
  if (p.ready) return;
  p.ready = true;
  clearTimeout(p.readyTimer);
  drain(p);
}

// op: [seq, method, ...args]
function call(name, generation, op) {
  const p = players.get(name);
  if (!p || p.generation !== generation) return;
  if (!p.scripted) {
    warn(name, "no host methods in this movie: " + op[1] + " ignored");
    return;
  }
  p.queue.push(op);
  if (p.ready) setTimeout(() => drain(p), 0);
}

function drain(p) {
  if (!p.ready || p.draining) return;
  p.draining = true;
  try {
    while (p.queue.length) {
      const [seq, method, ...args] = p.queue.shift();
      try {
        const frame = p.el[method](...args);
        if (typeof frame === "number") p.frame = frame;
      } catch (e) {
        warn(p.name, method + " failed: " + e);
      }
      p.ack = seq;
      host.frameReport(p.name, p.generation, p.frame, p.ack);
    }
  } finally {
    p.draining = false;
  }
}

function setBox(style, [left, top, width, height]) {
  style.left = left + "px";
  style.top = top + "px";
  style.width = width + "px";
  style.height = height + "px";
}

// In CSS pixels: clip, the panel's visible box in the page; box, the player within clip.
// z: stacking rank, larger in front.
function place(name, clip, box, z, shown) {
  const p = players.get(name);
  if (!p) return;
  setBox(p.clip.style, clip);
  setBox(p.el.style, box);
  p.clip.style.zIndex = String(z);
  if (shown === p.shown) return;
  p.shown = shown;
  p.clip.classList.toggle("pv-hidden", !shown);
  p.el.classList.toggle("pv-hidden", !shown);
  applyRunning(p);
}

function focusPlayer(name) {
  const p = players.get(name);
  if (p) p.el.focus({ preventScroll: true });
}

// Should anything scroll all the same, put it back at once.
function unscroll(event) {
  const target = event.target === document ? document.scrollingElement : event.target;
  if (target && (target.scrollTop || target.scrollLeft)) {
    target.scrollTop = 0;
    target.scrollLeft = 0;
  }
}
document.addEventListener("scroll", unscroll, true);

function connectHost() {
  new QWebChannel(qt.webChannelTransport, (channel) => {
    host = channel.objects.host;
    host.createRequested.connect(createPlayer);
    host.removeRequested.connect(removePlayer);
    host.loadRequested.connect(load);
    host.callRequested.connect(call);
    host.placeRequested.connect(place);
    host.focusRequested.connect(focusPlayer);
    host.pageReady();
  });
}

// The player's script is wherever the host found it; its other files are beside it.
const script = document.createElement("script");
script.src = new URLSearchParams(location.search).get("ruffle") || "ruffle/ruffle.js";
script.onload = connectHost;
script.onerror = () => {
  new QWebChannel(qt.webChannelTransport, (channel) => {
    channel.objects.host.pageWarning("", script.src + ": cannot load the web movie player");
  });
};
document.head.appendChild(script);
