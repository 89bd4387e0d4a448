// A static file server on 127.0.0.1 for the web page and the benchmark
// pages: serves a folder's files with their types and "Cache-Control:
// no-cache", answers 404 for anything else and for paths that leave the
// folder. As a program: node scripts/static-server.mjs [DIR [PORT]] serves
// DIR (the checkout by default) until stopped, printing its address.
// As a module: staticFiles(root) is a request handler; listen(handler)
// starts a server on a free port and resolves to {origin, close()}.

import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.map': 'application/json',
};

export function staticFiles(root) {
  const base = path.resolve(root);
  return async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    let file = path.join(base, name);
    if (file !== base && !file.startsWith(base + path.sep)) return notFound(response);
    try {
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const size = (await stat(file)).size;
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') return response.end();
      createReadStream(file).pipe(response);
    } catch {
      notFound(response);
    }
  };
}

function notFound(response) {
  response.writeHead(404, {'Content-Type': 'text/plain'});
  response.end('not found\n');
}

export function listen(handler, port = 0) {
  const server = http.createServer(handler);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({
        origin: `http://127.0.0.1:${server.address().port}`,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
  const server = await listen(staticFiles(root), Number(process.argv[3] || 8000));
  console.log(`serving ${path.resolve(root)} at ${server.origin}/`);
}
