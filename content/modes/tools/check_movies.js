'use strict';
// Looks inside every built lesson movie: the data written into it must be
// what its template reads, every line's pinyin must give one syllable to each
// Chinese character (or the movie puts syllables over the wrong characters),
// and every text must fit the GB2312 font the movies are shown with.
//
//   node check_movies.js DATABASE_DIR

const fs = require('fs');
const path = require('path');
const swf = require('./swf');
const gb2312 = require('./gb2312');

const databaseDir = process.argv[2];
if (!databaseDir) {
  console.error('usage: check_movies.js DATABASE_DIR');
  process.exit(2);
}

// What each folder's template reads; a missing field shows a blank stage.
const FOLDERS = {
  py: ['symbol', 'group', 'kind', 'tones', 'examples'],
  s: ['theme', 'title', 'titlePinyin', 'byline', 'lines'],
  g: ['title', 'kind', 'items'],
  e: ['title', 'titlePinyin', 'scene', 'lines'],
  c: ['title', 'titlePinyin', 'picture', 'color', 'pages', 'moral'],
  san: ['theme', 'title', 'byline', 'lines'],
  di: ['theme', 'title', 'byline', 'lines'],
  bai: ['theme', 'title', 'byline', 'lines'],
};
const SCENES = ['mouse', 'fruit', 'squirrel', 'boat', 'saw', 'bugs', 'snow', 'village', 'stars', 'hammer', 'sun', 'stool'];
const PICTURES = ['sun', 'moon', 'mountain', 'water', 'fire', 'tree', 'fish', 'flower', 'rain', 'field', 'star', 'cloud'];

const problems = [];
const problem = (where, what) => problems.push(`${where}: ${what}`);
const isHan = (ch) => /[\u3400-\u9fff]/.test(ch);

// Every {t, p} pair anywhere in the data: a line of text and its pinyin.
function checkLines(value, where) {
  if (Array.isArray(value)) {
    value.forEach((v, i) => checkLines(v, `${where}[${i}]`));
    return;
  }
  if (value === null || typeof value !== 'object') return;
  if (typeof value.t === 'string' && typeof value.p === 'string') {
    const han = [...value.t].filter(isHan).length;
    const syllables = value.p.split(' ').filter((s) => s !== '').length;
    if (han !== syllables) problem(where, `${han} characters but ${syllables} syllables in ${value.t}`);
  }
  for (const [key, v] of Object.entries(value)) checkLines(v, `${where}.${key}`);
}

function checkGame(data, where) {
  if (!Array.isArray(data.items) || data.items.length < 3) {
    problem(where, 'a game needs at least three items to offer three choices');
    return;
  }
  for (const item of data.items) {
    if (data.kind === 'picture' && !PICTURES.includes(item.picture)) problem(where, `no picture ${item.picture}`);
    if (data.kind === 'strokes' && !(Number.isInteger(item.strokes) && item.strokes > 0)) {
      problem(where, `bad stroke count for ${item.t}`);
    }
  }
  if (data.kind === 'match' && new Set(data.items.map((i) => i.p)).size < 3) {
    problem(where, 'fewer than three different readings to choose from');
  }
}

let count = 0;
for (const [folder, fields] of Object.entries(FOLDERS)) {
  const dir = path.join(databaseDir, folder);
  const names = fs.existsSync(dir) ? fs.readdirSync(dir).filter((n) => n.endsWith('.swf')) : [];
  if (names.length === 0) problem(folder, 'no movies');
  for (const name of names) {
    const where = `${folder}/${name}`;
    count++;
    let data;
    try {
      const payload = swf.binaryData(fs.readFileSync(path.join(dir, name)));
      if (payload === null) throw new Error('no lesson data in the movie');
      data = JSON.parse(payload.toString('utf8'));
    } catch (error) {
      problem(where, error.message);
      continue;
    }
    for (const field of fields) if (data[field] === undefined) problem(where, `no ${field}`);
    checkLines(data, where);
    const outside = gb2312.missing(JSON.stringify(data));
    if (outside.length > 0) problem(where, `outside GB2312: ${outside.join(' ')}`);
    if (folder === 'e' && !SCENES.includes(data.scene)) problem(where, `no scene ${data.scene}`);
    if (folder === 'g') checkGame(data, where);
    if (data.lines !== undefined && (!Array.isArray(data.lines) || data.lines.length === 0)) problem(where, 'no lines');
  }
}

const offline = path.join(databaseDir, 'offline', 'needs-internet.swf');
if (!fs.existsSync(offline)) problem('offline', 'needs-internet.swf is missing');

if (problems.length > 0) {
  for (const p of problems) console.error(p);
  console.error(`${problems.length} problem(s) in the lesson movies`);
  process.exit(1);
}
console.log(`${count} lesson movies carry well-formed lessons`);
