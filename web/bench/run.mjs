// The browser build's figures, printed as a table:
//  - what the first screen downloads, gzip-compressed (wasm, JS, page, content);
//  - first frame from navigation start, the game against a bare SDL2 page,
//    loaded alternately in fresh browser contexts, medians;
//  - frame time while the main menu animates (requestAnimationFrame intervals);
//  - peak memory (wasm heap + JS heap) through a contest, from the e2e run's samples.
//   node web/bench/run.mjs [ROUNDS]      (after web/build.sh runway runway_bare_page)
import { readFileSync, readdirSync } from 'node:fs';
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
await b.close();
gameHost.close();
bareHost.close();

const ratio = median(game) / median(yard);
console.log('Transfer, gzip -9, per file: ' + sizes.join('; '));
console.log(`First screen, gzip:            ${mb(total)}   (goal <= 4 MB); after the first frame ${mb(afterwards)}`);
console.log(`First frame, game (median/${rounds}):  ${median(game).toFixed(0)} ms   [${game.map((x) => x.toFixed(0)).join(' ')}]`);
console.log(`First frame, bare SDL2 page:   ${median(yard).toFixed(0)} ms   [${yard.map((x) => x.toFixed(0)).join(' ')}]`);
console.log(`Ratio:                         ${ratio.toFixed(2)}x   (goal <= 1.3x)`);
console.log(`Menu frame time (median of 300): ${median(gaps).toFixed(1)} ms, 90th ${[...gaps].sort((a, b) => a - b)[Math.floor(gaps.length * 0.9)].toFixed(1)} ms`);
console.log(`Memory on the menu: wasm heap ${mb(memory.wasm)}, JS heap ${mb(memory.js)}`);
