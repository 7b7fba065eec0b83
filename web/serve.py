#!/usr/bin/env python3
"""Serves the built site on this computer as a web host should:
serve.py <site> [port] [address]

- A file the browser may take compressed is sent from the brotli or gzip
  copy the build wrote beside it (Content-Encoding, Vary: Accept-Encoding).
- Files named with their content's hash may be kept for a year; the page,
  the service worker and the app manifest are asked for afresh each time.
- Nothing outside the site is served; a path that leaves it is not found.
"""

import functools
import http.server
import re
import sys
import urllib.parse

# name.0123456789.ext: the build put the content's hash in the name.
HASHED = re.compile(r"\.[0-9a-f]{10}\.[A-Za-z0-9]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Keeps connections open for the page's further requests.
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".map": "application/json",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
        ".svg": "image/svg+xml",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if self.path.split("?")[0].endswith("/"):
            path = path.rstrip("/") + "/index.html"
        accepted = {part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, suffix in ENCODINGS:
            if encoding in accepted:
                try:
                    body = open(path + suffix, "rb")
                except OSError:
                    continue
                return self.answer(body, path, encoding)
        try:
            body = open(path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        return self.answer(body, path, None)

    def answer(self, body, path, encoding):
        size = body.seek(0, 2)
        body.seek(0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        name = urllib.parse.urlsplit(self.path).path
        self.send_header("Cache-Control", "public, max-age=31536000, immutable"
                         if HASHED.search(name) else "no-cache")
        self.end_headers()
        return body

    def log_message(self, format, *args):
        pass

    def list_directory(self, path):
        self.send_error(404, "File not found")
        return None


class SiteServer(http.server.ThreadingHTTPServer):
    # A browser that drops a connection it no longer needs is no error.
    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    if not 2 <= len(sys.argv) <= 4:
        sys.exit("usage: serve.py <site> [port] [address]")
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = functools.partial(SiteHandler, directory=site)
    with SiteServer((address, port), handler) as server:
        print(f"The page: http://{address}:{port}/ (Ctrl+C stops the server)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
