// A screen reader's view of the game: an off-screen mirror of what the canvas shows (the
// board as an ARIA grid, the controls as buttons in screen order, dialogs with their text)
// and a polite live region telling each move's result. Read from the game's own `dump`; a
// control activated in the mirror is tapped in the game, so both take the same path. Its words
// are the catalogue's (the page holds its A11y texts, window.sudokuPageTexts) in the language
// the game's texts use now (the dump's `lang`).
(function () {
  if (typeof document === 'undefined' || typeof window === 'undefined') return;
  // The names of the controls that show only an icon.
  var ICONS = {
    backBtn: 'A11yBack', pauseBtn: 'A11yPause', undoBtn: 'A11yUndo', redoBtn: 'A11yRedo',
    markBtn: 'A11yNotesMode', markAllBtn: 'A11yAutoNotes', tipBtn: 'A11yHint',
    clearBtn: 'A11yErase', SettingButton: 'A11ySettings', homeBtn: 'A11yHome',
    closeBtn: 'A11yClose', hintCloseBtn: 'A11yClose'
  };
  var lang = document.documentElement.lang || 'zh';  // the page's, until the game's own is read
  // The catalogue's text `key` with its {placeholders} filled from `values`.
  function t(key, values) {
    var all = window.sudokuPageTexts || {};
    var texts = all[lang] || all.zh || {};
    return String(texts[key] || '').replace(/\{([A-Za-z]+)\}/g, function (whole, name) {
      return values && name in values ? values[name] : whole;
    });
  }
  var root, board, controls, records, dialog, live, last = null, lastText = '', busy = false;
  // Set by an arrow key on the board until the game's selection has moved: only then does the
  // focus follow the selection (a picture still in flight must not pull it back from a cell
  // the player has just moved to).
  var followSelection = false;
  var pending = null;  // the digit the mirror asked for, and where: for a refusal's reason

  function el(tag, attrs, text) {
    var e = document.createElement(tag);
    for (var k in attrs) e.setAttribute(k, attrs[k]);
    if (text != null) e.textContent = text;
    return e;
  }

  function setup() {
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.setAttribute('aria-hidden', 'true');
    root = el('div', { id: 'sudoku-a11y', role: 'main', 'aria-label': t('PageTitle') });
    // Off screen, not hidden: screen readers read it, sighted players see the canvas.
    root.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
      'clip-path:inset(50%);white-space:nowrap';
    dialog = el('div', { role: 'dialog', 'aria-modal': 'true' });
    board = el('div', { role: 'grid', 'aria-label': t('A11yBoard') });
    controls = el('div', { role: 'group', 'aria-label': t('A11yControls') });
    records = el('div', { role: 'region', 'aria-label': t('A11yRecords') });
    records.hidden = true;
    live = el('div', { role: 'status', 'aria-live': 'polite', id: 'sudoku-live' });
    root.append(dialog, board, records, controls, live);
    document.body.appendChild(root);
    // Quick to follow a player's input, slow while nothing happens: an idle page stays idle.
    ['pointerdown', 'keydown', 'focusin'].forEach(function (type) {
      document.addEventListener(type, noteInput, true);
    });
    tick();
  }

  var lastInput = 0;
  function noteInput() { lastInput = Date.now(); }
  function tick() {
    poll();
    setTimeout(tick, Date.now() - lastInput < 3000 ? 200 : 1000);
  }

  function run(commands) {
    noteInput();
    return window.sudokuAutomation(commands).catch(function (e) { console.warn(e); });
  }

  function poll() {
    if (busy || !window.sudokuAutomation) return;
    busy = true;
    window.sudokuAutomation('dump').then(function (out) {
      busy = false;
      var d = JSON.parse(out);
      var key = JSON.stringify([d.lang, d.form, d.dialogs, d.cells, d.marks, d.selected, d.errors,
        d.hint, d.picked, d.pencil,
        // Only the controls: what merely draws comes and goes with the board's glows.
        d.objects.filter(function (o) { return o.taps; }).map(function (o) { return o.name; }),
        d.texts.filter(function (t) { return t.name !== 'costTime'; })]);
      // A digit asked for is answered by this picture even when nothing changed (a refusal).
      if (key !== lastText || pending) { lastText = key; render(d); }
    }, function () { busy = false; });
  }

  function inside(a, b) {  // rect a within rect b
    return a[0] >= b[0] - 1 && a[1] >= b[1] - 1 && a[0] + a[2] <= b[0] + b[2] + 1 &&
      a[1] + a[3] <= b[1] + b[3] + 1;
  }

  function given(d, i) { return d.puzzle && d.puzzle[i] !== '0'; }
  function solution(d, i) { return d.puzzle ? +d.puzzle[82 + i] : 0; }
  function where(i) { return t('A11yCell', { row: Math.floor(i / 9) + 1, column: i % 9 + 1 }); }

  function cellLabel(d, i) {
    var v = d.cells[i], cell = where(i);
    if (v) {
      if (given(d, i)) return t('A11yGiven', { cell: cell, digit: v });
      return t(v !== solution(d, i) ? 'A11yWrong' : 'A11yFilled', { cell: cell, digit: v });
    }
    if (d.marks[i]) {
      var m = [];
      for (var n = 1; n <= 9; ++n) if (d.marks[i] & (1 << (n - 1))) m.push(n);
      return t('A11yNotes', { cell: cell, digits: m.join(' ') });
    }
    return t('A11yEmpty', { cell: cell });
  }

  function announce(text) { if (text) live.textContent = text; }

  // What changed since the last picture, in words.
  function tell(prev, d) {
    if (!prev) return;
    if (d.dialogs.length && String(d.dialogs) !== String(prev.dialogs)) {
      announce(d.texts.map(function (t) { return t.text; }).filter(Boolean).slice(0, 12)
        .join(t('A11ySeparator')));
      return;
    }
    if (d.hint && (!prev.hint || prev.hint.text !== d.hint.text)) { announce(d.hint.text); return; }
    if (!d.cells || !prev.cells) return;
    for (var i = 0; i < 81; ++i) {
      if (d.cells[i] !== prev.cells[i]) {
        // The digit asked for is in: a later picture must not read as its refusal.
        if (pending && pending.cell === i) pending = null;
        if (!d.cells[i]) { announce(t('A11yErased', { cell: where(i) })); return; }
        announce(d.cells[i] !== solution(d, i) ?
          t('A11yPlacedWrong', { cell: where(i), digit: d.cells[i], mistakes: d.errors }) :
          t('A11yPlaced', { cell: where(i), digit: d.cells[i] }));
        return;
      }
      if (d.marks[i] !== prev.marks[i]) { announce(cellLabel(d, i)); return; }
    }
    if (pending && pending.cell >= 0 && d.cells[pending.cell] === prev.cells[pending.cell]) {
      var c = pending.cell, n = pending.digit, x = c % 9, y = Math.floor(c / 9);
      for (var j = 0; j < 81; ++j) {
        if (j === c) continue;
        var jx = j % 9, jy = Math.floor(j / 9);
        if ((jx === x || jy === y || (Math.floor(jx / 3) === Math.floor(x / 3) &&
             Math.floor(jy / 3) === Math.floor(y / 3))) && d.cells[j] === n) {
          announce(t('A11yRefused', { digit: n, cell: where(j) }));
          break;
        }
      }
    }
    pending = null;
  }

  function controlsOf(d) {
    var list = [];
    d.objects.forEach(function (o, i) {
      if (!o.taps || /^Cell_/.test(o.name)) return;
      var words = [];
      for (var j = i + 1; j < d.objects.length && inside(d.objects[j].rect, o.rect); ++j)
        if (d.objects[j].text) words.push(d.objects[j].text);
      var label = words.join(' ') || (ICONS[o.name] && t(ICONS[o.name])) || o.name;
      if (/^Solver_/.test(o.name)) {
        var digit = +o.name.slice(7);
        label = t(d.picked === digit ? 'A11yDigitPicked' : 'A11yDigit', { digit: digit });
      }
      list.push({ name: o.name, label: label, on: o.name === 'markBtn' ? !!d.pencil : null });
    });
    return list;
  }

  function render(d) {
    var focusedName = document.activeElement && root.contains(document.activeElement) ?
      document.activeElement.dataset.name : null;
    if (d.lang && d.lang !== lang) {
      lang = d.lang;
      root.setAttribute('aria-label', t('PageTitle'));
      board.setAttribute('aria-label', t('A11yBoard'));
      controls.setAttribute('aria-label', t('A11yControls'));
      records.setAttribute('aria-label', t('A11yRecords'));
    }
    var moved = !last || String(last.selected) !== String(d.selected);
    tell(last, d);
    last = d;
    var open = d.dialogs && d.dialogs.length;
    dialog.hidden = !open;
    dialog.textContent = '';
    board.textContent = '';
    controls.textContent = '';
    var into = open ? dialog : controls;
    if (open) {
      dialog.setAttribute('aria-label', d.dialogs[d.dialogs.length - 1]);
      dialog.appendChild(el('p', {}, d.texts.map(function (t) { return t.text; })
        .filter(Boolean).join('\n')));
    }
    var playing = !open && d.form === 'UIForm_Core' && d.cells;
    board.hidden = !playing;
    if (playing) {
      for (var y = 0; y < 9; ++y) {
        var row = el('div', { role: 'row' });
        for (var x = 0; x < 9; ++x) {
          var i = 9 * y + x;
          var sel = d.selected && d.selected[0] === x && d.selected[1] === y;
          var cell = el('div', { role: 'gridcell', tabindex: sel ? '0' : '-1',
            'aria-selected': sel ? 'true' : 'false', 'aria-label': cellLabel(d, i),
            'data-name': 'Cell_' + x + '_' + y, 'data-index': String(i) });
          if (!given(d, i) && d.cells[i] && d.cells[i] !== solution(d, i))
            cell.setAttribute('aria-invalid', 'true');
          row.appendChild(cell);
        }
        board.appendChild(row);
      }
    }
    // The records tab: each row's caption and value as the card shows them, and in its
    // history the chart in words (the dump's records).
    records.textContent = '';
    records.hidden = !!open || !d.records;
    if (!open && d.records) {
      var lines = [];
      if (d.records.view === 'history') lines.push(d.records.chart);
      d.texts.forEach(function (text, k) {
        var next = d.texts[k + 1];
        if (text.name === 'title' && next && next.name === 'desc')
          lines.push(text.text + ' ' + next.text);
        else if (text.name === 'HistorySummary') lines.push(text.text);
      });
      lines.forEach(function (line) { records.appendChild(el('p', {}, line)); });
    }
    controlsOf(d).forEach(function (c) {
      var b = el('button', { type: 'button', 'data-name': c.name }, c.label);
      if (c.on !== null) { b.setAttribute('role', 'switch'); b.setAttribute('aria-checked', String(c.on)); }
      into.appendChild(b);
    });
    // Focus stays where it was, and on the board follows the selection an arrow moved.
    var target = null;
    if (focusedName && /^Cell_/.test(focusedName) && d.selected && followSelection && moved) {
      followSelection = false;
      target = root.querySelector('[data-name="Cell_' + d.selected[0] + '_' + d.selected[1] + '"]');
    } else if (focusedName) {
      target = root.querySelector('[data-name="' + focusedName + '"]');
    }
    if (target) target.focus();
  }

  function onKey(e) {
    var t = e.target;
    if (!t.dataset || !t.dataset.name) return;
    var cell = /^Cell_/.test(t.dataset.name);
    var arrows = { ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right' };
    if (cell && arrows[e.key]) {
      e.preventDefault();
      var sel = last && last.selected;
      var x = +t.dataset.name.split('_')[1], y = +t.dataset.name.split('_')[2];
      var cmds = sel && sel[0] === x && sel[1] === y ? '' : 'tap ' + t.dataset.name + '\n';
      followSelection = true;
      run(cmds + 'key ' + arrows[e.key]).then(poll);
    } else if (cell && /^[1-9]$/.test(e.key)) {
      e.preventDefault();
      var asked = { cell: +t.dataset.index, digit: +e.key };
      // Asked for once the key has been taken: the next picture is the answer.
      run('tap ' + t.dataset.name + '\nkey ' + e.key + '\nframes 2').then(function () {
        pending = asked;
        poll();
      });
    } else if (cell && (e.key === 'Backspace' || e.key === 'Delete')) {
      e.preventDefault();
      run('tap ' + t.dataset.name + '\ntap clearBtn').then(poll);
    } else if (e.key === 'Enter' || e.key === ' ') {
      // The game's own key handling may keep the browser from turning the key into a click.
      e.preventDefault();
      run('tap ' + t.dataset.name + '\nframes 2').then(poll);
    }
    e.stopPropagation();  // the canvas's own keys do not see keys meant for the mirror
  }

  function onClick(e) {
    var t = e.target.closest && e.target.closest('button[data-name]');
    if (!t || !root.contains(t)) return;
    run('tap ' + t.dataset.name + '\nframes 2').then(poll);
  }

  function start() {
    setup();
    root.addEventListener('keydown', onKey);
    root.addEventListener('click', onClick);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
