// The web build in a real browser: Debian's Chromium, headless, driven through its DevTools
// protocol with real touch events (one finger, two at once, a pinch), checked by the figures
// the page exposes (the run report's names) and by its pixels; screenshots at a tablet's and
// a phone's size go to JOY_WEB_SHOTS (default: a temporary folder, printed).
// Usage: node tests/web/run.mjs SITE_FOLDER
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Browser, sleep } from './browser.mjs';
import { serve } from './serve.mjs';

const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node tests/web/run.mjs SITE_FOLDER (a folder that scripts/web built)');
  process.exit(2);
}
const shots = process.env.JOY_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'joyburrow-web-shots-'));
fs.mkdirSync(shots, { recursive: true });
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'joyburrow-web-downloads-'));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'joyburrow-web-profile-'));

let passed = 0, failed = 0;
async function test(name, body) {
  const started = Date.now();
  try {
    await body();
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed++;
    // What the page showed and where it was when the test failed.
    const file = path.join(shots, `failed-${failed}.png`);
    let where = '';
    const look = async () => {
      await browser.screenshot(file);
      return ` (scene ${await browser.evaluate('joyburrow.report() && joyburrow.report().scene')}; ${file})`;
    };
    try {
      where = (await Promise.race([look(), sleep(5000).then(() => '')])) || '';
    } catch {}
    console.log(`FAIL ${name}: ${error.message}${where}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// The server, stopped for the offline start: its open connections go with it.
let server = await serve(site, 0, { quiet: true });
const port = server.address().port;
const sockets = new Set();
server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
const origin = `http://127.0.0.1:${port}`;

const tablet = { width: 1280, height: 800, scale: 2 };
const phone = { width: 412, height: 915, scale: 2.6 };
let browser = await Browser.launch({ ...tablet, profile });
await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads }, null);

const report = () => browser.evaluate('joyburrow.report()');
const figure = async (name) => (await report()).figures[name];
const scene = async () => (await report()).scene;
async function waitForScene(name, seconds = 20) {
  await browser.waitFor(`joyburrow.report() && joyburrow.report().scene === ${JSON.stringify(name)}`, seconds, `the scene ${name}`);
}
async function waitForFrames(frames) {
  const start = (await report()).frames;
  await browser.waitFor(`joyburrow.report().frames >= ${start + frames}`, 30, `${frames} frames`);
}
// The page's CSS point of a named object (the engine's locator gives frame pixels, y up).
async function locate(name) {
  return browser.evaluate(`(() => {
    const text = Module.ccall('joy_web_locate', 'string', ['string'], [${JSON.stringify(name)}]);
    if (!text) return null;
    const [x, y] = text.split(' ').map(Number);
    const c = Module.canvas, r = c.getBoundingClientRect();
    return { x: r.left + x * r.width / c.width, y: r.top + (c.height - y) * r.height / c.height };
  })()`);
}
// A child's finger needs 9 mm: each named button's smaller side, in millimetres on the
// screen, at least that. The browser plays a touch screen (a tablet's or a phone's), where a
// page's pixel is about a 160th of an inch, not a desktop's 96th.
const touchPixelsPerInch = 160;
async function expectFingerSized(names, where) {
  const [ratio, coarse] = await browser.evaluate('[window.devicePixelRatio, matchMedia("(pointer: coarse)").matches]');
  expect(coarse, `the page does not take its pointer for a finger ${where}`);
  const mmOf = (pixels) => (pixels / (touchPixelsPerInch * ratio)) * 25.4;
  let smallest = null;
  for (const name of names) {
    const text = await browser.evaluate(`joyburrow.locate(${JSON.stringify(name)})`);
    expect(text, `no object ${name} ${where}`);
    const [, , w, h] = text.split(' ').map(Number);
    const mm = mmOf(Math.min(w, h));
    if (!smallest || mm < smallest.mm) smallest = { name, mm };
  }
  const screen = await browser.evaluate('[Module.canvas.width, Module.canvas.height]');
  buttonSizes.push(`${where}: ${smallest.name} ${smallest.mm.toFixed(1)} mm (the screen ${mmOf(screen[0]).toFixed(0)} x ${mmOf(screen[1]).toFixed(0)} mm)`);
  expect(smallest.mm >= 8.95, `${smallest.name} is ${smallest.mm.toFixed(1)} mm across ${where}, under 9 mm`);
}
const buttonSizes = [];
const menuButtons = ['PlayButton', 'CharacterButton', 'ColoringBookButton', 'GrownUpsButton'];
const coloringButtons = ['crayon', 'fill', 'marker', 'ColorButton0', 'ColorButton5', 'Undo', 'Capture'];
const gameButtons = ['PauseButton'];
// On a phone a long palette shows a page at a time, turned by its arrow: each palette's pages
// (the colours', the patterns', the stickers' and their second pages) hold their buttons at
// 9 mm, and a turned page's buttons are gone from the screen.
async function turnPalettePages(name) {
  await expectFingerSized(['PalettePager'], `(the palette's arrow) at ${name}`);
  await press('PalettePager');
  await waitForFrames(40);
  await browser.screenshot(path.join(shots, `${name}-colours-2.png`));
  await expectFingerSized(['ColorButton15', 'ColorButton19'], `on the colours' second page at ${name}`);
  expect(!(await locate('ColorButton5')), `the colours' first page stayed on the screen at ${name}`);
  await press('pattern');
  await waitForFrames(40);
  await browser.screenshot(path.join(shots, `${name}-patterns.png`));
  await expectFingerSized(['PatternButton0', 'PatternButton5'], `on the patterns at ${name}`);
  expect(!(await locate('PalettePager')), `the patterns, on one page, show the arrow at ${name}`);
  await press('sticker');
  await waitForFrames(40);
  await browser.screenshot(path.join(shots, `${name}-stickers.png`));
  await expectFingerSized(['StickerButton0', 'PalettePager'], `on the stickers at ${name}`);
  await press('PalettePager');
  await waitForFrames(40);
  await browser.screenshot(path.join(shots, `${name}-stickers-2.png`));
  await expectFingerSized(['StickerButton10'], `on the stickers' second page at ${name}`);
  await press('crayon');
}
// Taps the named object where it rests: at the same place over two frames (a screen that has
// just opened lays itself out in its first frames).
async function press(name) {
  const end = Date.now() + 20000;
  let p;
  for (;;) {
    p = await locate(name);
    if (p) {
      await waitForFrames(2);
      const q = await locate(name);
      if (q && Math.abs(q.x - p.x) < 0.5 && Math.abs(q.y - p.y) < 0.5) break;
    }
    expect(Date.now() < end, p ? `${name} did not come to rest` : `no object ${name} on the screen`);
    await sleep(100);
  }
  await browser.tap(p.x, p.y);
  await sleep(150);
  return p;
}
// The canvas's pixel (R, G, B) under a CSS point.
async function pixel(p) {
  return browser.evaluate(`(() => {
    const c = Module.canvas, r = c.getBoundingClientRect();
    const x = Math.round((${p.x} - r.left) * c.width / r.width), y = Math.round((${p.y} - r.top) * c.height / r.height);
    const d = c.getContext('2d').getImageData(x, y, 1, 1).data;
    return [d[0], d[1], d[2]];
  })()`);
}
const same = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 2);
// Where a point of the open page is: on(u, v) is the CSS point at fractions u, v of the page's
// width and height from its top left, wherever the layout puts the page (the report's page
// view, in frame pixels from the bottom left, holds the page centred at its own shape).
let on = null;
async function pageMap() {
  const f = (await report()).figures;
  const [vx, vy, vw, vh] = String(f.coloringPageView).split(' ').map(Number);
  const scale = Math.min(vw / f.pageWidth, vh / f.pageHeight);
  const w = f.pageWidth * scale, h = f.pageHeight * scale;
  const left = vx + (vw - w) / 2, top = vy + (vh - h) / 2 + h;  // frame pixels, y up
  const c = await browser.evaluate('[Module.canvas.width, Module.canvas.height]');
  const r = await browser.evaluate('(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()');
  return (u, v) => ({ x: r[0] + (left + u * w) * r[2] / c[0], y: r[1] + (c[1] - (top - v * h)) * r[3] / c[1] });
}
async function openPage(pageName = 'Page_unicorn', look = null) {
  await press('ColoringBookButton');
  await waitForScene('PagePicker');
  if (look) await look();
  const tapped = await press(pageName);
  try {
    await waitForScene('Coloring2.0');
  } catch (error) {
    const now = await locate(pageName);
    throw new Error(`${error.message} (${pageName} tapped at ${tapped.x.toFixed(1)}, ${tapped.y.toFixed(1)}; now at ${now && `${now.x.toFixed(1)}, ${now.y.toFixed(1)}`})`);
  }
  await waitForFrames(60);
  on = await pageMap();
}
async function saved() {
  // The saves of the last strokes are written and handed to the browser's storage.
  await sleep(800);
  await browser.waitFor('joyburrow.record().syncs > 0', 10, 'the saved files kept by the browser');
}

