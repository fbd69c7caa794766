// The page's first frame from navigation start, with the start's stages:
// the downloads' ends (resource timing) and the "runway:" marks of the page
// and the game. Used by run.mjs; run on its own it compares builds side by
// side, each load in a fresh browser context, the sites and the bare SDL2
// page taken in turn every round, medians:
//   node web/bench/first_frame.mjs ROUNDS SITE [SITE...]   (after web/build.sh runway runway_bare_page)
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { serve, launch } from '../tests/browser.mjs';

export const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// One load in a fresh context (nothing cached, no stored data), its requests
// off loopback blocked: { ms, at: { stage: ms } }.
export async function firstFrame(b, url) {
  const context = await b.browser.createBrowserContext();
  const page = await b.open({ context });
  await page.goto(url);
  await page.waitForFunction(() => window.runwayFirstFrame !== undefined, { timeout: 60000 });
  const got = await page.evaluate(() => {
    const at = {};
    for (const r of performance.getEntriesByType('resource')) {
      const name = r.name.replace(/^.*\//, '');
      if (/\.(js|wasm|data|gz)$/.test(name)) at[name + ' downloaded'] = r.responseEnd;
    }
    for (const m of performance.getEntriesByType('mark'))
      if (m.name.startsWith('runway:')) at[m.name.slice(7)] = m.startTime;
    return { ms: window.runwayFirstFrame, at };
  });
  await context.close();
  return got;
}

// Each stage's median over the loads, in the order they came.
export function stageMedians(loads) {
  const stages = new Map();
  for (const l of loads) for (const [k, v] of Object.entries(l.at)) stages.set(k, [...(stages.get(k) || []), v]);
  return [...stages.entries()].map(([k, v]) => [k, median(v)]).sort((x, y) => x[1] - y[1]);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const rounds = Number(process.argv[2] || 7);
  const sites = process.argv.slice(3).map((s) => resolve(s));
  if (!sites.length) sites.push(resolve('build/web/site'));
  const hosts = await Promise.all(sites.map((s) => serve(s)));
  const bareHost = await serve(resolve('build/web/bench'));
  const b = await launch();
  const loads = sites.map(() => []), bare = [];
  for (let i = 0; i < rounds; i++) {
    // The order turns each round, so no site always follows the same one.
    for (let j = 0; j < sites.length; j++) {
      const k = (i + j) % sites.length;
      loads[k].push(await firstFrame(b, hosts[k].url));
    }
    bare.push(await firstFrame(b, bareHost.url));
  }
  await b.close();
  for (const h of [...hosts, bareHost]) h.close();
  const list = (xs) => `[${xs.map((x) => x.toFixed(0)).join(' ')}]`;
  const bareMs = bare.map((l) => l.ms);
  console.log(`bare SDL2 page: ${median(bareMs).toFixed(0)} ms ${list(bareMs)}`);
  sites.forEach((s, k) => {
    const ms = loads[k].map((l) => l.ms);
    console.log(`${s}: ${median(ms).toFixed(0)} ms = ${(median(ms) / median(bareMs)).toFixed(2)}x the bare page ${list(ms)}`);
  });
  // The stages side by side: median ms from navigation start (+ share since the one before).
  // The bare page's last, as its own column.
  const medians = [...loads, bare].map((l) => new Map(stageMedians(l)));
  const names = stageMedians(loads[0]).map(([k]) => k);
  for (const m of medians.slice(1)) for (const k of m.keys()) if (!names.includes(k)) names.push(k);
  const prev = medians.map(() => 0);
  for (const k of names) {
    const cells = medians.map((m, j) => {
      if (!m.has(k)) return '          -'.padStart(14);
      const v = m.get(k), cell = `${v.toFixed(0).padStart(5)} +${(v - prev[j]).toFixed(0).padStart(4)}`;
      prev[j] = v;
      return cell.padStart(14);
    });
    console.log(`${cells.join('')}  ${k}`);
  }
}
