// The screen reader's view in Chromium: a game started and won through the page's mirror
// alone (its buttons and grid cells focused and pressed by keys), read back from the
// browser's accessibility tree and its polite live region, in Chinese and in English.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

let server;
before(async () => { server = await h.startServer(); });
after(() => server.close());

// Every named node of the accessibility tree with its role.
async function axNodes(page) {
  if (!page.cdp) page.cdp = await page.createCDPSession();
  const { nodes } = await page.cdp.send('Accessibility.getFullAXTree');
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role && n.role.value,
    name: (n.name && n.name.value) || '',
    props: Object.fromEntries((n.properties || []).map((p) => [p.name, p.value && p.value.value])),
  }));
}

async function waitAx(page, test, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const nodes = await axNodes(page);
    if (test(nodes)) return nodes;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ` +
      nodes.filter((n) => n.name).map((n) => `${n.role}:${n.name}`).join(' | ').slice(0, 600));
    await h.refreshes(page, 6);
  }
}

const live = (page) => h.evaluate(page, () => document.getElementById('sudoku-live').textContent);

// Focuses the mirror's element for a game object and presses a key on it.
async function press(page, name, key = 'Enter') {
  const selector = `#sudoku-a11y [data-name="${name}"]`;
  await page.waitForSelector(selector, { timeout: 20000 });
  // Found and focused in one step: the mirror rebuilds its elements with each new picture, and
  // focusing one it has just replaced would leave the key to the element focused before.
  await page.waitForFunction((s) => {
    const e = document.querySelector(s);
    if (e) e.focus();
    return e && document.activeElement === e;
  }, { timeout: 20000 }, selector);
  await page.keyboard.press(key);
}

// What the mirror says in each language, as a player hears it.
const languages = [
  { query: '', code: 'zh', newGame: '新游戏', beginner: '新手', board: '棋盘', title: '数独',
    labels: ['撤销', '笔记', '提示', '数字 '],
    where: (r, c) => `第${r}行第${c}列`, given: (w, v) => `${w}，${v}，题目`,
    refused: (n) => new RegExp(`不能填 ${n}：第\\d行第\\d列 已有 ${n}`), refusedWord: '不能填',
    placed: (w, v) => `${w} 填入 ${v}`, filled: (w, v) => `${w}，${v}，已填`,
    mistakes: /错误/, won: '胜利局数 1', chart: /^最近一局胜利的用时：\d+分\d+秒。$/ },
  { query: '?lang=en', code: 'en', newGame: 'New game', beginner: 'Beginner', board: 'Board',
    title: 'Sudoku', labels: ['Undo', 'Notes', 'Hint', 'Digit '],
    where: (r, c) => `Row ${r}, column ${c}`, given: (w, v) => `${w}, ${v}, given`,
    refused: (n) => new RegExp(`Cannot place ${n}: Row \\d, column \\d already has ${n}`), refusedWord: 'Cannot place',
    placed: (w, v) => `${w}: ${v}`, filled: (w, v) => `${w}, ${v}`,
    mistakes: /Mistakes/, won: 'Games won 1', chart: /^Time of the last win: \d+ min \d+ s\.$/ },
];