const startMs = [];
let paintingFrames = null, saveWork = null, liftFrames = null;

await test('the menu opens at a tablet\'s size, its frame at the screen\'s own pixels', async () => {
  await browser.navigate(`${origin}/index.html`);
  await browser.waitFor('joyburrow.record && joyburrow.record() && joyburrow.record().firstFrameAt > 0', 60, 'the first frame');
  startMs.push(await browser.evaluate('joyburrow.record().firstFrameAt'));
  await waitForScene('MainMenu');
  await waitForFrames(90);
  // Browsers let a page play sound only after a touch: none is played before it.
  expect((await browser.evaluate('joyburrow.audioState()')) === 'suspended', 'the sound is not waiting for a touch');
  expect((await browser.evaluate('joyburrow.record().audioFrames')) === 0, 'the sound played before any touch');
  await browser.tap(tablet.width * 0.03, tablet.height * 0.5);  // on no button
  await browser.waitFor('joyburrow.audioState() === "running"', 5, 'the sound started by the first touch');
  const size = await browser.evaluate('[Module.canvas.width, Module.canvas.height, crossOriginIsolated]');
  expect(size[0] === 2560 && size[1] === 1600, `the canvas is ${size[0]} x ${size[1]}, not 2560 x 1600`);
  expect(size[2], 'the page is not cross-origin isolated');
  await expectFingerSized(menuButtons, 'on the tablet\'s menu');
  await browser.screenshot(path.join(shots, 'tablet-menu.png'));
});

