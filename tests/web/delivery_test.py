"""delivery_test: how the browser build reaches its visitors, played in headless Chromium.

Usage: delivery_test.py BUILD_DIR

Serves versions of BUILD_DIR through scripts/serve.py, which records every answer, and checks:
the first visit's transfer (each file crosses the network once, compressed); a reload after an
identical rebuild (nothing but 304s); an update whose data file arrives truncated (never installed:
the old version plays on two reloads) and the same update made whole (the new version plays); an
update that starts and stops with an error (the version before stays and plays again after "Try
again"); and a first visit that gets a damaged file (the panel names it, "Try again" fetches it
past the cache). Prints the transfer figures ("measure:" lines); exits 0 when every check passed.
"""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import browser_test  # noqa: E402
import cdp  # noqa: E402
import serve  # noqa: E402
from browser_test import check, enable, wait_for, welcome_shown  # noqa: E402

FIRST_VISIT_TARGET = 600_000  # bytes
CACHES = "caches.keys().then(names => names.filter(n => /^orbitrax-[0-9a-f]{16}$/.test(n)).sort())"


class Recorder(serve.Handler):
    def served(self, status, body_bytes, encoding):
        with self.server.lock:
            self.server.answers.append({"path": self.path.split("?")[0], "status": status,
                                        "bytes": body_bytes, "encoding": encoding,
                                        "validated": "If-None-Match" in self.headers})


class Site:
    """scripts/serve.py on loopback, serving one version folder or another, recording answers."""

    def __init__(self, folder):
        self.server = serve.Server(folder, ("127.0.0.1", 0), handler=Recorder, quiet=True)
        self.server.lock = threading.Lock()
        self.server.answers = []
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def serve(self, folder):
        self.server.directory = folder
        return self.take()

    def take(self):
        """The answers since the last call."""
        with self.server.lock:
            answers, self.server.answers = self.server.answers, []
        return answers

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def version_of(folder):
    with open(os.path.join(folder, "sw.js")) as f:
        return re.search(r"const version = '([0-9a-f]{16})'", f.read()).group(1)


def finish(folder):
    """Writes the folder's manifest, service worker and copies as the build does."""
    subprocess.run(["cmake", f"-DSITE={folder}", f"-DTEMPLATE={ROOT}/web/sw.js.in",
                    "-P", f"{ROOT}/cmake/web-site.cmake"], check=True)


def make_versions(build_dir, scratch):
    """The build as it is (a), copied afresh as an identical rebuild would be (a2), a later version
    (b), that version with its data file cut short (b-cut), and a version whose pictures cannot
    be read (c)."""
    folders = {}
    for name in ("a", "a2", "b", "c"):
        folders[name] = os.path.join(scratch, name)
        shutil.copytree(build_dir, folders[name])
    with open(os.path.join(folders["b"], "index.html"), "r+") as f:
        page = f.read().replace("<html", "<!-- a later version -->\n<html", 1)
        f.seek(0)
        f.write(page)
    finish(folders["b"])
    folders["b-cut"] = os.path.join(scratch, "b-cut")
    shutil.copytree(folders["b"], folders["b-cut"])
    data = os.path.join(folders["b-cut"], "orbitrax.data")
    os.truncate(data, os.path.getsize(data) // 2)
    for suffix in (".gz", ".br"):
        if os.path.exists(data + suffix):
            os.remove(data + suffix)
    # The first picture packed loses its header: whole by its list, but the game stops.
    with open(os.path.join(folders["c"], "orbitrax.data"), "r+b") as f:
        f.write(bytes(64))
    finish(folders["c"])
    # Each version written at a time of its own, a few minutes apart, as builds and uploads are
    # (the identical rebuild too): the browser revalidates its fetches by date alone.
    now = time.time()
    for step, name in enumerate(("a", "a2", "b", "b-cut", "c")):
        for place, _, names in os.walk(folders[name]):
            for file in names:
                os.utime(os.path.join(place, file), (now - 600 + 100 * step,) * 2)
    return folders


def plays(tab, version, timeout=30):
    """True once the welcome picture shows from the given version (across reloads)."""
    def shown():
        try:
            return tab.evaluate("window.siteVersion") == version and welcome_shown(tab, timeout=0)
        except RuntimeError:
            return False
    return wait_for(shown, timeout, step=0.1)


def evaluate_when_ready(tab, expression, timeout=10):
    def value():
        try:
            return tab.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                            returnByValue=True)["result"].get("value")
        except RuntimeError:
            return None
    return wait_for(value, timeout, step=0.1)


