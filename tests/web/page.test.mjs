// The game's page in Debian's chromium (headless, software WebGL2): it draws the menu, the virtual
// user plays the same match in it as in the desktop program, the store outlives a killed tab and
// keeps damage aside, a malformed settings text is survived, and an upright phone is asked to turn.
// Everything is served from 127.0.0.1 by server.mjs; build/web must be built (make web).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './server.mjs';
import { launch, newProfile, openGame, removeProfile } from './browser.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const pageDir = join(root, 'build/web');

let server, profile, browser;
const offOrigin = [];

before(async () => {
  assert.ok(existsSync(join(pageDir, 'touchline.wasm')), 'build/web is not built: run make web');
  server = await serve(pageDir);
  profile = await newProfile();
  browser = await launch(profile);
  browser.on('targetcreated', async (target) => {
    const page = await target.page();
    page?.on('request', (r) => {
      if (!r.url().startsWith(server.url)) offOrigin.push(r.url());
    });
  });
});

after(async () => {
  await browser?.close();
  await server?.close();
  await removeProfile(profile);
});

// The RGBA pixels of the next drawn frame.
async function pixelsOf(page) {
  await page.evaluate(() => {
    Module.tlPixels = null;
    Module._tl_web_ask_for_pixels();
  });
  await page.waitForFunction(() => Module.tlPixels, { timeout: 20000 });
  return page.evaluate(() => {
    const { width, height, data } = Module.tlPixels;
    let green = 0, light = 0, yellow = 0;
    for (let i = 0; i < data.length; i += 4) {
      const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
      if (g > r + 30 && g > b + 30) green++;
      if (r > 220 && g > 220 && b > 220) light++;
      if (r > 200 && g > 160 && b < 110) yellow++;
    }
    const n = width * height;
    return { width, height, green: green / n, light: light / n, yellow: yellow / n };
  });
}

// The virtual user's lines in the page, once its run is over.
async function playedLines(page) {
  await page.waitForFunction(() => Module.tlLines.includes("touchline: the virtual user's run is over") ||
                                   Module.tlAborted, { timeout: 120000, polling: 250 });
  return page.evaluate(() => Module.tlLines.filter((l) => !l.startsWith('touchline: ')));
}

function storeCopies(page) {
  return page.evaluate(async () => {
    const local = localStorage.getItem('touchline.store');
    const db = await new Promise((done, fail) => {
      const open = indexedDB.open('touchline', 1);
      open.onsuccess = () => done(open.result);
      open.onerror = () => fail(open.error);
    });
    const indexed = await new Promise((done) => {
      const get = db.transaction('copies', 'readonly').objectStore('copies').get('touchline.store');
      get.onsuccess = () => done(get.result ?? null);
    });
    db.close();
    return { local, indexed };
  });
}

const saveNumber = (text) => Number(/^save (\d+)$/m.exec(text ?? '')?.[1] ?? 0);

describe('the page', () => {
  test('draws the main menu on a full-screen canvas at twice the CSS pixels, asking nothing of other hosts', async () => {
    const { page } = await openGame(browser, server.url);
    const shot = await pixelsOf(page);
    assert.equal(shot.width, 1920);
    assert.equal(shot.height, 1080);
    assert.ok(shot.green > 0.4, `the pitch's green covers ${shot.green}`);
    assert.ok(shot.light > 0.005, `the title's white covers ${shot.light}`);
    assert.ok(shot.yellow > 0.002, `the yellow lettering covers ${shot.yellow}`);
    const css = await page.evaluate(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      return [c.width, c.height, window.innerWidth, window.innerHeight];
    });
    assert.deepEqual(css.slice(0, 2), css.slice(2));
    const frames = await page.evaluate(() => Module.tlStats.frames);
    await page.waitForFunction((f) => Module.tlStats.frames > f + 10, {}, frames);
    assert.deepEqual(offOrigin, []);
    await page.close();
  });

  test('asks an upright phone to turn, and draws again when it is turned', async () => {
    const { page } = await openGame(browser, server.url);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.waitForFunction(() => document.body.classList.contains('portrait'));
    assert.equal(await page.$eval('#turn', (e) => getComputedStyle(e).display), 'flex');
    assert.equal(await page.$eval('#turn', (e) => e.textContent), 'turn your phone');
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.waitForFunction(() => !document.body.classList.contains('portrait'));
    const shot = await pixelsOf(page);
    assert.deepEqual([shot.width, shot.height], [1688, 780], 'a 3x phone draws at 2x');
    await page.close();
  });

  test('survives a malformed remote settings text and goes on drawing', async () => {
    const { page, console: lines } = await openGame(browser, server.url);
    const read = (text) => page.evaluate((t) => Module.ccall('tl_web_read_settings', 'number', ['string'], [t]), text);
    assert.equal(await read('speed=3\nname=Lions\n'), 2);
    assert.equal(await read('speed=3\nspeed=4\n'), -1);
    const frames = await page.evaluate(() => Module.tlStats.frames);
    await page.waitForFunction((f) => Module.tlStats.frames > f + 10, {}, frames);
    assert.equal(await page.evaluate(() => Module.tlAborted ?? null), null);
    assert.ok(lines.some((l) => l.includes('names "speed" twice')), lines.join('\n'));
    await page.close();
  });
});