await test('a parent passes the gate on the keypad into the parents\' corner, and its channel opens in a new tab; a wrong answer opens nothing', async () => {
  const hold = await locate('GrownUpsButton');
  expect(hold, 'no grown-ups button on the menu');
  await browser.touch('touchStart', [hold]);
  await sleep(2500);
  await browser.touch('touchEnd', []);
  await browser.waitFor('joyburrow.report().figures.gateShown >= 1', 5, 'the gate');
  const question = await figure('gateQuestion');
  const m = /^(\d+) x (\d+) =$/.exec(question || '');
  expect(m, `the gate asks "${question}"`);
  const answer = Number(m[1]) * Number(m[2]);
  const tabs = async () => (await browser.send('Target.getTargets', {}, null)).targetInfos.filter((t) => t.type === 'page');
  const before = (await tabs()).length;
  const type = async (digits) => {
    for (const d of String(digits)) await press(`GateKey${d}`);
    await press('GateGo');
  };
  await type(answer + 1);
  await browser.waitFor('joyburrow.report().figures.gateWrongAnswers === 1', 5, 'the wrong answer counted');
  await sleep(300);
  expect((await browser.evaluate('joyburrow.record().opened.length')) === 0, 'a wrong answer opened the link');
  expect((await tabs()).length === before, 'a wrong answer opened a tab');
  await type(answer);
  await browser.waitFor('joyburrow.report().figures.gatePasses === 1', 5, 'the right answer taken');
  await waitForScene('ParentsCorner');
  expect((await browser.evaluate('joyburrow.record().opened.length')) === 0, 'the gate opened the link by itself');
  await press('ChannelChoice');
  await browser.waitFor('(joyburrow.report().figures.urlsOpened || []).length === 1', 5, 'the channel');
  const url = (await figure('urlsOpened'))[0];
  expect(/^https:\/\//.test(url || ''), `the channel's address is ${url}`);
  expect(JSON.stringify(await browser.evaluate('joyburrow.record().opened')) === JSON.stringify([url]), 'the page did not hand the address to the browser once');
  const end = Date.now() + 5000;
  let opened;
  while (!(opened = (await tabs()).find((t) => t.targetId !== browser.targetId && (t.url === url || t.url.startsWith(url)))) && Date.now() < end) await sleep(100);
  expect(opened, `no new tab at ${url} (tabs: ${(await tabs()).map((t) => t.url).join(', ')})`);
  await browser.send('Target.closeTarget', { targetId: opened.targetId }, null);
  await press('Home');
  await waitForScene('MainMenu');
  await waitForFrames(60);
});

await test('a game starts from the menu and steers by touch', async () => {
  await press('PlayButton');
  await sleep(600);
  await press('CatchFastButton');
  await waitForScene('CatchingGame');
  await sleep(3500);  // the opening flight
  const steer = async (fraction) => {
    const x = tablet.width * fraction, y = tablet.height * 0.6;
    await browser.touch('touchStart', [{ x, y }]);
    for (let i = 0; i < 40; i++) {
      await sleep(30);
      await browser.touch('touchMove', [{ x: x + (i % 2), y }]);
    }
    await browser.touch('touchEnd', []);
    await sleep(200);
    return (await locate('Player')).x;
  };
  // Escape (a device's back button) pauses and resumes.
  await browser.key('Escape');
  await browser.waitFor('joyburrow.report().figures.paused === 1', 5, `the pause (${JSON.stringify(await report().then((r) => r.figures))})`);
  await browser.key('Escape');
  await browser.waitFor('joyburrow.report().figures.paused === 0', 5, 'the game going on');
  const start = (await locate('Player')).x;
  const right = await steer(0.85);
  const left = await steer(0.15);
  expect(right > start + 100, `the character went from ${start.toFixed(0)} to ${right.toFixed(0)} for a touch on the right`);
  expect(left < right - 200, `the character went from ${right.toFixed(0)} to ${left.toFixed(0)} for a touch on the left`);
  expect((await figure('unicornsSpawned')) > 0, 'no unicorn fell');
  // The sound plays: the audio thread takes the mixer's frames, and they are not silent.
  const played = await browser.evaluate('joyburrow.record().audioFrames');
  await sleep(500);
  const later = await browser.evaluate('joyburrow.record().audioFrames');
  expect(later - played > 10000, `the audio thread played ${later - played} of the mixer's frames in 0.5 s`);
  expect((await browser.evaluate('joyburrow.record().audioPeak')) > 0.01, 'nothing was heard');
  await browser.screenshot(path.join(shots, 'tablet-game.png'));
});

const strokes = {};
await test('a page is painted with a fill, two fingers at once and a pinch; undo takes the last back', async () => {
  await browser.navigate(`${origin}/index.html`);
  await waitForScene('MainMenu');
  await waitForFrames(60);
  await openPage('Page_unicorn', async () => {
    await waitForFrames(30);
    await expectFingerSized(['Page_unicorn'], 'in the tablet\'s picker');
    await browser.screenshot(path.join(shots, 'tablet-picker.png'));
  });
  await expectFingerSized(coloringButtons, 'on the tablet\'s coloring screen');
  await press('fill');
  const fillAt = on(0.42, 0.45);  // the unicorn's body
  const before = await pixel(fillAt);
  const fills = (await figure('fills')) || 0;
  await browser.tap(fillAt.x, fillAt.y);
  await browser.waitFor(`(joyburrow.report().figures.fills || 0) > ${fills}`, 10, 'the fill');
  await waitForFrames(10);
  strokes.fill = { at: fillAt, color: await pixel(fillAt) };
  expect(!same(before, strokes.fill.color), `the fill left ${before} as it was`);

  await press('crayon');
  await press('ColorButton5');
  const count = (await figure('strokes')) || 0;
  const a = { from: on(0.3, 0.37), to: on(0.5, 0.395) };
  const b = { from: on(0.3, 0.605), to: on(0.5, 0.63) };
  await browser.gesture([a, b], { steps: 25 });
  await browser.waitFor(`joyburrow.report().figures.strokes >= ${count + 2}`, 10, 'two strokes from two fingers');
  await waitForFrames(10);
  strokes.two = [{ at: on(0.4, 0.382) }, { at: on(0.4, 0.618) }];
  for (const s of strokes.two) s.color = await pixel(s.at);

  // A pinch: two fingers closing in on each other; each paints its own stroke.
  const pinchAt = on(0.64, 0.5);
  const beforePinch = await pixel(pinchAt);
  await browser.gesture([{ from: on(0.58, 0.5), to: on(0.635, 0.5) }, { from: on(0.7, 0.5), to: on(0.645, 0.5) }], { steps: 20 });
  await browser.waitFor(`joyburrow.report().figures.strokes >= ${count + 4}`, 10, 'two strokes from a pinch');
  await waitForFrames(10);
  const pinched = await pixel(on(0.59, 0.5));
  expect(!same(pinched, beforePinch), 'the pinch painted nothing');
  await browser.screenshot(path.join(shots, 'tablet-painted.png'));

  // Undo takes back what the last gesture painted (both of the pinch's strokes), and only that.
  await press('Undo');
  await waitForFrames(20);
  const undone = await pixel(on(0.59, 0.5));
  expect(same(undone, beforePinch), `undo left ${undone} where the pinch painted (was ${beforePinch})`);
  for (const s of strokes.two) {
    const now = await pixel(s.at);
    expect(same(now, s.color), `undo also took a stroke of the two fingers (${now} for ${s.color})`);
  }
  expect(!same(strokes.two[0].color, before), 'the two fingers painted nothing');
});

await test('a painting stays as it was over a reload, even one made just before leaving', async () => {
  await saved();
  await browser.reload();
  await waitForScene('MainMenu');
  await waitForFrames(30);
  await openPage();
  for (const s of [strokes.fill, ...strokes.two]) {
    const now = await pixel(s.at);
    expect(same(now, s.color), `after the reload ${now} where ${s.color} was painted`);
  }
  // A stroke the moment before the page is left, by a reload and by closing its tab: its save
  // is handed over as the page goes, and kept although the page is gone before it is written.
  await press('crayon');
  const leave = [['reloaded', () => browser.reload()], ['closed', async () => {
    await browser.reopen();
    await browser.navigate(`${origin}/index.html`);
  }]];
  for (const [i, [how, go]] of leave.entries()) {
    const v = 0.53 + 0.08 * i, at = on(0.12, v);
    const before = await pixel(at);
    await browser.gesture([{ from: on(0.06, v), to: on(0.18, v) }], { steps: 10 });
    await waitForFrames(2);
    const painted = await pixel(at);
    expect(!same(painted, before), 'the last stroke painted nothing');
    await go();
    await waitForScene('MainMenu');
    await openPage();
    const now = await pixel(at);
    expect(same(now, painted), `a stroke made just before the page was ${how} reads ${now}, not ${painted}`);
    await press('crayon');
  }
});

await test('a painting frame costs the page little over 10 s of painting', async () => {
  await press('marker');
  await sleep(1000);  // the saves of the strokes before
  const written = (await figure('savesWritten')) || 0, late = await browser.evaluate('joyburrow.record().lateWrites');
  await browser.evaluate('joyburrow.record().frameMs.length = 0; joyburrow.record().fileWorkMs.length = 0; joyburrow.record().liftFrames.length = 0');
  const end = Date.now() + 10000;
  let i = 0;
  while (Date.now() < end) {
    const v = 0.24 + (i % 5) * 0.12;
    await browser.gesture([{ from: on(0.26, v), to: on(0.78, v + 0.05) }], { steps: 30, ms: 16 });
    i++;
  }
  const ms = await browser.evaluate('joyburrow.record().frameMs.slice()');
  // The frames that took a finger's lift (and started its stroke's save) against the others.
  const lifts = new Set(await browser.evaluate('joyburrow.record().liftFrames.slice()'));
  const lifted = ms.filter((_, i) => lifts.has(i)).sort((x, y) => x - y);
  const plain = ms.filter((_, i) => !lifts.has(i)).sort((x, y) => x - y);
  if (lifted.length) {
    liftFrames = { lifts: lifted.length, median: lifted[Math.floor(lifted.length / 2)], longest: lifted[lifted.length - 1],
      plain: plain[Math.floor(plain.length / 2)] };
  }
  ms.sort((x, y) => x - y);
  const mean = ms.reduce((s, v) => s + v, 0) / ms.length;
  paintingFrames = { frames: ms.length, mean, median: ms[Math.floor(ms.length / 2)], p95: ms[Math.floor(ms.length * 0.95)] };
  expect(ms.length > 100, `only ${ms.length} frames in 10 s of painting`);
  // What the saves of those strokes took of the page's thread: the file calls of the writer's
  // threads and the handing over to the browser's storage (a save is the work and its icon).
  await sleep(1000);
  const work = await browser.evaluate('joyburrow.record().fileWorkMs.slice()');
  const saves = ((await figure('savesWritten')) - written) / 2;
  expect(saves > 0, 'no stroke was saved');
  saveWork = { saves, perSave: work.reduce((s, v) => s + v, 0) / saves, turns: work.length / saves, longest: Math.max(...work),
    late: (await browser.evaluate('joyburrow.record().lateWrites')) - late };
});

await test('a capture is offered as a picture named like the desktop\'s', async () => {
  const offers = (await browser.evaluate('joyburrow.record().offers.length'));
  await press('Capture');
  const offer = await browser.waitFor(`joyburrow.record().offers[${offers}]`, 15, 'the capture offered');
  expect(/^\d+( \(\d+\))?\.png$/.test(offer.name), `the picture is named ${offer.name}`);
  expect(offer.via === 'share' || offer.via === 'download', `offered by ${offer.via}`);
  if (offer.via === 'download') {
    const file = path.join(downloads, offer.name);
    const end = Date.now() + 10000;
    while (!fs.existsSync(file) && Date.now() < end) await sleep(100);
    expect(fs.existsSync(file), `no download ${offer.name}`);
    const head = fs.readFileSync(file).subarray(0, 8);
    expect(head.equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10])), 'the download is no PNG');
  }
  expect((await figure('capturesSaved')) >= 1, 'capturesSaved did not count it');
});

