'use strict';
// Turns the hand-written lesson texts (texts/) and the classic texts of the
// chinese-poetry package into the committed lesson data (data/), with pinyin
// from pinyin-pro. Run by hand when a text changes, never by the build:
//
//   mkdir -p /tmp/texts && cd /tmp/texts && npm install chinese-poetry@2.0.1 \
//       pinyin-pro@3.29.5 opencc-js@1.4.2
//   NODE_PATH=/tmp/texts/node_modules node content/modes/tools/extract_texts.js
//
// chinese-poetry stores the Tang and Song texts in traditional characters;
// OpenCC turns them into simplified ones, and texts/corrections.json mends
// the few variant characters it leaves behind.

const fs = require('fs');
const path = require('path');
const { pinyin, customPinyin } = require('pinyin-pro');
const OpenCC = require('opencc-js');
const gb2312 = require('./gb2312');

const modes = path.resolve(__dirname, '..');
const texts = path.join(modes, 'texts');
const dataDir = path.join(modes, 'data');
const poetry = path.join(path.dirname(require.resolve('chinese-poetry/package.json')), 'dist');

const readJson = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));
const toSimplified = OpenCC.Converter({ from: 't', to: 'cn' });
const corrections = readJson(path.join(texts, 'corrections.json'));
customPinyin(readJson(path.join(texts, 'readings.json')));

const isHan = (ch) => /[\u3400-\u9fff]/.test(ch);

function simplified(text) {
  let out = toSimplified(text);
  for (const [from, to] of Object.entries(corrections)) out = out.split(from).join(to);
  return out;
}

function checkGb2312(text, where) {
  const bad = gb2312.missing(text);
  if (bad.length > 0) throw new Error(`${where}: not in GB2312: ${bad.join(' ')} in ${text}`);
}

// One line of text with the pinyin of its Chinese characters, in order,
// separated by spaces; punctuation carries no syllable. Our own texts may
// settle a reading right after its character, as in 长{zhǎng}.
function annotate(marked, where, options = {}) {
  const forced = new Map();
  let text = '';
  let han = 0;
  for (const part of marked.split(/(\{[^}]*\})/)) {
    if (part.startsWith('{')) {
      forced.set(han - 1, part.slice(1, -1));
      continue;
    }
    text += part;
    han += [...part].filter(isHan).length;
  }
  checkGb2312(text, where);
  // 一 and 不 keep their own tones, as dictionaries write them.
  const items = pinyin(text, { type: 'all', toneSandhi: false, ...options });
  const syllables = items.filter((item) => isHan(item.origin)).map((item, i) => forced.get(i) ?? item.pinyin);
  const hanCount = [...text].filter(isHan).length;
  if (syllables.length !== hanCount || syllables.some((s) => s === '')) {
    throw new Error(`${where}: pinyin does not cover every character of ${text}`);
  }
  return { t: text, p: syllables.join(' ') };
}

const numerals = '一二三四五六七八九十';
function chineseNumber(n) {
  if (n <= 10) return numerals[n - 1];
  if (n < 20) return '十' + numerals[n - 11];
  const tens = numerals[Math.floor(n / 10) - 1] + '十';
  return n % 10 === 0 ? tens : tens + numerals[(n % 10) - 1];
}

// Splits a paragraph into sentences that end with 。？！ (a poem's couplets).
function sentences(paragraph) {
  return paragraph.match(/[^。？！]+[。？！]?/g).map((s) => s.trim()).filter((s) => s.length > 0);
}

function firstClause(text) {
  return text.split(/[，。？！；、]/)[0];
}

function chunk(list, size) {
  const out = [];
  for (let i = 0; i < list.length; i += size) out.push(list.slice(i, i + size));
  return out;
}

// ---- poems -----------------------------------------------------------------

