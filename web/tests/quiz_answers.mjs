// The right answer to a task of «Проверь себя», told without the module: from the truth the
// table (quiz_cases.h) writes by hand, and for an expression task by reading each offered
// expression as a pupil reads the school notation (¬ first, then ∧ or &, then ∨, then ⊕ and ≡).
// A task: { kind: 'element' | 'output' | 'expression', element (the name), circuit (the id),
// inputs: [0, 1, ...], choices: ['Y = 0', 'Y = 1'] or ['Y = …', ...] }.

const rowOf = (inputs) => inputs.reduce((row, value) => row * 2 + value, 0);

// The value of an expression for inputs X1.. (1-based in the text); null if it does not read.
export const readExpression = (text, inputs) => {
  const tokens = text.replace(/^Y = /, '').match(/X\d|[¬∧&∨⊕≡()]/g) || [];
  let at = 0;
  const take = (...which) => (which.includes(tokens[at]) ? tokens[at++] : null);
  const primary = () => {
    if (take('¬')) return 1 - primary();
    if (take('(')) {
      const v = loosest();
      if (!take(')')) throw new Error(`no ) in ${text}`);
      return v;
    }
    const token = tokens[at++];
    if (!/^X\d$/.test(token || '')) throw new Error(`cannot read ${text}`);
    return inputs[Number(token[1]) - 1];
  };
  const and = () => { let v = primary(); while (take('∧', '&')) v &= primary(); return v; };
  const or = () => { let v = and(); while (take('∨')) v |= and(); return v; };
  function loosest() {
    let v = or();
    for (let op = take('⊕', '≡'); op; op = take('⊕', '≡')) v = op === '⊕' ? v ^ or() : Number(v === or());
    return v;
  }
  const value = loosest();
  if (at !== tokens.length) throw new Error(`left over in ${text}`);
  return value;
};

export const rightChoice = (task, quizCases) => {
  if (task.kind === 'element') {
    const outputs = quizCases.elements[task.element];
    if (!outputs) throw new Error(`no truth for the element ${task.element}`);
    return Number(outputs[rowOf(task.inputs)]);
  }
  const outputs = quizCases.circuits[task.circuit];
  if (!outputs) throw new Error(`no truth for the circuit ${task.circuit}`);
  if (task.kind === 'output') return Number(outputs[rowOf(task.inputs)]);
  const count = Math.log2(outputs.length);
  const matching = task.choices.map((text, index) => {
    for (let row = 0; row < outputs.length; row += 1) {
      const inputs = [...Array(count)].map((_, i) => (row >> (count - 1 - i)) & 1);
      if (readExpression(text, inputs) !== Number(outputs[row])) return -1;
    }
    return index;
  }).filter((index) => index >= 0);
  if (matching.length !== 1) throw new Error(`${matching.length} of the choices compute ${task.circuit}: ${task.choices}`);
  return matching[0];
};

// A wrong choice: for Y the other value, for an expression the next one round.
export const wrongChoice = (task, right) => (right + 1) % task.choices.length;