// The album lives in the visit's files (pictures reach the device by being offered), so the
// gallery is opened from the page picker, not by a new page.
await test('my pictures shows the capture, its thumbnail made by a worker', async () => {
  const page = await figure('page');
  await press('Pages');
  await waitForScene('PagePicker');
  await press('MyPictures');
  await waitForScene('Gallery');
  await browser.waitFor('joyburrow.report().figures.galleryThumbnailsShown >= 1', 20,
                        'a thumbnail on the wall');
  expect((await figure('galleryPictures')) >= 1, 'the album is empty');
  await press('Thumb0');
  await browser.waitFor('joyburrow.report().figures.galleryOpened === 0', 10, 'the picture large');
  await sleep(800);
  await browser.screenshot(path.join(shots, 'gallery-large.png'));
  await press('Home');
  await sleep(500);
  await press('Home');
  await waitForScene('PagePicker');
  await press(`Page_${page}`);
  await waitForScene('Coloring2.0');
});

await test('at a phone\'s size the frame follows the screen, portrait and crisp', async () => {
  await browser.resize(phone);
  await waitForFrames(30);
  await browser.screenshot(path.join(shots, 'phone-coloring.png'));
  // The other screens are measured too when this one fails.
  const failure = await expectFingerSized(coloringButtons, 'on the phone\'s coloring screen')
    .then(() => turnPalettePages('phone')).catch((e) => e);
  await browser.navigate(`${origin}/index.html`);
  await waitForScene('MainMenu');
  await waitForFrames(60);
  const size = await browser.evaluate('[Module.canvas.width, Module.canvas.height]');
  expect(size[0] === Math.round(412 * 2.6) && size[1] === Math.round(915 * 2.6), `the canvas is ${size}`);
  await expectFingerSized(menuButtons, 'on the phone\'s menu');
  // The density alone changes when the page's main pointer does (a convertible's keyboard
  // put on, then taken off): the buttons follow it, the screen's size as it was.
  const play = async () => Number((await browser.evaluate('joyburrow.locate("PlayButton")')).split(' ')[2]);
  const byFinger = await play();
  await browser.send('Emulation.setTouchEmulationEnabled', { enabled: false });
  await browser.waitFor('!matchMedia("(pointer: coarse)").matches', 5, 'a mouse for the pointer');
  await waitForFrames(10);
  const byMouse = await play();
  expect(Math.abs(byMouse / byFinger - 96 / 160) < 0.02, `the play button went from ${byFinger} to ${byMouse} pixels for a mouse`);
  await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 10 });
  await waitForFrames(10);
  expect((await play()) === byFinger, 'the play button did not come back to its size for a finger');
  await browser.screenshot(path.join(shots, 'phone-menu.png'));
  await press('ColoringBookButton');
  await waitForScene('PagePicker');
  await waitForFrames(30);
  await expectFingerSized(['Page_unicorn'], 'in the phone\'s picker');
  await browser.screenshot(path.join(shots, 'phone-picker.png'));
  // The game straight from the page's address, in portrait.
  await browser.navigate(`${origin}/index.html?scene=1&seed=5`);
  await waitForScene('CatchingGame');
  await sleep(4000);
  await expectFingerSized(gameButtons, 'in the phone\'s game');
  await browser.screenshot(path.join(shots, 'phone-game.png'));
  await browser.resize(tablet);
  if (failure) throw failure;
});

