// The game's page in Debian's chromium (headless, software WebGL2): it draws the main menu, it is
// played by touch through the menus to a match (the joystick, SHOOT, a pause when hidden), the virtual
// user plays the same match in it as in the desktop program, a setting outlives a killed tab, damage is
// kept aside, a malformed settings text is survived and an upright phone is asked to turn; the layout
// editor drags a button and a left-handed match shows its controls on the other sides.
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

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// What the screen shows, as the page tells the tests (web_main.cpp, Page::Describe).
async function describeScreen(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('tl_web_describe', 'string', [], [])));
}

// Waits for the screen picture `name` where a finger lands on it; its box in CSS pixels.
async function waitForImage(page, name, timeout = 20000) {
  for (const end = Date.now() + timeout; Date.now() < end; await sleep(100)) {
    const screen = await describeScreen(page);
    // On the screen (dialogs wait off it until they are wanted) and under a finger put there.
    const [w, h] = await page.evaluate(() => [innerWidth, innerHeight]);
    const image = screen.images.find((i) => i.name === name && i.hit && i.x + i.w / 2 >= 0 && i.y + i.h / 2 >= 0 &&
                                            i.x + i.w / 2 < w && i.y + i.h / 2 < h);
    if (image) return image;
  }
  throw new Error(`no "${name}" on the screen: ${JSON.stringify((await describeScreen(page)).images.map((i) => i.name))}`);
}

async function waitForGui(page, name, timeout = 20000) {
  for (const end = Date.now() + timeout; Date.now() < end; await sleep(50)) {
    const found = (await describeScreen(page)).gui.find((g) => g.name === name);
    if (found) return found;
  }
  throw new Error(`no "${name}" among the match's buttons`);
}

const centre = (box) => [box.x + box.w / 2, box.y + box.h / 2];

