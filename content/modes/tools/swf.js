'use strict';
// Just enough of the SWF format to put a lesson's data into a compiled movie:
// the movie carries its data in its one DefineBinaryData tag, and a copy of
// the movie with other bytes in that tag is the movie of another lesson.

const zlib = require('zlib');

const DEFINE_BINARY_DATA = 87;

function body(swf) {
  const signature = swf.toString('latin1', 0, 3);
  if (signature === 'FWS') return swf.subarray(8);
  if (signature === 'CWS') return zlib.inflateSync(swf.subarray(8));
  throw new Error(`not a SWF movie (signature ${JSON.stringify(signature)})`);
}

// Offsets of the tags after the header's frame rectangle, rate and count.
function* tags(data) {
  const bits = data[0] >> 3;
  let at = Math.ceil((5 + 4 * bits) / 8) + 4;
  while (at + 2 <= data.length) {
    const word = data.readUInt16LE(at);
    const code = word >> 6;
    let length = word & 0x3f;
    let header = 2;
    if (length === 0x3f) {
      length = data.readUInt32LE(at + 2);
      header = 6;
    }
    yield { code, at, header, length };
    if (code === 0) return;
    at += header + length;
  }
}

// The movie with the payload of its DefineBinaryData tag replaced.
function withBinaryData(swf, payload) {
  const data = body(swf);
  const found = [...tags(data)].filter((tag) => tag.code === DEFINE_BINARY_DATA);
  if (found.length !== 1) throw new Error(`expected one DefineBinaryData tag, found ${found.length}`);
  const tag = found[0];
  // Character id (2 bytes) and the reserved word (4 bytes) stay as they were.
  const keep = data.subarray(tag.at + tag.header, tag.at + tag.header + 6);
  const content = Buffer.concat([keep, payload]);
  const header = Buffer.alloc(6);
  header.writeUInt16LE((DEFINE_BINARY_DATA << 6) | 0x3f, 0);
  header.writeUInt32LE(content.length, 2);
  const patched = Buffer.concat([
    data.subarray(0, tag.at), header, content, data.subarray(tag.at + tag.header + tag.length),
  ]);
  const out = Buffer.alloc(8);
  out.write('CWS', 0, 'latin1');
  out[3] = swf[3];
  out.writeUInt32LE(patched.length + 8, 4);
  return Buffer.concat([out, zlib.deflateSync(patched, { level: 9 })]);
}

// The payload of the movie's DefineBinaryData tag (for checks).
function binaryData(swf) {
  const data = body(swf);
  const tag = [...tags(data)].find((t) => t.code === DEFINE_BINARY_DATA);
  if (!tag) return null;
  return data.subarray(tag.at + tag.header + 6, tag.at + tag.header + tag.length);
}

module.exports = { withBinaryData, binaryData };