// Every screen's buttons at other phones' and tablets' shapes, each way up.
for (const [name, shape] of [['phone-wide', { width: 844, height: 390, scale: 3 }],
  ['phone-tall', { width: 390, height: 844, scale: 3 }], ['tablet-small', { width: 1180, height: 820, scale: 2 }]]) {
  await test(`every button is 9 mm across at ${shape.width} x ${shape.height} (${name})`, async () => {
    await browser.resize(shape);
    await browser.navigate(`${origin}/index.html`);
    await waitForScene('MainMenu');
    await waitForFrames(60);
    await browser.screenshot(path.join(shots, `${name}-menu.png`));
    await expectFingerSized(menuButtons, `on the menu at ${name}`);
    await openPage('Page_unicorn', async () => {
      await waitForFrames(30);
      await browser.screenshot(path.join(shots, `${name}-picker.png`));
      await expectFingerSized(['Page_unicorn'], `in the picker at ${name}`);
    });
    await browser.screenshot(path.join(shots, `${name}-coloring.png`));
    const failure = await expectFingerSized(coloringButtons, `on the coloring screen at ${name}`)
      .then(() => name.startsWith('phone') && turnPalettePages(name)).catch((e) => e);
    await browser.navigate(`${origin}/index.html?scene=1&seed=5`);
    await waitForScene('CatchingGame');
    await sleep(4000);
    await browser.screenshot(path.join(shots, `${name}-game.png`));
    await expectFingerSized(gameButtons, `in the game at ${name}`);
    if (failure) throw failure;
  }).finally(() => browser.resize(tablet));
}
// A second tab of the app on the site: one tab at a time looks after the saves.
await test('a second tab of the app says the app is open in another tab and writes nothing; it starts once that one is closed', async () => {
  const first = browser;
  browser = await first.openTab();  // the helpers drive the second tab from here on
  try {
    await browser.navigate(`${origin}/index.html`);
    await waitForScene('BusyNotice', 30);
    await browser.waitFor('joyburrow.locate("NoticeOk")', 10, 'the notice\'s button');
    await browser.screenshot(path.join(shots, 'tablet-second-tab.png'));
    const errors = (await report()).errors.join(' ');
    expect(/in use by another Joyburrow/.test(errors), `the second tab did not say why (${errors})`);
    // What the storage holds now (the first tab, hidden, has kept its last changes).
    await sleep(1000);
    const kept = () => browser.evaluate('JoyStorage.readAll().then((e) => JSON.stringify(e.map(([k, v]) => [k, +v.timestamp])))');
    const before = await kept();
    await press('NoticeOk');  // the notice goes; the page says where to go on
    await browser.waitFor('document.getElementById("wait").textContent.includes("open in another tab")', 10, 'the page\'s word after the notice');
    await browser.screenshot(path.join(shots, 'tablet-second-tab-closed.png'));
    await browser.reload();  // leaving writes nothing either
    await waitForScene('BusyNotice', 30);
    expect((await browser.evaluate('joyburrow.record().syncs')) === 0, 'the second tab handed saves to the storage');
    expect((await kept()) === before, 'the second tab changed what the storage holds');
  } finally {
    // The first tab is closed: the second one takes over.
    await first.send('Target.closeTarget', { targetId: first.targetId }, null);
    await waitForScene('MainMenu', 30);
    // Its refusals were meant.
    const meant = (m) => m.session === browser.session && /in use by another Joyburrow/.test(m.text);
    for (let i = browser.console.length - 1; i >= 0; i--) if (meant(browser.console[i])) browser.console.splice(i, 1);
  }
});

