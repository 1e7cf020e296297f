// SPDX-License-Identifier: GPL-3.0-or-later
// The web page against its floor, in the same run, in Debian's headless Chromium:
// - the time from navigation to the first frame on the canvas, against a minimal page that
//   loads a .wasm of the same size and draws one canvas frame (the runs in turn), at a first
//   visit (a fresh profile) and opened again in the same browser;
// - the processor the browser uses while the suite waits at the menu (all of Chromium's
//   processes, over a few seconds), against the same browser showing the minimal page.
//   node page_bench.mjs --site=build-web/site [--runs=7] [--idle-seconds=10]
import fs from 'node:fs';
import path from 'node:path';

import {ServeFolder, Sleep, StartChromium, TempFolder} from '../../tests/web/page_support.mjs';

const options = Object.fromEntries(process.argv.slice(2).map((arg) => {
  const [name, ...value] = arg.replace(/^--/, '').split('=');
  return [name, value.join('=')];
}));
if (!options.site) {
  console.error('usage: node page_bench.mjs --site=DIR [--runs=N] [--idle-seconds=S]');
  process.exit(1);
}
const runs = Math.max(5, Number(options.runs || 7));
const idleSeconds = Number(options['idle-seconds'] || 10);

// The floor: a page that fetches and compiles a .wasm of the suite's size (a valid module of
// one custom section holding that many bytes) and puts one 640x350 frame on a canvas.
function WriteFloor(folder, wasmSize) {
  const header = [0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00];
  const name = Buffer.from('floor');
  const payload = wasmSize - header.length - 1 - 5 - 1 - name.length;
  const leb = [];
  let size = 1 + name.length + payload;
  for (let i = 0; i < 4; ++i, size >>= 7) leb.push((size & 0x7f) | 0x80);
  leb.push(size & 0x7f);
  const wasm = Buffer.concat([
    Buffer.from(header), Buffer.from([0x00]), Buffer.from(leb), Buffer.from([name.length]), name,
    Buffer.alloc(payload, 0x5a),
  ]);
  fs.writeFileSync(path.join(folder, 'floor.wasm'), wasm);
  fs.writeFileSync(path.join(folder, 'index.html'), `<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>floor</title></head>
<body style="margin:0;background:#000">
<canvas id="ecran" width="640" height="350"></canvas>
<script>
WebAssembly.instantiateStreaming(fetch('floor.wasm')).then(() => {
  const context = document.getElementById('ecran').getContext('2d', {alpha: false});
  const frame = context.createImageData(640, 350);
  frame.data.fill(255);
  context.putImageData(frame, 0, 0);
  performance.mark('zorvan-first-frame');
  document.getElementById('ecran').dataset.images = '1';
});
</script></body></html>`);
}

async function FirstFrameMs(browser, origin) {
  const page = await browser.newPage();
  await page.goto(`${origin}/index.html`, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(
      () => performance.getEntriesByName('zorvan-first-frame').length > 0, {timeout: 60000});
  const ms = await page.evaluate(() => performance.getEntriesByName('zorvan-first-frame')[0].startTime);
  // The suite's way there: its code compiled, its stored files in its folder.
  const marks = await page.evaluate(() => Object.fromEntries(['zorvan-code-ready', 'zorvan-files-ready']
      .map((name) => [name, (performance.getEntriesByName(name)[0] || {}).startTime])));
  return {page, ms, marks};
}

// Processor seconds of the browser and all its children, from /proc.
function BrowserCpuSeconds(browser) {
  const root = browser.process().pid;
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      const ticks = Number(fields[11]) + Number(fields[12]);
      children.set(Number(entry), {parent, ticks});
    } catch (error) {
      // the process ended meanwhile
    }
  }
  let ticks = 0;
  const stack = [root];
  while (stack.length > 0) {
    const pid = stack.pop();
    const at = children.get(pid);
    if (at) ticks += at.ticks;
    for (const [child, info] of children) if (info.parent === pid) stack.push(child);
  }
  const hz = 100;  // USER_HZ on Linux
  return ticks / hz;
}

