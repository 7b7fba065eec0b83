// Serves the built site on this computer as a web host should, for the web
// command, the browser tests and the benchmarks; node alone runs it:
//
//   node web/serve.mjs <site> [port] [address]   (8000 and 127.0.0.1 unless given;
//                                                  port 0 takes a free one)
//
// - A file the browser may take compressed is sent from the brotli or gzip
//   copy the build wrote beside it (Content-Encoding, Vary: Accept-Encoding).
// - Files named with their content's hash may be kept for a year; the page,
//   the service worker and the app manifest are asked for afresh each time.
// - Nothing outside the site is served: a path that leaves it, a folder or a
//   missing file is not found.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const MIME = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.map': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
};

// name.01234567.ext: the build put the content's hash in the name.
const HASHED = /\.[0-9a-f]{8}\.[A-Za-z0-9]+$/;

// The copies the build writes beside a text file, the one preferred first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// A static web host's rule: a file whose name changes with its content may be
// kept for good; any other is checked again before it is used.
export function hostCaching(name) {
    return HASHED.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache';
}

// The content codings an Accept-Encoding header takes; one given q=0 is refused.
function acceptedCodings(header = '') {
    const codings = new Set();
    for (const part of header.split(',')) {
        const [coding, ...parameters] = part.split(';').map((s) => s.trim().toLowerCase());
        const q = parameters.find((p) => p.startsWith('q='));
        if (coding && !(q && Number(q.slice(2)) === 0)) {
            codings.add(coding);
        }
    }
    return codings;
}

// Serves the folder `root` on `host`:`port` (0: a free port) and resolves once
// it listens. Options:
//   compressed    send the brotli or gzip copy the browser takes (default);
//                 false sends every file as it is;
//   cacheControl  the Cache-Control of every answer, or a function of the
//                 path asked for that gives it (the host's rule by default);
//   headers       more headers for every answer;
//   onAnswer      called with { method, url, path, status, bytes, encoding }
//                 for every answer, `bytes` being the body's length as sent.
// The server returned has `origin`, `port` and `close()`. While its `offline`
// is set it drops every connection unanswered, as a network that went away.
// Files are read once and then answered from memory until they change, so
// that the server takes as little of the machine as a host's page cache would.
export async function serveSite(root, {
    port = 0, host = '127.0.0.1', compressed = true, cacheControl = hostCaching,
    headers = {}, onAnswer = () => {},
} = {}) {
    const top = path.resolve(root);
    const files = new Map(); // absolute path -> { mtimeMs, size, body }
    let offline = false;

    // The file's content, or null when it is no file.
    async function read(file) {
        let stat;
        try {
            stat = await fs.promises.stat(file);
        } catch {
            return null;
        }
        if (!stat.isFile()) {
            return null;
        }
        const known = files.get(file);
        if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) {
            return known.body;
        }
        const body = await fs.promises.readFile(file);
        files.set(file, { mtimeMs: stat.mtimeMs, size: stat.size, body });
        return body;
    }

    async function respond(request, response) {
        let name = null;
        const answer = (status, body, fields = {}) => {
            onAnswer({ method: request.method, url: request.url, path: name, status,
                       bytes: body.length, encoding: fields['Content-Encoding'] ?? null });
            response.writeHead(status, { 'Content-Length': body.length, ...fields });
            response.end(request.method === 'HEAD' ? undefined : body);
        };
        const refuse = (status, text) =>
            answer(status, Buffer.from(text), { 'Content-Type': 'text/plain; charset=utf-8' });
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            refuse(405, 'method not allowed');
            return;
        }
        try {
            name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
        } catch {
            refuse(400, 'bad request');
            return;
        }
        const file = path.join(top, path.normalize(name.endsWith('/') ? `${name}index.html` : name));
        if (!file.startsWith(top + path.sep)) {
            refuse(404, 'not found');
            return;
        }
        const fields = {
            'Content-Type': MIME[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
            'Vary': 'Accept-Encoding',
            'Cache-Control': typeof cacheControl === 'function' ? cacheControl(name) : cacheControl,
            ...headers,
        };
        if (compressed) {
            const taken = acceptedCodings(request.headers['accept-encoding']);
            for (const [coding, suffix] of ENCODINGS) {
                const body = taken.has(coding) ? await read(file + suffix) : null;
                if (body) {
                    answer(200, body, { ...fields, 'Content-Encoding': coding });
                    return;
                }
            }
        }
        const body = await read(file);
        if (body) {
            answer(200, body, fields);
        } else {
            refuse(404, 'not found');
        }
    }

    const server = http.createServer((request, response) => {
        if (offline) {
            request.socket.destroy();
            return;
        }
        respond(request, response).catch((error) => {
            response.destroy(error);
        });
    });
    // A browser that drops a connection it no longer needs is no error.
    server.on('clientError', (error, socket) => socket.destroy());
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, resolve);
    });
    const bound = server.address().port;
    return {
        origin: `http://${host.includes(':') ? `[${host}]` : host}:${bound}`,
        port: bound,
        set offline(value) { offline = value; },
        get offline() { return offline; },
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(() => resolve());
        }),
    };
}

async function main(args) {
    const usage = 'usage: node web/serve.mjs <site> [port] [address]';
    const [site, port = '8000', host = '127.0.0.1'] = args;
    if (!site || args.length > 3 || !/^\d+$/.test(port) || Number(port) > 65535) {
        console.error(usage);
        process.exit(2);
    }
    if (!fs.statSync(site, { throwIfNoEntry: false })?.isDirectory()) {
        console.error(`${site} is no folder: is the site built?`);
        process.exit(1);
    }
    let server;
    try {
        server = await serveSite(site, { port: Number(port), host });
    } catch (error) {
        console.error(`cannot serve on ${host}:${port}: ${error.message}`);
        process.exit(1);
    }
    console.log(`The page: ${server.origin}/ (Ctrl+C stops the server)`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    await main(process.argv.slice(2));
}