await test('F11 switches the page to full screen and back, as the browser allows', async () => {
  await browser.key('F11');
  await browser.waitFor('document.fullscreenElement !== null', 5, 'full screen');
  await waitForFrames(5);
  expect((await figure('fullScreen')) === 1, 'the fullScreen figure is not 1');
  await browser.evaluate('document.exitFullscreen()');  // the browser leaves it on its own
  await waitForFrames(5);
  await browser.key('F11');
  await browser.waitFor('document.fullscreenElement !== null', 5, 'full screen again');
  await browser.key('F11');
  await browser.waitFor('document.fullscreenElement === null', 5, 'the page again');
});

await test('after a first visit the app starts with the server stopped', async () => {
  try {
    await browser.waitFor('joyburrow.offlineReady()', 30, 'the service worker');
  } catch (error) {
    const states = await browser.evaluate('navigator.serviceWorker.getRegistrations().then(r => JSON.stringify(r.map(x => [x.active && x.active.state, x.installing && x.installing.state, x.waiting && x.waiting.state])))');
    const notes = browser.console.filter((m) => m.level !== 'log').map((m) => m.text).join('; ');
    throw new Error(`${error.message} (registrations ${states}; ${notes})`);
  }
  await browser.waitFor('navigator.serviceWorker.controller !== null', 30, 'the page kept by the service worker');
  await new Promise((resolve) => { server.close(resolve); for (const s of sockets) s.destroy(); });
  server = null;
  await browser.navigate(`${origin}/index.html`);
  await browser.waitFor('joyburrow.record && joyburrow.record() && joyburrow.record().firstFrameAt > 0', 60, 'the first frame offline');
  startMs.push(await browser.evaluate('joyburrow.record().firstFrameAt'));
  await waitForScene('MainMenu');
  await waitForFrames(30);
  await browser.screenshot(path.join(shots, 'tablet-offline.png'));
});

