// The movie players of the main window: one Ruffle player element per player control, placed and
// stacked by the host. The host talks to this page through the web channel object "host":
// its signals carry commands here, its slots carry reports back.
"use strict";

// The movie's frame-1 block says so once its methods are there.
const METHODS_WORD = "__pv_methods";
// Each time frame 1 runs, the movie's frame-1 block asks this (through ExternalInterface) what
// to do, naming its player and load: set up or not, hold the movie at frame 1 or not.
const HOLD_FUNCTION = "__pvHold";
const ALREADY_SET_UP = 0;
const SET_UP_AND_PLAY = 1;
const SET_UP_AND_HOLD = 2;
// The movie's block tells this of every interval and timeout the movie starts or clears.
const TIMER_FUNCTION = "__pvTimer";
const TIMER_CLEARED = 0;
const INTERVAL_STARTED = 1;
const TIMEOUT_STARTED = 2;
// A timeout counts as waiting until a little after it is due.
const TIMEOUT_SLACK_MS = 250;
// Calls that decide the frame and whether the movie plays: while one waits, the movie holds.
const FRAME_METHODS = new Set(["GotoFrame", "Play", "StopPlay"]);
// A movie that has not said it is ready by then probably never will: tell the host once.
const READY_WARNING_MS = 15000;
// The web player draws every frame whether or not anything moved: a shown player whose picture
// and main timeline have not changed for this long, with no load in flight and no sound playing,
// is suspended until something may change it.
const IDLE_MS = 1000;
// How often a running player's picture is compared; jittered so that no animation's period can
// line up with it and look still.
const IDLE_CHECK_MS = 250;
const IDLE_CHECK_JITTER_MS = 100;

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

// The host's word on how the players can draw (none: the player finds out itself).
const pageParameters = new URLSearchParams(location.search);
if (pageParameters.get("renderer")) playerOptions.preferredRenderer = pageParameters.get("renderer");

window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = { polyfills: false };

// While every player sleeps nothing needs the page to run: no animation frames (a suspended
// player still asks for one each frame, and each costs the page and the program a little), and
// no audio (each player makes an audio context, which keeps the audio service busy even in
// silence). The player keeps the functions it finds when its core loads, after this script ran.
const audioContexts = [];
// Sounds playing: the player mixes its sounds itself and plays the mix through one short buffer
// after another, silent or not. A sound plays while the buffers are not silent; it keeps every
// player awake, so that it plays to its end and the movie hears of it.
const AUDIBLE_MS = 400;
const sounds = {
  audibleAt: -Infinity,
  get playing() {
    return performance.now() - this.audibleAt < AUDIBLE_MS;
  },
  heard(buffer) {
    if (!buffer) return;
    for (let c = 0; c < buffer.numberOfChannels; ++c) {
      const samples = buffer.getChannelData(c);
      for (let i = 0; i < samples.length; ++i) {
        if (samples[i] !== 0) {
          this.audibleAt = performance.now();
          return;
        }
      }
    }
  },
};
if (window.AudioContext) {
  const NativeAudioContext = window.AudioContext;
  window.AudioContext = class extends NativeAudioContext {
    constructor(...args) {
      super(...args);
      audioContexts.push(new WeakRef(this));
    }

    createBufferSource() {
      const source = super.createBufferSource();
      const start = source.start.bind(source);
      source.start = (...args) => {
        sounds.heard(source.buffer);
        return start(...args);
      };
      return source;
    }
  };
}

// Frames asked for while held wait, and the clock they are given leaves out the time held, so
// that a player woken later does not try to catch up on frames it never missed.
const nativeRequestFrame = window.requestAnimationFrame.bind(window);
const nativeCancelFrame = window.cancelAnimationFrame.bind(window);
const heldFrames = new Map();  // our id (negative) -> callback
const releasedFrames = new Map();  // our id -> the browser's id once released
let nextHeldFrame = -1;
let framesHeld = false;
let heldSince = 0;
let timeHeld = 0;

window.requestAnimationFrame = (callback) => {
  if (virtualClock) return virtualClock.request(callback);
  const onFrame = (time) => {
    callback(time - timeHeld);
    followFrames();
  };
  if (!framesHeld) return nativeRequestFrame(onFrame);
  const id = nextHeldFrame--;
  heldFrames.set(id, onFrame);
  return id;
};

window.cancelAnimationFrame = (id) => {
  if (virtualClock) {
    virtualClock.cancel(id);
  } else if (id >= 0) {
    nativeCancelFrame(id);
  } else if (heldFrames.has(id)) {
    heldFrames.delete(id);
  } else if (releasedFrames.has(id)) {
    nativeCancelFrame(releasedFrames.get(id));
    releasedFrames.delete(id);
  }
};

