#!/usr/bin/env python3
"""Serves the page's folder on this machine as a real web server should.

    python3 serve.py FOLDER [PORT]      (PORT 0: any free port, printed)

The root URL is the page. A file with a pre-compressed copy beside it
(FILE.br, FILE.gz, written by the build) is sent compressed when the browser
accepts it, with Content-Encoding and Vary; every file carries its MIME type
and "Cache-Control: no-cache" (the browser keeps it, asking each time
whether it changed: the names carry no version).
"""
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".ico": "image/x-icon",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def translate_path(self, path):
        local = super().translate_path(path)
        return os.path.join(local, "pexiro.html") if os.path.isdir(local) else local

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        accepted = {part.split(";")[0].strip() for part in accepted.split(",")}
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                return self.send_file(path + suffix, self.guess_type(path), encoding)
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        return self.send_file(path, self.guess_type(path), None)

    def send_file(self, path, content_type, encoding):
        source = open(path, "rb")
        stat = os.fstat(source.fileno())
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return source


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = lambda *args, **kw: PageHandler(*args, directory=folder, **kw)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Serving {folder} on port {server.server_address[1]}", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
