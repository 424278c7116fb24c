// The answers stay with the teacher: the pupils' page and the SCORM package carry the lesson
// form and the foreign form of the pictures and nothing with the answers; the teacher's page
// carries those and the reference form «с ответами» too. With PICTURES_DIR (the build's
// pictures), each form's pictures are checked to be the art generator's pictures of that form.
// Usage: node audience_test.mjs PAGE.html SCORM.zip TEACHER.html [PICTURES_DIR]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { pageDataOf } from './page_data.mjs';
import { pictureAddress } from '../picture_address.mjs';

const [pageFile, scormFile, teacherFile, picturesDir] = process.argv.slice(2);
const unpacked = mkdtempSync(join(tmpdir(), 'tervix-audience-'));
after(() => rmSync(unpacked, { recursive: true, force: true }));
execFileSync('unzip', ['-q', scormFile, '-d', unpacked]);

const teacher = pageDataOf(teacherFile);
const formPictures = (data, key) => data.forms.find((form) => form.key === key).pictures.map((i) => data.pictures[i]);
const answers = formPictures(teacher, 'reference');
const pupilsCases = [['the pupils\' page', pageFile], ['the SCORM package\'s page', join(unpacked, 'tervix.html')]];

test('the teacher\'s page has the three forms, and the form with the answers has pictures of its own', () => {
  assert.deepEqual(teacher.forms.map((form) => [form.key, form.label]),
    [['lesson', 'ГОСТ'], ['reference', 'ГОСТ, с ответами'], ['ansi', 'Зарубежные']]);
  for (const key of ['lesson', 'ansi']) {
    for (const picture of formPictures(teacher, key)) assert.ok(!answers.includes(picture), key);
  }
});

for (const [name, file] of pupilsCases) {
  test(`${name}: the lesson form and the foreign form, the teacher's very pictures, and no picture with the answers`, () => {
    const pupils = pageDataOf(file);
    assert.deepEqual(pupils.forms.map((form) => [form.key, form.label]), [['lesson', 'ГОСТ'], ['ansi', 'Зарубежные']]);
    for (const key of ['lesson', 'ansi']) assert.deepEqual(formPictures(pupils, key), formPictures(teacher, key), key);
    // Anywhere in the file and in its packed blocks, not only where the page looks for pictures.
    for (const [index, picture] of answers.entries()) {
      assert.ok(!pupils.text.includes(picture) && !pupils.text.includes(JSON.stringify(picture).slice(1, -1)),
        `the answers' picture ${index + 1}`);
    }
    assert.doesNotMatch(pupils.text, /с ответами|reference/i);
    // «Результаты класса» is the teacher's alone: the pupils' page cannot read the class's codes.
    assert.doesNotMatch(pupils.text, /Результаты класса|class-results|tervix_result_read\(/);
  });
}

test('the teacher\'s page holds «Результаты класса»', () => {
  assert.match(teacher.text, /<summary>Результаты класса<\/summary>/);
});

test('the SCORM package carries the pupils\' page as it is', () => {
  assert.ok(readFileSync(join(unpacked, 'tervix.html')).equals(readFileSync(pageFile)));
});

if (picturesDir) {
  test('each form\'s pictures are the art generator\'s pictures of that form', () => {
    for (const key of ['lesson', 'reference', 'ansi']) {
      // Every element the generator drew, in the order of their numbers.
      const count = readdirSync(join(picturesDir, key)).filter((name) => name.endsWith('.svg')).length;
      assert.ok(count > 0, key);
      const drawn = Array.from({ length: count }, (_, i) => pictureAddress(join(picturesDir, key, `${i + 1}.svg`)));
      assert.deepEqual(formPictures(teacher, key), drawn, key);
    }
  });
}
