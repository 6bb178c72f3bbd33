"""serve_test: scripts/serve.py sends the copy the browser accepts and revalidates by content.

Usage: serve_test.py   (exits 0 when every check passed)
"""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

import gzip
import http.client
import os
import shutil
import sys
import tempfile
import threading

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import serve  # noqa: E402

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def make_site(folder, script=b"console.log('orbitrax');\n" * 40):
    os.makedirs(os.path.join(folder, "icons"))
    files = {
        "index.html": b"<!doctype html><title>Orbitrax</title>\n" * 20,
        "orbitrax.js": script,
        "orbitrax.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 4,
        "orbitrax.webmanifest": b'{"name": "Orbitrax"}\n',
        "icons/orbitrax-64.png": b"\x89PNG not compressible here",
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    # Copies as the build writes them: both for the script, gzip only for the program.
    with open(os.path.join(folder, "orbitrax.js.gz"), "wb") as f:
        f.write(gzip.compress(files["orbitrax.js"], mtime=0))
    with open(os.path.join(folder, "orbitrax.js.br"), "wb") as f:
        f.write(b"brotli stand-in: the server sends the bytes of the copy as they are")
    with open(os.path.join(folder, "orbitrax.wasm.gz"), "wb") as f:
        f.write(gzip.compress(files["orbitrax.wasm"], mtime=0))
    with open(os.path.join(os.path.dirname(folder), "secret.txt"), "wb") as f:
        f.write(b"outside the site")
    return files


class Site:
    def __init__(self, folder):
        self.server = serve.Server(folder, ("127.0.0.1", 0), quiet=True)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def get(self, path, method="GET", **headers):
        port = self.server.server_address[1]
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        connection.request(method, path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response.status, {k.lower(): v for k, v in response.getheaders()}, body

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def main():
    scratch = tempfile.mkdtemp(prefix="orbitrax-serve-")
    try:
        first = os.path.join(scratch, "a", "site")
        files = make_site(first)
        site = Site(first)
        with open(os.path.join(first, "orbitrax.js.br"), "rb") as f:
            brotli_copy = f.read()
        with open(os.path.join(first, "orbitrax.js.gz"), "rb") as f:
            gzip_copy = f.read()

        # Which copy goes out for which Accept-Encoding.
        for accept, coding, body in [
            ("br, gzip", "br", brotli_copy),
            ("gzip, deflate, br", "br", brotli_copy),
            ("gzip", "gzip", gzip_copy),
            ("br;q=0, gzip;q=0.5", "gzip", gzip_copy),
            ("*", "br", brotli_copy),
            ("br;q=0, *", "gzip", gzip_copy),
            ("gzip;q=0, br;q=0", None, files["orbitrax.js"]),
            ("identity", None, files["orbitrax.js"]),
            (None, None, files["orbitrax.js"]),
        ]:
            headers = {"Accept-Encoding": accept} if accept is not None else {}
            status, got, sent = site.get("/orbitrax.js", **headers)
            check(status == 200 and got.get("content-encoding") == coding and sent == body
                  and got["content-length"] == str(len(body))
                  and got.get("vary") == "Accept-Encoding",
                  f"Accept-Encoding {accept!r}: sends {coding or 'the file itself'}")
        status, got, sent = site.get("/orbitrax.wasm", **{"Accept-Encoding": "br"})
        check(status == 200 and "content-encoding" not in got and sent == files["orbitrax.wasm"],
              "a file without the accepted copy goes out as it is")

        for path, kind in [("/", "text/html; charset=utf-8"),
                           ("/index.html", "text/html; charset=utf-8"),
                           ("/orbitrax.js", "text/javascript; charset=utf-8"),
                           ("/orbitrax.wasm", "application/wasm"),
                           ("/orbitrax.webmanifest", "application/manifest+json"),
                           ("/icons/orbitrax-64.png", "image/png")]:
            status, got, _ = site.get(path, **{"Accept-Encoding": "gzip"})
            check(status == 200 and got.get("content-type") == kind, f"{path} is {kind}")

        status, got, sent = site.get("/orbitrax.js", method="HEAD", **{"Accept-Encoding": "gzip"})
        check(status == 200 and sent == b"" and got["content-length"] == str(len(gzip_copy)),
              "HEAD says the copy's length and sends no body")
        check(site.get("/icons")[0] == 301 and site.get("/icons")[1].get("location") == "/icons/",
              "a folder without its slash is sent to it")
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/missing.js"]:
            check(site.get(path)[0] == 404, f"{path} is not served")

        # Revalidation: by ETag from the bytes, per copy, and by date without one.
        _, plain, _ = site.get("/orbitrax.js")
        _, packed, _ = site.get("/orbitrax.js", **{"Accept-Encoding": "gzip"})
        check(plain["etag"] != packed["etag"], "the file and its copy have tags of their own")
        for headers, status in [
            ({"If-None-Match": plain["etag"]}, 304),
            ({"If-None-Match": packed["etag"], "Accept-Encoding": "gzip"}, 304),
            ({"If-None-Match": plain["etag"], "Accept-Encoding": "gzip"}, 200),
            ({"If-None-Match": '"other", ' + plain["etag"]}, 304),
            ({"If-None-Match": '"other"'}, 200),
            ({"If-Modified-Since": plain["last-modified"]}, 304),
            ({"If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT"}, 200),
            # The date stands for the bytes: a later one is not theirs.
            ({"If-Modified-Since": "Fri, 31 Dec 2100 00:00:00 GMT"}, 200),
            ({"If-None-Match": '"other"', "If-Modified-Since": plain["last-modified"]}, 200),
        ]:
            got_status, got, body = site.get("/orbitrax.js", **headers)
            check(got_status == status and (status == 200 or body == b"") and "etag" in got
                  and got.get("cache-control") == "no-cache", f"{headers} gives {status}")
        site.stop()

        # The same bytes rebuilt elsewhere, at another time, keep both validators; other bytes
        # do not.
        second = os.path.join(scratch, "b", "site")
        make_site(second)
        changed = os.path.join(scratch, "c", "site")
        make_site(changed, script=b"console.log('another version');\n")
        for folder in (second, changed):
            for place, _, names in os.walk(folder):
                for name in names:
                    os.utime(os.path.join(place, name), (1e9, 1e9))
        for folder, same in [(second, True), (changed, False)]:
            site = Site(folder)
            by_tag = site.get("/orbitrax.js", **{"If-None-Match": plain["etag"]})[0]
            by_date = site.get("/orbitrax.js", **{"If-Modified-Since": plain["last-modified"]})[0]
            site.stop()
            check(by_tag == by_date == (304 if same else 200),
                  "a rebuild with " + ("the same bytes is not modified, by tag and by date" if same
                                       else "other bytes is sent, by tag and by date"))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("every server check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
