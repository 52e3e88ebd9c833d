'use strict';
// Builds the eight lesson catalogues and a movie for every lesson from the
// committed lesson data and the compiled movie templates:
//
//   node build_modes.js TEMPLATE_DIR DATA_DIR DATABASE_DIR
//
// Each lesson's movie is its template with the lesson's data written into the
// template's binary-data tag (see swf.js), so the build compiles each template
// once. Catalogues are written in GB2312, the program's own encoding, which
// also proves that every title fits it.

const fs = require('fs');
const path = require('path');
const swf = require('./swf');
const gb2312 = require('./gb2312');

const [templateDir, dataDir, databaseDir] = process.argv.slice(2);
if (!databaseDir) {
  console.error('usage: build_modes.js TEMPLATE_DIR DATA_DIR DATABASE_DIR');
  process.exit(2);
}

const readData = (name) => JSON.parse(fs.readFileSync(path.join(dataDir, name), 'utf8'));
const templates = {};
const template = (name) => {
  templates[name] ??= fs.readFileSync(path.join(templateDir, `${name}.swf`));
  return templates[name];
};

// The lessons of one content mode: its catalogue, its movie folder and, for
// every lesson, its title, the template that shows it and the template's data.
// A lesson without a template is served by the content server only.
function modes() {
  const primer = (file, theme, pace) => readData(file).map((section) => ({
    id: section.id,
    title: section.title,
    template: 'lesson',
    data: { theme, title: section.heading, byline: section.title, lines: section.lines, pace },
  }));
  return [
    {
      catalogue: 'pinyin.xml', folder: 'py',
      lessons: readData('pinyin.json').map((item) => ({
        id: item.id, title: `${item.group} ${item.symbol}`, template: 'pinyin', data: item,
      })),
    },
    {
      catalogue: 's.xml', folder: 's',
      lessons: readData('poems.json').map((poem) => ({
        id: poem.id,
        title: poem.title,
        template: poem.online ? null : 'lesson',
        data: {
          theme: 'poem', title: poem.title, titlePinyin: poem.titlePinyin,
          byline: `〔${poem.dynasty}〕${poem.author}`, lines: poem.lines, pace: 0.5,
        },
      })),
    },
    {
      catalogue: 'g.xml', folder: 'g',
      lessons: readData('games.json').map((game) => ({ id: game.id, title: game.title, template: 'game', data: game })),
    },
    {
      catalogue: 'e.xml', folder: 'e',
      lessons: readData('rhymes.json').map((rhyme) => ({
        id: rhyme.id, title: rhyme.title, template: 'rhyme', data: { ...rhyme, pace: 0.45 },
      })),
    },
    {
      catalogue: 'c.xml', folder: 'c',
      lessons: readData('stories.json').map((story) => ({
        id: story.id, title: story.title, template: 'story', data: { ...story, pace: 0.3 },
      })),
    },
    { catalogue: 'san.xml', folder: 'san', lessons: primer('sanzijing.json', 'sanzijing', 0.4) },
    { catalogue: 'di.xml', folder: 'di', lessons: primer('dizigui.json', 'dizigui', 0.4) },
    { catalogue: 'bai.xml', folder: 'bai', lessons: primer('baijiaxing.json', 'baijiaxing', 0.45) },
  ];
}

const escapeXml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function catalogueXml(mode) {
  const entries = mode.lessons.map((lesson) => [
    '  <item>',
    `    <title>${escapeXml(lesson.title)}</title>`,
    `    <url>database\\${mode.folder}\\${lesson.id}.swf</url>`,
    '  </item>',
  ].join('\n'));
  return [
    '<?xml version="1.0" encoding="GB2312"?>',
    `<!-- Lessons of Pellavo, made by content/modes/tools/build_modes.js; see content/LICENSES.md. -->`,
    '<lessons>',
    ...entries,
    '</lessons>',
    '',
  ].join('\n');
}

// Writes only when the bytes differ, so an unchanged lesson keeps its time.
function writeIfChanged(file, bytes) {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(bytes)) return;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
}

let movies = 0;
for (const mode of modes()) {
  const seenIds = new Set();
  const folder = path.join(databaseDir, mode.folder);
  const written = new Set();
  for (const lesson of mode.lessons) {
    if (!/^[a-z0-9-]+$/.test(lesson.id) || seenIds.has(lesson.id)) {
      throw new Error(`${mode.catalogue}: bad or repeated lesson id ${lesson.id}`);
    }
    seenIds.add(lesson.id);
    if (lesson.template === null) continue;
    const payload = Buffer.from(JSON.stringify(lesson.data), 'utf8');
    const bad = gb2312.missing(JSON.stringify(lesson.data));
    if (bad.length > 0) throw new Error(`${mode.folder}/${lesson.id}: outside GB2312: ${bad.join(' ')}`);
    const name = `${lesson.id}.swf`;
    writeIfChanged(path.join(folder, name), swf.withBinaryData(template(lesson.template), payload));
    written.add(name);
    movies++;
  }
  // A lesson that was renamed or taken offline must not leave its old movie.
  for (const name of fs.existsSync(folder) ? fs.readdirSync(folder) : []) {
    if (name.endsWith('.swf') && !written.has(name)) fs.unlinkSync(path.join(folder, name));
  }
  writeIfChanged(path.join(databaseDir, 'w', mode.catalogue), gb2312.encode(catalogueXml(mode)));
}
console.log(`lesson catalogues written, ${movies} movies`);
