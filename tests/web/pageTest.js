// The web page in a real browser: the system's Chromium, headless, with a phone's viewport and
// touch. Serves the built page with zandoriks-services --web, plays through the title, a run
// to its game over, a reload (the best score and the jewels must be kept), the shop's house-ad
// reward and the language chooser, and compares screenshots with the desktop host's headless
// ones of the same state.
//
// node pageTest.js --page DIR --services PROGRAM --host PROGRAM --out DIR
"use strict";

const { spawn, execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
for (const need of ["page", "services", "host", "out"]) {
  if (!args[need]) throw new Error(`pageTest: --${need} is missing`);
}
fs.mkdirSync(args.out, { recursive: true });

// The phone: 390 x 844 CSS pixels at 3 device pixels each. The game's design is 640 wide.
const VIEW = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESIGN_W = 640;
const DESIGN_H = (DESIGN_W * VIEW.height) / VIEW.width;
const SCALE = VIEW.width / DESIGN_W;
// Design units (origin bottom-left) to CSS pixels (origin top-left).
const css = (x, y) => ({ x: x * SCALE, y: (DESIGN_H - y) * SCALE });
const SCENE = { TITLE: 1, SHOP: 4, OPTIONS: 5, PLAY: 6, GAME_OVER: 7 };

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ` (${detail})` : ""}`);
}

function startServices(dbFolder) {
  return new Promise((resolve, reject) => {
    const child = spawn(args.services, ["--db", path.join(dbFolder, "services.db"), "--port", "0",
      "--web", args.page], { stdio: ["ignore", "ignore", "pipe"] });
    let text = "";
    child.stderr.on("data", (d) => {
      text += d;
      const m = /listening on (http:\/\/[0-9.:]+)/.exec(text);
      if (m) resolve({ child, url: m[1] });
    });
    child.on("exit", (code) => reject(new Error(`services exited (${code}): ${text}`)));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function state(page) {
  return page.evaluate(() => (globalThis.zandoriksState ? globalThis.zandoriksState() : null));
}

// Waits until `test(state)` holds; the last state, or throws after `seconds`.
async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let s = null;
  while (Date.now() < end) {
    s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    await sleep(200);
  }
  throw new Error(`pageTest: timed out waiting for ${what}; last state ${JSON.stringify(s)?.slice(0, 300)}`);
}

async function tap(page, x, y) {
  const p = css(x, y);
  await page.touchscreen.tap(p.x, p.y);
}

async function swipe(page, fromX, toX, y) {
  const a = css(fromX, y);
  const b = css(toX, y);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= 8; ++i) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / 8, a.y);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
}

async function shot(page, name) {
  const file = path.join(args.out, `web-${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// The desktop host's headless picture of the same screen at the phone's pixel size.
function desktopShot(name, extra) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "zk-desk-"));
  const file = path.join(args.out, `desktop-${name}.png`);
  execFileSync(args.host, ["--headless", "--size", `${VIEW.width * 3}x${VIEW.height * 3}`,
    "--data-dir", data, "--frames", "200", "--screenshot-at", `190:${file}`, ...extra],
  { stdio: "ignore" });
  fs.rmSync(data, { recursive: true, force: true });
  return file;
}

// Mean difference per channel (0..255) of two PNGs scaled to a coarse grid, measured in the
// page itself (the browser decodes PNG): same layout and texts give a small figure, another
// screen or a shifted layout a large one.
async function difference(page, fileA, fileB) {
  const a = fs.readFileSync(fileA).toString("base64");
  const b = fs.readFileSync(fileB).toString("base64");
  return page.evaluate(async (a, b) => {
    const load = (data) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = `data:image/png;base64,${data}`;
    });
    const grid = async (data) => {
      const img = await load(data);
      const c = document.createElement("canvas");
      c.width = 39;
      c.height = 84;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0, c.width, c.height);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const [pa, pb] = [await grid(a), await grid(b)];
    let sum = 0;
    for (let i = 0; i < pa.length; i += 4) {
      for (let k = 0; k < 3; ++k) sum += Math.abs(pa[i + k] - pb[i + k]);
    }
    return sum / ((pa.length / 4) * 3);
  }, a, b);
}