await test('no console error or deprecation warning on the way', async () => {
  const bad = browser.console.filter((m) => m.level === 'error' || m.level === 'exception' ||
    m.level === 'assert' || /^deprecation:/.test(m.text));
  expect(bad.length === 0, bad.map((m) => `${m.level}: ${m.text}`).join('; '));
});

await browser.close();
if (server) server.close();

// A plain static host sends no isolation headers: the service worker adds them, and the page
// loads once more under it before the module starts.
await test('a server without the isolation headers still starts the app', async () => {
  const plain = await serve(site, 0, { quiet: true, isolate: false });
  const other = await Browser.launch({ ...tablet });
  try {
    await other.navigate(`http://127.0.0.1:${plain.address().port}/index.html`);
    await other.waitFor('window.crossOriginIsolated && joyburrow.record && joyburrow.record() && joyburrow.record().firstFrameAt > 0', 60, 'the first frame');
    await other.waitFor('joyburrow.report() && joyburrow.report().scene === "MainMenu"', 20, 'the menu');
    const bad = other.console.filter((m) => m.level === 'error' || m.level === 'exception');
    expect(bad.length === 0, bad.map((m) => `${m.level}: ${m.text}`).join('; '));
  } finally {
    await other.close();
    plain.close();
  }
});
fs.rmSync(profile, { recursive: true, force: true });
fs.rmSync(downloads, { recursive: true, force: true });

