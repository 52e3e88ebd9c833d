'use strict';
// The program's own texts are GB2312, and the movies' font covers GB2312 and
// pinyin: every text that ends up in a catalogue or on a movie's stage must
// stay inside that set. Node has no GB2312 encoder, so the table is built by
// decoding every two-byte GB2312 code once.

let table = null;

function build() {
  const decoder = new TextDecoder('gb18030');
  table = new Map();
  for (let row = 0xa1; row <= 0xf7; row++) {
    for (let cell = 0xa1; cell <= 0xfe; cell++) {
      const text = decoder.decode(Uint8Array.of(row, cell));
      if (text.length === 1 && text !== '\ufffd' && text.charCodeAt(0) >= 0x80) {
        table.set(text, [row, cell]);
      }
    }
  }
}

function bytesOf(ch) {
  if (table === null) build();
  return table.get(ch);
}

// Characters of text that GB2312 cannot hold.
function missing(text) {
  const out = [];
  for (const ch of text) {
    if (ch.codePointAt(0) < 0x80) continue;
    if (bytesOf(ch) === undefined && !out.includes(ch)) out.push(ch);
  }
  return out;
}

// Encodes text as GB2312 bytes; throws on a character outside it.
function encode(text) {
  const bytes = [];
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (code < 0x80) {
      bytes.push(code);
      continue;
    }
    const pair = bytesOf(ch);
    if (pair === undefined) {
      throw new Error(`"${ch}" (U+${code.toString(16).toUpperCase()}) is not in GB2312: ${text}`);
    }
    bytes.push(pair[0], pair[1]);
  }
  return Buffer.from(bytes);
}

module.exports = { missing, encode };
