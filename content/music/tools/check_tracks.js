'use strict';
// Checks the built music folder: the music movie is there, and every track
// is a short mono 64 kbit/s MP3 loop that really sounds (decoded with LAME
// and measured), one of them with a Chinese file name, as the program must
// pass such names through to the music movie unchanged.
//
//   node check_tracks.js MUSIC_DIR LAME

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const [musicDir, lame] = process.argv.slice(2);
if (!lame) {
  console.error('usage: check_tracks.js MUSIC_DIR LAME');
  process.exit(2);
}

const problems = [];
const problem = (where, what) => problems.push(`${where}: ${what}`);

// The first MPEG audio frame header after any ID3v2 tag.
function firstFrame(bytes) {
  let at = 0;
  if (bytes.toString('latin1', 0, 3) === 'ID3') {
    at = 10 + ((bytes[6] << 21) | (bytes[7] << 14) | (bytes[8] << 7) | bytes[9]);
  }
  for (; at + 4 <= bytes.length; at++) {
    if (bytes[at] === 0xff && (bytes[at + 1] & 0xe0) === 0xe0) {
      const mpeg1 = (bytes[at + 1] & 0x18) === 0x18;
      const index = bytes[at + 2] >> 4;
      const rates = mpeg1 ? [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
        : [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160];
      return { kbps: rates[index], mono: bytes[at + 3] >> 6 === 3 };
    }
  }
  return null;
}

// Duration and loudness of a decoded 16-bit PCM WAV.
function measure(wav) {
  const bytes = fs.readFileSync(wav);
  let at = 12;
  let format = null;
  while (at + 8 <= bytes.length) {
    const id = bytes.toString('latin1', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') format = { channels: bytes.readUInt16LE(at + 10), rate: bytes.readUInt32LE(at + 12) };
    if (id === 'data') {
      const samples = Math.floor(Math.min(size, bytes.length - at - 8) / 2);
      let sum = 0;
      for (let i = 0; i < samples; i++) sum += (bytes.readInt16LE(at + 8 + i * 2) / 32768) ** 2;
      return { seconds: samples / format.channels / format.rate, rms: Math.sqrt(sum / samples) };
    }
    at += 8 + size + (size % 2);
  }
  throw new Error('no audio data');
}

if (!fs.existsSync(path.join(musicDir, 'music.swf'))) problem('music.swf', 'missing');
const tracks = fs.existsSync(musicDir) ? fs.readdirSync(musicDir).filter((n) => n.toLowerCase().endsWith('.mp3')) : [];
if (tracks.length < 4) problem(musicDir, `${tracks.length} tracks, fewer than 4`);
if (!tracks.some((n) => /[^\x00-\x7f]/.test(n))) problem(musicDir, 'no track with a Chinese name');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tracks-'));
try {
  for (const name of tracks) {
    const file = path.join(musicDir, name);
    const frame = firstFrame(fs.readFileSync(file));
    if (!frame) {
      problem(name, 'no MP3 frame');
      continue;
    }
    if (frame.kbps !== 64 || !frame.mono) problem(name, `${frame.kbps} kbit/s ${frame.mono ? 'mono' : 'stereo'}, not 64 mono`);
    const wav = path.join(scratch, 'decoded.wav');
    execFileSync(lame, ['--quiet', '--decode', file, wav]);
    const { seconds, rms } = measure(wav);
    if (seconds < 20 || seconds > 40) problem(name, `${seconds.toFixed(1)} s long, not a 20 to 40 s loop`);
    // The tunes are rendered at about -15 dB RMS; silence or a broken
    // render is far below that.
    if (rms < 0.03) problem(name, `RMS ${rms.toFixed(4)}: (nearly) silent`);
    console.log(`${name}: ${seconds.toFixed(1)} s, RMS ${rms.toFixed(3)}`);
  }
} finally {
  fs.rmSync(scratch, { recursive: true, force: true });
}

if (problems.length > 0) {
  for (const p of problems) console.error(p);
  process.exit(1);
}
console.log(`${tracks.length} music tracks in order`);
