// The page's server: the files of build/web, with their brotli or gzip copy when the browser takes
// it, on 127.0.0.1 unless told otherwise. The tests start one on a free port; `make serve-web` runs
// this file: node tests/web/server.mjs [DIR] [PORT] [HOST].
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

async function exists(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

// Serves `dir`; resolves to { url, requests, close } once listening. `requests` lists every path
// asked for, so a test can see that the page asked nothing of anyone else.
export async function serve(dir, { port = 0, host = '127.0.0.1' } = {}) {
  const root = resolve(dir);
  const requests = [];
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://page').pathname);
    requests.push(path);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root) || !(await exists(file))) {
      res.writeHead(404).end('not found');
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '');
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                      Vary: 'Accept-Encoding' };
    let body = file;
    if (/\bbr\b/.test(accepts) && (await exists(file + '.br'))) {
      body = file + '.br';
      headers['Content-Encoding'] = 'br';
    } else if (/\bgzip\b/.test(accepts) && (await exists(file + '.gz'))) {
      body = file + '.gz';
      headers['Content-Encoding'] = 'gzip';
    }
    const data = await readFile(body);
    headers['Content-Length'] = data.length;
    res.writeHead(200, headers).end(data);
  });
  await new Promise((done) => server.listen(port, host, done));
  const address = server.address();
  return {
    url: `http://${host}:${address.port}/`,
    requests,
    close: () => new Promise((done) => server.close(done)),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const here = fileURLToPath(new URL('.', import.meta.url));
  const [dir = join(here, '../../build/web'), port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  const page = await serve(dir, { port: Number(port), host });
  console.log(`serving ${resolve(dir)} at ${page.url} (Ctrl-C stops)`);
}
