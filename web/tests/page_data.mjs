// What a built page carries, read from its file: the trainer module, the picture forms and every
// picture, the window's first one (in the picture's src) first and then the ones at the end.
import { readFileSync } from 'node:fs';
import { inflateRawSync } from 'node:zlib';

const jsonScript = (html, id) => {
  const found = new RegExp(`<script id="${id}" type="application/json">(.*?)</script>`, 's').exec(html);
  if (!found) throw new Error(`the page has no script ${id}`);
  return JSON.parse(found[1]);
};
// The blocks of later pictures are packed (JSON, deflated, base64): read here with node's own
// zlib, not the page's unpacking.
const packedScript = (html, id) => {
  const found = new RegExp(`<script id="${id}" type="text/plain">([A-Za-z0-9+/=]*)</script>`).exec(html);
  if (!found) throw new Error(`the page has no packed block ${id}`);
  return inflateRawSync(Buffer.from(found[1], 'base64')).toString('utf8');
};
const unescapeAttribute = (text) => text.replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');

export const pageDataOf = (file) => {
  const html = readFileSync(file, 'utf8');
  const first = /<img id="picture" src="([^"]*)"/.exec(html);
  if (!first) throw new Error(`${file}: the window's picture has no src`);
  const data = jsonScript(html, 'tervix-data');
  // The file's text with the packed blocks' text, for a search of everything the page carries.
  const blocks = ['tervix-next-pictures', 'tervix-pictures'].map((id) => packedScript(html, id));
  return { ...data, circuits: jsonScript(html, 'tervix-circuits'), html, text: [html, ...blocks].join('\n'),
    pictures: [unescapeAttribute(first[1]), ...blocks.flatMap((block) => JSON.parse(block))] };
};
// The pictures of the form KEY, in the window's order.
export const formPictures = (data, key) => data.forms.find((form) => form.key === key).pictures.map((index) => data.pictures[index]);
