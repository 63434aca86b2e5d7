// Printing for the movie page (loaded before layer.js, whose players and host it uses).
// A movie asks to print with ActionScript's print(): a get-URL whose URL is "print:" or
// "printasbitmap:" (with "#bframe" or "#bmax" after it). The web player has no printing: it opens
// such a URL as a window, or, when the target is a level ("_level0", which a clip reference
// becomes), fetches it as a movie to load there, after unloading the one that asked. Both are
// caught here and reported to the host with the player's picture of its stage.
"use strict";

const PRINT_URL = /^(print(?:asbitmap)?):/i;
// Each player's print URLs carry its key (see printRewriteRules), so that a request names the
// player that made it.
const PRINT_KEYED_URL = /^(print(?:asbitmap)?):pv=([^;]*);(.*)$/i;
// The picture: the stage drawn afresh at this many pixels along its longer side, at most
// PRINT_MAX_SCALE times its own size.
const PRINT_PIXELS = 2000;
const PRINT_MAX_SCALE = 4;
// Frames to wait for the picture at the larger size before printing without one.
const PRINT_MAX_FRAMES = 120;

// The web player's URL rewriting, given to each movie it loads: key is the player's load key.
function printRewriteRules(key) {
  return [[PRINT_URL, "$1:pv=" + encodeURIComponent(key) + ";"]];
}

// A player drawn by the graphics card keeps its last picture readable until it draws again;
// otherwise the picture is gone once shown. Players create their contexts after this runs.
(function keepDrawingBuffers() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    if (/^(experimental-)?webgl2?$/.test(String(type))) {
      attributes = Object.assign({}, attributes, { preserveDrawingBuffer: true });
    }
    return getContext.call(this, type, attributes);
  };
})();

// The stage as the player draws it, larger than on screen: a PNG data URL, or "" when none.
function capturePicture(p) {
  return new Promise((resolve) => {
    let meta = null;
    try {
      meta = p.el.ruffle().metadata;
    } catch (e) {
      meta = null;
    }
    if (!meta || !(meta.width > 0) || !(meta.height > 0)) {
      resolve("");
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.min(PRINT_MAX_SCALE, PRINT_PIXELS / Math.max(meta.width, meta.height)) / ratio;
    const width = Math.round(meta.width * scale) + "px";
    const height = Math.round(meta.height * scale) + "px";
    const style = p.el.style;
    let before = [style.width, style.height];
    let frames = 0;
    let sized = 0;
    const finish = (picture) => {
      [style.width, style.height] = before;
      resolve(picture);
    };
    const step = () => {
      if (typeof wake === "function") wake(p);  // the picture must be drawn anew
      // The host may place the player meanwhile: that is the size to go back to.
      if (style.width !== width || style.height !== height) {
        if (frames > 0) before = [style.width, style.height];
        style.width = width;
        style.height = height;
      }
      const canvas = p.el.shadowRoot && p.el.shadowRoot.querySelector("canvas");
      const fits = canvas && Math.abs(canvas.width - parseFloat(width) * ratio) <= 2 &&
                   Math.abs(canvas.height - parseFloat(height) * ratio) <= 2;
      sized = fits ? sized + 1 : 0;
      if (sized >= 3) {
        let picture = "";
        try {
          picture = canvas.toDataURL("image/png");
        } catch (e) {
          warn(p.name, "cannot read the movie's picture for printing: " + e);
        }
        finish(picture);
      } else if (++frames > PRINT_MAX_FRAMES) {
        warn(p.name, "the movie's picture was not drawn in time; its texts are printed alone");
        finish("");
      } else {
        requestAnimationFrame(step);
      }
    };
    requestAnimationFrame(step);
  });
}

// unloaded: the web player has unloaded the movie (a level target), so it has no picture.
function printRequested(url, unloaded) {
  const match = PRINT_KEYED_URL.exec(url);
  if (!match) {
    warn("", url + ": a movie asked to print, but which one is not known");
    return;
  }
  const key = decodeURIComponent(match[2]);
  const colon = key.indexOf(":");
  const p = players.get(key.slice(colon + 1));
  if (colon < 0 || !p || String(p.generation) !== key.slice(0, colon)) return;  // gone since
  const request = match[1].toLowerCase() + ":" + match[3];
  const generation = p.generation;
  if (unloaded) {
    warn(p.name, "the movie asked to print into a level, which unloads it: only its texts are printed");
    host.printRequested(p.name, generation, request, "");
    return;
  }
  // What the host has already sent is in the movie before its picture is taken.
  setTimeout(() => {
    if (p.ready) drain(p);
    capturePicture(p).then((picture) => {
      if (p.generation === generation && players.get(p.name) === p) {
        host.printRequested(p.name, generation, request, picture);
      }
    });
  }, 0);
}

(function catchPrintUrls() {
  const open = window.open;
  window.open = function (url, ...rest) {
    if (PRINT_URL.test(String(url ?? ""))) {
      printRequested(String(url), false);
      return null;
    }
    return open.call(this, url, ...rest);
  };
  const fetchUrl = window.fetch;
  window.fetch = function (resource, ...rest) {
    const url = String(resource && resource.url !== undefined ? resource.url : resource);
    if (PRINT_URL.test(url)) {
      printRequested(url, true);
      return Promise.reject(new TypeError(url + ": printed, not loaded"));
    }
    return fetchUrl.call(this, resource, ...rest);
  };
})();
