// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests and benchmark share: the site served on 127.0.0.1 with every request
// kept, Debian's Chromium started headless on a fresh profile, the headless console's shots
// for a key script, and the canvas compared with a shot.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.gz': 'application/gzip',
  '.png': 'image/png',
  '.css': 'text/css',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files of folder (and nothing outside it) on 127.0.0.1; requests holds every path
// asked for, and misses those that were not there. While down is set, every connection is cut
// as a network that has gone would.
export async function ServeFolder(folder) {
  const root = fs.realpathSync(folder);
  const requests = [];
  const misses = [];
  const state = {down: false};
  const server = http.createServer((request, response) => {
    if (state.down) {
      request.socket.destroy();
      return;
    }
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const file = path.join(root, name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      misses.push(url.pathname);
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size,
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    requests,
    misses,
    state,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export function TempFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `zorvan-${name}-`));
}

// Debian's Chromium, headless, on a profile of its own that nothing else touches.
export async function StartChromium(profile, extraArgs = []) {
  const args = [
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
    '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`,
    ...extraArgs,
  ];
  // Chromium's sandbox cannot start as root (CI runs as root); any other user keeps it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
}

// The last shot of the headless console run with keys (it stops where the keys run out, at
// the screen that waits for the next key), as PNG bytes; options are more of the command's; of,
// when given, takes the last shot of that program instead.
export function HeadlessShot(zorvan, {keys, dir, program, options = [], of = ''}) {
  const shots = TempFolder('shots');
  const run = TempFolder('dir');
  if (dir) {
    for (const name of fs.readdirSync(dir)) fs.copyFileSync(path.join(dir, name), path.join(run, name));
  }
  const args = ['--console=headless', '--mute', ...options, `--dir=${run}`, `--keys=${keys}`,
    `--shots=${shots}`];
  if (program) args.push(program);
  const result = spawnSync(zorvan, args, {encoding: 'utf8'});
  if (result.error) throw result.error;
  if (result.status !== 3 && result.status !== 0) {
    throw new Error(`zorvan ${args.join(' ')} ended with ${result.status}: ${result.stderr}`);
  }
  const names = fs.readdirSync(shots).filter((name) => name.endsWith('.png') && name.includes(of))
      .sort();
  if (names.length === 0) throw new Error(`zorvan ${args.join(' ')} took no shot`);
  const png = fs.readFileSync(path.join(shots, names[names.length - 1]));
  fs.rmSync(shots, {recursive: true, force: true});
  fs.rmSync(run, {recursive: true, force: true});
  return png;
}

// The run's trace events for keys, as objects; options are more of the command's.
export function HeadlessTrace(zorvan, {keys, dir, program, options = []}) {
  const run = TempFolder('dir');
  if (dir) {
    for (const name of fs.readdirSync(dir)) fs.copyFileSync(path.join(dir, name), path.join(run, name));
  }
  const trace = path.join(run, 'trace.jsonl');
  const args = ['--console=headless', '--mute', ...options, `--dir=${run}`, `--keys=${keys}`,
    `--trace=${trace}`];
  if (program) args.push(program);
  const result = spawnSync(zorvan, args, {encoding: 'utf8'});
  if (result.error) throw result.error;
  const events = fs.readFileSync(trace, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
  fs.rmSync(run, {recursive: true, force: true});
  return {status: result.status, events};
}

// Waits until the canvas shows exactly the pixels of png (the frame is read again and again,
// so that blinking text and the cursor are caught in their shown phase). Returns the number
// of pixels that still differed when it gave up, 0 when they matched.
export async function WaitForCanvasEqualTo(page, png, timeoutMs) {
  return page.evaluate(async (base64, timeout) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
        {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height);
    const scratchContext = scratch.getContext('2d');
    scratchContext.drawImage(bitmap, 0, 0);
    const expected = scratchContext.getImageData(0, 0, bitmap.width, bitmap.height).data;
    // The frame as the console drew it (the canvas on the page shows it scaled).
    const canvas = Module.zorvanPage.frameCanvas;
    const context = canvas.getContext('2d');
    const end = performance.now() + timeout;
    let differing = -1;
    for (;;) {
      if (canvas.width !== bitmap.width || canvas.height !== bitmap.height) return -2;
      const shown = context.getImageData(0, 0, canvas.width, canvas.height).data;
      differing = 0;
      for (let i = 0; i < shown.length; i += 4) {
        if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] ||
            shown[i + 2] !== expected[i + 2]) {
          ++differing;
        }
      }
      if (differing === 0 || performance.now() > end) return differing;
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }, png.toString('base64'), timeoutMs);
}

// The canvas as a PNG, for a look when a comparison fails.
export async function CanvasPng(page) {
  const dataUrl = await page.evaluate(() => Module.zorvanPage.frameCanvas.toDataURL('image/png'));
  return Buffer.from(dataUrl.split(',')[1], 'base64');
}

// Types text as a French keyboard does: each character a key press whose key is that
// character (é, à, ç ... have keys of their own there; the others come as the same events).
export async function TypeCharacters(page, text) {
  const client = await page.createCDPSession();
  for (const character of Array.from(text)) {
    await client.send('Input.dispatchKeyEvent',
        {type: 'keyDown', key: character, text: character, unmodifiedText: character});
    await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key: character});
  }
  await client.detach();
}

// Presses the keys of text all in one go, before the program can take any of them (as a
// fast typist's keys come while the program is busy).
export async function PressAtOnce(page, text) {
  await page.evaluate((keys) => {
    for (const key of keys) {
      document.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
    }
  }, Array.from(text));
}

export function Sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