describe('a screen reader', () => {
  for (const L of languages) test(`plays a game through the mirror in ${L.code}: grid, buttons, dialog and live announcements`, async () => {
    const browser = await h.launch(h.tempProfile());
    try {
      const page = await h.openGame(browser, server.url, h.phones[0], L.query);
      let nodes = await waitAx(page, (ns) => ns.some((n) => n.role === 'button' && n.name.includes(L.newGame)),
        'the main screen\'s buttons');
      assert.ok(!nodes.some((n) => n.role === 'canvas' || n.role === 'Canvas'), 'the canvas is hidden from it');
      assert.ok(nodes.some((n) => n.role === 'main' && n.name === L.title), 'the mirror\'s name');

      await press(page, 'NewGameButton');
      await waitAx(page, (ns) => ns.some((n) => n.role === 'button' && n.name.includes(L.beginner)), 'the levels');
      await press(page, 'Level_Newbee');
      nodes = await waitAx(page, (ns) => ns.filter((n) => n.role === 'gridcell').length === 81, 'the board');
      assert.ok(nodes.some((n) => n.role === 'grid' && n.name === L.board));
      // (a digit whose places are all given from the start has no key to name)
      for (const label of L.labels)
        assert.ok(nodes.some((n) => (n.role === 'button' || n.role === 'switch') && n.name.includes(label)), label);

      const d = await h.dump(page);
      const sol = h.solution(d);
      const empty = h.emptyCells(d);
      const name = (i) => `Cell_${i % 9}_${Math.floor(i / 9)}`;
      const where = (i) => L.where(Math.floor(i / 9) + 1, (i % 9) + 1);
      const given = d.cells.findIndex((v) => v !== 0);
      assert.ok(nodes.some((n) => n.role === 'gridcell' && n.name === L.given(where(given), d.cells[given])));

      // A digit already in the row is refused, and the reason named.
      const first = empty[0];
      const row = Math.floor(first / 9);
      const inRow = d.cells.slice(9 * row, 9 * row + 9).find((v) => v !== 0);
      await press(page, name(first), String(inRow));
      await h.waitFor(page, () => true, '');
      let said = '';
      for (let k = 0; k < 40 && !said.includes(L.refusedWord); ++k) { await h.refreshes(page, 3); said = await live(page); }
      assert.match(said, L.refused(inRow));  // the first peer that holds it, in row, column or block

      // Placed: told, and the cell reads its digit; focus stays on the cell the game selected.
      await press(page, name(first), String(sol[first]));
      for (let k = 0; k < 40 && said !== L.placed(where(first), sol[first]); ++k) { await h.refreshes(page, 3); said = await live(page); }
      assert.equal(said, L.placed(where(first), sol[first]));
      nodes = await axNodes(page);
      assert.ok(nodes.some((n) => n.role === 'gridcell' && n.name === L.filled(where(first), sol[first])));
      const focused = await h.evaluate(page, () => document.activeElement.dataset.name);
      assert.equal(focused, name(first));
      assert.deepEqual((await h.dump(page)).selected, [first % 9, Math.floor(first / 9)]);

      // The arrows move the game's selection and the mirror's focus together.
      await page.keyboard.press('ArrowRight');
      let moved = null;
      for (let k = 0; k < 40; ++k) {
        await h.refreshes(page, 3);
        moved = await h.evaluate(page, () => document.activeElement.dataset.name);
        if (moved !== name(first)) break;
      }
      const sel = (await h.dump(page)).selected;
      assert.equal(moved, `Cell_${sel[0]}_${sel[1]}`);

      // The rest by keys on the grid; the win is a dialog with its text.
      for (const i of empty.slice(1)) {
        await press(page, name(i), String(sol[i]));
        await h.waitFor(page, (x) => x.cells[i] === sol[i] || x.dialogs.length > 0, `cell ${i}`);
      }
      nodes = await waitAx(page, (ns) => ns.some((n) => n.role === 'dialog'), 'the finish dialog');
      const text = nodes.filter((n) => n.role === 'StaticText' || n.role === 'paragraph').map((n) => n.name).join(' ');
      assert.match(text, L.mistakes);
      assert.ok(nodes.some((n) => n.role === 'button' && n.name), 'the dialog\'s buttons');

      // The records read out: the won game in the level's rows, its time in the history.
      await press(page, 'homeBtn');
      await waitAx(page, (ns) => ns.some((n) => n.role === 'button' && n.name.includes(L.newGame)), 'home');
      await press(page, 'RecordToggle');
      await press(page, 'RecordToggle_0');
      await waitAx(page, (ns) => ns.some((n) => n.name === L.won), 'the level\'s records');
      await press(page, 'RecordHistoryToggle');
      await waitAx(page, (ns) => ns.some((n) => L.chart.test(n.name)), 'the chart in words');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});
