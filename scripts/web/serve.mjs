// Serves a folder on 127.0.0.1 only, for the browser build and its test.
// Compressed as the browser accepts (br, else gzip) and with validators
// (ETag, Last-Modified): a visit after the first one gets 304s, not the game again.
// Usage: node serve.mjs DIR [PORT]   (PORT 0: any free one). Prints the address.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.ico': 'image/x-icon',
};
// PNGs (and icons of PNGs) are compressed already.
const packed = new Set(['.png', '.ico']);

// Which coding of a response the request accepts, best first: 'br', 'gzip' or 'identity'.
export function pickEncoding(accept) {
  const offered = new Map();
  for (const part of (accept || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    offered.set(name, q ? Number(q.slice(2)) : 1);
  }
  const ok = (name) => (offered.has(name) ? offered.get(name) > 0 : offered.has('*') && offered.get('*') > 0);
  if (ok('br')) return 'br';
  if (ok('gzip')) return 'gzip';
  return 'identity';
}

// Each file once per version (its size and time), in each coding asked for.
const versions = new Map();
async function version(file) {
  const info = await stat(file);
  if (!info.isFile()) throw new Error('not a file');
  const key = `${info.size}:${info.mtimeMs}`;
  let v = versions.get(file);
  if (!v || v.key !== key) {
    const body = await readFile(file);
    const tag = createHash('sha256').update(body).digest('base64url').slice(0, 22);
    v = { key, body, tag, modified: new Date(Math.floor(info.mtimeMs / 1000) * 1000), coded: new Map() };
    versions.set(file, v);
  }
  return v;
}
function coded(v, encoding) {
  if (encoding === 'identity') return v.body;
  if (!v.coded.has(encoding)) {
    v.coded.set(encoding, encoding === 'br'
      ? brotliCompressSync(v.body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9,
        [constants.BROTLI_PARAM_SIZE_HINT]: v.body.length } })
      : gzipSync(v.body, { level: 9 }));
  }
  return v.coded.get(encoding);
}
// The request's validators still hold: If-None-Match first, else If-Modified-Since.
function fresh(req, etag, modified) {
  const match = req.headers['if-none-match'];
  if (match) return match.split(',').some((t) => t.trim().replace(/^W\//, '') === etag || t.trim() === '*');
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && modified.getTime() <= since;
}

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.writeHead(405, { Allow: 'GET, HEAD' }).end();
        return;
      }
      const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
      const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
      // Nothing outside the folder, whatever the request says.
      if (file !== root && !file.startsWith(root + sep)) {
        res.writeHead(403).end();
        return;
      }
      const v = await version(file);
      const ext = extname(file);
      const encoding = packed.has(ext) ? 'identity' : pickEncoding(req.headers['accept-encoding']);
      // One tag per coding: a cache may keep both.
      const etag = `"${v.tag}${encoding === 'identity' ? '' : `-${encoding}`}"`;
      const headers = {
        'Content-Type': types[ext] || 'application/octet-stream',
        // Kept, but asked about each time: a new build shows at the next visit.
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': v.modified.toUTCString(),
        Vary: 'Accept-Encoding',
      };
      if (fresh(req, etag, v.modified)) {
        res.writeHead(304, headers).end();
        return;
      }
      const body = coded(v, encoding);
      if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      if (!res.headersSent) res.writeHead(404).end('not found');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dir = process.argv[2];
  const port = Number(process.argv[3] ?? 8018);
  if (!dir) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(64);
  }
  try {
    const server = await serve(dir, port);
    console.log(`Zembrak is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  } catch (e) {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  }
}