// Loads in flight: the player fetches every file a movie loads (movies, variables, XML, sounds).
// A load ends once the player holds the whole answer: the answer is read here and handed on
// complete, so its end is known.
const loads = {
  pending: 0,
  listeners: [],
  settled() {
    for (const listener of this.listeners) listener();
  },
};
// The browser's fetch gives up on a file: address that is not yet whole (a file still being
// written, a pipe); its older request object waits for it. The player's own code (.wasm) comes
// through fetch, which alone gives it the type the browser wants for it.
function fetchFile(url) {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open("GET", url);
    request.responseType = "arraybuffer";
    request.onload = () => resolve(new Response(request.response, { status: 200, statusText: "OK" }));
    request.onerror = () => reject(new TypeError(url + ": cannot read the file"));
    request.send();
  });
}

{
  const nativeFetch = window.fetch.bind(window);
  window.fetch = async (...args) => {
    ++loads.pending;
    try {
      const url = String(args[0] instanceof Request ? args[0].url : args[0]);
      if (url.startsWith("file:") && !url.endsWith(".wasm")) {
        const file = await fetchFile(url);
        Object.defineProperty(file, "url", { value: url });
        return file;
      }
      const response = await nativeFetch(...args);
      const body = await response.arrayBuffer();
      const whole = new Response(body, { status: response.status, statusText: response.statusText,
                                         headers: response.headers });
      for (const key of ["url", "redirected", "type"]) Object.defineProperty(whole, key, { value: response[key] });
      return whole;
    } finally {
      // After the player's own handling of the answer, which follows on this promise.
      setTimeout(() => {
        --loads.pending;
        loads.settled();
      }, 0);
    }
  };
}

// Traced runs (the host's trace tool): animation frames come from a virtual clock instead, one
// movie frame per tick, as fast as the player can take them, so that a run is the same every
// time. The movie's intervals and timeouts follow that clock: the player times them by the
// frame clock it is given. A tick waits for the loads in flight, so a load always ends between
// the same two frames.
class VirtualClock {
  constructor() {
    this.frames = new Map();
    this.nextId = 1;
    this.time = 0;
    this.run = null;
    this.scheduled = false;
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => this.tick();
  }

  request(callback) {
    const id = this.nextId++;
    this.frames.set(id, callback);
    this.schedule();
    return id;
  }

  cancel(id) {
    this.frames.delete(id);
  }

  schedule() {
    if (this.scheduled || !this.run || !this.run.started) return;
    this.scheduled = true;
    this.channel.port2.postMessage(0);
  }

  tick() {
    this.scheduled = false;
    const run = this.run;
    if (!run || !run.started || loads.pending) return;
    if (run.tick >= run.frames || (run.quietFrames && run.tick - run.activeTick >= run.quietFrames)) {
      this.finish();
      return;
    }
    // The player asks for its next frame from inside this one: nothing asked, nothing to tick.
    if (!this.frames.size) return;
    const callbacks = [...this.frames.values()];
    this.frames.clear();
    ++run.tick;
    this.time += run.step;
    for (const callback of callbacks) callback(this.time);
    followFrames();
    this.schedule();
  }

  start(run) {
    this.run = run;
    run.started = true;
    this.schedule();
  }

  finish() {
    const run = this.run;
    this.run = null;
    this.frames.clear();
    run.done(run.tick);
  }
}

const virtualClock = pageParameters.get("clock") === "virtual" ? new VirtualClock() : null;
if (virtualClock) loads.listeners.push(() => virtualClock.schedule());

let pageRunning = true;

function updateRunning() {
  const wanted = anyPlayerRunning();
  if (wanted === pageRunning) return;
  pageRunning = wanted;
  if (wanted) {
    framesHeld = false;
    timeHeld += performance.now() - heldSince;
    releasedFrames.clear();
    for (const [id, onFrame] of heldFrames) {
      releasedFrames.set(id, nativeRequestFrame((time) => {
        releasedFrames.delete(id);
        onFrame(time);
      }));
    }
    heldFrames.clear();
  } else {
    framesHeld = true;
    heldSince = performance.now();
  }
  for (let i = audioContexts.length - 1; i >= 0; --i) {
    const context = audioContexts[i].deref();
    if (!context || context.state === "closed") {
      audioContexts.splice(i, 1);
    } else if (wanted) {
      context.resume().catch(() => {});
    } else {
      context.suspend().catch(() => {});
    }
  }
}

// A suspended player shows its last frame, not the web player's play button.
const PLAYER_STYLE = "#play-button { display: none !important; }";