// Waits until the canvas has not been drawn for two seconds: the menu waits for its key.
async function Quiet(page) {
  let images = -1;
  let since = performance.now();
  for (;;) {
    const now = await page.evaluate(() => Number(document.getElementById('ecran').dataset.images));
    if (now !== images) {
      images = now;
      since = performance.now();
    } else if (performance.now() - since > 2000) {
      return;
    }
    await Sleep(100);
  }
}

async function IdleShare(browser, page) {
  await Sleep(1000);
  const cpuStart = BrowserCpuSeconds(browser);
  const start = performance.now();
  await Sleep(idleSeconds * 1000);
  const cpu = BrowserCpuSeconds(browser) - cpuStart;
  const wall = (performance.now() - start) / 1000;
  return (100 * cpu) / wall;
}

function Stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  const median = sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  return {median, min: sorted[0], max: sorted[sorted.length - 1]};
}

function Row(what, zorvan, floor, unit, digits) {
  const z = Stats(zorvan);
  const f = Stats(floor);
  const show = (s) => `${s.median.toFixed(digits)} ${unit} (${s.min.toFixed(digits)}-${s.max.toFixed(digits)})`;
  const ratio = f.median > 0 ? (z.median / f.median).toFixed(2) : '-';
  console.log(`| ${what} | ${show(z)} | ${show(f)} | ${ratio} |`);
}

async function Main() {
  const floorFolder = TempFolder('floor');
  WriteFloor(floorFolder, fs.statSync(path.join(options.site, 'zorvan.wasm')).size);
  const suite = await ServeFolder(options.site);
  const floor = await ServeFolder(floorFolder);
  const frames = {suite: [], floor: []};
  const phases = {code: [], files: []};
  const idle = {suite: [], floor: []};
  const again = {suite: [], floor: []};
  for (let run = 0; run < runs; ++run) {
    // The suite and the floor in turn, each in a fresh browser on a fresh profile.
    for (const [name, server] of [['suite', suite], ['floor', floor]]) {
      const profile = TempFolder('profile');
      const browser = await StartChromium(profile, ['--mute-audio']);
      try {
        const {page, ms, marks} = await FirstFrameMs(browser, server.origin);
        frames[name].push(ms);
        if (name === 'suite') {
          phases.code.push(marks['zorvan-code-ready']);
          phases.files.push(marks['zorvan-files-ready']);
        }
        if (name === 'suite') {
          // Past the three title screens to the menu, which polls for its key.
          await page.keyboard.press('x');
          await page.keyboard.press('y');
          await page.keyboard.press('z');
          await Quiet(page);
        }
        idle[name].push(await IdleShare(browser, page));
        // The page again in the same browser: the suite's files from its service worker's
        // cache, its code as the browser may have kept it compiled.
        await page.close();
        again[name].push((await FirstFrameMs(browser, server.origin)).ms);
      } finally {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
      }
    }
  }
  await suite.close();
  await floor.close();
  fs.rmSync(floorFolder, {recursive: true, force: true});
  console.log(`${runs} runs of each, in turn; medians, (min-max)`);
  console.log('| figure | zorvan | floor | ratio |');
  console.log('|---|---|---|---|');
  Row('navigation to the first canvas frame', frames.suite, frames.floor, 'ms', 0);
  const goal = Stats(frames.suite).median / Stats(frames.floor).median;
  console.log(`first frame: ${goal.toFixed(2)} times the floor's; goal 1.5: ` +
      `${goal <= 1.5 ? 'met' : 'not met'}`);
  Row('the same, opened again in the same browser', again.suite, again.floor, 'ms', 0);
  const code = Stats(phases.code);
  const files = Stats(phases.files);
  console.log(`the suite's code compiled at ${code.median.toFixed(0)} ms, its stored files in ` +
      `its folder at ${files.median.toFixed(0)} ms (medians)`);
  Row(`browser processor while waiting (${idleSeconds} s at the menu; the floor idle)`,
      idle.suite, idle.floor, '% of a core', 2);
}

await Main();
