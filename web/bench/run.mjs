// The browser build's figures, printed as a table:
//  - what the first screen downloads, gzip-compressed (wasm, JS, page, content);
//  - first frame from navigation start, the game against a bare SDL2 page,
//    loaded alternately in fresh browser contexts, medians;
//  - frame time while the main menu animates (requestAnimationFrame intervals);
//  - peak memory (wasm heap + JS heap) through a contest, from the e2e run's samples.
//   node web/bench/run.mjs [ROUNDS] [SITE]   (after web/build.sh runway runway_bare_page;
//                                            SITE: another build's site folder, default build/web/site)
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { serve, launch, PHONE } from '../tests/browser.mjs';
import { firstFrame, median, stageMedians } from './first_frame.mjs';

const rounds = Number(process.argv[2] || 7);
const site = resolve(process.argv[3] || 'build/web/site');
const bare = resolve('build/web/bench');
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

// The wardrobe's pictures (runway-later.*) are fetched after the first frame.
let total = 0, afterwards = 0;
const sizes = [];
let fonts = 0;  // fonts/: fetched only when a text needs a letter the game's fonts lack
for (const f of readdirSync(site)) {
  if (statSync(join(site, f)).isDirectory()) {
    for (const g of readdirSync(join(site, f))) fonts += gzipSync(readFileSync(join(site, f, g)), { level: 9 }).length;
    continue;
  }
  const bytes = readFileSync(join(site, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  if (f.startsWith('runway-later.')) afterwards += gz;
  else if (f !== 'sw.js') total += gz;
  sizes.push(`${f} ${mb(bytes.length)} -> ${mb(gz)}`);
}

const gameHost = await serve(site);
const bareHost = await serve(bare);
const b = await launch();
// First frames, the game and the bare page in turn (first_frame.mjs compares builds).
const game = [], yard = [], loads = [];
for (let i = 0; i < rounds; i++) {
  const g = await firstFrame(b, gameHost.url);
  game.push(g.ms);
  loads.push(g);
  yard.push((await firstFrame(b, bareHost.url)).ms);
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
await page.close();  // its menu would go on animating beside the pages measured below
// CPU per drawn frame, the page against the desktop build under Xvfb with
// the same software GL, on the animated menu and in the judging. The page's
// own work is mostly the GL calls' queueing (the GPU process draws), so each
// side counts the CPU of every process it runs (/proc, all threads) over a
// stretch of a few seconds, divided by the frames the game drew then (its
// frame log). Rounds alternate page and desktop. A phone page has more pixels
// than points: the page is measured at a phone's density both at the desktop
// window's pixel size (270 x 480 points at 2x: 540 x 960 pixels, as the
// desktop's window) and at the e2e phone's (390 x 844 at 2x); the figures per
// megapixel drawn are given beside them. The page is measured twice: on
// chromium's own software GL (SwiftShader, headless, as the e2e runs) and on
// Mesa's llvmpipe, the desktop's software GL (chromium in a window on an Xvfb
// of its own, through ANGLE's GL backend; that Xvfb's CPU counts to the page,
// as xvfb-run's counts to the desktop). Pin the run to a few cores
// (taskset -c 12-14 node web/bench/run.mjs) so both sides get the same.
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
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const drawnBetween = (tsv, from, to) => tsv.trim().split('\n').slice(1).map((l) => l.split('\t'))
  .filter((r) => r[5] === '1' && Number(r[1]) >= from && Number(r[1]) < to).length;
const settle = 3000, stretch = 5000;
// The contest both sides play, from the menu as a player (a contest scene
// started by name in the page would be built before the wardrobe's pictures
// are in): a profile, a mode, the four required categories dressed with free
// items, then submitted; measured from a second into the judging.
const contest = { scene: 'FashionDivaMode', seed: '45', steps: [
  ['tap', 'Canvas/PlayButton'], ['tap', 'Canvas/AvatarPanel/Panel/AvatarStrip/Content/Avatar3'],
  ['tap', 'Canvas/AvatarPanel/Panel/SaveButton'], ['tap', 'Canvas/ModePanel/FashionDivaMode'],
  ['tap', 'Canvas/VsPanel/StartButton'], ['wait', 'FashionDivaMode'],
  ['tap', 'Canvas/Wardrobe/Strips/Dress/Content/Item02'], ['tap', 'Canvas/Wardrobe/Categories/Content/Hair'],
  ['tap', 'Canvas/Wardrobe/Strips/Hair/Content/Item01'], ['hold', 'Canvas/Wardrobe/ScrollRight'],
  ['tap', 'Canvas/Wardrobe/Categories/Content/NeckLace'], ['tap', 'Canvas/Wardrobe/Strips/NeckLace/Content/Item00'],
  ['tap', 'Canvas/Wardrobe/Categories/Content/Bangels'], ['tap', 'Canvas/Wardrobe/Strips/Bangels/Content/Item02'],
  ['tap', 'Canvas/Ready/Submit']] };
const VIEWS = { same: { ...PHONE, width: 270, height: 480 }, phone: PHONE };

// Each run in a context of its own: a fresh data folder, as the desktop's.
// Only loopback is reached.
async function freshPage(view, br) {
  const ctx = await br.browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.setViewport(view);
  await page.setRequestInterception(true);
  page.on('request', (req) => (/^(http:\/\/127\.0\.0\.1[:/]|data:|blob:)/.test(req.url())
    ? req.continue() : req.abort('blockedbyclient')));
  page.logs = [];
  page.on('console', (m) => page.logs.push(m.text()));
  page.done = () => ctx.close();
  return page;
}

// The most the wasm heap and the JS heap held together through the contests
// played here, sampled at each touch and after the judging's stretch.
let peak = { wasm: 0, js: 0 };
async function notePeak(page) {
  const m = await page.evaluate(() => ({ wasm: Module.HEAP8.length, js: performance.memory.usedJSHeapSize }));
  if (m.wasm + m.js > peak.wasm + peak.js) peak = m;
}
async function pageCpu(stage, view, gl) {
  const br = gls[gl];
  const page = await freshPage(VIEWS[view], br.b);
  await page.setBypassServiceWorker(true);
  const args = ['--scene', 'MyMainMenu', '--seed', contest.seed];
  await page.evaluateOnNewDocument((more) => {
    let m;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => m, set: (v) => {
      m = v; v.arguments.push(...more, '--frame-log', '/frames.tsv'); } });
  }, args);
  await page.goto(gameHost.url);
  await page.waitForFunction(() => window.runwayFirstFrame !== undefined, { timeout: 60000 });
  const t0 = await page.evaluate(() => window.runwayFirstFrame);
  const probe = (p) => page.evaluate((q) => JSON.parse(Module.ccall('runway_probe', 'string', ['string'], [q])), p);
  const until = async (what, test) => {
    for (let i = 0; i < 400; i++) { if (await test()) return; await sleep(100); }
    throw new Error(`page ${stage}: gave up waiting for ${what}`);
  };
  if (stage === 'menu') {
    await sleep(settle);
  } else {
    const closeAd = async () => {
      await notePeak(page);
      const ad = await probe('AdScreen/FullScreen/Close');
      if (ad.found && ad.active) await page.touchscreen.tap(ad.x, ad.y);
      const shown = await probe('AdScreen/FullScreen');
      return !(shown.found && shown.active);
    };
    await until('the menu', async () => (await probe('')).scene === 'MyMainMenu');
    await sleep(1500);
    for (const [how, path] of contest.steps) {
      if (how === 'wait') {
        await until(path, async () => (await probe('')).scene === path);
        await sleep(1500);
        continue;
      }
      let at;
      // A category's strip shows once the strip of categories has stopped
      // scrolling: tapped again until it does.
      const strip = /Categories\/Content\/(\w+)$/.exec(path);
      await until(path, async () => {
        await closeAd();
        at = await probe(path);
        if (!(at.found && at.active)) return false;
        if (!strip) return true;
        await page.touchscreen.tap(at.x, at.y);
        await sleep(300);
        return (await probe(`Canvas/Wardrobe/Strips/${strip[1]}/Content/Item00`)).active;
      });
      if (strip) continue;
      if (how === 'tap') await page.touchscreen.tap(at.x, at.y);
      else { await page.touchscreen.touchStart(at.x, at.y); await sleep(600); await page.touchscreen.touchEnd(); }
      await sleep(300);  // the strips settle
    }
    await until('the judging', async () => (await closeAd()) && (await probe('Canvas/Judgement')).active);
    await sleep(1000);
  }
  const all = () => br.pids().reduce((sum, pid) => sum + treeCpu(pid), 0);
  const c0 = all();
  const from = await page.evaluate((t) => performance.now() - t, t0);
  await sleep(stretch);
  const c1 = all();
  const to = await page.evaluate((t) => performance.now() - t, t0);
  if (stage !== 'menu') await notePeak(page);
  // The log is written through a buffer: read once it holds a frame past the stretch.
  let tsv = '';
  for (let i = 0; i < 100; i++) {
    tsv = await page.evaluate(() => FS.readFile('/frames.tsv', { encoding: 'utf8' }));
    const last = tsv.trim().split('\n').pop().split('\t');
    if (Number(last[1]) >= to) break;
    await sleep(200);
  }
  const size = page.logs.map((l) => /^Window \d+ x \d+ \((\d+) x (\d+) pixels\)/.exec(l)).find(Boolean);
  await page.done();
  return { ms: (c1 - c0) / Math.max(1, drawnBetween(tsv, from, to)), pixels: size ? size[1] * size[2] : NaN };
}

const desktop = resolve('build/default/src/runway');
async function desktopCpu(stage) {
  const work = mkdtempSync(join(tmpdir(), 'runway-bench-'));
  // The promotion strip asks a loopback port nothing listens on.
  writeFileSync(join(work, 'config.json'), JSON.stringify({
    promo: { listAddress: 'http://127.0.0.1:1/list.json', iconBaseAddress: 'http://127.0.0.1:1/' } }));
  const marker = join(work, 'judging.json');
  // The judging: the same contest played by a script in the window, which
  // drops a file when the stretch starts.
  writeFileSync(join(work, 'contest.rws'), ['until scene MyMainMenu 20', 'wait 1.5',
    ...contest.steps.flatMap(([how, path]) => (how === 'wait' ? [`until scene ${path} 40`, 'wait 1.5']
      : [`until ${path} active 40`, how === 'hold' ? `hold ${path} 0.6`
        : /Categories/.test(path) ? `press ${path}` : `tap ${path}`, 'wait 0.3'])), 'until Canvas/Judgement active 30', 'wait 1', `dump ${marker}`,
    `wait ${(stretch + 2000) / 1000}`].join('\n') + '\n');
  const run = stage === 'menu' ? ['--scene', 'MyMainMenu', '--quit-after', String((settle + stretch + 2000) / 1000)]
    : ['--scene', 'MyMainMenu', '--seed', contest.seed, '--window', '--script', join(work, 'contest.rws')];
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1080x1920x24', desktop, '--data-dir', join(work, 'data'),
                                   '--fresh-data', '--config', join(work, 'config.json'),
                                   '--frame-log', join(work, 'frames.tsv'), ...run],
                      { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  const ended = new Promise((r) => child.on('exit', r));
  let started = 0;
  for (let i = 0; i < 200 && !started; i++) {
    await sleep(50);
    if (existsSync(join(work, 'frames.tsv'))) started = Date.now();
  }
  if (stage === 'menu') await sleep(settle);
  else for (let i = 0; i < 1200 && !existsSync(marker); i++) await sleep(25);
  const c0 = treeCpu(child.pid), from = Date.now() - started;
  await sleep(stretch);
  const c1 = treeCpu(child.pid), to = Date.now() - started;
  await ended;
  const tsv = readFileSync(join(work, 'frames.tsv'), 'utf8');
  const log = readFileSync(join(work, 'data', 'runway.log'), 'utf8');
  const size = /Window \d+ x \d+ \((\d+) x (\d+) pixels\)/.exec(log);
  rmSync(work, { recursive: true, force: true });
  if (stage !== 'menu' && !existsSync(marker) && from > 60000) throw new Error('desktop judging: never reached');
  return { ms: (c1 - c0) / Math.max(1, drawnBetween(tsv, from, to)), pixels: size ? size[1] * size[2] : NaN };
}

// The second browser: a window on an Xvfb started here.
const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1080x1920x24', '-nolisten', 'tcp'],
                   { stdio: ['ignore', 'pipe', 'ignore'] });
