// The page in the game's language in Chromium: its title, description, manifest and language
// agree with the game's texts from the first paint on (the title never switches once the game
// runs), and follow a language chosen in the settings at once, also at the next load.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

let server;
before(async () => { server = await h.startServer(); });
after(() => server.close());

// A browser set to English (the harness's Chromium reads Chinese), and every title the page
// shows from its first paint on.
function englishBrowserWatchingTheTitle() {
  Object.defineProperty(navigator, 'languages', { get: () => ['en-US', 'en'] });
  Object.defineProperty(navigator, 'language', { get: () => 'en-US' });
  window.sudokuTitles = [];
  const note = () => {
    if (window.sudokuTitles[window.sudokuTitles.length - 1] !== document.title) window.sudokuTitles.push(document.title);
  };
  document.addEventListener('DOMContentLoaded', () => {
    note();
    new MutationObserver(note).observe(document.head, { subtree: true, childList: true, characterData: true });
  });
}

const pageState = (page) => h.evaluate(page, () => ({
  titles: window.sudokuTitles,
  title: document.title,
  lang: document.documentElement.lang,
  description: document.querySelector('meta[name=description]').content,
  manifest: new URL(document.querySelector('link[rel=manifest]').href).pathname.split('/').pop(),
  kept: localStorage.getItem('sudoku.lang'),
  mirror: document.getElementById('sudoku-a11y') && document.getElementById('sudoku-a11y').getAttribute('aria-label'),
}));

describe('the page\'s language', () => {
  test('follows the browser from the first paint, and a language chosen in the settings at once and at the next load', async () => {
    const browser = await h.launch(h.tempProfile());
    try {
      const page = await h.openGame(browser, server.url, h.phones[0], '', { beforeLoad: englishBrowserWatchingTheTitle });
      await h.waitFor(page, (d) => d.form === 'UIForm_Main' && h.hasText(d, 'New game'), 'the main screen in English');
      let p = await pageState(page);
      assert.deepEqual(p.titles, ['Sudoku'], 'one title, in the game\'s language, from the first paint on');
      assert.equal(p.lang, 'en');
      assert.match(p.description, /^Sudoku: five levels/);
      assert.equal(p.manifest, 'manifest-en.webmanifest');
      assert.equal(p.kept, null, 'nothing chosen yet');
      const manifest = await (await fetch(new URL('manifest-en.webmanifest', server.url))).json();
      assert.equal(manifest.lang, 'en');
      assert.equal(manifest.name, 'Sudoku');

      // Chinese chosen in the settings: the screen, the page and the mirror change at once.
      await h.tap(page, 'SettingButton');
      await h.waitFor(page, (d) => d.form === 'UIForm_Setting', 'the settings');
      await h.tap(page, 'Setting_language');
      const d = await h.waitFor(page, (x) => x.lang === 'zh' && h.hasText(x, '设置'), 'the settings in Chinese');
      assert.equal(d.form, 'UIForm_Setting');
      // The page and its mirror read the game's language from their next dumps (a second or so).
      const followed = (q) => q.title === '数独' && q.mirror === '数独';
      for (let k = 0; k < 100 && !followed(p = await pageState(page)); ++k) await h.refreshes(page, 10);
      assert.equal(p.title, '数独');
      assert.equal(p.lang, 'zh');
      assert.match(p.description, /^数独：/);
      assert.equal(p.manifest, 'manifest.webmanifest');
      assert.equal(p.kept, 'zh');
      assert.equal(p.mirror, '数独');

      // The next load starts in the chosen language, though the browser reads English.
      await page.reload({ waitUntil: 'load' });
      await h.evaluate(page, () => window.sudokuStarted());
      await h.waitFor(page, (x) => x.form === 'UIForm_Main', 'the main screen');
      p = await pageState(page);
      assert.deepEqual(p.titles, ['数独']);
      assert.equal((await h.dump(page)).lang, 'zh');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});
