// Figures of the web edition, each beside its floor, in one run:
//  - from navigation to the first movies shown (the frame, the page and the bottom bar), against
//    a page that shows the same three movies in the web player alone, nothing else;
//  - the WebAssembly module's size, compressed (gzip -9) as a server would send it;
//  - the program's start on the limit catalogue (served at URL/limit/, its list at
//    URL/limit-files.txt), against the native program's start on it (NATIVE_MS, the benchmarks').
//   node tests/web/bench.mjs URL SITE_DIR [RUNS [NATIVE_MS]]
// SITE_DIR is the folder served at URL; the floor's page is written there, so that both pages are
// loaded alike, through the browser's cache.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchBrowser, waitForMovies } from "./browser.mjs";

const [url, site, runsText = "5", nativeText] = process.argv.slice(2);
const runs = Number(runsText);

// The movies alone: the same player script and movies, each player drawing its first frame.
const MOVIES_ALONE = `<!doctype html><html><body style="margin:0;background:#fff">
<script src="ruffle/ruffle.js"></script><script>
window.RufflePlayer.config = { polyfills: false };
const movies = [["resources/back.swf", 0, 0, 800, 600], ["resources/welcome.swf", 8, 141, 600, 849],
                ["resources/buttons.swf", 23, 548, 528, 50]];
const renderer = new URLSearchParams(location.search).get("renderer");
window.shown = Promise.all(movies.map(([file, left, top, width, height]) => {
  const el = window.RufflePlayer.newest().createPlayer();
  el.style.cssText = "position:absolute;left:" + left + "px;top:" + top + "px;width:" + width + "px;height:" + height + "px";
  document.body.appendChild(el);
  const options = { url: "catalogue/" + file, autoplay: "on", splashScreen: false, unmuteOverlay: "hidden",
                    contextMenu: "off", allowScriptAccess: true };
  if (renderer) options.preferredRenderer = renderer;
  return el.ruffle().load(options).then(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
})).then(() => performance.now());
</script></body></html>`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

writeFileSync(join(site, "movies-alone.html"), MOVIES_ALONE);
const browser = await launchBrowser();
const edition = [];
const alone = [];
const steps = [];
const limitStarts = [];
try {
  // The players draw as they would on this machine's browser: on a canvas without a graphics card.
  const probe = await browser.newPage();
  await probe.goto(url);
  const renderer = new URL(probe.url()).searchParams.get("renderer");
  await probe.close();
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.setViewportSize({ width: 800, height: 600 });
    await page.goto(url);
    if (!(await waitForMovies(page, 30000))) throw new Error("the movies did not show");
    edition.push(await page.evaluate(() => Math.max(...["flashy", "MainFlash", "botflash"].map((n) => pvWeb.shownAt[n]))));
    steps.push(await page.evaluate(() => pvWeb.timing));
    await page.close();

    const floor = await browser.newPage();
    await floor.setViewportSize({ width: 800, height: 600 });
    await floor.goto(new URL("movies-alone.html" + (renderer ? "?renderer=" + renderer : ""), url).href);
    alone.push(await floor.evaluate(() => window.shown));
    await floor.close();

    if (nativeText) {
      const limit = await browser.newPage();
      const address = new URL(url);
      address.searchParams.set("catalogue", "limit/");
      address.searchParams.set("files", "limit-files.txt");
      if (renderer) address.searchParams.set("renderer", renderer);
      await limit.goto(address.href);
      if (!(await waitForMovies(limit, 60000))) throw new Error("the limit catalogue did not start");
      // The start itself: from the installation in the module's file system to the window loaded.
      limitStarts.push(await limit.evaluate(() => pvWeb.timing.started - pvWeb.timing.files));
      await limit.close();
    }
  }
} finally {
  await browser.close();
}
const shown = median(edition);
const floor = median(alone);
const wasm = readFileSync(join(site, "partvane.wasm"));
const script = readFileSync(join(site, "partvane.js"));
console.log(`first movies shown: ${shown.toFixed(0)} ms; the movies alone: ${floor.toFixed(0)} ms; ` +
            `ratio ${(shown / floor).toFixed(2)} (target <= 1.2; median of ${runs})`);
console.log(`module: partvane.wasm ${wasm.length} bytes, ${gzipSync(wasm, { level: 9 }).length} gzip -9; ` +
            `partvane.js ${script.length} bytes, ${gzipSync(script, { level: 9 }).length} gzip -9`);
const step = (key) => median(steps.map((t) => t[key])).toFixed(0);
console.log(`where the time goes (medians, ms from navigation): module ready ${step("module")}, players' script ` +
            `${step("players")}, files ${step("files")}, start-up done ${step("started")}`);
if (nativeText) {
  const browserStart = median(limitStarts);
  const native = Number(nativeText);
  console.log(`start on the limit catalogue: ${browserStart.toFixed(1)} ms in the browser; the native program ` +
              `${native.toFixed(1)} ms; ratio ${(browserStart / native).toFixed(2)} (target <= 3; medians of ${runs})`);
}
