// «Конструктор» of the teacher's page: an expression is read, and its table, forms and circuit
// made, by the shared rules (logic/expression.h) in a module of its own; this script only shows
// them and draws the circuit. The drawing code of the printed sheets is Cairo's, which the page
// cannot carry: the circuit is drawn here as SVG in the same symbols, ГОСТ or the foreign ones.
(() => {
  const byId = (id) => document.getElementById(id);
  const root = document.documentElement;
  // Up to 4 variables the circuit is drawn; 5 give the table alone; more are refused.
  const kDrawnVariables = 4;
  const kTableVariables = 5;
  let logic = null;
  let shown = null;

  // ---- the circuit as SVG. Kinds as the module numbers them.
  const kNot = 0, kAnd = 1, kOr = 2, kXor = 3, kEquivalent = 4;
  const kGostQualifier = { [kNot]: '1', [kAnd]: '&', [kOr]: '1', [kXor]: '=1', [kEquivalent]: '=' };
  const kGateWidth = 44;
  const kPin = 22;
  const kRowGap = 14;
  const kBusStep = 26;
  const kLaneStep = 8;
  const kTop = 30;
  const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const gateHeight = (gate) => Math.max(2, gate.inputs.length) * kPin;
  const inverted = (gate, foreign) => gate.kind === kNot || (foreign && gate.kind === kEquivalent);

  // A foreign symbol's outline, and the second curve of ⊕ and ≡ before it, as path data.
  const foreignBody = (kind, x, y, w, h) => {
    const r = x + w;
    if (kind === kNot) return { body: `M${x} ${y + h / 2 - 16}L${r} ${y + h / 2}L${x} ${y + h / 2 + 16}Z`, curve: '' };
    if (kind === kAnd) {
      const rx = Math.min(w / 2, h / 2);
      return { body: `M${x} ${y}H${r - rx}A${rx} ${h / 2} 0 0 1 ${r - rx} ${y + h}H${x}Z`, curve: '' };
    }
    const or = `M${x} ${y}Q${x + 0.6 * w} ${y} ${r} ${y + h / 2}Q${x + 0.6 * w} ${y + h} ${x} ${y + h}Q${x + 0.3 * w} ${y + h / 2} ${x} ${y}Z`;
    if (kind === kOr) return { body: or, curve: '' };
    return { body: or, curve: `M${x - 6} ${y}Q${x + 0.3 * w - 6} ${y + h / 2} ${x - 6} ${y + h}` };
  };

  const drawCircuit = (columns, gates, output, foreign) => {
    const n = columns.length;
    const busX = (c) => 14 + c * kBusStep;
    const busesRight = busX(n - 1) + 16;
    // Each element's column: one right of the furthest element feeding it.
    const column = [];
    gates.forEach((gate, g) => {
      column[g] = 1 + Math.max(0, ...gate.inputs.filter((w) => w < 0).map((w) => column[-1 - w]));
    });
    const columnCount = Math.max(0, ...column);
    // Rows from the output back, depth first: an element fed by variables alone takes a row of
    // its own, and so does each variable that feeds an element further right; every other
    // element stands at the middle of what feeds it.
    const top = [];
    const sourceY = new Map();
    let next = kTop;
    const place = (g) => {
      const gate = gates[g];
      const h = gateHeight(gate);
      const leaf = gate.inputs.every((w) => w >= 0);
      if (leaf) {
        top[g] = next;
        next += h + kRowGap;
        return;
      }
      const middles = gate.inputs.map((w, i) => {
        if (w < 0) {
          place(-1 - w);
          return top[-1 - w] + gateHeight(gates[-1 - w]) / 2;
        }
        const y = next + kPin / 2;
        sourceY.set(`${g}:${i}`, y);
        next += kPin + kRowGap / 2;
        return y;
      });
      top[g] = Math.max(kTop, middles.reduce((a, b) => a + b, 0) / middles.length - h / 2);
      next = Math.max(next, top[g] + h + kRowGap);
    };
    if (gates.length) place(gates.length - 1);
    const height = Math.max(next, kTop + 2 * kPin) + 10;
    // The wires into each column turn in the gap before it, each in a lane of its own.
    const lanes = new Array(columnCount + 2).fill(0);
    gates.forEach((gate, g) => { lanes[column[g]] += gate.inputs.length; });
    const left = [0, busesRight];
    for (let c = 1; c <= columnCount; ++c) left[c] = (c === 1 ? busesRight : left[c - 1] + kGateWidth + 8) + 20 + kLaneStep * lanes[c];
    const right = (g) => left[column[g]] + kGateWidth + (inverted(gates[g], foreign) ? 8 : 0);
    // All the lines in one path and all the junction dots in another, under the elements; the
    // elements' outlines in one path, their inversion circles in one more and all the labels
    // in one text: a drawing of few nodes is laid out and painted within the frame. The
    // elements do not overlap, so one path shows them as separate ones would.
    const wires = [];
    const dots = [];
    const bodies = [];
    const curves = [];
    const circles = [];
    const labels = [];
    const label = (x, y, text) => labels.push(`<tspan x="${x}" y="${y}">${escape(text)}</tspan>`);
    const dot = (cx, cy) => dots.push(`M${cx - 2.5} ${cy}a2.5 2.5 0 1 0 5 0a2.5 2.5 0 1 0 -5 0`);
    columns.forEach((name, c) => {
      label(busX(c), 16, name);
      wires.push(`M${busX(c)} 22V${height - 6}`);
    });
    const laneUsed = new Array(columnCount + 2).fill(0);
    gates.forEach((gate, g) => {
      const x = left[column[g]];
      const y = top[g];
      const h = gateHeight(gate);
      gate.inputs.forEach((w, i) => {
        const pinY = y + (i + 0.5) * (h / gate.inputs.length);
        const fromX = w < 0 ? right(-1 - w) : busX(w);
        const fromY = w < 0 ? top[-1 - w] + gateHeight(gates[-1 - w]) / 2 : (sourceY.get(`${g}:${i}`) ?? pinY);
        if (w >= 0) dot(fromX, fromY);
        if (fromY === pinY) {
          wires.push(`M${fromX} ${fromY}H${x}`);
        } else {
          const lane = x - 12 - kLaneStep * laneUsed[column[g]]++;
          wires.push(`M${fromX} ${fromY}H${lane}V${pinY}H${x}`);
        }
      });
      if (foreign) {
        const { body, curve } = foreignBody(gate.kind, x, y, kGateWidth, h);
        bodies.push(body);
        curves.push(curve);
      } else {
        bodies.push(`M${x} ${y}h${kGateWidth}v${h}h${-kGateWidth}Z`);
        label(x + kGateWidth / 2, y + 17, kGostQualifier[gate.kind]);
      }
      if (inverted(gate, foreign)) circles.push(`M${x + kGateWidth} ${y + h / 2}a4 4 0 1 0 8 0a4 4 0 1 0 -8 0`);
    });
    // The output F, from the last element or straight from a variable.
    const outX = output < 0 ? right(-1 - output) : busX(output);
    const outY = output < 0 ? top[-1 - output] + gateHeight(gates[-1 - output]) / 2 : kTop + kPin;
    if (output >= 0) dot(outX, outY);
    const width = (columnCount ? right(gates.length - 1) : busesRight) + 40;
    wires.push(`M${outX} ${outY}H${width - 18}`);
    const elements = gates.length;
    const paths = [[bodies, ' class="outlines"'], [curves, ' fill="none"'], [circles, '']]
      .filter(([d]) => d.some(Boolean)).map(([d, fill]) => `<path${fill} d="${d.join('')}"/>`).join('');
    // The labels centred on their places, F after its wire.
    const drawing = `${paths}<text stroke="none" fill="#000000" text-anchor="middle">${labels.join('')}`
      + `<tspan x="${width - 14}" y="${outY + 5}" text-anchor="start">F</tspan></text>`;
    return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" width="${width}" height="${height}" role="img" aria-label="Схема: ${elements} элем., ${foreign ? 'зарубежные обозначения' : 'обозначения ГОСТ'}">`
      + '<g fill="#ffffff" stroke="#000000" stroke-width="1.5" font-family="DejaVu Sans, sans-serif" font-size="15">'
      + `<path fill="none" d="${wires.join('')}"/><path fill="#000000" stroke="none" d="${dots.join('')}"/>${drawing}</g></svg>`;
  };

  // ---- what the module says of an expression or of a table filled in by hand.
  const readExpression = (text) => {
    const x = logic.exports;
    const bytes = new TextEncoder().encode(text);
    if (bytes.length > x.tervix_logic_buffer_size()) return { error: 'Ошибка в выражении: выражение слишком длинное' };
    new Uint8Array(x.memory.buffer, x.tervix_logic_buffer(), bytes.length).set(bytes);
    const error = logic.textAt(x.tervix_logic_read(bytes.length));
    if (error) return { error };
    const count = x.tervix_logic_variable_count();
    if (count > kTableVariables) {
      return { error: `В выражении ${count} переменных: Конструктор строит таблицу не более чем для ${kTableVariables}.` };
    }
    const columns = Array.from({ length: count }, (_, c) => logic.textAt(x.tervix_logic_variable(c)));
    const f = Array.from({ length: 2 ** count }, (_, row) => x.tervix_logic_value(row));
    const gates = Array.from({ length: x.tervix_logic_gate_count() }, (_, g) => ({
      kind: x.tervix_logic_gate_kind(g),
      inputs: Array.from({ length: x.tervix_logic_gate_input_count(g) }, (_, i) => x.tervix_logic_gate_input(g, i)),
    }));
    return {
      expression: text.trim(), columns, f, gates, output: x.tervix_logic_output(),
      sdnf: logic.textAt(x.tervix_logic_sdnf()), sknf: logic.textAt(x.tervix_logic_sknf()),
    };
  };
  const handTable = (count, f) => {
    const x = logic.exports;
    const ones = f.reduce((bits, value, row) => (value === 1 ? bits | (1 << row) : bits), 0) >>> 0;
    const sdnf = logic.textAt(x.tervix_logic_sdnf_of_table(count, ones));
    const sknf = logic.textAt(x.tervix_logic_sknf_of_table(count, ones));
    const columns = Array.from({ length: count }, (_, c) => logic.textAt(x.tervix_logic_hand_variable(count, c)));
    // The circuit is the СДНФ's; a table with no 1 has none.
    const read = ones ? readExpression(sdnf) : null;
    return { hand: true, expression: ones ? sdnf : '', columns, f, gates: read ? read.gates : null, output: read ? read.output : 0, sdnf, sknf };
  };

  // ---- the view.
  const foreignChosen = () => document.querySelector('#forms input:checked')?.value === 'ansi';
  const tableHtml = (state, withF) => {
    const head = `<tr>${state.columns.map((c) => `<th scope="col">${escape(c)}</th>`).join('')}<th scope="col" class="f">F</th></tr>`;
    const rows = state.f.map((value, row) => {
      const cells = state.columns.map((_, c) => `<td>${(row >> (state.columns.length - 1 - c)) & 1}</td>`).join('');
      let fCell = withF && value !== null ? String(value) : '';
      if (state.hand && withF) fCell = `<button type="button" data-row="${row}" aria-label="F в строке ${row + 1}">${value === null ? '' : value}</button>`;
      return `<tr>${cells}<td class="f">${fCell}</td></tr>`;
    }).join('');
    return `<thead>${head}</thead><tbody>${rows}</tbody>`;
  };
  // A text shown anew in the node already there, and only where it differs: the line keeps its
  // layout object, and a cell whose value stays is neither laid out nor painted again.
  const setText = (element, text) => {
    const node = element.firstChild;
    if (node && node.nodeType === Node.TEXT_NODE && !node.nextSibling) {
      if (node.data !== text) node.data = text;
    } else {
      element.textContent = text;
    }
  };
  const drawn = (state) => state.gates !== null && state.columns.length <= kDrawnVariables;
  const show = (state) => {
    shown = state;
    setText(byId('builder-message'), '');
    byId('builder-result').hidden = false;
    setText(byId('builder-heading'), state.hand
      ? `Таблица ${state.columns.length} переменных: щёлкните клетки F.` : `F = ${state.expression}`);
    // A table of the same columns as the one shown differs from it only in F.
    const table = byId('builder-table');
    const shape = `${state.hand ? 'hand' : 'expression'}:${state.columns.join(' ')}`;
    if (!state.hand && table.dataset.shape === shape) {
      table.querySelectorAll('tbody td.f').forEach((cell, row) => setText(cell, String(state.f[row])));
    } else {
      table.innerHTML = tableHtml(state, true);
      table.dataset.shape = shape;
    }
    let circuit = '';
    if (drawn(state)) circuit = drawCircuit(state.columns, state.gates, state.output, foreignChosen());
    else if (!state.hand) circuit = `<p>Схема рисуется для ${kDrawnVariables} переменных и меньше: здесь только таблица.</p>`;
    byId('builder-circuit').innerHTML = circuit;
    setText(byId('builder-sdnf'), state.sdnf);
    setText(byId('builder-sknf'), state.sknf);
    byId('builder-print').disabled = !drawn(state);
  };
  const refuse = (message) => {
    shown = null;
    byId('builder-result').hidden = true;
    byId('builder-message').textContent = message;
  };
  const build = () => {
    const read = readExpression(byId('builder-expression').value);
    if (read.error) refuse(read.error);
    else show(read);
  };
  const startHand = (count) => {
    const state = handTable(count, new Array(2 ** count).fill(null));
    show(state);
  };
  const toggleRow = (row) => {
    const f = shown.f.slice();
    f[row] = f[row] === 1 ? 0 : 1;
    show(handTable(shown.columns.length, f));
    byId('builder-table').querySelector(`button[data-row="${row}"]`).focus();
  };

  // ---- the two cards, for the pupils and with the answers, each an A5 sheet.
  const card = (state, answers) => {
    const title = answers ? 'Карточка: ответы' : 'Карточка';
    const expression = state.hand ? state.sdnf : state.expression;
    const forms = answers ? `<p>СДНФ: ${escape(state.sdnf)}</p><p>СКНФ: ${escape(state.sknf)}</p>` : '';
    const plain = { ...state, hand: false };
    return `<section class="builder-card"><h2>${title}</h2><p>F = ${escape(expression)}</p>`
      + `${drawCircuit(state.columns, state.gates, state.output, foreignChosen())}`
      + `<table>${tableHtml(plain, answers)}</table>${forms}</section>`;
  };
  const printCards = () => {
    if (!shown || !drawn(shown)) return;
    byId('builder-cards').innerHTML = card(shown, false) + card(shown, true);
    document.body.classList.add('builder-printing');
    window.print();
  };

  const attach = (loaded) => {
    logic = loaded;
    byId('builder-form').addEventListener('submit', (event) => {
      event.preventDefault();
      build();
    });
    for (const button of document.querySelectorAll('#builder-hand button')) {
      button.addEventListener('click', () => startHand(Number(button.dataset.count)));
    }
    byId('builder-table').addEventListener('click', (event) => {
      const cell = event.target.closest('button[data-row]');
      if (cell && shown && shown.hand) toggleRow(Number(cell.dataset.row));
    });
    byId('builder-print').addEventListener('click', printCards);
    window.addEventListener('afterprint', () => document.body.classList.remove('builder-printing'));
    for (const radio of document.querySelectorAll('#forms input')) {
      radio.addEventListener('change', () => { if (shown) show(shown); });
    }
    root.dataset.builderReady = 'true';
  };
  // Not before the trainer is usable: after the page's next two frames, or within a second.
  let started = false;
  const start = () => {
    if (started) return;
    started = true;
    const parts = byId('tervix-builder-parts');
    for (const style of parts.content.querySelectorAll('style')) document.head.append(style);
    byId('options').after(parts.content);
    parts.remove();
    tervixModule(JSON.parse(byId('tervix-builder-module').textContent)).then(attach);
  };
  if (document.visibilityState === 'hidden') setTimeout(start, 0);
  else requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(start, 0)));
  setTimeout(start, 1000);
})();
