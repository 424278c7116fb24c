'use strict';
// The pictures after the first one come packed: JSON, deflated, as base64 (bytesOfBase64 is
// the trainer's, page.js). This script comes right after the trainer's, before them, and unpacks
// a raw DEFLATE stream (RFC 1951) at once, without waiting for another task. Packed, the parser
// reads a twelfth of their SVG text, and a slow connection brings «Проверь себя» and the other
// forms that much sooner.
const tervixInflate = (() => {
  const lengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
  const lengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const distanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const distanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
  // The order in which a dynamic block gives the lengths of the code-length code.
  const lengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  const kMaxBits = 15;
  const damaged = (why) => new Error(`the packed data is damaged: ${why}`);

  // A canonical Huffman code from its lengths: how many codes of each length, and the symbols in
  // the order of their codes.
  const huffman = (lengths) => {
    const counts = new Uint16Array(kMaxBits + 1);
    for (const length of lengths) counts[length] += 1;
    counts[0] = 0;
    const offsets = new Uint16Array(kMaxBits + 2);
    for (let length = 1; length <= kMaxBits; length += 1) offsets[length + 1] = offsets[length] + counts[length];
    const symbols = new Uint16Array(lengths.length);
    lengths.forEach((length, symbol) => { if (length) symbols[offsets[length]++] = symbol; });
    return { counts, symbols };
  };
  let fixed = null;
  const fixedCodes = () => {
    if (!fixed) {
      const lengths = new Array(288).fill(8, 0, 144).fill(9, 144, 256).fill(7, 256, 280).fill(8, 280, 288);
      fixed = { literals: huffman(lengths), distances: huffman(new Array(30).fill(5)) };
    }
    return fixed;
  };

  return (input) => {
    let position = 0;
    let bitBuffer = 0;
    let bitCount = 0;
    let output = new Uint8Array(Math.max(1024, input.length * 8));
    let size = 0;
    const bits = (count) => {
      while (bitCount < count) {
        if (position >= input.length) throw damaged('it ends too early');
        bitBuffer |= input[position++] << bitCount;
        bitCount += 8;
      }
      const value = bitBuffer & ((1 << count) - 1);
      bitBuffer >>>= count;
      bitCount -= count;
      return value;
    };
    const room = (more) => {
      if (size + more <= output.length) return;
      const larger = new Uint8Array(Math.max(output.length * 2, size + more));
      larger.set(output.subarray(0, size));
      output = larger;
    };
    // Codes are read bit by bit, the first bit the code's highest.
    const decode = ({ counts, symbols }) => {
      let code = 0;
      let first = 0;
      let index = 0;
      for (let length = 1; length <= kMaxBits; length += 1) {
        code |= bits(1);
        const count = counts[length];
        if (code - first < count) return symbols[index + code - first];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
      }
      throw damaged('a code that no table has');
    };
    const dynamicCodes = () => {
      const literalCount = bits(5) + 257;
      const distanceCount = bits(5) + 1;
      const lengthCodeCount = bits(4) + 4;
      if (literalCount > 286 || distanceCount > 30) throw damaged('too many codes');
      const lengthLengths = new Array(19).fill(0);
      for (let i = 0; i < lengthCodeCount; i += 1) lengthLengths[lengthOrder[i]] = bits(3);
      const lengthCode = huffman(lengthLengths);
      const lengths = [];
      while (lengths.length < literalCount + distanceCount) {
        const symbol = decode(lengthCode);
        if (symbol < 16) {
          lengths.push(symbol);
          continue;
        }
        let repeated = 0;
        let times;
        if (symbol === 16) {
          if (lengths.length === 0) throw damaged('a repeat with nothing before it');
          repeated = lengths[lengths.length - 1];
          times = 3 + bits(2);
        } else if (symbol === 17) {
          times = 3 + bits(3);
        } else {
          times = 11 + bits(7);
        }
        if (lengths.length + times > literalCount + distanceCount) throw damaged('too many code lengths');
        for (let i = 0; i < times; i += 1) lengths.push(repeated);
      }
      if (lengths[256] === 0) throw damaged('no end of block');
      return { literals: huffman(lengths.slice(0, literalCount)), distances: huffman(lengths.slice(literalCount)) };
    };

    let last = 0;
    while (!last) {
      last = bits(1);
      const type = bits(2);
      if (type === 0) {
        // Stored: from the next byte on, its length and the length's complement, then the bytes.
        bitBuffer = 0;
        bitCount = 0;
        if (position + 4 > input.length) throw damaged('it ends too early');
        const length = input[position] | (input[position + 1] << 8);
        const complement = input[position + 2] | (input[position + 3] << 8);
        if (length !== (~complement & 0xffff)) throw damaged('a stored block\'s length');
        position += 4;
        if (position + length > input.length) throw damaged('it ends too early');
        room(length);
        output.set(input.subarray(position, position + length), size);
        size += length;
        position += length;
        continue;
      }
      if (type === 3) throw damaged('a block of no known type');
      const { literals, distances } = type === 1 ? fixedCodes() : dynamicCodes();
      for (;;) {
        let symbol = decode(literals);
        if (symbol < 256) {
          room(1);
          output[size++] = symbol;
          continue;
        }
        if (symbol === 256) break;
        symbol -= 257;
        if (symbol >= 29) throw damaged('a length that is none');
        const length = lengthBase[symbol] + bits(lengthExtra[symbol]);
        const distanceSymbol = decode(distances);
        if (distanceSymbol >= 30) throw damaged('a distance that is none');
        const distance = distanceBase[distanceSymbol] + bits(distanceExtra[distanceSymbol]);
        if (distance > size) throw damaged('a distance before the start');
        room(length);
        for (let i = 0; i < length; i += 1, size += 1) output[size] = output[size - distance];
      }
    }
    return output.slice(0, size);
  };
})();

// A block of values the page carries packed: JSON, deflated, as base64.
const tervixUnpack = (base64) => JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(tervixInflate(bytesOfBase64(base64))));
