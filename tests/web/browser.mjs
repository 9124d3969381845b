// Debian's chromium, headless, driven by puppeteer-core: software WebGL2 (SwiftShader), no network
// beyond the page's own server on 127.0.0.1, a fresh profile each launch unless one is given.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

// The chromium on PATH, or the one TOUCHLINE_CHROMIUM names.
export function chromiumPath() {
  if (process.env.TOUCHLINE_CHROMIUM) return process.env.TOUCHLINE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set TOUCHLINE_CHROMIUM)');
}

export async function newProfile() {
  return mkdtemp(join(tmpdir(), 'touchline-chromium-'));
}

export async function removeProfile(dir) {
  await rm(dir, { recursive: true, force: true });
}

// Starts chromium on `profile` (a folder of its own: kept across launches to test what survives).
export async function launch(profile) {
  const args = [
    '--use-angle=swiftshader', '--use-gl=angle', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--disable-features=Translate,MediaRouter,OptimizationHints',
    '--autoplay-policy=no-user-gesture-required', '--mute-audio',
    // Hidden or covered windows keep their animation frames: the tests run without a screen.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  // Chromium refuses to start as root with its sandbox; users of the game are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    args,
    protocolTimeout: 120000,
  });
}

// A landscape phone-sized page with touch, at a pixel ratio of 2: a drawing buffer of 1920 x 1080,
// the desktop program's default screen, so that the virtual user sees the same screen in both.
export const PHONE = { width: 960, height: 540, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true };

// Opens the page with `query` (the program's flags) and waits for its first drawn frame.
export async function openGame(browser, url, query = '', viewport = PHONE) {
  const page = await browser.newPage();
  const console = [];
  page.on('console', (m) => console.push(m.text()));
  page.on('pageerror', (e) => console.push('pageerror: ' + e.message));
  await page.setViewport(viewport);
  await page.goto(url + (query ? '?' + query : ''));
  await page.waitForFunction(() => window.Module && (Module.tlFirstFrame || Module.tlAborted), { timeout: 60000 });
  const aborted = await page.evaluate(() => Module.tlAborted || null);
  if (aborted) throw new Error('the page stopped: ' + aborted + '\n' + console.join('\n'));
  return { page, console };
}
