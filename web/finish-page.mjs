// The page's last build step, after Emscripten's link and the icons (`fernhollow page-icons`):
//   1. index.html, the page's scripts and the manifest are copied from web/ into the page's
//      folder; index.html learns the sizes of the two downloads its bar counts
//   2. sw.js: web/service-worker.js with every file of the page and its content hash (SHA-256,
//      16 hex digits), and a version named by all of them
//   3. FILE.br (Brotli, quality 11) and FILE.gz (gzip -9) beside every file, for a static host to
//      send to a browser that takes them (README.md: the headers a host needs)
//
//   node finish-page.mjs WEB_SOURCE_DIR PAGE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [source, page] = process.argv.slice(2).map((p) => path.resolve(p));
if (!source || !page) {
  console.error('usage: node finish-page.mjs WEB_SOURCE_DIR PAGE_DIR');
  process.exit(2);
}
const copied = ['index.html', 'page-start.js', 'page-play.js', 'manifest.webmanifest'];
const counted = ['fernhollow.wasm', 'fernhollow.data'];
const notPrecached = (name) => name === 'sw.js' || name.endsWith('.br') || name.endsWith('.gz');

for (const name of counted) {
  if (!fs.existsSync(path.join(page, name))) throw new Error(`${name} is missing from ${page}: link the page first`);
}
const sizes = Object.fromEntries(counted.map((name) => [name, fs.statSync(path.join(page, name)).size]));
for (const name of copied) {
  let text = fs.readFileSync(path.join(source, name), 'utf8');
  if (name === 'index.html') {
    const placeholder = "downloadBytes: { 'fernhollow.wasm': 0, 'fernhollow.data': 0 }";
    if (!text.includes(placeholder)) throw new Error('index.html has no download sizes to fill in');
    text = text.replace(placeholder, `downloadBytes: ${JSON.stringify(sizes)}`);
  }
  fs.writeFileSync(path.join(page, name), text);
}

const hash = (data) => crypto.createHash('sha256').update(data).digest('hex').slice(0, 16);
const files = fs.readdirSync(page).filter((name) => fs.statSync(path.join(page, name)).isFile() && !notPrecached(name)).sort()
  .map((name) => [name, hash(fs.readFileSync(path.join(page, name)))]);
const version = hash(JSON.stringify(files));
const worker = fs.readFileSync(path.join(source, 'service-worker.js'), 'utf8')
  .replace('/*FH_FILES*/[]', JSON.stringify(files)).replace('/*FH_VERSION*/', version);
fs.writeFileSync(path.join(page, 'sw.js'), worker);

let plain = 0, brotli = 0;
for (const name of [...files.map(([n]) => n), 'sw.js']) {
  const data = fs.readFileSync(path.join(page, name));
  const br = zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } });
  fs.writeFileSync(path.join(page, name + '.br'), br);
  fs.writeFileSync(path.join(page, name + '.gz'), zlib.gzipSync(data, { level: 9 }));
  plain += data.length;
  brotli += br.length;
}
console.log(`page: ${files.length + 1} files, version ${version}, ${(plain / 1e6).toFixed(2)} MB, ${(brotli / 1e6).toFixed(2)} MB as Brotli`);