async function main() {
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), "zk-web-"));
  const { child: services, url } = await startServices(temp);
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${path.join(temp, "profile")}`];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true, args: flags, defaultViewport: VIEW });
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const address = `${url}/?test&seed=3&lang=en`;
    await page.goto(address, { waitUntil: "load" });

    // The title, and the desktop's title of a new player.
    let s = await waitFor(page, "the title", (x) => x.scene === SCENE.TITLE && x.frame > 30, 90);
    await sleep(1500);
    const webTitle = await shot(page, "title");
    const deskTitle = desktopShot("title", ["--lang", "en"]);
    const dTitle = await difference(page, webTitle, deskTitle);
    check("the title looks as on the desktop", dTitle < 12, `difference ${dTitle.toFixed(1)}`);
    check("the title shows no jewels and no best score yet",
      s.game.jewelCnt === 0 && s.game.highScore === 0);

    // Tap to start, then a swipe to the right: the formation follows the finger.
    // A new player's first tap shows how to play; Back closes it and the next tap starts.
    for (let i = 0; i < 4 && !((await state(page)) || {}).field; ++i) {
      if (((await state(page)) || {}).popup) {
        await shot(page, "how-to-play");
        await page.keyboard.press("Escape");
      } else {
        await tap(page, 320, DESIGN_H / 2 - 200);
      }
      await sleep(1500);
    }
    s = await waitFor(page, "a run", (x) => x.scene === SCENE.PLAY && x.field, 30);
    await sleep(1500);
    const before = (await state(page)).field.snakes[0].x;
    await swipe(page, 320, 560, 500);
    await sleep(300);
    const after = (await state(page)).field.snakes[0].x;
    await shot(page, "run");
    check("the snakes follow a swipe to the right", after > before + 40,
      `x ${before.toFixed(0)} -> ${after.toFixed(0)}`);

    // No more steering: the run ends on the blocks.
    s = await waitFor(page, "the game over", (x) => x.scene === SCENE.GAME_OVER || !x.field, 240);
    await sleep(1500);
    await shot(page, "game-over");
    s = await state(page);
    const best = s.game.highScore;
    const jewels = s.game.jewelCnt;
    check("the run scored", best > 0, `best ${best}, jewels ${jewels}`);

    // A reload finds the record in the browser's storage.
    await page.reload({ waitUntil: "load" });
    s = await waitFor(page, "the title after the reload", (x) => x.scene === SCENE.TITLE && x.frame > 30, 90);
    await sleep(1000);
    await shot(page, "title-after-reload");
    check("the reload keeps the best score and the jewels",
      s.game.highScore === best && s.game.jewelCnt === jewels,
      `best ${s.game.highScore}, jewels ${s.game.jewelCnt}`);

    // The shop, from the jewel counter; its free row plays the five-second house ad.
    await tap(page, 600, DESIGN_H - 30);
    s = await waitFor(page, "the shop", (x) => x.scene === SCENE.SHOP, 20);
    await sleep(1000);
    await shot(page, "shop");
    const jewelsBefore = s.game.jewelCnt;
    await tap(page, 532, DESIGN_H - 186);
    await sleep(1500);
    await shot(page, "house-ad");
    s = await waitFor(page, "the house ad's reward", (x) => x.game.jewelCnt > jewelsBefore, 40);
    await sleep(1000);
    await shot(page, "reward");
    check("the house ad rewards jewels", s.game.jewelCnt > jewelsBefore,
      `${jewelsBefore} -> ${s.game.jewelCnt}`);
    // The reward is saved at once: a reload (into the title) keeps it.
    const rewarded = s.game.jewelCnt;
    await page.reload({ waitUntil: "load" });
    s = await waitFor(page, "the title after the reward", (x) => x.scene === SCENE.TITLE && x.frame > 30, 90);
    check("a reload keeps the rewarded jewels", s.game.jewelCnt === rewarded, `${s.game.jewelCnt}`);
    await sleep(1000);

    // The language chooser from the options: another language, and the title in it.
    await tap(page, 50, DESIGN_H - 50);
    await waitFor(page, "the options", (x) => x.scene === SCENE.OPTIONS, 20);
    await sleep(800);
    await tap(page, 320, DESIGN_H - 485);
    await sleep(800);
    await shot(page, "language");
    await tap(page, 320 + 154, DESIGN_H / 2 + 325 - 110 * 3);
    s = await waitFor(page, "another language", (x) => x.game.curLangCode !== "en", 20);
    const lang = s.game.curLangCode;
    await page.keyboard.press("Escape");
    await waitFor(page, "the title in the new language", (x) => x.scene === SCENE.TITLE, 20);
    await sleep(1500);
    check("the language switched", lang !== "en", lang);
    const webLang = await shot(page, `title-${lang}`);
    const dLang = await difference(page, webLang, desktopShot(`title-${lang}`, ["--lang", lang]));
    // The desktop's is a new player's (no best score, no jewels): a little more may differ.
    check(`the title in ${lang} looks as on the desktop`, dLang < 15, `difference ${dLang.toFixed(1)}`);
    check("no script errors in the page", errors.length === 0, errors.join("; "));
  } finally {
    await browser.close();
    services.kill();
    fs.rmSync(temp, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  const failed = results.filter((r) => !r.ok).length + 1;
  console.log(`${results.length - failed + 1} passed, ${failed} failed`);
  process.exit(1);
});
