// The page's numbers for `make bench`: the size of every file raw, gzip and brotli, the time from
// navigation to the first drawn frame in headless chromium on 127.0.0.1 (the best of a few fresh
// loads), and the game's CPU per frame in the page (a quick match by the virtual user, game frames
// only, without drawing) beside the desktop program's for the same match.
import { readdirSync, readFileSync, statSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './server.mjs';
import { launch, newProfile, openGame, removeProfile } from './browser.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const dir = join(root, 'build/web');
const kb = (n) => (n / 1024).toFixed(1).padStart(8);
let raw = 0, gz = 0, br = 0;
console.log('page file               raw KB  gzip KB  brotli KB');
for (const name of readdirSync(dir).filter((n) => !/\.(br|gz)$/.test(n)).sort()) {
  const size = (ext) => (existsSync(join(dir, name + ext)) ? statSync(join(dir, name + ext)).size : 0);
  raw += size('');
  gz += size('.gz');
  br += size('.br');
  console.log(`${name.padEnd(22)}${kb(size(''))} ${kb(size('.gz'))}  ${kb(size('.br'))}`);
}
console.log(`${'the whole page'.padEnd(22)}${kb(raw)} ${kb(gz)}  ${kb(br)}   (target: at most 400 KB brotli)`);

const server = await serve(dir);
const profile = await newProfile();
const browser = await launch(profile);
const starts = [];
for (let i = 0; i < 3; ++i) {
  const { page } = await openGame(browser, server.url);
  starts.push(await page.evaluate(() => Module.tlFirstFrame));
  await page.close();
}
console.log(`first frame after navigation: ${Math.min(...starts).toFixed(0)} ms (best of ${starts.length}; target 1000 ms)`);

const seed = 3;
const { page } = await openGame(browser, server.url, `autoplay=quick&quick-halves&seed=${seed}&fast`);
await page.waitForFunction(() => Module.tlLines.includes("touchline: the virtual user's run is over"), { timeout: 120000 });
const stats = await page.evaluate(() => Module.tlStats);
await browser.close();
await server.close();
await removeProfile(profile);
let nativeLine = 'the desktop program is not built';
const program = join(root, 'build/release/touchline');
if (existsSync(program)) {
  const data = mkdtempSync(join(tmpdir(), 'touchline-bench-'));
  const start = process.hrtime.bigint();
  execFileSync(program, ['--headless', '--autoplay', 'quick', '--quick-halves', '--seed', String(seed), '--data-dir', data],
               { stdio: 'ignore' });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  rmSync(data, { recursive: true, force: true });
  nativeLine = `${(ms / stats.frames * 1000).toFixed(1)} µs a frame natively (the whole program, start-up included)`;
}
console.log(`game CPU per frame in the page: ${(stats.gameMs / stats.frames * 1000).toFixed(1)} µs ` +
            `over ${stats.frames} frames of a quick match; ${nativeLine}`);
