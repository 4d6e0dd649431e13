// Figures of the web page in headless Chromium (software WebGL): page load to the first title
// frame, frames per second during a run (the built-in player steering), the download compressed
// (as transferred) and uncompressed, the wasm's size and the page's memory.
//
// node bench/web_page.js --page DIR --services PROGRAM   (puppeteer-core from tests/web)
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require(path.join(__dirname, "..", "tests", "web", "node_modules", "puppeteer-core"));

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), "zk-bench-"));
  const services = spawn(args.services, ["--db", path.join(temp, "services.db"), "--port", "0",
    "--web", args.page], { stdio: ["ignore", "ignore", "pipe"] });
  const url = await new Promise((resolve, reject) => {
    let text = "";
    services.stderr.on("data", (d) => {
      text += d;
      const m = /listening on (http:\/\/[0-9.:]+)/.exec(text);
      if (m) resolve(m[1]);
    });
    services.on("exit", () => reject(new Error(text)));
  });
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${path.join(temp, "profile")}`];
  if (process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
    args: flags, defaultViewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
      hasTouch: true } });
  try {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    let transferred = 0;
    cdp.on("Network.loadingFinished", (e) => { transferred += e.encodedDataLength; });
    // Marks the first animation frame whose state is the title.
    await page.evaluateOnNewDocument(() => {
      const look = () => {
        const s = globalThis.zandoriksState && globalThis.zandoriksState();
        if (s && s.scene === 1) globalThis.titleAt = performance.now();
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.goto(`${url}/?test&autoplay&seed=5`, { waitUntil: "load" });
    let titleAt;
    for (let i = 0; i < 600 && !titleAt; ++i) {
      await sleep(100);
      titleAt = await page.evaluate(() => globalThis.titleAt);
    }
    const loadedBytes = transferred;
    // The built-in player taps through the title; a run's frames are counted over ten seconds.
    let s;
    for (let i = 0; i < 300; ++i) {
      s = await page.evaluate(() => globalThis.zandoriksState());
      if (s && s.scene === 6 && s.field) break;
      await sleep(200);
    }
    const f0 = s.frame;
    const t0 = Date.now();
    await sleep(10000);
    s = await page.evaluate(() => globalThis.zandoriksState());
    const fps = (s.frame - f0) / ((Date.now() - t0) / 1000);
    const metrics = Object.fromEntries((await cdp.send("Performance.enable").then(() =>
      cdp.send("Performance.getMetrics"))).metrics.map((m) => [m.name, m.value]));
    // The game's heap (one memory, shared with the workers) and the browser's own count, which
    // adds the workers and counts the shared heap once for each of them.
    const wasmMemory = await page.evaluate(() => Module.HEAPU8.buffer.byteLength);
    const pageMemory = await page.evaluate(async () => (performance.measureUserAgentSpecificMemory ?
      (await performance.measureUserAgentSpecificMemory()).bytes : 0)).catch(() => 0);
    const size = (f) => fs.statSync(path.join(args.page, f)).size;
    const files = ["index.html", "zandoriks.js", "zandoriks.worker.js", "zandoriks.wasm", "zandoriks.data"];
    const mb = (n) => (n / 1048576).toFixed(2);
    console.log(`load to the first title frame: ${(titleAt / 1000).toFixed(2)} s`);
    console.log(`frames per second in a run (software WebGL, 1170x2532): ${fps.toFixed(1)}`);
    console.log(`download compressed (as transferred up to the title): ${mb(loadedBytes)} MB`);
    console.log(`page files uncompressed: ${mb(files.reduce((a, f) => a + size(f), 0))} MB`);
    console.log(`wasm: ${mb(size("zandoriks.wasm"))} MB, packed assets: ${mb(size("zandoriks.data"))} MB`);
    console.log(`memory: game heap ${mb(wasmMemory)} MB, JavaScript heap ${mb(metrics.JSHeapUsedSize)} MB,` +
      ` the browser's count for the page and its workers ${mb(pageMemory)} MB`);
  } finally {
    await browser.close();
    services.kill();
    fs.rmSync(temp, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