describe('the virtual user in the page', () => {
  const program = ['build/debug/touchline', 'build/release/touchline'].map((p) => join(root, p)).find(existsSync);

  for (const seed of [3, 8]) {
    test(`plays the quick match of seed ${seed} line for line as the desktop program does`, async () => {
      assert.ok(program, 'the desktop program is not built (make test builds it first)');
      const dataDir = mkdtempSync(join(tmpdir(), 'touchline-native-'));
      const native = execFileSync(program, ['--headless', '--autoplay', 'quick', '--quick-halves', '--seed',
                                            String(seed), '--data-dir', dataDir], { encoding: 'utf8' });
      rmSync(dataDir, { recursive: true, force: true });
      const { page } = await openGame(browser, server.url, `autoplay=quick&quick-halves&seed=${seed}&fast`);
      const lines = await playedLines(page);
      assert.deepEqual(lines, native.trim().split('\n'));
      assert.ok(lines.at(-1).startsWith('summary: '));
      await page.close();
    });
  }
});

describe('the store in the browser', () => {
  test('outlives a killed tab: the next page reads the saved copy back instead of starting afresh', async () => {
    const { page } = await openGame(browser, server.url, 'autoplay=quick&quick-halves&seed=2&fast');
    await playedLines(page);
    const first = await storeCopies(page);
    assert.ok(saveNumber(first.local) >= 1, String(first.local));
    assert.equal(first.indexed, first.local);
    // Killed, as a phone kills a tab in the background: no unload handler runs.
    const session = await page.createCDPSession();
    const crashed = new Promise((done) => page.once('error', done));
    session.send('Page.crash').catch(() => {});  // never answered: the tab is gone
    await crashed;
    await page.close().catch(() => {});
    // A page that found nothing would set its sound settings up afresh and save them as save 1.
    const { page: again } = await openGame(browser, server.url);
    const frames = await again.evaluate(() => Module.tlStats.frames);
    await again.waitForFunction((f) => Module.tlStats.frames > f + 30, {}, frames);
    const second = await storeCopies(again);
    assert.equal(saveNumber(second.local), saveNumber(first.local), second.local);
    assert.equal(second.local, first.local);
    assert.equal(second.indexed, first.local);
    await again.close();
  });

  test('keeps a damaged copy aside and tells of it when no sound copy is left', async () => {
    const { page } = await openGame(browser, server.url);
    await page.evaluate(async () => {
      localStorage.setItem('touchline.store', 'touchline store 1\nsave 9\ni isMusicOn=');
      const db = await new Promise((done) => {
        const open = indexedDB.open('touchline', 1);
        open.onsuccess = () => done(open.result);
      });
      await new Promise((done) => {
        const t = db.transaction('copies', 'readwrite');
        t.objectStore('copies').put('not a store', 'touchline.store');
        t.oncomplete = done;
      });
      db.close();
    });
    await page.close();
    const { page: again, console: lines } = await openGame(browser, server.url);
    const aside = await again.evaluate(() => localStorage.getItem('touchline.store.bad'));
    assert.equal(aside, 'touchline store 1\nsave 9\ni isMusicOn=');
    assert.ok(lines.some((l) => l.includes('are damaged') && l.includes('touchline.store.bad')), lines.join('\n'));
    const now = await storeCopies(again);
    assert.ok(saveNumber(now.local) >= 1, 'the fresh store is saved over the damaged one');
    await again.close();
  });
});