// A finger's tap on a menu button, as a person's: touch down and up where it is drawn.
async function tap(page, name) {
  const box = await waitForImage(page, name);
  await page.touchscreen.tap(...centre(box));
  await sleep(250);  // the next screen comes up
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

const saveNumber = (text) => Number(/^save (\d+)$/m.exec(text ?? '')?.[1] ?? 0);

describe('the page', () => {
  test('draws the main menu on a full-screen canvas at twice the CSS pixels, asking nothing of other hosts', async () => {
    const { page } = await openGame(browser, server.url);
    await waitForImage(page, 'button PLAY');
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

  test('is played by touch: the menus to a quick match, the joystick runs the player that way, SHOOT kicks', async () => {
    // The run may end with the ball lost to a tackle, and a team left to itself may take long to win
    // it back: then the match is played again from the menus, up to three times. The computer plays
    // at its easiest (slower to press, a shorter tackle), so that it seldom takes the ball: what is
    // tried here is the touch, not the match, and each match played again is a minute or two longer.
    let page, shoot;
    for (let attempt = 1; !shoot; ++attempt) {
      ({ page } = await openGame(browser, server.url, 'option=difficulty=easy'));
      for (const button of ['PLAY', 'QUICK MATCH', 'NEXT', 'NEXT', 'KICK OFF']) await tap(page, 'button ' + button);
      assert.equal((await describeScreen(page)).scene, 'MatchScene');
      const kick = await waitForGui(page, 'button KICK');
      await page.touchscreen.tap(...centre(kick));
      // The ball is ours, in live play: after the kick-off pass, or, when the computer wins it first,
      // once a team-mate takes it back.
      await waitForGui(page, 'button SHOOT', 90000);

      // The stick dragged to the right, held: the player with the ball runs along +x, the screen's right.
      const stick = await waitForImage(page, 'joystick stick');
      const before = await describeScreen(page);
      const [x, y] = centre(stick);
      await page.touchscreen.touchStart(x, y);
      for (let step = 1; step <= 5; ++step) await page.touchscreen.touchMove(x + step * stick.w * 0.15, y);
      await sleep(1200);
      const held = await describeScreen(page);
      await page.touchscreen.touchEnd();
      const carrier = before.players.reduce((best, p) => (distance(p, before.ball) < distance(best, before.ball) ? p : best));
      const moved = held.players[before.players.indexOf(carrier)];
      assert.ok(moved[0] - carrier[0] > 3, `the player ran from ${carrier} to ${moved}`);
      assert.ok(Math.abs(moved[2] - carrier[2]) < (moved[0] - carrier[0]) / 3, `and not sideways: ${carrier} to ${moved}`);

      // SHOOT, once the ball is ours again after the run.
      shoot = held.gui.find((g) => g.name === 'button SHOOT') ??
              (await waitForGui(page, 'button SHOOT', 30000).catch((e) => { if (attempt >= 3) throw e; }));
      if (!shoot) await page.close();
    }

    // SHOOT: the ball leaves the player's feet far faster than he runs.
    const atShot = (await describeScreen(page)).ball;
    await page.touchscreen.tap(...centre(shoot));
    // Far, or at least fast: a shot can run into a body a few units away and come back off it.
    const look = async () => ({ ball: (await describeScreen(page)).ball, frames: await page.evaluate(() => Module.tlStats.frames) });
    let flew = 0, fastest = 0, last = await look();
    for (const end = Date.now() + 4000; Date.now() < end && flew < 8 && fastest < 10; await sleep(30)) {
      const now = await look();
      flew = distance(now.ball, atShot);
      const seconds = (now.frames - last.frames) / 60;  // of game time: the page may draw fewer frames
      if (seconds > 0) fastest = Math.max(fastest, distance(now.ball, last.ball) / seconds);
      last = now;
    }
    assert.ok(flew >= 8 || fastest >= 10, `the ball went ${flew} units, at most ${fastest} units a second, after SHOOT`);

    // The page hidden (another app, a call): live play pauses; the player resumes it by touch.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await setHidden(false);
    await tap(page, 'button RESUME');
    await waitForGui(page, 'button SPRINT');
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

describe('the touch layout in the page', () => {
  test('shows the layout editor over a still match; a dragged button stays where it was dropped', async () => {
    const { page } = await openGame(browser, server.url, 'scene=LayoutEditor');
    await waitForImage(page, 'button RESET');
    await waitForImage(page, 'button DONE');
    const sprint = await waitForImage(page, 'button SPRINT');
    const [w, h] = await page.evaluate(() => [innerWidth, innerHeight]);
    assert.ok(centre(sprint)[0] > w / 2, 'sprint starts at the bottom right');
    const shot = await pixelsOf(page);
    assert.ok(shot.green > 0.3, `the still match's pitch covers ${shot.green}`);
    await page.screenshot({ path: join(tmpdir(), 'touchline-layout-editor.png') });

    // Dragged by a finger to the left half and dropped there.
    const [x, y] = centre(sprint);
    await page.touchscreen.touchStart(x, y);
    for (let step = 1; step <= 6; ++step) await page.touchscreen.touchMove(x - step * (x - w * 0.3) / 6, y - step * h * 0.05);
    await page.touchscreen.touchEnd();
    await sleep(300);
    const moved = (await describeScreen(page)).images.find((i) => i.name === 'button SPRINT');
    assert.ok(Math.abs(centre(moved)[0] - w * 0.3) < 5, `sprint dropped at ${centre(moved)}`);
    await page.close();
  });

  test('plays a left-handed match: the buttons on the left, the stick on the right', async () => {
    const { page } = await openGame(browser, server.url, 'option=left-handed=on&autoplay=quick&quick-halves&seed=3');
    const sprint = await waitForGui(page, 'button SPRINT', 90000);
    await page.screenshot({ path: join(tmpdir(), 'touchline-left-handed.png') });
    const stick = (await describeScreen(page)).images.find((i) => i.name.startsWith('joystick stick'));
    const w = await page.evaluate(() => innerWidth);
    assert.ok(centre(sprint)[0] < w / 2, `sprint at ${centre(sprint)}`);
    assert.ok(stick && centre(stick)[0] > w / 2, `the stick at ${stick && centre(stick)}`);
    await page.close();
  });
});

describe('the virtual user in the page', () => {
  // The sanitizer build's program first: make test builds that one just before.
  const program = ['build/asan/touchline', 'build/debug/touchline', 'build/release/touchline']
    .map((p) => join(root, p))
    .find(existsSync);

  for (const seed of [3]) {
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
  test('keeps the music setting a finger turned off through a tab killed right after', async () => {
    const { page } = await openGame(browser, server.url);
    await tap(page, 'music on');
    await waitForImage(page, 'music off');
    const saved = await storeCopies(page);
    assert.match(saved.local, /^i isMusicOn=0$/m);
    assert.equal(saved.indexed, saved.local);
    // Killed right after, as a phone kills a tab in the background: no unload handler runs.
    const session = await page.createCDPSession();
    const crashed = new Promise((done) => page.once('error', done));
    session.send('Page.crash').catch(() => {});
    await crashed;
    await page.close().catch(() => {});
    const { page: again } = await openGame(browser, server.url);
    await waitForImage(again, 'button PLAY');
    await waitForImage(again, 'music off', 1000);
    await tap(again, 'music off');  // and on again, for the tests after this one
    await waitForImage(again, 'music on');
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
