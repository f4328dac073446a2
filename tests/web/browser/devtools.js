// A small client of Chromium's DevTools protocol over --remote-debugging-pipe
// (messages are JSON ended by a NUL on file descriptors 3 and 4): opens pages,
// evaluates expressions, presses keys, clicks and takes screenshots, for the
// tests of the web player. Node.js only, no packages.
'use strict';
const { spawn } = require('child_process');

function launch(chromium, profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--remote-debugging-pipe',
    '--hide-scrollbars'];
  // Chromium refuses to start as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push('about:blank');
  const child = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const toBrowser = child.stdio[3], fromBrowser = child.stdio[4];
  let next = 0, buffer = '';
  const pending = new Map();
  fromBrowser.on('data', function (chunk) {
    buffer += chunk.toString('utf8');
    for (let end; (end = buffer.indexOf('\0')) >= 0;) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      const waiter = message.id !== undefined && pending.get(message.id);
      if (waiter) {
        pending.delete(message.id);
        if (message.error) waiter.reject(new Error(message.error.message));
        else waiter.resolve(message.result);
      }
    }
  });
  function send(method, params, sessionId) {
    return new Promise(function (resolve, reject) {
      const message = { id: ++next, method: method, params: params || {} };
      if (sessionId) message.sessionId = sessionId;
      pending.set(message.id, { resolve: resolve, reject: reject });
      toBrowser.write(JSON.stringify(message) + '\0');
    });
  }
  return { send: send, close: function () { child.kill(); } };
}

// A new tab showing url in a window of 640 x 480 CSS pixels.
async function openPage(browser, url) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId: targetId, flatten: true });
  await browser.send('Emulation.setDeviceMetricsOverride',
    { width: 640, height: 480, deviceScaleFactor: 1, mobile: false }, sessionId);
  await browser.send('Page.navigate', { url: url }, sessionId);
  const page = {
    evaluate: async function (expression) {
      const r = await browser.send('Runtime.evaluate', { expression: expression, returnByValue: true }, sessionId);
      return r.result.value;
    },
    // Waits until expression is true, for at most ms milliseconds.
    waitFor: async function (expression, ms) {
      const until = Date.now() + (ms || 20000);
      while (Date.now() < until) {
        if (await page.evaluate(expression)) return true;
        await new Promise(function (r) { setTimeout(r, 50); });
      }
      throw new Error('timed out waiting for ' + expression);
    },
    press: async function (key, code, keyCode) {
      for (const type of ['keyDown', 'keyUp'])
        await browser.send('Input.dispatchKeyEvent', { type: type, key: key, code: code, windowsVirtualKeyCode: keyCode }, sessionId);
    },
    click: async function (x, y) {
      for (const type of ['mousePressed', 'mouseReleased'])
        await browser.send('Input.dispatchMouseEvent', { type: type, x: x, y: y, button: 'left', clickCount: 1 }, sessionId);
    },
    screenshot: async function () {
      return (await browser.send('Page.captureScreenshot', { format: 'png' }, sessionId)).data;
    },
    close: function () { return browser.send('Target.closeTarget', { targetId: targetId }); },
  };
  return page;
}

module.exports = { launch: launch, openPage: openPage };
