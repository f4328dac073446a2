// The exported game played as a person plays it, in headless Chromium from
// the disk: keys, a choice by its number key, a click, and the data save kept
// in the browser's storage and loaded again on the next visit.
//   node play_as_person.js CHROMIUM VELMORA-CLI SCENARIO.ssf SCRATCH-FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const devtools = require('./devtools.js');

const [chromium, cli, scenario, scratch] = process.argv.slice(2);
fs.rmSync(scratch, { recursive: true, force: true });
fs.mkdirSync(scratch, { recursive: true });
const game = path.join(scratch, 'web');
execFileSync(cli, ['export', scenario, '--web', game]);
const url = 'file://' + path.resolve(game, 'index.html');
const state = 'document.documentElement.dataset.state';

async function main() {
  const browser = devtools.launch(chromium, path.join(scratch, 'profile'));
  try {
    // First visit: nothing saved yet, so the game starts on page 1 and saves.
    let page = await devtools.openPage(browser, url);
    await page.waitFor(state + " === 'waiting'");
    assert.strictEqual(await page.evaluate('document.title'), '一回目');
    const saved = await page.evaluate('Object.keys(localStorage)');
    // "s.dat" as the game wrote its name, in hexadecimal, under the game's own prefix.
    assert.ok(saved.some(function (key) { return /^velmora:saves-[0-9a-f]{8}:732e646174$/.test(key); }), String(saved));
    await page.press(' ', 'Space', 32);
    await page.waitFor(state + " === 'waiting'");
    await page.press('Enter', 'Enter', 13);
    await page.waitFor(state + " === 'done'");
    await page.close();

    // Second visit: the save is loaded (the prelude's load reads each D.n
    // from the line after the one its save wrote it to, so the D.1 saved is
    // the D.0 loaded) and the game goes on to page 2, a
    // choice answered with the number key 2, then a click at the last pause.
    page = await devtools.openPage(browser, url);
    await page.waitFor("document.title === '二回目' && " + state + " === 'waiting'");
    assert.strictEqual(await page.evaluate("document.querySelectorAll('#velmora-choices button').length"), 2);
    await page.press('2', 'Digit2', 50);
    await page.waitFor("document.title === '三' && " + state + " === 'waiting'");
    await page.click(320, 240);
    await page.waitFor(state + " === 'waiting'");
    await page.click(320, 240);
    await page.waitFor(state + " === 'done'");
    assert.strictEqual(await page.evaluate("document.getElementById('velmora-message').hidden"), true);
    await page.close();
  } finally {
    browser.close();
  }
}

main().then(function () { console.log('1 passed, 0 failed'); },
  function (error) { console.error(error.stack || error); console.log('0 passed, 1 failed'); process.exit(1); });