def first_visit_and_identical_rebuild(tab, site, folders, versions):
    site.serve(folders["a"])
    tab.call("Page.navigate", url=site.url + "index.html")
    started = check(plays(tab, versions["a"]), "first visit: the game starts")
    kept = wait_for(lambda: evaluate_when_ready(tab, CACHES) == ["orbitrax-" + versions["a"]]
                    and tab.evaluate("!!navigator.serviceWorker.controller"), 20)
    check(started and kept,
          "first visit: the service worker keeps the version and controls the page")
    time.sleep(0.5)
    answers = site.take()
    bodies = [a for a in answers if a["status"] == 200]
    total = sum(a["bytes"] for a in answers)
    twice = sorted({a["path"] for a in bodies if sum(b["path"] == a["path"] for b in bodies) > 1})
    plain = sum(os.path.getsize(os.path.join(folders["a"], a["path"].lstrip("/") or "index.html"))
                for a in bodies)
    print(f"measure: first visit: {total} bytes over the network in {len(bodies)} answers "
          f"({plain} bytes uncompressed), {len(answers) - len(bodies)} revalidations")
    check(not twice, f"first visit: each file crosses the network once (twice: {twice})")
    check(total <= FIRST_VISIT_TARGET, f"first visit: {total} bytes, at most {FIRST_VISIT_TARGET}")
    check(all(a["encoding"] for a in bodies if not a["path"].endswith(".png")),
          "first visit: every text and data file comes compressed")

    # An identical rebuild: the same bytes in files written anew.
    site.serve(folders["a2"])
    tab.call("Page.reload")
    check(plays(tab, versions["a"]), "after an identical rebuild a reload plays")
    # The browser looks for a new service worker at each visit, and when asked.
    checked = evaluate_when_ready(tab, "navigator.serviceWorker.getRegistration()"
                                       ".then(r => r.update()).then(() => true)")
    time.sleep(0.5)
    answers = site.take()
    check(checked and any(a["path"] == "/sw.js" for a in answers),
          "after the reload the browser looked for a new version")
    print(f"measure: reload after an identical rebuild: {sum(a['bytes'] for a in answers)} bytes, "
          f"answers {[(a['path'], a['status']) for a in answers]}")
    check(answers == [] or all(a["status"] == 304 for a in answers),
          "a reload after an identical rebuild transfers nothing but revalidations")


def cut_update_then_whole(tab, site, folders, versions):
    site.serve(folders["b-cut"])
    for attempt in ("first", "second"):
        tab.call("Page.reload")
        check(plays(tab, versions["a"]), f"a new version with a cut data file: on the {attempt} "
              "reload the old version plays")
        # The worker's install of the new version fetches the data file, finds it short, fails.
        fetched = wait_for(lambda: any(a["path"] == "/orbitrax.data"
                                       for a in site.server.answers), 10)
        time.sleep(1.0)
        check(fetched and evaluate_when_ready(tab, CACHES) == ["orbitrax-" + versions["a"]],
              f"the {attempt} attempt to install the cut version keeps nothing of it")
        site.take()
    site.serve(folders["b"])
    tab.call("Page.reload")
    check(plays(tab, versions["b"]),
          "the data file whole again: after a reload the new version plays")
    check(wait_for(lambda: evaluate_when_ready(tab, CACHES) == ["orbitrax-" + versions["b"]], 10),
          "once the new version has shown its first picture, the old one is dropped")


