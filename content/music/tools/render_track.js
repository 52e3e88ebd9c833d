'use strict';
// Renders one background-music track of melodies.json to a mono 16-bit WAV:
//
//   node render_track.js MELODIES_JSON TRACK_FILE_NAME OUT_WAV
//
// A soft bell-like voice plays the melody over a quiet broken-chord
// accompaniment with one gentle echo. The track is rendered as a ring exactly
// one pass of the tune long: the tails of the last notes wrap around onto
// its beginning, so the music movie can loop it without a bump.

const fs = require('fs');

const RATE = 22050;
const [melodiesFile, trackName, outFile] = process.argv.slice(2);
if (!outFile) {
  console.error('usage: render_track.js MELODIES_JSON TRACK_FILE_NAME OUT_WAV');
  process.exit(2);
}
const track = JSON.parse(fs.readFileSync(melodiesFile, 'utf8')).find((t) => t.file === trackName);
if (!track) throw new Error(`no track ${trackName} in ${melodiesFile}`);

const SEMITONES = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };

function frequency(name) {
  const m = /^([A-G])([#b]?)(\d)$/.exec(name);
  if (!m) throw new Error(`bad note ${name}`);
  const midi = 12 * (Number(m[3]) + 1) + SEMITONES[m[1]] + (m[2] === '#' ? 1 : m[2] === 'b' ? -1 : 0);
  return 440 * Math.pow(2, (midi - 69) / 12);
}

// "C4:1 R:0.5 ..." as [{name, beats}].
function parse(text) {
  return text.trim().split(/\s+/).map((token) => {
    const [name, beats] = token.split(':');
    return { name, beats: Number(beats) };
  });
}

const secondsPerBeat = 60 / track.tempo;
const melody = parse(track.melody);
const chords = parse(track.chords);
const beats = melody.reduce((sum, n) => sum + n.beats, 0);
if (Math.abs(beats - chords.reduce((sum, c) => sum + c.beats, 0)) > 1e-9) {
  throw new Error(`${track.file}: melody and chords differ in length`);
}
const length = Math.round(beats * secondsPerBeat * RATE);
const ring = new Float64Array(length);

// Adds one note into the ring; harmonics fade faster than the fundamental.
// Oscillator and envelopes advance by recurrence: a track has thousands of
// note-samples per note and the build should not wait for Math.sin.
function note(freq, start, seconds, volume, decay) {
  const first = Math.round(start * RATE);
  const held = Math.round(seconds * RATE);
  const count = Math.round((seconds + Math.min(decay * 3, 1.5)) * RATE);
  const attack = 0.01 * RATE;
  const step = (2 * Math.PI * freq) / RATE;
  const c = Math.cos(step);
  const s = Math.sin(step);
  const fall = Math.exp(-1 / (decay * RATE));
  const fall2 = Math.exp(-1 / (0.35 * RATE));
  const fall3 = Math.exp(-1 / (0.2 * RATE));
  const release = Math.exp(-1 / (0.12 * RATE));
  let x = 1;
  let y = 0;
  let e1 = volume;
  let e2 = 0.3;
  let e3 = 0.1;
  for (let i = 0; i < count; i++) {
    const h2 = 2 * x * y; // sin 2w
    const h3 = y * (3 - 4 * y * y); // sin 3w
    const sample = y + e2 * h2 + e3 * h3;
    ring[(first + i) % length] += e1 * Math.min(1, i / attack) * sample;
    const nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
    // Let go softly once the note's time is up.
    e1 *= i < held ? fall : fall * release;
    e2 *= fall2;
    e3 *= fall3;
  }
}

let time = 0;
for (const n of melody) {
  const seconds = n.beats * secondsPerBeat;
  if (n.name !== 'R') note(frequency(n.name), time, seconds, 0.34, 0.9);
  time += seconds;
}

const TRIADS = { C: ['C3', 'E3', 'G3'], F: ['F3', 'A3', 'C4'], G: ['G2', 'B2', 'D3'] };
time = 0;
for (const chord of chords) {
  if (chord.name !== 'R') {
    const [root, third, fifth] = TRIADS[chord.name] ?? (() => { throw new Error(`unknown chord ${chord.name}`); })();
    // A waltz leans on the first beat; other tunes walk root, fifth, third, fifth.
    const pattern = track.waltz ? [root, third, fifth] : [root, fifth, third, fifth];
    for (let beat = 0; beat < chord.beats; beat++) {
      const tone = pattern[beat % pattern.length];
      note(frequency(tone), time + beat * secondsPerBeat, secondsPerBeat, beat === 0 ? 0.16 : 0.11, 0.6);
    }
  }
  time += chord.beats * secondsPerBeat;
}

// One soft echo, also around the ring.
const delay = Math.round(0.23 * RATE);
const dry = Float64Array.from(ring);
for (let i = 0; i < length; i++) ring[(i + delay) % length] += 0.2 * dry[i];

let peak = 0;
for (const s of ring) peak = Math.max(peak, Math.abs(s));
const gain = peak > 0 ? 0.7 / peak : 0;

const data = Buffer.alloc(length * 2);
for (let i = 0; i < length; i++) {
  data.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(ring[i] * gain * 32767))), i * 2);
}
const header = Buffer.alloc(44);
header.write('RIFF', 0, 'latin1');
header.writeUInt32LE(36 + data.length, 4);
header.write('WAVEfmt ', 8, 'latin1');
header.writeUInt32LE(16, 16);
header.writeUInt16LE(1, 20); // PCM
header.writeUInt16LE(1, 22); // mono
header.writeUInt32LE(RATE, 24);
header.writeUInt32LE(RATE * 2, 28);
header.writeUInt16LE(2, 32);
header.writeUInt16LE(16, 34);
header.write('data', 36, 'latin1');
header.writeUInt32LE(data.length, 40);
fs.writeFileSync(outFile, Buffer.concat([header, data]));
