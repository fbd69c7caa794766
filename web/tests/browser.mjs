// Shared by the browser tests and the benchmark: Debian's chromium through
// puppeteer-core at a phone's viewport with touch, the page served from
// 127.0.0.1, and every request that is not to loopback blocked and counted.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A static host on loopback for the built site: python's own, on a free port.
export async function serve(dir) {
  const child = spawn('python3', ['-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    const onData = (chunk) => {
      seen += chunk.toString();
      const m = /port (\d+)/.exec(seen);
      if (m) resolve(Number(m[1]));
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', () => {});
    child.on('exit', (code) => reject(new Error(`the static host ended (${code}): ${seen}`)));
  });
  return { url: `http://127.0.0.1:${port}/`, close: () => child.kill() };
}

function isLoopback(url) {
  try {
    const u = new URL(url);
    if (u.protocol === 'data:' || u.protocol === 'blob:') return true;
    return ['127.0.0.1', 'localhost', '[::1]'].includes(u.hostname);
  } catch {
    return false;
  }
}

// gl: 'swiftshader' (default): headless, WebGL on chromium's own software GL;
// 'mesa': a window on the X display `display` (an Xvfb), WebGL and the
// compositor through ANGLE on the system's OpenGL, Mesa's llvmpipe there, the
// software GL the desktop build draws with.
export async function launch({ gl = 'swiftshader', display } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'runway-chromium-'));
  const how = gl === 'mesa'
    ? ['--use-gl=angle', '--use-angle=gl', '--ignore-gpu-blocklist', '--window-size=600,1100']
    : ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader'];
  const args = [...how, '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--no-default-browser-check',
                '--disable-features=Translate,MediaRouter,OptimizationHints', '--autoplay-policy=no-user-gesture-required',
                `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           headless: gl !== 'mesa', args, userDataDir: profile,
                                           env: display ? { ...process.env, DISPLAY: display } : process.env });
  const blocked = [];
  // A page of `context` (the browser's own by default) at the phone's
  // viewport, its requests off loopback blocked and counted.
  // hold(url): a promise to wait for before the request goes on, or nothing;
  // refuse(url): true to fail the request as a dropped connection would.
  const open = async ({ hold, refuse, context } = {}) => {
    const page = await (context || browser).newPage();
    await page.setViewport(PHONE);
    await page.setRequestInterception(true);
    page.on('request', async (req) => {
      if (isLoopback(req.url())) {
        if (refuse && refuse(req.url())) return req.abort('connectionreset');
        const wait = hold && hold(req.url());
        if (wait) await wait;
        req.continue();
      }
      else { blocked.push(req.url()); req.abort('blockedbyclient'); }
    });
    page.logs = [];
    page.on('console', (m) => page.logs.push(m.text()));
    page.on('pageerror', (e) => page.logs.push('pageerror: ' + e.message));
    return page;
  };
  return { browser, open, blocked, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}
