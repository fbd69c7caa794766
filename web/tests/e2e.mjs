// The game in Debian's chromium at a phone's viewport, by touch only: consent,
// menu, profile, mode, the dressing of four categories, submit, judging and
// the result; then a reload finds the coins and the lookbook kept. Every
// request that is not to loopback is blocked, and the test fails if there
// was one. Screenshots go to the folder given (default build/web/shots).
//   node web/tests/e2e.mjs SITE_DIR [SHOTS_DIR]
import { mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch } from './browser.mjs';

const site = resolve(process.argv[2] || 'build/web/site');
const shots = resolve(process.argv[3] || 'build/web/shots');
mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let step = 'start';

async function probe(page, path) {
  return page.evaluate((p) => {
    if (!window.Module || !Module.calledRun || !Module.ccall) return { found: false };
    return JSON.parse(Module.ccall('runway_probe', 'string', ['string'], [p]));
  }, path);
}

async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const got = await test();
    if (got) return got;
    if (Date.now() > end) throw new Error(`${step}: gave up waiting for ${what}`);
    await sleep(100);
  }
}

const scene = (page, name, seconds = 30) =>
  until(`scene ${name}`, async () => (await probe(page, '')).scene === name, seconds);

// Where the object is once it shows, in page coordinates.
async function spot(page, path, seconds) {
  const at = await until(`${path} to show`, async () => {
    const p = await probe(page, path);
    return p.found && p.active ? p : null;
  }, seconds);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
  return { x: box.x + at.x, y: box.y + at.y };
}

// The most the wasm heap and the JS heap held together, sampled at each touch.
let peak = { wasm: 0, js: 0, sum: 0 };
async function sampleMemory(page) {
  const m = await page.evaluate(() => ({ wasm: Module.HEAP8.length, js: performance.memory.usedJSHeapSize }));
  if (m.wasm + m.js > peak.sum) peak = { ...m, sum: m.wasm + m.js };
}

async function tap(page, path, seconds = 15) {
  const at = await spot(page, path, seconds);
  await sampleMemory(page);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(150);
}

