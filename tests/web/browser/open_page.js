// Opens a page of an exported game in headless Chromium, waits until it says
// data-state="done" (at most a minute) and writes what it shows beside OUT:
// OUT.state (the last data-state), OUT.transcript (the text of
// <pre id="velmora-transcript">), OUT.message (the visible message, when
// one is shown) and OUT.png (the window, 640 x 480 CSS pixels).
//   node open_page.js CHROMIUM PROFILE URL OUT
'use strict';
const fs = require('fs');
const devtools = require('./devtools.js');

const [chromium, profile, url, out] = process.argv.slice(2);

async function main() {
  const browser = devtools.launch(chromium, profile);
  try {
    const page = await devtools.openPage(browser, url);
    const state = 'document.documentElement.dataset.state';
    try { await page.waitFor(state + " === 'done'", 60000); } catch (e) { /* what it shows is written all the same */ }
    fs.writeFileSync(out + '.state', String(await page.evaluate(state)));
    const transcript = await page.evaluate("(document.getElementById('velmora-transcript') || {}).textContent");
    if (typeof transcript === 'string') fs.writeFileSync(out + '.transcript', transcript);
    const message = await page.evaluate("(function (m) { return m && !m.hidden ? m.textContent : null; })(document.getElementById('velmora-message'))");
    if (typeof message === 'string') fs.writeFileSync(out + '.message', message);
    fs.writeFileSync(out + '.png', Buffer.from(await page.screenshot(), 'base64'));
  } finally {
    browser.close();
  }
}
main().catch(function (error) { console.error(error.stack || error); process.exit(1); });