const players = new Map();  // name -> state
let host = null;

// A movie hears of a load's end on one of its player's next frames, after the load ended here:
// every player stays awake a while longer to run the movie's handler and show what it changed.
if (!virtualClock) {
  loads.listeners.push(() => {
    const now = performance.now();
    for (const p of players.values()) p.activeAt = now;
  });
}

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
  if (el.shadowRoot) {
    const style = document.createElement("style");
    style.textContent = PLAYER_STYLE;
    el.shadowRoot.appendChild(style);
  }
  // The box of the player's panel (intersected with the panels around it) clips the movie.
  const clip = document.createElement("div");
  clip.classList.add("pv-clip", "pv-hidden");
  clip.setAttribute("data-clip", name);
  clip.appendChild(el);
  document.body.appendChild(clip);
  const p = { name, el, clip, generation: 0, ready: false, scripted: false, queue: [], frame: 0, ack: 0,
              shown: false, loaded: false, draining: false, readyTimer: 0, setUp: -1, methods: -1,
              intervals: new Set(), timeouts: new Map(),
              idle: false, activeAt: 0, picture: 0, pictureAt: 0 };
  el.onFSCommand = (command, args) => fsCommand(p, String(command), String(args ?? ""));
  el.addEventListener("focusin", () => {
    wake(p);
    if (host) host.playerFocus(name, true);
  });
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
  updateRunning();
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
  p.intervals.clear();
  p.timeouts.clear();
  p.watching = false;
  p.frame = 0;
  clearTimeout(p.readyTimer);
  if (scripted) {
    p.readyTimer = setTimeout(() => {
      if (!p.ready && p.generation === generation) warn(name, "the movie did not start its host methods");
    }, READY_WARNING_MS);
  }
  const options = Object.assign({}, playerOptions,
                                { data: decodeBase64(base64), swfFileName: fileName, base,
                                  urlRewriteRules: printRewriteRules(generation + ":" + name) });
  p.loaded = false;
  wake(p);
  // Not yet: the calls sent with the movie follow in other messages, and its first frame must
  // find them waiting.
  startsWaiting.push(() => {
    if (p.generation !== generation || players.get(name) !== p) return;
    p.el.ruffle().load(options).then(() => {
      if (p.generation !== generation) return;
      p.loaded = true;
      p.idle = false;
      p.activeAt = performance.now();
      applyRunning(p);
      reportShown(p, generation);
      // A line traced is a sign of life, like a command.
      if (!virtualClock) p.el.ruffle().traceObserver = () => { p.activeAt = performance.now(); };
      startTrace(p, generation);
    }).catch((e) => {
      warn(name, "cannot load the movie: " + e);
      if (p.trace && p.trace.generation === generation) host.traceFinished(name, generation, 0);
    });
  });
}

const startsWaiting = [];

function passDone() {
  for (const start of startsWaiting.splice(0)) start();
}

// Once the first frame is on screen: the player draws at its next animation frame, the one after
// has it painted.
function reportShown(p, generation) {
  requestAnimationFrame(() => requestAnimationFrame(() => {
    if (p.generation === generation && players.get(p.name) === p) host.movieShown(p.name, generation);
  }));
}

// A hidden player costs nothing while it waits, nor does an idle one; each goes on where it was.
function applyRunning(p) {
  updateRunning();
  if (!p.loaded) return;
  const run = p.shown && !p.idle;
  p.el.dataset.run = !p.shown ? "hidden" : p.idle ? "idle" : "running";
  try {
    const ruffle = p.el.ruffle();
    if (run && ruffle.suspended) ruffle.resume();
    else if (!run && !ruffle.suspended) ruffle.suspend();
  } catch (e) {
    warn(p.name, "cannot " + (run ? "resume" : "suspend") + " the movie: " + e);
  }
  updateRunning();
  if (run) scheduleIdleCheck();
}

function anyPlayerRunning() {
  for (const p of players.values()) {
    if (p.shown && !p.idle) return true;
  }
  return false;
}

// Something may change what the player shows (a call, the pointer, a key, a new place): it runs
// again before that reaches it, and stays awake for a while.
function wake(p) {
  p.activeAt = performance.now();
  if (p.idle) {
    p.idle = false;
    applyRunning(p);
  } else {
    updateRunning();
    if (p.loaded) scheduleIdleCheck();
  }
}

