#!/usr/bin/env python3
"""serve.py: serves the browser build (build-web/) on this machine, with its precompressed copies.

Usage: scripts/serve.py [DIR] [--port PORT] [--bind ADDRESS] [--quiet]

Serves DIR (default build-web) on http://127.0.0.1:8000/. Where the browser accepts it, a file's
.br or .gz copy beside it is sent instead, with Content-Encoding and Vary. Every answer carries an
ETag taken from the bytes sent and Last-Modified, and asks the browser to check back each time
(Cache-Control: no-cache): a reload of an unchanged site costs one 304 a file. Both validators come
from the bytes sent, not from the file's date: a rebuild of the same sources writes the same bytes
anew and changes neither, and browsers revalidate some requests (Chromium: fetch() and a service
worker's fetches) by date alone, so the date is one that changes exactly when the bytes do. A browser keeps a service worker only on a secure origin, which
127.0.0.1 and localhost are; --bind 0.0.0.0 lets other machines in, without that.
"""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

import argparse
import email.utils
import hashlib
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
    ".md": "text/markdown; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".gz": "application/gzip",
    ".br": "application/octet-stream",
}
# Best first: the copies a file may have beside it.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q above 0), lower case."""
    allowed, refused, star = set(), set(), False
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        name = name.strip().lower()
        if not name:
            continue
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name == "*":
            star = q > 0
        elif q > 0:
            allowed.add(name)
        else:
            refused.add(name)
    if star:
        allowed |= {name for name, _ in ENCODINGS} - refused
    return allowed


# The dates Last-Modified gives, from the bytes: within these 20 years, none in the future.
DATES_FROM = 978307200  # 2001-01-01, s since 1970
DATES_SPAN = 20 * 365 * 86400  # s


class Tags:
    """ETags and Last-Modified dates from the files' bytes, worked out again when a file changes."""

    def __init__(self):
        self.lock = threading.Lock()
        self.known = {}

    def of(self, path, stat):
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self.lock:
            tag = self.known.get(key)
        if tag is None:
            digest = hashlib.sha256()
            with open(path, "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    digest.update(block)
            hexdigest = digest.hexdigest()
            date = email.utils.formatdate(DATES_FROM + int(hexdigest[32:48], 16) % DATES_SPAN,
                                          usegmt=True)
            tag = ('"' + hexdigest[:32] + '"', date)
            with self.lock:
                self.known[key] = tag
        return tag


class Handler(http.server.SimpleHTTPRequestHandler):
    """GET and HEAD of the files below the server's directory, precompressed where allowed."""

    server_version = "OrbitraxServe"
    sys_version = ""

    def translate_path(self, path):
        # The directory is the server's, so that it may change while the server runs.
        self.directory = self.server.directory
        return super().translate_path(path)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                self.send_response(301)
                self.send_header("Location", self.path.split("?", 1)[0] + "/")
                self.send_header("Content-Length", "0")
                self.end_headers()
                self.served(301, 0, None)
                return None
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "Not found")
            self.served(404, 0, None)
            return None
        encoding, sent_path = None, path
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(path + suffix):
                encoding, sent_path = name, path + suffix
                break
        try:
            f = open(sent_path, "rb")
        except OSError:
            self.send_error(404, "Not found")
            self.served(404, 0, None)
            return None
        stat = os.fstat(f.fileno())
        tag, modified = self.server.tags.of(sent_path, stat)
        if self.not_modified(tag, modified):
            f.close()
            self.send_response(304)
            self.common_headers(tag, modified)
            self.end_headers()
            self.served(304, 0, encoding)
            return None
        self.send_response(200)
        extension = os.path.splitext(path)[1].lower()
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.common_headers(tag, modified)
        self.end_headers()
        self.body_length = stat.st_size if self.command == "GET" else 0
        self.body_encoding = encoding
        return f

    def common_headers(self, tag, modified):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")

    def not_modified(self, tag, modified):
        match = self.headers.get("If-None-Match")
        if match is not None:
            return match.strip() == "*" or tag in (t.strip().removeprefix("W/")
                                                   for t in match.split(","))
        # The date stands for the bytes: only the very date sent matches.
        since = self.headers.get("If-Modified-Since")
        return since is not None and since.strip() == modified

    def do_GET(self):
        self.body_length = 0
        f = self.send_head()
        if f:
            try:
                self.copyfile(f, self.wfile)
            finally:
                f.close()
            self.served(200, self.body_length, self.body_encoding)

    def do_HEAD(self):
        f = self.send_head()
        if f:
            f.close()
            self.served(200, 0, self.body_encoding)

    def log_request(self, code="-", size="-"):
        pass  # served() says it once the answer is complete

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)

    def served(self, status, body_bytes, encoding):
        """Called once for each answer, with the bytes of its body and its coding (None: none)."""
        if not self.server.quiet:
            sys.stderr.write(f'{self.address_string()} "{self.command} {self.path}" {status} '
                             f'{body_bytes}{" " + encoding if encoding else ""}\n')


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, directory, address=("127.0.0.1", 8000), handler=Handler, quiet=False):
        self.directory = os.path.abspath(directory)
        self.tags = Tags()
        self.quiet = quiet
        super().__init__(address, handler)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build on this machine.")
    parser.add_argument("directory", nargs="?", default="build-web")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true", help="no line for each request")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.directory, "index.html")):
        parser.error(f"{args.directory} holds no index.html (build it with scripts/web-build.sh)")
    server = Server(args.directory, (args.bind, args.port), quiet=args.quiet)
    host = "127.0.0.1" if args.bind in ("0.0.0.0", "") else args.bind
    print(f"Serving {server.directory} on http://{host}:{server.server_address[1]}/ "
          "(Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    sys.exit(main())
