// A picture file as the data: address the page carries it in.
// SVG goes in as text, which costs the page about its own size; a PNG as base64, a third more.
import { readFileSync } from 'node:fs';

// Cairo writes coordinates to six decimals; hundredths of a picture pixel are a fiftieth of a
// device pixel even at twice the density, and a fifth less to carry. It also numbers its
// surfaces across the whole run: the root group's id, referred to by nothing, goes, so that
// the same drawing gives the same text and is stored once.
const roundedSvg = (text) => text.replace(/(\d+\.\d{2})\d+/g, '$1').replace(/ id="surface\d+"/g, '');

export const pictureAddress = (file) => (file.endsWith('.svg')
  ? `data:image/svg+xml,${roundedSvg(readFileSync(file, 'utf8')).replace(/[%#<>"\n\r]/g, (c) => encodeURIComponent(c))}`
  : `data:image/png;base64,${readFileSync(file).toString('base64')}`);