// A cheap fingerprint of what the player shows now (0 when it cannot be read).
function pictureOf(p) {
  const canvas = p.el.shadowRoot && p.el.shadowRoot.querySelector("canvas");
  if (!canvas || !canvas.width || !canvas.height) return 0;
  let context = canvas.getContext("2d");
  if (!context) {
    // Drawn by the GPU: read it through a copy.
    p.copy = p.copy || document.createElement("canvas");
    p.copy.width = canvas.width;
    p.copy.height = canvas.height;
    context = p.copy.getContext("2d");
    context.drawImage(canvas, 0, 0);
  }
  const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
  const words = new Uint32Array(data.buffer, data.byteOffset, data.byteLength >> 2);
  let hash = 0x811c9dc5;
  for (let i = 0; i < words.length; ++i) hash = Math.imul(hash ^ words[i], 0x01000193);
  return (hash ^ canvas.width ^ (canvas.height << 16)) >>> 0 || 1;
}

let idleTimer = 0;

function scheduleIdleCheck() {
  // A traced player never sleeps: its clock runs only while it plays.
  if (idleTimer || virtualClock) return;
  idleTimer = setTimeout(checkIdle, IDLE_CHECK_MS + Math.random() * IDLE_CHECK_JITTER_MS);
}

function safePictureOf(p) {
  try {
    return pictureOf(p);
  } catch (e) {
    return 0;
  }
}

// A picture that looks the same twice may still be moving between the looks (a blink in step
// with them): from then on every frame is compared until it sleeps or changes.
function watchPicture(p) {
  if (!p.watching || p.idle || !p.shown) return;
  const picture = safePictureOf(p);
  if (picture !== p.picture) {
    p.picture = picture;
    p.pictureAt = performance.now();
    p.watching = false;
  }
}

function checkIdle() {
  idleTimer = 0;
  const now = performance.now();
  let awake = false;
  for (const p of players.values()) {
    if (!p.shown || p.idle || !p.loaded) continue;
    awake = true;
    const picture = p.watching ? p.picture : safePictureOf(p);
    if (picture !== p.picture) {
      p.picture = picture;
      p.pictureAt = now;
    } else if (!p.watching) {
      p.watching = true;
    } else if (now - p.pictureAt >= IDLE_MS && now - p.activeAt >= IDLE_MS && !p.queue.length &&
               !p.draining && !loads.pending && !sounds.playing && !timersWaiting(p, now)) {
      p.idle = true;
      p.watching = false;
      applyRunning(p);
    }
  }
  if (awake) scheduleIdleCheck();
}

// A hidden page draws nothing: every player sleeps before the web player's own handler sees the
// page go (it would note the player as playing and start it again on its return, behind this
// layer's back), and every shown one wakes when the page is back, to draw what changed meanwhile.
document.addEventListener("visibilitychange", () => {
  for (const p of players.values()) {
    if (document.hidden) {
      p.idle = true;
      p.watching = false;
      applyRunning(p);
    } else if (p.shown) {
      wake(p);
    }
  }
});

// Pointer and keys reach a sleeping player only after it runs again: these listeners are added
// before any player's own, and capture comes first.
function playerOfEvent(event) {
  const target = event.target;
  const el = target && target.closest ? target.closest("ruffle-player") : null;
  return el ? players.get(el.getAttribute("data-player")) : undefined;
}

for (const type of ["pointerover", "pointermove", "pointerdown", "pointerup", "pointerleave", "wheel",
                    "contextmenu"]) {
  window.addEventListener(type, (event) => {
    const p = playerOfEvent(event);
    if (p) wake(p);
  }, { capture: true, passive: true });
}

for (const type of ["keydown", "keyup"]) {
  window.addEventListener(type, () => {
    // The key goes to the focused player; wake every shown one, in case focus is elsewhere.
    for (const p of players.values()) {
      if (p.shown) wake(p);
    }
  }, { capture: true });
}

// The frame shown, after the calls up to p.ack, and the movie's frame count (0: not known yet).
function reportFrame(p) {
  let frames = 0;
  try {
    frames = Number(p.el.ruffle().metadata?.numFrames) || 0;
  } catch (e) {
    frames = 0;
  }
  host.frameReport(p.name, p.generation, p.frame, p.ack, frames);
}

function fsCommand(p, command, args) {
  p.activeAt = performance.now();
  if (command === METHODS_WORD) {
    // Ready once frame 1 is complete (its text fields bound to their variables): after this frame.
    p.methods = p.generation;
    p.frame = Number(args) || 0;
    if (!virtualClock) reportFrame(p);
    return;
  }
  if (virtualClock) {
    traceEvent(p, "command", command, args);
    return;
  }
  // A frame report raised later in the same step of the movie goes out first.
  const generation = p.generation;
  queueMicrotask(() => host.fsCommand(p.name, generation, command, args, p.frame, p.ack));
}

