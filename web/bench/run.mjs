// The browser build's figures, printed as a table:
//  - what the first screen downloads, gzip-compressed (wasm, JS, page, content);
//  - first frame from navigation start, the game against a bare SDL2 page,
//    loaded alternately in fresh browser contexts, medians;
//  - frame time while the main menu animates (requestAnimationFrame intervals);
//  - peak memory (wasm heap + JS heap) through a contest, from the e2e run's samples.
//   node web/bench/run.mjs [ROUNDS]      (after web/build.sh runway runway_bare_page)
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { serve, launch, PHONE } from '../tests/browser.mjs';

const rounds = Number(process.argv[2] || 7);
const site = resolve('build/web/site');
const bare = resolve('build/web/bench');
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

// The wardrobe's pictures (runway-later.*) are fetched after the first frame.
let total = 0, afterwards = 0;
const sizes = [];
for (const f of readdirSync(site)) {
  const bytes = readFileSync(join(site, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  if (f.startsWith('runway-later.')) afterwards += gz;
  else if (f !== 'sw.js') total += gz;
  sizes.push(`${f} ${mb(bytes.length)} -> ${mb(gz)}`);
}

const gameHost = await serve(site);
const bareHost = await serve(bare);
const b = await launch();
async function firstFrame(url) {
  const ctx = await b.browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.setViewport(PHONE);
  await page.goto(url);
  await page.waitForFunction(() => window.runwayFirstFrame !== undefined, { timeout: 60000 });
  const ms = await page.evaluate(() => window.runwayFirstFrame);
  await ctx.close();
  return ms;
}
const game = [], yard = [];
for (let i = 0; i < rounds; i++) {
  game.push(await firstFrame(gameHost.url));
  yard.push(await firstFrame(bareHost.url));
}

// The menu's frame times: the game's own page, consent given by touch first.
const page = await b.open();
await page.goto(gameHost.url);
const probe = (p) => page.evaluate((q) => (window.Module && Module.calledRun && Module.ccall)
  ? JSON.parse(Module.ccall('runway_probe', 'string', ['string'], [q])) : { found: false }, p);
for (let i = 0; i < 600 && (await probe('')).scene !== 'Consent'; i++) await new Promise((r) => setTimeout(r, 100));
for (let i = 0; i < 100; i++) {
  const yes = await probe('Canvas/Dialog/Card/Yes');
  if (yes.found && yes.active) { await page.touchscreen.tap(yes.x, yes.y); break; }
  await new Promise((r) => setTimeout(r, 100));
}
for (let i = 0; i < 300 && (await probe('')).scene !== 'MyMainMenu'; i++) await new Promise((r) => setTimeout(r, 100));
await new Promise((r) => setTimeout(r, 2000));
const frames = await page.evaluate(() => new Promise((done) => {
  const times = [];
  const tick = (t) => { times.push(t); if (times.length < 301) requestAnimationFrame(tick); else done(times); };
  requestAnimationFrame(tick);
}));
const gaps = frames.slice(1).map((t, i) => t - frames[i]);
const memory = await page.evaluate(() => ({ wasm: Module.HEAP8.length, js: performance.memory.usedJSHeapSize }));
// CPU per drawn frame on the animated menu, the page against the desktop
// build under Xvfb with the same software GL: the page's own work is only the
// GL calls' queueing (the GPU process draws), so each side counts the CPU of
// every process it runs (/proc, all threads) over 5 s after a 3 s settling,
// divided by the frames the game drew then (its frame log). Alternating rounds.
const tick = 100;  // clock ticks per second (USER_HZ)
function treeCpu(root) {
  const kids = new Map(), cpu = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const f = readFileSync(`/proc/${d}/stat`, 'utf8').split(') ')[1].split(' ');
      const ppid = Number(f[1]);
      if (!kids.has(ppid)) kids.set(ppid, []);
      kids.get(ppid).push(Number(d));
      cpu.set(Number(d), (Number(f[11]) + Number(f[12])) / tick * 1000);
    } catch { /* gone */ }
  }
  let sum = 0;
  const walk = (p) => { sum += cpu.get(p) || 0; for (const k of kids.get(p) || []) walk(k); };
  walk(root);
  return sum;
}
const drawnBetween = (tsv, from, to) => tsv.trim().split('\n').slice(1).map((l) => l.split('\t'))
  .filter((r) => r[6] === 'MyMainMenu' && r[5] === '1' && Number(r[1]) >= from && Number(r[1]) < to).length;