const display = await new Promise((r) => xvfb.stdout.once('data', (d) => r(':' + d.toString().trim())));
const mesa = await launch({ gl: 'mesa', display });
const gls = { swiftshader: { b, pids: () => [b.browser.process().pid] },
              mesa: { b: mesa, pids: () => [mesa.browser.process().pid, xvfb.pid] } };
// What each draws with, as a page sees it.
const renderers = {};
for (const [gl, br] of Object.entries(gls)) {
  const p = await br.b.browser.newPage();
  renderers[gl] = await p.evaluate(() => {
    const g = document.createElement('canvas').getContext('webgl');
    const info = g && g.getExtension('WEBGL_debug_renderer_info');
    return info ? g.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  });
  await p.close();
}

const cpuRounds = Math.min(rounds, 5);
const cpu = {};
const SIDES = ['swiftshader same', 'mesa same', 'swiftshader phone', 'mesa phone'];
if (existsSync(desktop)) {
  for (const stage of ['menu', 'judging']) {
    cpu[stage] = { desk: [] };
    for (const k of SIDES) cpu[stage][k] = [];
    for (let i = 0; i < cpuRounds; i++) {
      for (const [j, k] of SIDES.entries()) {
        const [gl, view] = k.split(' ');
        cpu[stage][k].push(await pageCpu(stage, view, gl));
        if (j === 1) cpu[stage].desk.push(await desktopCpu(stage));
      }
    }
  }
}

