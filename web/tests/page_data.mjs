// What a built page carries, read from its file: the trainer module, the picture forms and every
// picture, the window's first one (in the picture's src) first and then the ones at the end.
import { readFileSync } from 'node:fs';

const jsonScript = (html, id) => {
  const found = new RegExp(`<script id="${id}" type="application/json">(.*?)</script>`, 's').exec(html);
  if (!found) throw new Error(`the page has no script ${id}`);
  return JSON.parse(found[1]);
};
const unescapeAttribute = (text) => text.replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');

export const pageDataOf = (file) => {
  const html = readFileSync(file, 'utf8');
  const first = /<img id="picture" src="([^"]*)"/.exec(html);
  if (!first) throw new Error(`${file}: the window's picture has no src`);
  const data = jsonScript(html, 'tervix-data');
  return { ...data, circuits: jsonScript(html, 'tervix-circuits'), html, pictures: [unescapeAttribute(first[1]), ...jsonScript(html, 'tervix-next-pictures'), ...jsonScript(html, 'tervix-pictures')] };
};
