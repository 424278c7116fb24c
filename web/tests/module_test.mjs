// The web edition's trainer module under node: every walk of the behaviour table
// (behaviour_cases.h, printed as JSON), click by click, against the module's state and texts.
// Usage: node module_test.mjs TRAINER.wasm CASES.json
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';

const [moduleFile, casesFile] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
const bytes = readFileSync(moduleFile);

const load = async () => {
  const { instance } = await WebAssembly.instantiate(bytes, {});
  const trainer = instance.exports;
  trainer._initialize();
  const decoder = new TextDecoder('utf-8', { fatal: true });
  const textAt = (address) => {
    const memory = new Uint8Array(trainer.memory.buffer);
    let end = address;
    while (memory[end] !== 0) end += 1;
    return decoder.decode(memory.subarray(address, end));
  };
  return { trainer, textAt };
};

test('the module needs nothing from its host', () => {
  assert.deepEqual(WebAssembly.Module.imports(new WebAssembly.Module(bytes)), []);
});

for (const walk of cases.walks) {
  test(`walk ${walk.name}`, async () => {
    const { trainer, textAt } = await load();
    const clicks = { inputA: trainer.tervix_click_input_a, inputB: trainer.tervix_click_input_b,
      back: trainer.tervix_click_back, next: trainer.tervix_click_next };
    trainer.tervix_start();
    walk.rows.forEach((row, index) => {
      if (row.click) clicks[row.click]();
      const shown = {
        element: trainer.tervix_element_number(),
        label: textAt(trainer.tervix_element_label()),
        backEnabled: trainer.tervix_back_enabled() === 1,
        nextEnabled: trainer.tervix_next_enabled() === 1,
        inputA: textAt(trainer.tervix_input_a_text()),
        inputB: textAt(trainer.tervix_input_b_text()),
        output: textAt(trainer.tervix_output_text()),
      };
      const expected = { ...row, label: cases.elementLabels[row.element - 1] };
      delete expected.click;
      assert.deepEqual(shown, expected, `row ${index} (${row.click || 'start'})`);
    });
  });
}

// The progress an LMS keeps: one bit per element and input combination, complete after all
// sixteen, nothing claimed by saved bits beyond them.
test('progress: the truth tables walk completes it, and restoring drops unknown bits', async () => {
  const { trainer } = await load();
  trainer.tervix_start();
  assert.equal(trainer.tervix_progress(), 0);
  const truth = cases.walks.find((walk) => walk.name === 'TruthTables');
  const clicks = { inputA: trainer.tervix_click_input_a, inputB: trainer.tervix_click_input_b,
    back: trainer.tervix_click_back, next: trainer.tervix_click_next };
  truth.rows.slice(0, 8).forEach((row) => row.click && clicks[row.click]());
  assert.equal(trainer.tervix_progress(), 0b1111, 'the four combinations of element 1');
  assert.equal(trainer.tervix_completed(), 0);
  truth.rows.slice(8).forEach((row) => row.click && clicks[row.click]());
  assert.equal(trainer.tervix_progress() >>> 0, 0xffff);
  assert.equal(trainer.tervix_completed(), 1);

  const fresh = (await load()).trainer;
  fresh.tervix_restore_progress(0xffffffff);
  assert.equal(fresh.tervix_progress() >>> 0, 0xffff);
  fresh.tervix_restore_progress(0x00f0);
  fresh.tervix_start();
  assert.equal(fresh.tervix_progress(), 0x00f0, 'a start keeps the restored progress');
  assert.equal(fresh.tervix_completed(), 0);
});