await mesa.close();
xvfb.kill();
await b.close();
gameHost.close();
const cpuLines = [];
for (const [stage, r] of Object.entries(cpu)) {
  const m = (xs) => median(xs.map((x) => x.ms));
  const perMp = (xs) => m(xs) / (xs[0].pixels / 1e6);
  const each = (xs) => `[${xs.map((x) => x.ms.toFixed(1)).join(' ')}]`;
  const px = (xs) => `${(xs[0].pixels / 1e6).toFixed(2)} MP`;
  cpuLines.push(`${stage}: desktop ${m(r.desk).toFixed(1)} ms (${px(r.desk)}) ${each(r.desk)}`);
  for (const k of SIDES) {
    const [gl, v] = k.split(' ');
    cpuLines.push(`${stage}: page on ${gl} at ${VIEWS[v].width} x ${VIEWS[v].height} x2 (${px(r[k])}) ${m(r[k]).toFixed(1)} ms ` +
                  `= ${(m(r[k]) / m(r.desk)).toFixed(2)}x the desktop (goal <= 1.2x); per MP ` +
                  `${perMp(r[k]).toFixed(1)} vs ${perMp(r.desk).toFixed(1)} ms = ` +
                  `${(perMp(r[k]) / perMp(r.desk)).toFixed(2)}x ${each(r[k])}`);
  }
}
if (!cpuLines.length) cpuLines.push('no desktop build (build/default/src/runway) to compare with');
bareHost.close();

