// The page's host for the tests: a plain static server on a loopback port, as any static host
// serves the build's folder. It sends a file's precompressed copy beside it (FILE.br to a browser
// that takes Brotli, else FILE.gz to one that takes gzip) with Content-Encoding, and gzips a file
// that has no copy as it serves it. Like most static hosts it sends validators (Last-Modified,
// ETag) and answers a request that still holds the file's with 304. `route(req, res)` may answer
// a request first (true: answered).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.data': 'application/octet-stream',
};

export function chromiumArgs() {
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // A phone's browser holds a page's audio until the player's first gesture; so does this one.
    '--autoplay-policy=document-user-activation-required',
    // No name resolves: the store tab's address (outside this machine) is never fetched.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

export async function servePage(pageDir, route = () => false) {
  let bytes = 0;
  const requests = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    requests.push(name);
    if (route(req, res)) return;
    const file = path.join(pageDir, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(pageDir + path.sep)) { res.writeHead(403); res.end(); return; }
    const accepts = String(req.headers['accept-encoding'] ?? '');
    const headers = { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream', 'Vary': 'Accept-Encoding' };
    // The page and its worker are looked at on every start; the rest are named by content in the worker.
    if (/\.(html|webmanifest)$|sw\.js$/.test(file)) headers['Cache-Control'] = 'no-cache';
    const send = (data, encoding) => {
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = data.length;
      bytes += data.length;
      res.writeHead(200, headers);
      res.end(data);
    };
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      const stat = fs.statSync(file);
      const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
      headers['ETag'] = tag;
      headers['Last-Modified'] = stat.mtime.toUTCString();
      if (req.headers['if-none-match'] === tag) { res.writeHead(304, headers); res.end(); return; }
      if (/\bbr\b/.test(accepts) && fs.existsSync(file + '.br')) return send(fs.readFileSync(file + '.br'), 'br');
      if (/\bgzip\b/.test(accepts)) return send(fs.existsSync(file + '.gz') ? fs.readFileSync(file + '.gz') : zlib.gzipSync(data, { level: 9 }), 'gzip');
      send(data);
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { server, url: `http://127.0.0.1:${server.address().port}/`, servedBytes: () => bytes, requests };
}
