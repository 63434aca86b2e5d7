// Headless Chromium from Debian, driven by playwright-core (no browser is downloaded).
import { chromium } from "playwright-core";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "partvane-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.PV_CHROMIUM || "/usr/bin/chromium",
    headless: !process.env.PV_HEADFUL,
    acceptDownloads: true,
    args: [...(process.env.PV_GPU ? [] : ["--disable-gpu"]), "--no-sandbox", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return context;
}

// True once the program runs and the main window's players have drawn their first movies.
export async function waitForMovies(page, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const shown = await page.evaluate(async () => {
      if (!window.pvWeb || !pvWeb.started) return false;
      for (const name of ["MainFlash", "botflash"]) {
        if (!(await pvWeb.showingMovie(name))) return false;
      }
      return true;
    });
    if (shown) return true;
    await page.waitForTimeout(200);
  }
  return false;
}