const ratio = median(game) / median(yard);
console.log('Transfer, gzip -9, per file: ' + sizes.join('; '));
console.log(`First screen, gzip:            ${mb(total)}   (goal <= 4 MB); after the first frame ${mb(afterwards)}; fallback fonts, on demand, ${mb(fonts)}`);
console.log(`First frame, game (median/${rounds}):  ${median(game).toFixed(0)} ms   [${game.map((x) => x.toFixed(0)).join(' ')}]`);
console.log(`First frame, bare SDL2 page:   ${median(yard).toFixed(0)} ms   [${yard.map((x) => x.toFixed(0)).join(' ')}]`);
console.log(`Ratio:                         ${ratio.toFixed(2)}x   (goal <= 1.3x)`);
// The stages in the order they came (medians from navigation start), each with its share.
const order = stageMedians(loads);
console.log('Stages of the game\'s start (median ms from navigation start; + since the one before):');
order.forEach(([k, v], i) => console.log(`  ${v.toFixed(0).padStart(5)}  +${(v - (i ? order[i - 1][1] : 0)).toFixed(0).padStart(4)}  ${k}`));
console.log(`Menu frame time (median of 300): ${median(gaps).toFixed(1)} ms, 90th ${[...gaps].sort((a, b) => a - b)[Math.floor(gaps.length * 0.9)].toFixed(1)} ms`);
console.log(`Memory on the menu: wasm heap ${mb(memory.wasm)}, JS heap ${mb(memory.js)}`);
console.log('CPU per drawn frame, every process of each side (median/' + cpuRounds + ', alternating):');
for (const [gl, r] of Object.entries(renderers)) console.log(`  ${gl}: ${r}`);
for (const l of cpuLines) console.log('  ' + l);
if (peak.wasm) console.log(`Peak memory through a contest: ${mb(peak.wasm + peak.js)} (wasm heap ${mb(peak.wasm)}, ` +
                          `JS heap ${mb(peak.js)}; goal <= 300 MB)`);