async function pageMenuCpu() {
  const page = await b.open();
  await page.setBypassServiceWorker(true);
  await page.evaluateOnNewDocument(() => {
    let m;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => m, set: (v) => {
      m = v; v.arguments.push('--scene', 'MyMainMenu', '--frame-log', '/frames.tsv'); } });
  });
  await page.goto(gameHost.url);
  await page.waitForFunction(() => window.runwayFirstFrame !== undefined, { timeout: 60000 });
  const t0 = await page.evaluate(() => window.runwayFirstFrame);
  await new Promise((r) => setTimeout(r, 3000));
  const c0 = treeCpu(b.browser.process().pid);
  const from = await page.evaluate((t) => performance.now() - t, t0);
  await new Promise((r) => setTimeout(r, 5000));
  const c1 = treeCpu(b.browser.process().pid);
  const to = await page.evaluate((t) => performance.now() - t, t0);
  const tsv = await page.evaluate(() => FS.readFile('/frames.tsv', { encoding: 'utf8' }));
  await page.close();
  return (c1 - c0) / Math.max(1, drawnBetween(tsv, from, to));
}
const desktop = resolve('build/default/src/runway');
async function desktopMenuCpu() {
  const work = mkdtempSync(join(tmpdir(), 'runway-bench-'));
  // The promotion strip asks a loopback port nothing listens on.
  writeFileSync(join(work, 'config.json'), JSON.stringify({
    promo: { listAddress: 'http://127.0.0.1:1/list.json', iconBaseAddress: 'http://127.0.0.1:1/' } }));
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1080x1920x24', desktop, '--data-dir', join(work, 'data'),
                                   '--fresh-data', '--config', join(work, 'config.json'), '--scene', 'MyMainMenu',
                                   '--frame-log', join(work, 'frames.tsv'), '--quit-after', '10'],
                      { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  const ended = new Promise((r) => child.on('exit', r));
  let started = 0;
  for (let i = 0; i < 100 && !started; i++) {
    await new Promise((r) => setTimeout(r, 100));
    if (existsSync(join(work, 'frames.tsv'))) started = Date.now();
  }
  await new Promise((r) => setTimeout(r, 3000));
  const c0 = treeCpu(child.pid), from = Date.now() - started;
  await new Promise((r) => setTimeout(r, 5000));
  const c1 = treeCpu(child.pid), to = Date.now() - started;
  await ended;
  const tsv = readFileSync(join(work, 'frames.tsv'), 'utf8');
  rmSync(work, { recursive: true, force: true });
  return (c1 - c0) / Math.max(1, drawnBetween(tsv, from, to));
}
const pageCpu = [], deskCpu = [];
if (existsSync(desktop)) {
  for (let i = 0; i < Math.min(rounds, 5); i++) {
    pageCpu.push(await pageMenuCpu());
    deskCpu.push(await desktopMenuCpu());
  }
}

await b.close();
gameHost.close();
const cpuLine = pageCpu.length
  ? `${median(pageCpu).toFixed(1)} ms page vs ${median(deskCpu).toFixed(1)} ms desktop = ` +
    `${(median(pageCpu) / median(deskCpu)).toFixed(2)}x (goal <= 1.2x)   [${pageCpu.map((x) => x.toFixed(1)).join(' ')}] ` +
    `[${deskCpu.map((x) => x.toFixed(1)).join(' ')}]`
  : 'no desktop build (build/default/src/runway) to compare with';
bareHost.close();

const ratio = median(game) / median(yard);
console.log('Transfer, gzip -9, per file: ' + sizes.join('; '));
console.log(`First screen, gzip:            ${mb(total)}   (goal <= 4 MB); after the first frame ${mb(afterwards)}`);
console.log(`First frame, game (median/${rounds}):  ${median(game).toFixed(0)} ms   [${game.map((x) => x.toFixed(0)).join(' ')}]`);
console.log(`First frame, bare SDL2 page:   ${median(yard).toFixed(0)} ms   [${yard.map((x) => x.toFixed(0)).join(' ')}]`);
console.log(`Ratio:                         ${ratio.toFixed(2)}x   (goal <= 1.3x)`);
console.log(`Menu frame time (median of 300): ${median(gaps).toFixed(1)} ms, 90th ${[...gaps].sort((a, b) => a - b)[Math.floor(gaps.length * 0.9)].toFixed(1)} ms`);
console.log(`Memory on the menu: wasm heap ${mb(memory.wasm)}, JS heap ${mb(memory.js)}`);
console.log(`Menu CPU per drawn frame, all processes: ${cpuLine}`);
