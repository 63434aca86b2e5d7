// Opens the site in headless Chromium, waits until the main window shows its movies, and saves a
// screenshot.   node tests/web/screenshot.mjs URL FILE [WIDTHxHEIGHT]
import { launchBrowser, waitForMovies } from "./browser.mjs";

const [url, file, size = "1024x768"] = process.argv.slice(2);
const [width, height] = size.split("x").map(Number);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewportSize({ width, height });
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") console.error("page:", message.text());
  });
  page.on("pageerror", (error) => console.error("page error:", error.message));
  await page.goto(url);
  const shown = await waitForMovies(page, 30000);
  if (!shown) console.error("the movies did not all show within 30 s");
  await page.waitForTimeout(500);
  await page.screenshot({ path: file });
} finally {
  await browser.close();
}
