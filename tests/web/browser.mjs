// A small DevTools-protocol client for Debian's Chromium, headless, over the browser's own
// pipe (--remote-debugging-pipe: JSON messages ended by a NUL byte on file descriptors 3
// and 4), so the tests need no package beyond node. One page per Browser. Sound may start only
// after a user's gesture, as in a browser of a tablet (the policy that holds Web Audio back).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

export class Browser {
  static async launch({ width = 1280, height = 800, scale = 2, mobile = true, profile } = {}) {
    const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'joyburrow-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-default-apps', '--mute-audio', '--autoplay-policy=document-user-activation-required',
      `--user-data-dir=${userDataDir}`, '--remote-debugging-pipe', `--window-size=${width},${height}`,
    ];
    // Chromium's sandbox cannot start as root; as any other user it stays on.
    if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
    const child = spawn(chromiumPath, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, userDataDir, !profile);
    child.stderr.on('data', (d) => { browser.stderr += d; });
    await browser.openPage({ width, height, scale, mobile });
    return browser;
  }

  constructor(child, userDataDir, ownsProfile) {
    this.child = child;
    this.userDataDir = userDataDir;
    this.ownsProfile = ownsProfile;
    this.stderr = '';
    this.ids = { next: 1 };
    this.pending = new Map();
    this.listeners = [];
    // Every console message and exception of the pages, in order, each with its tab's session.
    this.console = [];
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      this.console.push({ level: message.params.type, text, session: message.sessionId });
    } else if (message.method === 'Runtime.exceptionThrown') {
      const d = message.params.exceptionDetails;
      this.console.push({ level: 'exception', text: d.exception?.description || d.text, session: message.sessionId });
    } else if (message.method === 'Log.entryAdded') {
      const e = message.params.entry;
      this.console.push({ level: e.level === 'error' ? 'error' : e.level, text: `${e.source}: ${e.text} ${e.url || ''}`, session: message.sessionId });
    }
    for (const l of [...this.listeners]) l(message);
  }

  send(method, params = {}, sessionId = this.session) {
    const id = this.ids.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  async openPage({ width, height, scale, mobile }) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' }, null);
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true }, null);
    this.session = sessionId;
    this.targetId = targetId;
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.send('Log.enable');
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 10 });
    this.viewport = { width, height, scale };
    this.mobile = mobile;
  }

  // Another tab in the same browser (same profile and site data), driven by the object
  // returned; this one still drives its own.
  async openTab() {
    const tab = Object.create(this);
    const { width, height, scale } = this.viewport;
    await tab.openPage({ width, height, scale, mobile: this.mobile });
    return tab;
  }

  // Closes the page's tab (as a user closing it: the page is left, not reloaded) and opens a
  // fresh one, of the same size, in the same browser.
  async reopen() {
    const { width, height, scale } = this.viewport;
    await this.send('Target.closeTarget', { targetId: this.targetId }, null);
    await this.openPage({ width, height, scale, mobile: this.mobile });
  }

  async resize({ width, height, scale, mobile = true }) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    this.viewport = { width, height, scale };
  }

  async navigate(url) {
    const loaded = new Promise((resolve) => {
      const l = (m) => {
        if (m.method === 'Page.loadEventFired' && m.sessionId === this.session) {
          this.listeners.splice(this.listeners.indexOf(l), 1);
          resolve();
        }
      };
      this.listeners.push(l);
    });
    const result = await this.send('Page.navigate', { url });
    if (result.errorText) throw new Error(`navigate ${url}: ${result.errorText}`);
    await loaded;
  }

  async reload() {
    await this.navigate(await this.evaluate('location.href'));
  }

  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Waits until `expression` is truthy in the page (polled), or fails after `seconds`.
  async waitFor(expression, seconds = 30, what = expression) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(expression);
      } catch {
        value = undefined;
      }
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
      await sleep(100);
    }
  }

  // Real touches through the browser's input pipeline: points in CSS pixels of the page.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', [{ x, y }]);
    await sleep(80);
    await this.touch('touchEnd', []);
  }

  // Fingers moving together from their start to their end points in `steps` moves.
  async gesture(fingers, { steps = 20, ms = 16 } = {}) {
    const at = (t) => fingers.map((f, i) => ({ id: i, x: f.from.x + (f.to.x - f.from.x) * t, y: f.from.y + (f.to.y - f.from.y) * t }));
    await this.touch('touchStart', at(0));
    for (let s = 1; s <= steps; s++) {
      await sleep(ms);
      await this.touch('touchMove', at(s / steps));
    }
    await sleep(ms);
    await this.touch('touchEnd', []);
  }

  // A real key press through the browser's input pipeline ("Escape", "F11", "z", ...).
  async key(key) {
    const codes = { Escape: ['Escape', 27], F11: ['F11', 122], ' ': ['Space', 32] };
    const [code, vk] = codes[key] || [`Key${key.toUpperCase()}`, key.toUpperCase().charCodeAt(0)];
    const base = { key, code, windowsVirtualKeyCode: vk, nativeVirtualKeyCode: vk };
    await this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...base, ...(key.length === 1 ? { text: key } : {}) });
    await sleep(60);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    return file;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close', {}, null), sleep(3000)]);
    } catch {}
    const gone = await Promise.race([this.exited.then(() => true), sleep(3000).then(() => false)]);
    if (!gone) this.child.kill('SIGKILL');
    if (this.ownsProfile) fs.rmSync(this.userDataDir, { recursive: true, force: true });
  }
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