function loadPoemPool() {
  const pool = [];
  const add = (source, author, paragraphs) => {
    const text = simplified(paragraphs.join(''));
    // Editions with notes in brackets ("一作……") are skipped for a clean one.
    if (/[（(]/.test(text)) return;
    pool.push({ source, author: simplified(author || '').replace(/[（(].*?[）)]/g, ''), text });
  };
  // The children's anthologies come first: they hold the versions taught today.
  for (const file of ['tangshisanbaishou.json', 'qianjiashi.json']) {
    for (const group of readJson(path.join(poetry, 'mengxue', file)).content) {
      for (const poem of group.content) add(file, poem.author, poem.paragraphs);
    }
  }
  const dir = path.join(poetry, 'quantangshi');
  for (const file of fs.readdirSync(dir).sort()) {
    if (!/^poet\.(tang|song)\.\d+\.json$/.test(file)) continue;
    for (const poem of readJson(path.join(dir, file))) add(file, poem.author, poem.paragraphs);
  }
  return pool;
}

function extractPoems() {
  const pool = loadPoemPool();
  const strip = (text) => text.replace(/[，。？！；：、\s]/g, '');
  return readJson(path.join(texts, 'poems.json')).map((wanted) => {
    const hits = pool.filter((p) => p.author === wanted.author && strip(p.text).startsWith(wanted.first));
    if (hits.length === 0) throw new Error(`poem not found: ${wanted.title} (${wanted.author})`);
    // Some collections keep only a poem's first lines: take the fullest text,
    // then the one that ends its couplets with full stops, the anthologies
    // first among equals.
    const longest = Math.max(...hits.map((p) => strip(p.text).length));
    const full = hits.filter((p) => strip(p.text).length === longest);
    const stops = (p) => sentences(p.text).length;
    const found = full.find((p) => stops(p) === Math.max(...full.map(stops)));
    const entry = {
      id: wanted.id,
      title: wanted.title,
      titlePinyin: annotate(wanted.title, wanted.id).p,
      author: wanted.author,
      dynasty: wanted.dynasty,
    };
    if (wanted.online) {
      // Listed in the catalogue, served only by the content server.
      entry.online = true;
      return entry;
    }
    entry.lines = sentences(found.text).map((line) => annotate(line, wanted.id));
    return entry;
  });
}

// ---- the three primers -----------------------------------------------------

function extractSanzijing() {
  const paragraphs = readJson(path.join(poetry, 'mengxue', 'sanzijing-traditional.json')).paragraphs.map(simplified);
  return chunk(paragraphs, 4).map((part, i) => ({
    id: `sanzijing-${String(i + 1).padStart(2, '0')}`,
    title: `第${chineseNumber(i + 1)}段 ${firstClause(part[0])}`,
    heading: '三字经',
    lines: part.map((line) => annotate(line, `三字经 ${i + 1}`)),
  }));
}

function extractDizigui() {
  const book = readJson(path.join(poetry, 'mengxue', 'dizigui.json'));
  const sections = [];
  for (const chapter of book.content) {
    const name = simplified(chapter.chapter).replace('总敘', '总叙');
    // "弟子规 圣人训 首孝弟 次谨信" is written with spaces in the source.
    const lines = chapter.paragraphs.map((p) => simplified(p).trim().split(/\s+/).join('，') + '。');
    const parts = balancedChunks(lines, 4);
    parts.forEach((part, i) => {
      sections.push({
        id: `dizigui-${String(sections.length + 1).padStart(2, '0')}`,
        title: parts.length === 1 ? name : `${name}（${chineseNumber(i + 1)}）`,
        heading: '弟子规',
        lines: part.map((line) => annotate(line, `弟子规 ${name}`)),
      });
    });
  }
  return sections;
}

// Splits a list into the fewest parts of at most `size`, as even as possible,
// so that no section ends with a lonely line.
function balancedChunks(list, size) {
  const count = Math.ceil(list.length / size);
  const out = [];
  let start = 0;
  for (let i = 0; i < count; i++) {
    const length = Math.ceil((list.length - start) / (count - i));
    out.push(list.slice(start, start + length));
    start += length;
  }
  return out;
}

function extractBaijiaxing() {
  const paragraphs = readJson(path.join(poetry, 'mengxue', 'baijiaxing.json')).paragraphs.map(simplified);
  return balancedChunks(paragraphs, 4).map((part, i) => ({
    id: `baijiaxing-${String(i + 1).padStart(2, '0')}`,
    title: `第${chineseNumber(i + 1)}段 ${part[0].slice(0, 4)}`,
    heading: '百家姓',
    lines: part.map((line) => annotate(line, `百家姓 ${i + 1}`, { surname: 'all' })),
  }));
}

// ---- our own texts ---------------------------------------------------------

function extractRhymes() {
  return readJson(path.join(texts, 'rhymes.json')).map((rhyme) => ({
    id: rhyme.id,
    title: rhyme.title,
    titlePinyin: annotate(rhyme.title, rhyme.id).p,
    scene: rhyme.scene,
    lines: rhyme.lines.map((line) => annotate(line, rhyme.id)),
  }));
}

function extractStories() {
  return readJson(path.join(texts, 'stories.json')).map((story) => ({
    id: story.id,
    title: story.title,
    titlePinyin: annotate(story.title, story.id).p,
    picture: annotate(story.picture, story.id),
    color: story.color,
    pages: story.pages.map((page) => annotate(page, story.id)),
    moral: annotate(story.moral, story.id),
  }));
}

// Where the tone mark of a final goes: on a, else on o or e, else on the
// last of i, u, ü ("iu" marks u, "ui" marks i).
function toneForms(syllable) {
  const marks = {
    a: 'āáǎà', o: 'ōóǒò', e: 'ēéěè', i: 'īíǐì', u: 'ūúǔù', 'ü': 'ǖǘǚǜ',
  };
  let at = syllable.indexOf('a');
  if (at < 0) at = syllable.indexOf('o');
  if (at < 0) at = syllable.indexOf('e');
  if (at < 0) {
    const chars = [...syllable];
    for (let i = chars.length - 1; i >= 0; i--) {
      if ('iuü'.includes(chars[i])) { at = i; break; }
    }
    return [0, 1, 2, 3].map((tone) => chars.map((c, i) => (i === at ? marks[c][tone] : c)).join(''));
  }
  return [0, 1, 2, 3].map((tone) => syllable.slice(0, at) + marks[syllable[at]][tone] + syllable.slice(at + 1));
}

// Drops the tone marks and keeps the diaeresis of ü.
const plain = (syllable) => syllable.normalize('NFD').replace(/[\u0300\u0301\u0304\u030c]/g, '').normalize('NFC');

// An example character must really carry the sound it illustrates.
function checkExample(item, kind, example) {
  const sound = plain(example.p).replace(/ü/g, 'v');
  const symbol = item.s.replace(/ü/g, 'v');
  const spoken = sound.replace(/^([jqxy])u/, '$1v');
  const ok = kind === 'initial' ? sound.startsWith(symbol)
    : kind === 'syllable' ? sound === symbol
      : spoken.endsWith(symbol) || sound.endsWith(symbol);
  if (!ok) throw new Error(`pinyin example ${example.t} (${example.p}) does not show ${item.s}`);
}

function extractPinyin() {
  const entries = [];
  for (const group of readJson(path.join(texts, 'pinyin.json'))) {
    for (const item of group.items) {
      const examples = [...item.ex].map((ch) => annotate(ch, item.s));
      examples.forEach((example) => checkExample(item, group.kind, example));
      entries.push({
        id: item.s.replace(/ü/g, 'v'),
        symbol: item.s,
        group: group.group,
        kind: group.kind,
        say: item.say || '',
        tones: group.kind === 'initial' ? [] : toneForms(item.s),
        examples,
      });
    }
  }
  return entries;
}

function extractGames() {
  return readJson(path.join(texts, 'games.json')).map((game) => {
    const entry = { id: game.id, title: game.title, kind: game.kind };
    if (game.kind === 'match') {
      entry.items = [...game.chars].map((ch) => annotate(ch, game.id));
    } else if (game.kind === 'picture') {
      entry.items = Object.entries(game.pictures).map(([ch, picture]) => ({ ...annotate(ch, game.id), picture }));
    } else if (game.kind === 'strokes') {
      entry.items = Object.entries(game.strokes).map(([ch, strokes]) => ({ ...annotate(ch, game.id), strokes }));
    } else {
      throw new Error(`unknown game kind ${game.kind}`);
    }
    return entry;
  });
}

// JSON with one entry per line where that keeps it readable: objects and
// arrays that hold only plain values (a line of text with its pinyin) stay on
// one line, so a changed line shows as one changed line in a diff.
function compactJson(value, indent) {
  const flat = (v) => v === null || typeof v !== 'object' ||
    Object.values(v).every((x) => x === null || typeof x !== 'object');
  if (value === null || typeof value !== 'object' || flat(value)) return JSON.stringify(value);
  const inner = indent + ' ';
  if (Array.isArray(value)) {
    return '[\n' + value.map((v) => inner + compactJson(v, inner)).join(',\n') + '\n' + indent + ']';
  }
  return '{\n' + Object.entries(value).map(([k, v]) => `${inner}${JSON.stringify(k)}: ${compactJson(v, inner)}`)
    .join(',\n') + '\n' + indent + '}';
}

function write(name, value) {
  const file = path.join(dataDir, name);
  fs.writeFileSync(file, compactJson(value, '') + '\n');
  console.log(`wrote ${path.relative(process.cwd(), file)}`);
}

fs.mkdirSync(dataDir, { recursive: true });
write('poems.json', extractPoems());
write('sanzijing.json', extractSanzijing());
write('dizigui.json', extractDizigui());
write('baijiaxing.json', extractBaijiaxing());
write('rhymes.json', extractRhymes());
write('stories.json', extractStories());
write('pinyin.json', extractPinyin());
write('games.json', extractGames());