async function hold(page, path, ms) {
  const at = await spot(page, path, 10);
  await page.touchscreen.touchStart(at.x, at.y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
  await sleep(150);
}

// A full-screen test ad closes once it offers its close button.
async function closeAdIfShown(page) {
  const close = await probe(page, 'AdScreen/FullScreen/Close');
  if (close.found && close.active) await tap(page, 'AdScreen/FullScreen/Close', 2);
}

async function readData(page, name) {
  return page.evaluate((n) => {
    try { return new TextDecoder().decode(FS.readFile('/data/' + n)); } catch (e) { return null; }
  }, name);
}

async function shot(page, name) {
  await page.screenshot({ path: `${shots}/${name}.png` });
}

// The site, and beside it the promotion host of the desktop tests, served
// together from loopback; the game is pointed at it by a configuration file.
const promo = resolve(dirname(fileURLToPath(import.meta.url)), '../../tests/fixtures/promo/host');
const served = mkdtempSync(join(tmpdir(), 'runway-site-'));
for (const f of readdirSync(site)) symlinkSync(join(site, f), join(served, f));
for (const f of readdirSync(promo)) symlinkSync(join(promo, f), join(served, f));
const host = await serve(served);
writeFileSync(join(served, 'e2e-config.json'), JSON.stringify({
  promo: { listAddress: `${host.url}Brontaljson/SaffrinaGames.json`, iconBaseAddress: `${host.url}Brontalicons/` },
}));
const browser = await launch();
let failed = null;
let failedPage = null;  // the page whose log a failure prints
try {
  // The wardrobe's pictures: every download of them fails until the page
  // gives up and says so, then the first one after the player's "Try again"
  // fails too and the page's own retry gets through; that one is held back
  // until the first scene has been tapped.
  let release;
  const wardrobe = new Promise((r) => { release = r; });
  const isWardrobe = (url) => /runway-later\.data$/.test(url);
  let refuseAll = true, refuseOne = false, refused = 0;
  let refuseFirstPictures = false;  // the reload goes without the shipped rasters
  const page = await browser.open({
    refuse: (url) => {
      if (refuseFirstPictures && /runway-first\.data\.gz$/.test(url)) return true;
      if (!isWardrobe(url) || !(refuseAll || refuseOne)) return false;
      if (!refuseAll) refuseOne = false;
      refused++;
      return true;
    },
    hold: (url) => (isWardrobe(url) ? wardrobe : null),
  });
  // Its requests go to the host, where they are held and counted, not to the offline copy.
  await page.setBypassServiceWorker(true);
  step = 'load';
  await page.goto(host.url + '?config=e2e-config.json', { waitUntil: 'load' });
  step = 'consent';
  await scene(page, 'Consent', 60);
  // A phone has more pixels than the window's size in points: the first
  // scene's pictures are made at the size they show at, or its first frame
  // makes them all again.
  const window = page.logs.map((l) => /^Window \d+ x \d+ \((\d+) x (\d+) pixels\)/.exec(l)).find(Boolean);
  const made = page.logs.map((l) => /^Pictures of 'Consent':.* ([\d.]+) pixels per unit\)/.exec(l)).filter(Boolean);
  const shown = window && Math.min(Number(window[1]) / 1080, Number(window[2]) / 1920);
  if (!shown || !made.length || made.some((m) => Math.abs(Number(m[1]) - shown) > 1e-3))
    throw new Error(`the first scene's pictures were made at ${made.map((m) => m[1]).join(', ') || 'no'} ` +
                    `pixels per unit, the screen shows ${shown}`);
  // At this phone's size they come already rasterised with the page (runway-first.*).
  const shipped = page.logs.map((l) => /^Pictures of 'Consent': (\d+) read from the shipped rasters, (\d+) rasterised/.exec(l))
    .find(Boolean);
  if (!shipped || Number(shipped[1]) === 0 || Number(shipped[2]) !== 0)
    throw new Error(`the first scene's pictures were not all read from the shipped rasters: ${shipped && shipped[0]}`);
  // The canvas keeps its frames, and the game knows it: a moving screen
  // redraws only what moves.
  if (!page.logs.some((l) => /^The canvas keeps its frames/.test(l)))
    throw new Error('the game redraws whole frames: it did not find its canvas keeping them');
  step = 'wardrobe download failing';
  const laterState = () => page.evaluate(() => Module.runwayLaterState());
  await until('the page to give up on the wardrobe', async () => (await laterState()) === 'failed', 30);
  const tries = await page.evaluate(() => Module.runwayLaterTries());
  if (tries < 2 || refused !== tries) throw new Error(`the wardrobe was tried ${tries} time(s), ${refused} refused`);
  // The sound device opens at the first touch, not before (the page could not start it anyway).
  const sound = () => page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext));
  if (await sound()) throw new Error('the sound device was opened before the first touch');
  // A touch then shows the notice with its button; the game stays on its first scene.
  await tap(page, 'Canvas/Dialog/Card/Yes');
  await sleep(300);
  if (!(await sound())) throw new Error('the first touch did not open the sound device');
  const notice = await page.evaluate(() => {
    const b = document.getElementById('retry').getBoundingClientRect();
    return { shown: getComputedStyle(document.getElementById('retry')).display !== 'none',
             text: document.getElementById('label').textContent, x: b.x + b.width / 2, y: b.y + b.height / 2 };
  });
  if (!notice.shown || !/did not load/.test(notice.text) || (await probe(page, '')).scene !== 'Consent')
    throw new Error(`no notice with a button over the first scene: ${JSON.stringify(notice)}`);
  await shot(page, '0-wardrobe-failed');
  refuseAll = false;
  refuseOne = true;
  await page.touchscreen.tap(notice.x, notice.y);
  await until('the retry after the refused one', async () => refused === tries + 1 &&
    (await page.evaluate(() => Module.runwayLaterTries())) === tries + 2, 10);
  step = 'consent';
  // Until the rest of the content is in, a touch is held back with the
  // loading bar shown, and the game stays where it is.
  await tap(page, 'Canvas/Dialog/Card/Yes');
  await sleep(500);
  const held = await page.evaluate(() => document.getElementById('loading').style.display);
  if ((await probe(page, '')).scene !== 'Consent' || held !== 'flex')
    throw new Error(`a tap before the wardrobe arrived left the first scene (loading bar: ${held})`);
  release();
  await until('the wardrobe', () => page.evaluate(() => Module.runwayLaterReady()), 30);
  await tap(page, 'Canvas/Dialog/Card/Yes');
  step = 'menu';
  await scene(page, 'MyMainMenu', 30);
  await sleep(1500);
  await shot(page, '1-menu');
  await tap(page, 'Canvas/PlayButton');
  step = 'profile';
  await scene(page, 'Selection', 30);
  await tap(page, 'Canvas/AvatarPanel/Panel/AvatarStrip/Content/Avatar3');
  // A name in letters the game's fonts lack: the page fetches the fallback
  // faces then, and the name is drawn with them (the screenshot shows it).
  step = 'a name in other scripts';
  const name = 'Zoë 李 ✨💃';
  await tap(page, 'Canvas/AvatarPanel/Panel/NameField');
  for (let i = 0; i < 14; i++) await page.keyboard.press('Backspace');
  // Typed text reaches the game as key presses carrying each code point.
  await page.evaluate((text) => {
    for (const ch of text) window.dispatchEvent(new KeyboardEvent('keypress', { charCode: ch.codePointAt(0), bubbles: true }));
  }, name);
  await until('the fallback fonts', async () => page.logs.some((l) => /^Fallback fonts arrived: .*NotoColorEmoji/.test(l)), 60);
  await sleep(500);
  await shot(page, '1b-profile-name');
  await tap(page, 'Canvas/AvatarPanel/Panel/SaveButton');
  await until('the name in the save', async () => ((await readData(page, 'SavedGame.json')) || '').includes(name), 10);
  step = 'mode';
  await tap(page, 'Canvas/ModePanel/FashionDivaMode');
  // The versus draw; an interstitial may come first and wait for its close.
  await until('the start button', async () => {
    await closeAdIfShown(page);
    const s = await probe(page, 'Canvas/VsPanel/StartButton');
    return s.found && s.active;
  }, 40);
  await tap(page, 'Canvas/VsPanel/StartButton');
  step = 'dress';
  await scene(page, 'FashionDivaMode', 40);
  await sleep(800);
  await tap(page, 'Canvas/Wardrobe/Strips/Dress/Content/Item02');
  await tap(page, 'Canvas/Wardrobe/Categories/Content/Hair');
  await tap(page, 'Canvas/Wardrobe/Strips/Hair/Content/Item01');
  await hold(page, 'Canvas/Wardrobe/ScrollRight', 600);
  await tap(page, 'Canvas/Wardrobe/Categories/Content/NeckLace');
  await tap(page, 'Canvas/Wardrobe/Strips/NeckLace/Content/Item00');
  await tap(page, 'Canvas/Wardrobe/Categories/Content/Bangels');
  await tap(page, 'Canvas/Wardrobe/Strips/Bangels/Content/Item02');
  await spot(page, 'Canvas/Ready/Submit', 10);
  await shot(page, '2-dressed');
  step = 'judging';
  await tap(page, 'Canvas/Ready/Submit');
  // An interstitial may come with the submit: closed as a player would, by its button.
  const adGone = async () => {
    await closeAdIfShown(page);
    const ad = await probe(page, 'AdScreen/FullScreen');
    return !(ad.found && ad.active);
  };
  await sleep(1500);  // the ad's short notice comes first
  await until('the judging without an ad over it', async () =>
    (await adGone()) && (await probe(page, 'Canvas/Judgement')).active, 40);
  await sleep(1200);
  await shot(page, '3-judging');
  step = 'result';
  await until('the result', async () => (await adGone()) && (await probe(page, 'Canvas/LevelComplete')).active, 60);
  await sleep(3000);
  await sampleMemory(page);
  await shot(page, '4-result');
  const coins = (s) => (s ? JSON.parse(s).Coins : undefined);
  const coinsWon = coins(await readData(page, 'SavedGame.json'));
  if (!(coinsWon > 0)) throw new Error(`result: no coins in the save (${coinsWon})`);
  // Stored before the reload: the page's sync runs after each save.
  await until('the data folder to be stored', () => page.evaluate(() => Module.runwayDataSynced()), 10);
  step = 'reload';
  refuseFirstPictures = true;
  const logsBefore = page.logs.length;
  await page.reload({ waitUntil: 'load' });
  await until('the game after the reload', async () => (await probe(page, '')).scene, 60);
  const after = coins(await readData(page, 'SavedGame.json'));
  const looks = JSON.parse((await readData(page, 'Lookbook.json')) || '{}');
  const count = Array.isArray(looks) ? looks.length : (looks.looks || []).length;
  if (after !== coinsWon) throw new Error(`reload: coins ${after}, before it ${coinsWon}`);
  if (count < 1) throw new Error('reload: the lookbook came back empty');
  // Consent is not asked again: the game goes to its menu.
  await scene(page, 'MyMainMenu', 30);
  // Without the shipped rasters (their download failed) the game made the pictures itself.
  if (!page.logs.slice(logsBefore).some((l) => /^Pictures of '\w+': 0 read from the shipped rasters, [1-9]/.test(l)))
    throw new Error('reload: the first scene\'s pictures were not made without the shipped rasters');
  refuseFirstPictures = false;
  await sleep(1000);
  await shot(page, '5-menu-after-reload');

  // Reloads in the middle of saves: each music switch is a save (and a store
  // of the data folder), and the page goes before the store can finish. What
  // comes back is always a whole save, with the progress in it.
  // One tap is one press: SDL turns the touch into a click, and the page lets
  // the browser add no click of its own. A switch pressed twice would not move.
  step = 'one tap, one press';
  const music = async () => JSON.parse(await readData(page, 'SavedGame.json')).isMusic;
  const musicBefore = await music();
  await tap(page, 'Canvas/Settings/Gear');
  await tap(page, 'Canvas/Settings/Panel/Card/Music/Switch');
  await until('the switch to be saved', async () => (await music()) !== musicBefore, 5);
  await sleep(500);
  if ((await music()) === musicBefore) throw new Error('the music switch did not move on one tap');
  await tap(page, 'Canvas/Settings/Panel/Card/Close');

  step = 'reload mid-save';
  for (let round = 0; round < 3; round++) {
    await tap(page, 'Canvas/Settings/Gear');
    for (let i = 0; i <= round; i++) await tap(page, 'Canvas/Settings/Panel/Card/Music/Switch');
    await page.reload({ waitUntil: 'load' });
    await scene(page, 'MyMainMenu', 60);
    const text = await readData(page, 'SavedGame.json');
    let save = null;
    try { save = JSON.parse(text); } catch { /* reported below */ }
    if (!save || typeof save.hashOfSaveData !== 'string') throw new Error(`round ${round}: the save is not whole: ${text}`);
    if (save.Coins !== coinsWon) throw new Error(`round ${round}: coins ${save.Coins}, before ${coinsWon}`);
  }
  console.log('e2e: three reloads in the middle of saves, each found a whole save');

  // Offline: the service worker's copy starts the game with the host gone.
  // (Puppeteer's request interception bypasses service workers, so this page
  // has none; offline, nothing can leave the machine anyway.)
  step = 'offline';
  await until('the offline copy', () => page.evaluate(async () =>
    !!(await navigator.serviceWorker.ready).active && (await caches.has('runway-duel'))), 60);
  await page.close();
  host.close();
  const offline = await browser.browser.newPage();
  await offline.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  offline.logs = [];
  offline.on('console', (m) => offline.logs.push(m.text()));
  offline.on('pageerror', (e) => offline.logs.push('pageerror: ' + e.message));
  failedPage = offline;
  await offline.setOfflineMode(true);
  await offline.goto(host.url, { waitUntil: 'load' });
  await scene(offline, 'MyMainMenu', 60);
  await sleep(1000);
  await shot(offline, '6-offline-menu');
  console.log('e2e: started offline from the service worker\'s copy, with the host gone');
  console.log(`e2e: ${coinsWon} coins and ${count} look(s) kept across the reload`);
  const mb = (n) => (n / 1e6).toFixed(0) + ' MB';
  console.log(`e2e: peak memory in the contest ${mb(peak.sum)} (wasm heap ${mb(peak.wasm)}, JS heap ${mb(peak.js)})`);
  // The promotion list and its icons came through the browser's fetch, from loopback.
  const icons = page.logs.filter((l) => /^Promotion icon \d+:/.test(l)).length;
  console.log(`e2e: promotion list and ${icons} icon(s) fetched from the loopback host`);
  if (!page.logs.some((l) => /^Promotion list \(\d+ bytes\)/.test(l)))
    throw new Error('menu: the promotion list did not load from the loopback host');
} catch (e) {
  failed = e;
} finally {
  await browser.close();
  host.close();
  rmSync(served, { recursive: true, force: true });
}
console.log(`e2e: ${browser.blocked.length} request(s) off loopback blocked`);
for (const url of browser.blocked) console.log('  blocked: ' + url);
if (failed) {
  console.error('e2e FAILED at ' + step + ': ' + failed.message);
  if (failedPage) for (const line of failedPage.logs.slice(-15)) console.error('  page: ' + line);
  process.exit(1);
}
if (browser.blocked.length) process.exit(1);
console.log('e2e passed; screenshots in ' + shots);