// Asked by a movie's frame-1 block each time frame 1 runs: the first time it sets up its methods,
// and holds there while calls that decide its frame wait, so it does not play frames they skip.
window[HOLD_FUNCTION] = (key) => {
  const p = playerOfKey(key);
  if (!p || p.setUp === p.generation) return ALREADY_SET_UP;
  p.setUp = p.generation;
  return p.queue.some((op) => FRAME_METHODS.has(op[1])) ? SET_UP_AND_HOLD : SET_UP_AND_PLAY;
};

function playerOfKey(key) {
  const text = String(key ?? "");
  const colon = text.indexOf(":");
  const p = players.get(text.slice(colon + 1));
  return colon >= 0 && p && String(p.generation) === text.slice(0, colon) ? p : undefined;
}

window[TIMER_FUNCTION] = (key, kind, id, delay) => {
  const p = playerOfKey(key);
  if (!p) return;
  if (kind === INTERVAL_STARTED) {
    p.intervals.add(id);
  } else if (kind === TIMEOUT_STARTED) {
    p.timeouts.set(id, performance.now() + (Number(delay) || 0) + TIMEOUT_SLACK_MS);
  } else if (kind === TIMER_CLEARED) {
    p.intervals.delete(id);
    p.timeouts.delete(id);
  }
};

// Something in the movie will change by itself: an interval runs, or a timeout waits.
function timersWaiting(p, now) {
  for (const [id, due] of p.timeouts) {
    if (due < now) p.timeouts.delete(id);
  }
  return p.intervals.size > 0 || p.timeouts.size > 0;
}

// After each of the players' frames: which frame each shows, asked of the movie itself (a
// movie's own code does nothing for this), and calls waiting for a movie that is now ready.
function followFrames() {
  for (const p of players.values()) {
    watchPicture(p);
    if (p.methods !== p.generation || !p.loaded || p.draining) continue;
    let frame;
    try {
      frame = p.el.CurrentFrame();
    } catch (e) {
      continue;
    }
    if (typeof frame !== "number") continue;
    const changed = frame !== p.frame || !p.ready;
    p.frame = frame;
    if (changed) {
      p.activeAt = performance.now();
      if (!virtualClock) reportFrame(p);
    }
    if (!p.ready) becomeReady(p);
  }
}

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
  wake(p);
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
      reportFrame(p);
    }
  } finally {
    p.draining = false;
    p.activeAt = performance.now();
  }
}

// The trace tool: the movie just loaded plays on the virtual clock for at most `frames` ticks, or
// until it has traced and sent nothing for `quietFrames` ticks (0: no such end); each line it
// traces and each command it sends goes to the host with the tick it came in.
function trace(name, generation, frames, quietFrames, frameRate) {
  const p = players.get(name);
  if (!p || !virtualClock) return;
  // A hair over one frame's time per tick: rounding never leaves a tick without its frame.
  const step = 1000 / (frameRate > 0 ? frameRate : 1) + 1e-6;
  p.trace = { generation, frames, quietFrames, step, tick: 0, activeTick: 0, started: false,
              done: (ticks) => host.traceFinished(name, generation, ticks) };
}

function startTrace(p, generation) {
  const run = p.trace;
  if (!run || run.generation !== generation || !virtualClock) return;
  p.el.ruffle().traceObserver = (text) => traceEvent(p, "trace", String(text), "");
  virtualClock.start(run);
}

function traceEvent(p, kind, text, args) {
  const run = p.trace;
  if (!run || virtualClock.run !== run) return;
  run.activeTick = run.tick;
  host.traceEvent(p.name, run.generation, run.tick, kind, text, args);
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
  if (shown === p.shown) {
    // Moved or resized: it draws itself anew.
    wake(p);
    return;
  }
  p.shown = shown;
  p.idle = false;
  p.activeAt = performance.now();
  p.clip.classList.toggle("pv-hidden", !shown);
  p.el.classList.toggle("pv-hidden", !shown);
  applyRunning(p);
}

function focusPlayer(name) {
  const p = players.get(name);
  if (!p) return;
  wake(p);
  p.el.focus({ preventScroll: true });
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
    host.passDone.connect(passDone);
    host.traceRequested.connect(trace);
    host.pageReady();
  });
}

// The player's script is wherever the host found it; its other files are beside it.
const script = document.createElement("script");
script.src = pageParameters.get("ruffle") || "ruffle/ruffle.js";
script.onload = connectHost;
script.onerror = () => {
  new QWebChannel(qt.webChannelTransport, (channel) => {
    channel.objects.host.pageWarning("", script.src + ": cannot load the web movie player");
  });
};
document.head.appendChild(script);