const sizes = ['joyburrow.wasm', 'joyburrow.data', 'joyburrow.js'].map((f) => `${f} ${(fs.statSync(path.join(site, f)).size / 1048576).toFixed(2)} MiB`);
console.log(`web: ${sizes.join(', ')}`);
console.log(`web: first frame ${startMs.map((m, i) => `${m.toFixed(0)} ms ${i ? '(offline)' : '(first visit)'}`).join(', ')} after the page's start`);
if (paintingFrames)
  console.log(`web: painting frame ${paintingFrames.mean.toFixed(2)} ms mean, ${paintingFrames.median.toFixed(2)} ms median, ${paintingFrames.p95.toFixed(2)} ms p95 over ${paintingFrames.frames} frames at 2560 x 1600`);
if (liftFrames)
  console.log(`web: a finger's lift frame ${liftFrames.median.toFixed(2)} ms median (the longest ${liftFrames.longest.toFixed(2)} ms; ${liftFrames.lifts} lifts) against ${liftFrames.plain.toFixed(2)} ms for a painting frame`);
if (saveWork)
  console.log(`web: a save takes ${saveWork.perSave.toFixed(2)} ms of the page's thread in ${saveWork.turns.toFixed(1)} turns between frames (the longest ${saveWork.longest.toFixed(2)} ms; ${saveWork.saves} saves; ${saveWork.late} files' bytes copied on the page's thread)`);
if (buttonSizes.length) console.log(`web: the smallest buttons at 160 page pixels to an inch:\n  ${buttonSizes.join('\n  ')}`);
console.log(`web: screenshots in ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