def update_that_stops(tab, site, folders, versions):
    site.serve(folders["c"])
    tab.call("Page.reload")
    told = wait_for(lambda: evaluate_when_ready(
        tab, "!document.getElementById('failed').hidden && window.siteVersion === "
             f"'{versions['c']}' && document.getElementById('failed-text').textContent"), 30)
    check(bool(told) and "bitmaps/bomb.bmp" in told,
          f"a new version that stops before its first picture says which file ({told!r})")
    both = sorted("orbitrax-" + versions[v] for v in ("b", "c"))
    check(wait_for(lambda: evaluate_when_ready(tab, CACHES) == both, 10),
          "the version before stays while the new one has not shown its first picture")
    tab.evaluate("document.getElementById('retry').click()")
    check(plays(tab, versions["b"]), "Try again plays the version before")


def damaged_first_visit(tab, site, folders, versions):
    enable(tab)
    site.serve(folders["b-cut"])
    tab.call("Page.navigate", url=site.url + "index.html")
    told = wait_for(lambda: evaluate_when_ready(
        tab, "!document.getElementById('failed').hidden && "
             "document.getElementById('failed-text').textContent"), 30)
    size = os.path.getsize(os.path.join(folders["b"], "orbitrax.data"))
    check(bool(told) and "orbitrax.data" in told and f"{size:,}" in told,
          f"a damaged file on a first visit is named in the panel ({told!r})")
    site.serve(folders["b"])
    tab.evaluate("document.getElementById('retry').click()")
    started = plays(tab, versions["b"])
    data = [a for a in site.take() if a["path"] == "/orbitrax.data"]
    panel = "" if started else " (" + str(evaluate_when_ready(
        tab, "document.getElementById('failed-text').textContent")) + ")"
    check(started, "the file whole again, Try again starts the game" + panel)
    # The page asks for it past the cache: no validator, a whole answer.
    check(any(a["status"] == 200 and not a["validated"] for a in data),
          f"Try again fetches the damaged file past the browser's cache ({data})")


def run(build_dir):
    scratch = tempfile.mkdtemp(prefix="orbitrax-delivery-")
    chromium = None
    site = None
    try:
        folders = make_versions(build_dir, scratch)
        versions = {name: version_of(folder) for name, folder in folders.items()}
        check(versions["a"] == versions["a2"] and len({versions[v] for v in "abc"}) == 3,
              "each version's name comes from its files' contents")
        site = Site(folders["a"])
        debug_port = browser_test.free_port()
        chromium = subprocess.Popen(
            [os.environ.get("CHROMIUM", "chromium"), "--headless", "--no-sandbox", "--disable-gpu",
             "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync",
             f"--user-data-dir={os.path.join(scratch, 'profile')}",
             f"--remote-debugging-port={debug_port}", "--window-size=1280,800", "--mute-audio",
             "about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        tab = cdp.Browser(debug_port)
        # A desktop with a mouse: the page shows the welcome picture for keys.
        tab.pictures = "keys"
        enable(tab)
        first_visit_and_identical_rebuild(tab, site, folders, versions)
        cut_update_then_whole(tab, site, folders, versions)
        update_that_stops(tab, site, folders, versions)
        fresh = tab.open_tab(isolated=True)
        fresh.pictures = "keys"
        damaged_first_visit(fresh, site, folders, versions)
        fresh.close()
    finally:
        if chromium:
            chromium.terminate()
            try:
                chromium.wait(timeout=10)
            except subprocess.TimeoutExpired:
                chromium.kill()
        if site:
            site.stop()
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    args = parser.parse_args()
    run(os.path.abspath(args.build_dir))
    if browser_test.failures:
        print(f"{len(browser_test.failures)} check(s) failed")
        return 1
    print("every delivery check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
