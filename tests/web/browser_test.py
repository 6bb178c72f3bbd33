"""browser_test: plays the browser build of Orbitrax in headless Chromium and Firefox as players do.

Usage: browser_test.py BUILD_DIR PROBE_DIR [--screens DIR] [--window SECONDS] [--browsers LIST]
Serves BUILD_DIR (and the cost probe's page from PROBE_DIR under /probe/) on loopback, starts
Chromium headless and drives it through the DevTools protocol: the desktop game by keys and a
gamepad, the page hidden, the cost against the probe, the end of the game, offline play and
installing; a whole game by touch alone at 390 x 844 and 844 x 390; each of the page's three
files blocked; then whole games in Firefox ESR over WebDriver BiDi, by keys and by touch. Prints
the start-up, cost and frame-gap figures ("measure:" lines) and exits 0 when every check
passed. --screens keeps a screenshot of each size there; --window sets the length of each cost
window; --browsers picks chromium, firefox or both.
"""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bidi  # noqa: E402
import cdp  # noqa: E402
import images  # noqa: E402


@functools.lru_cache(maxsize=None)
def picture(name, variant=None):
    """bitmaps/NAME at 16-bit colour, or the browser's VARIANT of it where there is one ("keys",
    "touch"), read once however often a check looks."""
    own = os.path.join(ROOT, "web", "pictures", variant, name) if variant else ""
    path = own if own and os.path.exists(own) else os.path.join(ROOT, "bitmaps", name)
    return images.as_16_bit(images.read_bmp(path))

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVEL1_CAPTION = "Level:1  Lives:4   Score:0  [28]"
TITLE = "document.querySelector('title').textContent"

KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Right": ("ArrowRight", "ArrowRight", 39, None),
    "Space": (" ", "Space", 32, " "),
    "Escape": ("Escape", "Escape", 27, None),
    "Tab": ("Tab", "Tab", 9, None),
    "M": ("m", "KeyM", 77, "m"),
}

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(predicate, timeout, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


# Reads the page's canvas as base64 RGBA through a copy made for reading, so that the test's own
# reads never count as the page reading its canvas back.
CANVAS_PIXELS = """(() => {
  const c = document.getElementById('canvas');
  window.testCopy = window.testCopy || document.createElement('canvas')
                                               .getContext('2d', { willReadFrequently: true });
  window.testCopy.canvas.width = c.width;
  window.testCopy.canvas.height = c.height;
  window.testCopy.drawImage(c, 0, 0);
  const d = window.testCopy.getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
  return btoa(s);
})()"""


class Server:
    """The page's server on loopback: BUILD_DIR at /, PROBE_DIR at /probe/; it can be stopped."""

    def __init__(self, build_dir, probe_dir):
        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm",
                              ".webmanifest": "application/manifest+json"}

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=build_dir, **kwargs)

            def translate_path(self, path):
                if path.startswith("/probe/"):
                    return os.path.join(probe_dir, path[len("/probe/"):].split("?")[0])
                return super().translate_path(path)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.thread:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.thread = None


def canvas_rows(browser):
    data = base64.b64decode(browser.evaluate(CANVAS_PIXELS))
    return [[tuple(data[(y * 320 + x) * 4:(y * 320 + x) * 4 + 3]) for x in range(320)]
            for y in range(240)]


def shows(browser, name, region=None, limit=0.02, variant=None):
    """True when the canvas shows the picture (at 16-bit colour) in all or a band of rows: the
    variant of the pictures the page picked for this tab (browser.pictures), or VARIANT."""
    rows = canvas_rows(browser)
    expected = picture(name, variant or getattr(browser, "pictures", None))
    if region:
        rows, expected = rows[region[0]:region[1]], expected[region[0]:region[1]]
    share, _ = images.difference(rows, expected)
    return share <= limit


def lives(caption):
    """The lives in a level caption."""
    return int(caption.split("Lives:")[1].split()[0])


def tank_x(browser, background):
    """The middle column of what differs from the background in the tank's rows, or None."""
    rows = canvas_rows(browser)
    columns = [x for y in range(221, 232) for x in range(320) if rows[y][x] != background[y][x]]
    return sum(columns) / len(columns) if columns else None


def shot_visible(browser):
    """True when a tank shot (the 2 x 6 laser blast) is on the canvas above the tank."""
    blast = picture("laserblast.bmp")
    rows = canvas_rows(browser)
    for y in range(20, 220 - 6):
        row = rows[y]
        for x in range(0, 319):
            if row[x] == blast[0][0] and all(
                    rows[y + j][x + i] == blast[j][i] for j in range(6) for i in range(2)):
                return True
    return False


def chromium_cpu_seconds(root_pid):
    """User and system CPU seconds of a process and all its descendants, by process."""
    tick = os.sysconf("SC_CLK_TCK")
    children = {}
    stats = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        pid = int(entry)
        children.setdefault(int(fields[1]), []).append(pid)
        stats[pid] = (int(fields[11]) + int(fields[12])) / tick
    seconds, todo = {}, [root_pid]
    while todo:
        pid = todo.pop()
        seconds[pid] = stats.get(pid, 0.0)
        todo += children.get(pid, [])
    return seconds


def cpu_used(before, after):
    """CPU seconds between two readings; a process that ended meanwhile counts for nothing."""
    return sum(after[pid] - before.get(pid, 0.0) for pid in after)


def console_warnings(browser):
    """Warnings the page's console received."""
    warnings = []
    for event in browser.events:
        method, params = event["method"], event.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") == "warning":
            warnings.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Log.entryAdded" and params["entry"].get("level") == "warning":
            warnings.append(params["entry"].get("text", ""))
    return warnings


def console_errors(browser):
    errors = []
    for event in browser.events:
        method, params = event["method"], event.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Runtime.exceptionThrown":
            errors.append(params["exceptionDetails"].get("exception", {}).get("description", "exception"))
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            errors.append(params["entry"].get("text", ""))
    return errors


def run(build_dir, probe_dir, screens, window_seconds):
    scratch = tempfile.mkdtemp(prefix="orbitrax-web-")
    server = Server(build_dir, probe_dir)
    debug_port = free_port()
    chromium = subprocess.Popen(
        [os.environ.get("CHROMIUM", "chromium"), "--headless", "--no-sandbox", "--disable-gpu",
         "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", f"--user-data-dir={scratch}",
         f"--remote-debugging-port={debug_port}", "--window-size=1280,800",
         "--mute-audio", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    site = f"http://127.0.0.1:{server.port}/"
    try:
        browser = cdp.Browser(debug_port)
        # Phones with a notch (its safe area's insets in CSS pixels); landscape with the
        # visitor's wish for less motion.
        for size, insets, calm in (((390, 844), {"top": 47, "bottom": 34}, False),
                                   ((844, 390), {"left": 47, "right": 47, "bottom": 21}, True)):
            tab = browser.open_tab(isolated=True)
            play_by_touch(tab, site, size, screens, calm, insets)
            report_console(tab, f"at {size[0]} x {size[1]}")
            tab.close()
        for name in ("orbitrax.js", "orbitrax.wasm", "orbitrax.data"):
            tab = browser.open_tab(isolated=True)
            blocked_file(tab, site, name)
            tab.close()
        # Last, in the browser's own profile: the first visit there is the fresh start.
        browser.activate()
        play_on_desktop(browser, site, server, chromium.pid, screens, window_seconds)
    finally:
        chromium.terminate()
        server.stop()
        try:
            chromium.wait(timeout=10)
        except subprocess.TimeoutExpired:
            chromium.kill()
        shutil.rmtree(scratch, ignore_errors=True)


def report_console(tab, where):
    errors = console_errors(tab)
    check(not errors, f"no error reached the console {where}" + (": " + "; ".join(errors) if errors else ""))
    readbacks = [w for w in console_warnings(tab) if "getImageData" in w or "willReadFrequently" in w]
    check(not readbacks, f"no canvas readback warning {where} ({len(readbacks)})")


def enable(tab):
    for domain in ("Runtime", "Log", "Page"):
        tab.call(domain + ".enable")


def welcome_shown(tab, timeout=30):
    """True once the page has drawn its first frame and the canvas shows the welcome picture."""
    def shown():
        try:
            return (tab.evaluate("performance.getEntriesByName('orbitrax-first-frame').length > 0")
                    and shows(tab, "welcome.bmp"))
        except RuntimeError:  # the page was still being replaced by a new one
            return False
    return wait_for(shown, timeout, step=0.05)


def box(tab, selector):
    """The element's rectangle in CSS pixels: x, y, width, height."""
    return tab.evaluate(f"(() => {{ const r = document.querySelector({selector!r}).getBoundingClientRect();"
                        " return [r.x, r.y, r.width, r.height]; })()")


def centre(rect):
    return (rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)


def keep_screen(tab, screens, name):
    if screens:
        with open(os.path.join(screens, name + ".png"), "wb") as f:
            f.write(base64.b64decode(tab.call("Page.captureScreenshot", format="png")["data"]))


# Nothing scrolls: the page is no larger than the window, and it is neither scrolled nor zoomed.
NO_SCROLL = """(() => {
  const e = document.documentElement;
  return [e.scrollWidth - innerWidth, e.scrollHeight - innerHeight, scrollX, scrollY,
          visualViewport.scale];
})()"""


def layout_checks(tab, where, touch, insets=None):
    ratio = tab.evaluate("devicePixelRatio")
    rect = box(tab, "#canvas")
    scale = round(rect[2] * ratio / 320)
    # Layout rounds to 1/64 of a CSS pixel.
    check(scale >= 1 and abs(rect[2] * ratio - 320 * scale) < 0.1
          and abs(rect[3] * ratio - 240 * scale) < 0.1,
          f"{where}: the canvas is {scale} device pixels a game pixel ({rect[2]:.1f} x {rect[3]:.1f} CSS)")
    room = tab.evaluate("[innerWidth, innerHeight]")
    # The safe area: what a notch and rounded corners leave of the screen.
    inset = {"top": 0, "right": 0, "bottom": 0, "left": 0, **(insets or {})}
    safe = (inset["left"], inset["top"], room[0] - inset["left"] - inset["right"],
            room[1] - inset["top"] - inset["bottom"])
    controls = [box(tab, f"[data-control={name}]") for name in ("left", "right", "fire", "giveUp")]
    # The room the controls leave the picture: between the side columns in landscape, above
    # the page's buttons in portrait.
    pads = [box(tab, "#pad-move"), box(tab, "#pad-act")]
    bar = box(tab, "#bar")
    if not touch:
        room_width, room_height = room
    elif room[0] > room[1]:
        room_width = pads[1][0] - max(pads[0][0] + pads[0][2], bar[0] + bar[2])
        room_height = safe[3]
    else:
        room_width, room_height = safe[2], min(pads[0][1], pads[1][1]) - bar[3] - rect[1]
    check(320 * (scale + 1) / ratio > room_width or 240 * (scale + 1) / ratio > room_height,
          f"{where}: the next larger scale would not fit beside the controls")
    overflow = tab.evaluate(NO_SCROLL)
    check(overflow[0] <= 0 and overflow[1] <= 0 and overflow[2:4] == [0, 0] and overflow[4] == 1,
          f"{where}: nothing needs scrolling and nothing is zoomed ({overflow})")
    if not touch:
        return
    inside = all(c[0] >= safe[0] and c[1] >= safe[1] and c[0] + c[2] <= safe[0] + safe[2]
                 and c[1] + c[3] <= safe[1] + safe[3] and rect[1] >= safe[1]
                 for c in controls)
    apart = all(c[0] + c[2] <= rect[0] or c[0] >= rect[0] + rect[2] or c[1] + c[3] <= rect[1]
                or c[1] >= rect[1] + rect[3] for c in controls)
    check(inside and apart and all(c[2] >= 44 and c[3] >= 44 for c in controls),
          f"{where}: the touch controls and the picture are in the safe area {safe}, the "
          f"controls off the picture and at least 44 CSS pixels "
          f"({[tuple(round(v) for v in c[2:]) for c in controls]})")
    thumb_layout(tab, where, room, safe, rect, pads, controls)


def gap(a, b):
    """The shortest distance between two rectangles, 0 where they touch or overlap."""
    dx = max(0, max(a[0], b[0]) - min(a[0] + a[2], b[0] + b[2]))
    dy = max(0, max(a[1], b[1]) - min(a[1] + a[3], b[1] + b[3]))
    return (dx * dx + dy * dy) ** 0.5


def thumb_layout(tab, where, room, safe, screen, pads, controls):
    """Controls where thumbs rest, at the safe area's edges; give up far from fire and the
    corners, the table put away."""
    edge = 16  # CSS pixels: the page's margin and a little more
    move, act = pads
    left, right, fire, give_up = controls
    width, height = room
    low, high = safe[0] + edge, safe[0] + safe[2] - edge
    top, bottom = safe[1] + edge, safe[1] + safe[3] - edge
    if width > height:
        check(move[0] <= low and act[0] + act[2] >= high
              and move[0] + move[2] <= screen[0] and screen[0] + screen[2] <= act[0],
              f"{where}: movement hugs the left edge, fire the right, the picture between "
              f"(move {move[0]:.0f}, picture {screen[0]:.0f} to {screen[0] + screen[2]:.0f}, "
              f"fire ends {act[0] + act[2]:.0f} of {width})")
    else:
        check(screen[1] <= top and move[0] <= low and act[0] + act[2] >= high
              and min(move[1], act[1]) >= screen[1] + screen[3]
              and max(move[1] + move[3], act[1] + act[3]) >= bottom,
              f"{where}: the picture at the top, movement at the bottom left, fire at the bottom "
              f"right (picture top {screen[1]:.0f}, controls {move[1]:.0f} to "
              f"{move[1] + move[3]:.0f} of {height})")
    corner = 64  # CSS pixels: where a hand gripping the phone rests
    corners = [(0, 0), (width - corner, 0), (0, height - corner), (width - corner, height - corner)]
    clear = all(gap(give_up, (x, y, corner, corner)) > 0 for x, y in corners)
    check(gap(give_up, fire) >= 48 and clear,
          f"{where}: give up is {gap(give_up, fire):.0f} CSS px from FIRE (at least 48) and away "
          f"from the corners")
    shown = tab.evaluate("(() => { const help = document.getElementById('help');"
                         " return [!help.hidden && help.offsetHeight > 0,"
                         " !document.getElementById('help-open').hidden]; })()")
    check(shown == [False, True], f"{where}: the controls table is behind the Controls button "
          f"(table shown, button shown: {shown})")


def play_by_touch(tab, site, size, screens, calm=False, insets=None):
    where = f"touch {size[0]} x {size[1]}" + (", reduced motion" if calm else "")
    enable(tab)
    tab.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
             deviceScaleFactor=3, mobile=True)
    tab.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    if insets:
        tab.call("Emulation.setSafeAreaInsetsOverride",
                 insets={"top": 0, "right": 0, "bottom": 0, "left": 0, **insets})
    if calm:
        tab.call("Emulation.setEmulatedMedia",
                 features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
    tab.calm = calm
    tab.pictures = "touch"
    tab.call("Page.navigate", url=site + "index.html")
    if not check(welcome_shown(tab), f"{where}: the welcome picture appears"):
        return
    check(variant_shown(tab, "welcome.bmp", "touch"),
          f"{where}: the welcome picture lists the touch controls")
    layout_checks(tab, where, touch=True, insets=insets)
    zoom_checks(tab, where)
    keep_screen(tab, screens, f"touch-{size[0]}x{size[1]}-welcome")

    def tap(rect):
        tab.touch("touchStart", [(0, centre(rect))])
        time.sleep(0.05)
        tab.touch("touchEnd", [])

    screen = box(tab, "#canvas")
    tap(screen)
    check(wait_for(lambda: shows(tab, "level1.bmp"), 10), f"{where}: a tap leads to the level 1 picture")
    check(variant_shown(tab, "level1.bmp", "touch"), f"{where}: the level picture asks for a tap")
    check(wait_for(lambda: tab.evaluate("!!SDL.audioContext && SDL.audioContext.state") == "running", 10),
          f"{where}: sound runs after the first tap")
    tap(screen)
    check(wait_for(lambda: tab.evaluate(TITLE) == LEVEL1_CAPTION, 10), f"{where}: a tap starts level 1")

    background = picture("invasionbackground.bmp")
    right, fire, give_up = (centre(box(tab, f"[data-control={n}]")) for n in ("right", "fire", "giveUp"))
    start_x = tank_x(tab, background)
    tab.touch("touchStart", [(0, right)])
    moved_x = wait_for(lambda: (lambda x: x if x is not None and start_x is not None
                                and x > start_x + 20 else None)(tank_x(tab, background)), 5)
    check(moved_x is not None, f"{where}: holding the right control moves the tank (from x {start_x} to {moved_x})")
    # The right control still held, the other thumb fires.
    tab.touch("touchStart", [(0, right), (1, fire)])
    fired = wait_for(lambda: shot_visible(tab) or "Score:0 " not in tab.evaluate(TITLE), 10, step=0.01)
    tab.touch("touchEnd", [(0, right)])
    tab.touch("touchEnd", [])
    check(fired, f"{where}: the fire control shoots, with right held")
    keep_screen(tab, screens, f"touch-{size[0]}x{size[1]}-level")
    overflow = tab.evaluate(NO_SCROLL)
    check(overflow[2:] == [0, 0, 1], f"{where}: play neither scrolls nor zooms the page ({overflow[2:]})")

    touch_pause(tab, where, screen, tap)
    give_up_by_touch(tab, where)
    tap(screen)
    check(wait_for(lambda: shows(tab, "scorescreen.bmp", region=(0, 100)), 10), f"{where}: a tap leads to the score")
    tap(screen)
    check(wait_for(lambda: shows(tab, "credits2.bmp"), 10), f"{where}: a tap leads to the credits")
    tap(screen)
    check(wait_for(lambda: tab.evaluate("!document.getElementById('over').hidden"), 10),
          f"{where}: a whole game played by touch ends with the offer to play again")


def variant_shown(tab, name, variant):
    """True when the rows where the browser's VARIANT of a picture differs from the game's own
    show the variant."""
    own, native = picture(name, variant), picture(name)
    rows = [y for y in range(240) if own[y] != native[y]]
    if not rows:
        return False
    band = slice(min(rows), max(rows) + 1)
    canvas = canvas_rows(tab)[band]
    share_own, _ = images.difference(canvas, own[band])
    share_native, _ = images.difference(canvas, native[band])
    return share_own <= 0.02 and share_native > 0.05


def zoom_checks(tab, where):
    """The page's text may be zoomed; a finger on the picture never pans or zooms it."""
    state = tab.evaluate("[document.querySelector('meta[name=viewport]').content,"
                         " getComputedStyle(document.getElementById('screen')).touchAction,"
                         " getComputedStyle(document.body).touchAction]")
    check("user-scalable=no" not in state[0] and "maximum-scale" not in state[0]
          and state[1] == "none" and ("pinch-zoom" in state[2] or state[2] == "manipulation"),
          f"{where}: zoom allowed for the page, never by a finger on the picture ({state})")


# Counts what the page hands the game's layer: P key presses, M key presses, and SDL_ACTIVEEVENTs
# that say the focus or the page was lost.
SPY_EVENTS = """(() => {
  window.handed = { p: 0, m: 0, lost: 0 };
  if (!window.spying) {
    window.spying = true;
    const push = SDL.events.push;
    SDL.events.push = function (e) {
      if (e && e.type === 'keydown' && e.keyCode === 80) window.handed.p++;
      if (e && e.type === 'keydown' && e.keyCode === 77) window.handed.m++;
      if (typeof e === 'number' && HEAPU32[e >> 2] === 0x7000 && HEAPU8[e + 4] === 0) {
        window.handed.lost++;
      }
      return push.apply(this, arguments);
    };
  }
  return true;
})()"""


LIVE_TEXT = "document.getElementById('live').textContent"


def touch_pause(tab, where, screen, tap):
    """PAUSE pauses the level; a tap on the picture goes on."""
    tab.evaluate(SPY_EVENTS)
    tap(box(tab, "#pause"))
    check(wait_for(lambda: tab.evaluate("window.handed.p") == 1, 3),
          f"{where}: PAUSE presses the game's P key once ({tab.evaluate('window.handed')})")
    check(wait_for(lambda: tab.evaluate(TITLE) == "Paused", 5),
          f"{where}: PAUSE pauses the level (caption {tab.evaluate(TITLE)!r})")
    check(wait_for(lambda: tab.evaluate(LIVE_TEXT) == "Paused", 3),
          f"{where}: the live region says \"Paused\"")
    tap(screen)
    check(wait_for(lambda: tab.evaluate(TITLE).startswith("Level:"), 5),
          f"{where}: a tap on the picture goes on (caption {tab.evaluate(TITLE)!r})")


def give_up_by_touch(tab, where):
    """A short tap on QUIT gives nothing up; a second's hold, with a ring filling, does."""
    quit_at = centre(box(tab, "#give-up"))
    tab.touch("touchStart", [(0, quit_at)])
    time.sleep(0.4)
    tab.touch("touchEnd", [])
    time.sleep(1.0)
    check(tab.evaluate(TITLE).startswith("Level:") and not shows(tab, "youlose.bmp"),
          f"{where}: a short tap on QUIT does not give up")
    tab.touch("touchStart", [(0, quit_at)])
    held_at = time.monotonic()
    ring = tab.evaluate("[document.getElementById('give-up').classList.contains('arming'),"
                        " getComputedStyle(document.querySelector('#give-up .ring rect'))"
                        ".transitionDuration]")
    lost = wait_for(lambda: shows(tab, "youlose.bmp"), 5)
    took = time.monotonic() - held_at
    tab.touch("touchEnd", [])
    filling = "0s" if getattr(tab, "calm", False) else "1s"
    check(lost and took >= 0.9 and ring == [True, filling],
          f"{where}: QUIT held gives up after {took:.2f} s (at least 0.9), its ring "
          f"{'shown without motion' if filling == '0s' else 'filling for 1 s'} ({ring})")


def blocked_file(tab, site, name):
    enable(tab)
    tab.pictures = "keys"
    tab.call("Network.enable")
    tab.call("Network.setBlockedURLs", urls=[f"*/{name}"])
    tab.call("Page.navigate", url=site + "index.html")
    told = wait_for(lambda: tab.evaluate("(e => !!e && !e.hidden && document.getElementById("
                                         "'failed-text').textContent)(document.getElementById('failed'))"), 20)
    check(bool(told) and name in told and tab.evaluate("document.getElementById('retry').textContent")
          == "Try again", f"{name} blocked: the page says so and offers to try again ({told!r})")
    tab.call("Network.setBlockedURLs", urls=[])
    tab.evaluate("document.getElementById('retry').click()")
    check(welcome_shown(tab), f"{name} blocked: once it is there, Try again starts the game")


def play_on_desktop(browser, site, server, chromium_pid, screens, window_seconds):
    enable(browser)
    browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=800, deviceScaleFactor=1,
                 mobile=False)
    browser.call("Page.addScriptToEvaluateOnNewDocument", source=LONG_TASKS)
    browser.call("Page.addScriptToEvaluateOnNewDocument", source=LIVE_LOG)
    browser.pictures = "keys"
    browser.call("Page.navigate", url=site + "index.html")
    if not check(welcome_shown(browser), "the welcome picture appears"):
        return
    check(variant_shown(browser, "welcome.bmp", "keys"),
          "the welcome picture lists the browser's keys and a gamepad")
    start_ms = browser.evaluate("performance.getEntriesByName('orbitrax-first-frame')[0].startTime")
    longest = browser.evaluate("Math.max(0, ...window.longTasks)")
    print(f"measure: start-up, navigation to the welcome picture: {start_ms:.0f} ms (target 1000)")
    print(f"measure: longest main-thread task until then: {longest:.0f} ms (target 200)")
    layout_checks(browser, "desktop 1280 x 800", touch=False)
    keep_screen(browser, screens, "desktop-1280x800-welcome")

    # What a player sees: the screenshot of the scaled canvas, shrunk back.
    rect = box(browser, "#canvas")
    factor = int(round(rect[2] / 320))
    shot = images.read_png(browser.screenshot({"x": rect[0], "y": rect[1], "width": rect[2],
                                               "height": rect[3]}))
    share, mean = images.difference(images.shrink(shot, factor), picture("welcome.bmp", "keys"))
    check(share < 0.01 and mean < 2, f"the screenshot matches the welcome picture "
          f"({share:.2%} of pixels off, mean difference {mean:.2f})")
    check(browser.evaluate("getComputedStyle(document.getElementById('canvas'))"
                           ".imageRendering") == "pixelated", "the canvas keeps its pixels sharp")
    check(browser.evaluate("document.activeElement === document.getElementById('canvas')"),
          "the game has the keyboard focus")
    check(browser.evaluate("document.querySelector('[data-control=fire]').offsetParent === null"),
          "no touch controls on a desktop without touch")
    # The picture takes the room first; the controls table is beside or below it, or one click away.
    opened = browser.evaluate("(() => { const help = document.getElementById('help');"
                              " if (help.hidden) document.getElementById('help-open').click();"
                              " return !help.hidden && help.offsetHeight > 0; })()")
    check(opened, "the controls table is on the page or behind its button")
    browser.evaluate("document.getElementById('help').classList.contains('panel')"
                     " && document.getElementById('help-close').click()")
    focus_ring(browser)

    browser.press("Tab", "Tab", 9)
    time.sleep(0.3)
    check(not browser.evaluate("document.activeElement === document.getElementById('canvas')")
          and shows(browser, "welcome.bmp"), "Tab moves the focus out of the canvas and is not a game key")
    browser.evaluate("document.getElementById('canvas').focus()")

    probe = browser.open_tab()
    enable(probe)
    probe.call("Emulation.setDeviceMetricsOverride", width=1280, height=800, deviceScaleFactor=1,
               mobile=False)
    probe.call("Page.navigate", url=f"{site}probe/index.html?width={rect[2]}&height={rect[3]}")
    check(wait_for(lambda: probe.evaluate("document.title") == "probe running", 20), "the cost probe runs")
    # A probe drawn smaller than the game's canvas costs the compositor less and flatters it.
    probe_rect = box(probe, "#canvas")
    check(probe_rect[2:] == rect[2:], f"the probe's canvas is as large as the game's "
          f"({probe_rect[2]:g} x {probe_rect[3]:g} and {rect[2]:g} x {rect[3]:g} CSS px)")
    still = cost(browser, probe, chromium_pid, window_seconds)
    browser.activate()

    browser.press(*KEYS["Enter"])
    check(wait_for(lambda: shows(browser, "level1.bmp"), 10), "a key leads to the level 1 picture")
    check(wait_for(lambda: browser.evaluate("SDL.audioContext && SDL.audioContext.state")
                   == "running", 10), "the audio context runs after the first key")
    browser.press(*KEYS["Enter"])
    # document.title folds runs of spaces; the title element keeps the caption as it is.
    check(wait_for(lambda: browser.evaluate(TITLE) == LEVEL1_CAPTION, 10),
          f"level 1 starts and the page title becomes '{LEVEL1_CAPTION}'")
    keys_and_pad(browser)

    level = cost(browser, probe, chromium_pid, window_seconds, resume_level=True)
    browser.activate()
    resume(browser)
    probe.close()
    print(f"measure: Chromium CPU, share of a core (median of each window): probe {still[1]:.1%}, "
          f"welcome picture {still[0]:.1%} ({still[0] / max(still[1], 1e-9):.2f} x the probe, target 0.5); "
          f"probe {level[1]:.1%}, level {level[0]:.1%} ({level[0] / max(level[1], 1e-9):.2f} x, target 1.5)")
    browser.evaluate(COUNT_FRAMES)
    time.sleep(1)
    fps = browser.evaluate("window.frameTimes.length") / 1.0
    print(f"measure: {fps:.0f} frames a second in level 1")
    check(wait_for(lambda: browser.evaluate("document.getElementById('live').textContent")
                   .startswith("Level 1, "), 3)
          and [t for _, t in browser.evaluate("window.liveLog")][:1]
          == ["Level 1, 4 lives, score 0"],
          f"the live region tells the level, lives and score "
          f"({browser.evaluate('window.liveLog')[:3]})")
    frame_pacing(browser)
    hidden_pause(browser)
    focus_loss_pause(browser)
    panel_by_keyboard(browser)
    pause_and_go_on(browser)
    keep_screen(browser, screens, "desktop-1280x800-level")
    mute_key(browser)

    score = int(browser.evaluate(TITLE).split("Score:")[1].split()[0])
    browser.press(*KEYS["Escape"])
    check(wait_for(lambda: shows(browser, "youlose.bmp"), 10), "Esc leads to the lose picture")
    wheel_keeps_picture(browser)
    browser.press(*KEYS["Enter"])
    # The score is written on the picture's lower part; its upper part is the picture alone.
    check(wait_for(lambda: shows(browser, "scorescreen.bmp", region=(0, 100)), 10),
          "a key leads to the score picture")
    browser.press(*KEYS["Enter"])
    check(wait_for(lambda: shows(browser, "credits2.bmp"), 10), "a key leads to the credits picture")
    play_again(browser, score)
    report_console(browser, "on the desktop")
    manifest_checks(browser, site)
    offline(browser, server)


def keys_and_pad(browser):
    background = picture("invasionbackground.bmp")
    # Held until the tank has gone far enough, so a slow machine only takes longer.
    start_x = tank_x(browser, background)
    browser.key("keyDown", *KEYS["Right"][:3])
    moved_x = wait_for(lambda: (lambda x: x if x is not None and start_x is not None
                                and x > start_x + 20 else None)(tank_x(browser, background)), 5)
    browser.key("keyUp", *KEYS["Right"][:3])
    check(moved_x is not None, f"Right held moves the tank (from x {start_x} to {moved_x})")
    rows = canvas_rows(browser)
    holes = sum(1 for y in range(240) for x in range(320)
                if rows[y][x] == (0, 0, 0) and background[y][x] != (0, 0, 0))
    check(holes == 0, f"colour keys: no black sprite pixel covers the background ({holes} do)")
    voices = browser.evaluate(VOICES)
    check(voices[:2] == ["loop", "loop"], f"the level's two loops play on channels 0 and 1 ({voices[:3]})")
    check(browser.evaluate(REPLAY_CHANNEL_0), "a sound started on a busy channel stops the one there")

    browser.key("keyDown", *KEYS["Space"])
    fired = wait_for(lambda: shot_visible(browser), 10, step=0.01)
    browser.key("keyUp", *KEYS["Space"][:3])
    check(fired, "Space fires a shot")
    # A gamepad of the standard layout: the D-pad steers.
    browser.evaluate(FAKE_GAMEPAD)
    before_x = tank_x(browser, background)
    browser.evaluate("window.fakePad.buttons[14].pressed = true; window.fakePad.timestamp += 1")
    after_x = wait_for(lambda: (lambda x: x if x is not None and before_x is not None
                                and x < before_x - 20 else None)(tank_x(browser, background)), 5)
    browser.evaluate("window.fakePad.buttons[14].pressed = false; window.fakePad.timestamp += 1")
    check(after_x is not None, f"a gamepad's D-pad left moves the tank (from x {before_x} to {after_x})")

    # A held key repeats in the browser; the game sees one press, as natively.
    lives_before = lives(browser.evaluate(TITLE))
    browser.key("keyDown", "e", "KeyE", 69, "e")
    for _ in range(4):
        time.sleep(0.03)
        browser.key("keyDown", "e", "KeyE", 69, "e", repeat=True)
    browser.key("keyUp", "e", "KeyE", 69)
    caption = wait_for(lambda: (lambda t: t if t.endswith("(C)") else None)(browser.evaluate(TITLE)), 10)
    # A bomb may take a life meanwhile; five extra lives would show as more than one.
    check(caption is not None and lives_before <= lives(caption) <= lives_before + 1,
          f"a held key counts once: E held gives one extra life ({lives_before} lives, then {caption!r})")
    scrolled = browser.evaluate("window.scrollY")
    check(scrolled == 0, f"the keys never scroll the page (scrollY {scrolled})")


def pause_and_go_on(browser):
    """P, and the pad's Start, pause the level; the paused program leaves the page its turns.

    Runs after FAKE_GAMEPAD and COUNT_FRAMES are installed."""
    for name, pause, go_on in (
            ("P", lambda: browser.press("p", "KeyP", 80, "p"), lambda: browser.press(*KEYS["Enter"])),
            ("the pad's Start",
             lambda: browser.evaluate("window.fakePad.buttons[9].pressed = true;"
                                      " window.fakePad.timestamp += 1"),
             lambda: (browser.evaluate("window.fakePad.buttons[9].pressed = false;"
                                       " window.fakePad.timestamp += 1"),
                      time.sleep(0.2), browser.press("p", "KeyP", 80, "p")))):
        pause()
        paused = wait_for(lambda: browser.evaluate(TITLE) == "Paused", 5)
        frames = browser.evaluate(PAUSE_STATE)["frames"]
        time.sleep(1)
        still = browser.evaluate(PAUSE_STATE)["frames"] == frames
        go_on()
        resumed = wait_for(lambda: browser.evaluate(TITLE).startswith("Level:1"), 5)
        check(paused and still and resumed,
              f"{name} pauses the level (title 'Paused', no frame in 1 s) and it goes on "
              f"(paused {paused}, still {still}, title {browser.evaluate(TITLE)!r})")


def cost(game, probe, chromium_pid, window_seconds, rounds=5, resume_level=False):
    """Medians of Chromium's CPU share with the game in front and with the probe in front,
    interleaved; with RESUME_LEVEL a level paused by the hiding goes on each time it is in front."""
    shares = {"game": [], "probe": []}
    for _ in range(rounds):
        for name, tab in (("probe", probe), ("game", game)):
            tab.activate()
            if resume_level and tab is game:
                resume(game)
            time.sleep(0.3)
            cpu, wall = chromium_cpu_seconds(chromium_pid), time.monotonic()
            time.sleep(window_seconds)
            shares[name].append(cpu_used(cpu, chromium_cpu_seconds(chromium_pid)) / (time.monotonic() - wall))
    return statistics.median(shares["game"]), statistics.median(shares["probe"])


def resume(browser):
    """Enter, which only ever resumes a paused level; True once a level caption is back."""
    browser.press(*KEYS["Enter"])
    return wait_for(lambda: browser.evaluate(TITLE).startswith("Level:"), 5)


def hidden_pause(browser):
    """Hidden for 10 s the game stands still, frames, sound and clock; shown, it is paused
    until Enter, and goes on from where it was."""
    window = browser.call("Browser.getWindowForTarget")["windowId"]
    browser.evaluate(COUNT_FRAMES)
    before = browser.evaluate(PAUSE_STATE)
    browser.call("Browser.setWindowBounds", windowId=window, bounds={"windowState": "minimized"})
    hidden = wait_for(lambda: browser.evaluate("document.hidden"), 5)
    time.sleep(0.5)
    at_hiding = browser.evaluate(PAUSE_STATE)
    time.sleep(10)
    after = browser.evaluate(PAUSE_STATE)
    browser.call("Browser.setWindowBounds", windowId=window, bounds={"windowState": "normal"})
    check(hidden and after["frames"] == at_hiding["frames"] and after["audio"] == at_hiding["audio"],
          f"hidden for 10 s: no frame drawn and the audio clock still "
          f"(frames {at_hiding['frames']} then {after['frames']}, audio {at_hiding['audio']:.3f} s "
          f"then {after['audio']:.3f} s)")
    paused = wait_for(lambda: browser.evaluate(TITLE) == "Paused", 5)
    held = browser.evaluate(PAUSE_STATE)
    time.sleep(1)
    still = browser.evaluate(PAUSE_STATE)
    check(paused and still["frames"] == held["frames"],
          f"shown again the level waits, paused (caption {still['title']!r}, "
          f"frames {held['frames']} then {still['frames']})")
    resumed = resume(browser)
    going = wait_for(lambda: browser.evaluate(PAUSE_STATE)["frames"] > still["frames"] + 10, 5)
    shown = browser.evaluate(PAUSE_STATE)
    check(resumed and going and shown["running"] and shown["title"] == before["title"],
          f"Enter goes on where it was ({before['title']!r}, then {shown['title']!r})")


def focus_loss_pause(browser):
    """The window losing the focus pauses the level; a click on the picture goes on."""
    browser.evaluate(SPY_EVENTS)
    browser.evaluate("window.dispatchEvent(new FocusEvent('blur')); true")
    check(browser.evaluate("window.handed.lost") == 1,
          f"the window losing the focus tells the game so ({browser.evaluate('window.handed')})")
    check(wait_for(lambda: browser.evaluate(TITLE) == "Paused", 5),
          f"the window losing the focus pauses the level (caption {browser.evaluate(TITLE)!r})")
    x, y = centre(box(browser, "#canvas"))
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
    check(wait_for(lambda: browser.evaluate(TITLE).startswith("Level:"), 5),
          f"a click on the picture goes on (caption {browser.evaluate(TITLE)!r})")


PANEL_STATE = """(() => {
  const help = document.getElementById('help');
  return { open: !help.hidden && help.classList.contains('panel') && help.offsetHeight > 0,
           role: help.getAttribute('role'), modal: help.getAttribute('aria-modal'),
           inert: document.getElementById('stage').inert, focus: document.activeElement.id };
})()"""


def panel(browser, open_):
    """The panel's state once it is open (OPEN_) or closed, else None."""
    state = browser.evaluate(PANEL_STATE)
    return state if state["open"] == open_ else None


def panel_by_keyboard(browser):
    """The Controls panel by keys alone: Enter or Space opens it as a modal dialog that pauses
    the level and keeps Tab; Esc or Enter on Close closes it and never reaches the game."""
    for opener, closer in (("Enter", "Escape"), ("Space", "Enter")):
        browser.evaluate(SPY_EVENTS)
        browser.evaluate("document.getElementById('help-open').focus()")
        browser.press(*KEYS[opener])
        state = wait_for(lambda: panel(browser, True), 3)
        check(bool(state) and state["role"] == "dialog" and state["modal"] == "true"
              and state["inert"] and state["focus"] == "help-close",
              f"{opener} on the Controls button opens the panel as a modal dialog with the focus "
              f"on Close ({state})")
        check(browser.evaluate("window.handed.lost") == 1,
              f"opening the panel tells the game it lost the focus "
              f"({browser.evaluate('window.handed')})")
        browser.press(*KEYS["Tab"])
        check(browser.evaluate("document.activeElement.id") == "help-close",
              "Tab stays in the panel")
        paused = wait_for(lambda: browser.evaluate(TITLE) == "Paused", 5)
        browser.evaluate(COUNT_FRAMES)
        time.sleep(0.5)
        frames = browser.evaluate("window.frameTimes.length")
        check(paused and frames == 0, f"the level is paused while the panel is open "
              f"(caption {browser.evaluate(TITLE)!r}, {frames} frames in 0.5 s)")
        browser.press(*KEYS[closer])
        state = wait_for(lambda: panel(browser, False), 3)
        time.sleep(0.5)
        check(bool(state) and state["focus"] == "canvas" and not state["inert"]
              and not shows(browser, "youlose.bmp") and browser.evaluate(TITLE) == "Paused",
              f"{closer} closes the panel, gives the game the focus and the level stays paused "
              f"({state}, caption {browser.evaluate(TITLE)!r})")
        check(resume(browser), "Enter goes on after the panel")


MUTE_STATE = """({ pressed: document.getElementById('mute').getAttribute('aria-pressed'),
    gain: SDL.orbitraxOutput ? SDL.orbitraxOutput.gain.value : null,
    kept: sessionStorage.getItem('orbitrax-muted'), seen: window.handed.m })"""


def mute_key(browser):
    """M and the Mute button mute the page's sound and are remembered; M never reaches the game."""
    browser.evaluate(SPY_EVENTS)
    expected = [("M", {"pressed": "true", "gain": 0, "kept": "1", "seen": 0}),
                ("button", {"pressed": "false", "gain": 1, "kept": "0", "seen": 0}),
                ("M", {"pressed": "true", "gain": 0, "kept": "1", "seen": 0})]
    for how, want in expected:
        if how == "M":
            browser.press(*KEYS["M"])
        else:
            browser.evaluate("document.getElementById('mute').click()")
        state = browser.evaluate(MUTE_STATE)
        check(state == want and browser.evaluate(TITLE).startswith("Level:"),
              f"{how} turns the sound {'off' if want['gain'] == 0 else 'on'}, the game plays on "
              f"and never sees the key ({state})")


def wheel_keeps_picture(browser):
    """A mouse-wheel notch over a picture screen does not end it."""
    x, y = centre(box(browser, "#canvas"))
    browser.call("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0, deltaY=120)
    time.sleep(0.5)
    check(shows(browser, "youlose.bmp"), "a mouse-wheel notch over a picture does not end it")


def luminance(colour):
    channels = [c / 255 for c in colour]
    linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


RING_COLOUR = """(() => { const m = /rgba?\((\d+), (\d+), (\d+)/.exec(
    getComputedStyle(document.getElementById('screen')).boxShadow);
  return m ? [+m[1], +m[2], +m[3]] : null; })()"""


def focus_ring(browser):
    """The game's focus ring against its unfocused frame and the page: at least 3:1."""
    page = browser.evaluate("getComputedStyle(document.body).backgroundColor"
                            ".match(/\\d+/g).map(Number)")
    focused = browser.evaluate(RING_COLOUR)
    browser.evaluate("document.getElementById('mute').focus()")
    unfocused = browser.evaluate(RING_COLOUR)
    browser.evaluate("document.getElementById('canvas').focus()")
    check(focused and unfocused and contrast(focused, unfocused) >= 3
          and contrast(focused, page[:3]) >= 3,
          f"the focus ring stands out: {contrast(focused, unfocused):.1f}:1 against the unfocused "
          f"frame, {contrast(focused, page[:3]):.1f}:1 against the page")


def manifest_checks(browser, site):
    """The manifest names the app and its orientation, with a 512-pixel and a maskable icon."""
    manifest = json.loads(browser.call("Page.getAppManifest").get("data", "{}"))
    icons = {(icon.get("sizes"), icon.get("purpose", "any")): icon["src"]
             for icon in manifest.get("icons", [])}
    sizes = {}
    for key in (("512x512", "any"), ("512x512", "maskable")):
        if key in icons:
            # Decoded whole: the generator compresses these itself.
            with urllib.request.urlopen(site + icons[key], timeout=10) as r:
                rows = images.read_png(r.read())
            sizes[key[1]] = (len(rows[0]), len(rows))
    check(manifest.get("id") and manifest.get("orientation") == "any"
          and sizes == {"any": (512, 512), "maskable": (512, 512)},
          f"the manifest has an id, orientation any and 512-pixel icons, one maskable "
          f"(id {manifest.get('id')!r}, orientation {manifest.get('orientation')!r}, "
          f"icons {sizes})")


def frame_gaps(record):
    """What a RECORD_FRAMES record says: the gaps between the canvas's updates (their median,
    95th percentile and longest, in ms), the display's interval (the median gap between its
    frames), and of the display frames the updates span, how many showed the frame before again."""
    ticks = sorted(b - a for a, b in zip(record["display"], record["display"][1:]))
    interval = statistics.median(ticks)
    gaps = sorted(b[0] - a[0] for a, b in zip(record["shown"], record["shown"][1:]))
    # A display frame whose time no update carries showed the frame before it again.
    span = [t for t in record["display"] if record["shown"][0][1] <= t <= record["shown"][-1][1]]
    repeated = len(span) - len({shown[1] for shown in record["shown"]})
    return {"median": statistics.median(gaps),
            "p95": gaps[int(0.95 * (len(gaps) - 1))], "longest": gaps[-1],
            "interval": interval, "tick_p95": ticks[int(0.95 * (len(ticks) - 1))],
            "span": len(span), "repeated": repeated}


def frame_pacing(browser, who="", seconds=4.0, ticks_by_turns=False):
    """In a steady level every display frame shows a new frame: the gaps between the canvas's
    updates are the display's interval. WHO names the browser in what is printed. With
    TICKS_BY_TURNS the display's own ticks come at two spacings by turns, so that no one
    interval describes them: the updates' 95th percentile is then held to the ticks' own."""
    browser.evaluate(RECORD_FRAMES)
    time.sleep(seconds)
    f = frame_gaps(browser.evaluate("window.frameRecord"))
    print(f"measure: {who + ' ' if who else ''}frame gaps in level 1: median {f['median']:.2f} ms, "
          f"95th percentile {f['p95']:.2f} ms, longest {f['longest']:.1f} ms, display interval "
          f"{f['interval']:.2f} ms (its ticks' 95th percentile {f['tick_p95']:.2f} ms); "
          f"{f['repeated']} of {f['span']} display frames showed the frame before again")
    against, name = ((f["tick_p95"], "the display's own ticks' 95th percentile") if ticks_by_turns
                     else (f["interval"], "the display's interval"))
    check(abs(f["p95"] - against) <= 1.0 and f["repeated"] <= f["span"] / 100,
          f"{who + ': ' if who else ''}one frame a display frame: the 95th percentile of the "
          f"canvas's update gaps ({f['p95']:.2f} ms) is within 1 ms of {name} "
          f"({against:.2f} ms), and at most 1 in 100 display frames shows a frame again "
          f"({f['repeated']})")


PAUSE_STATE = """({ frames: window.frameTimes.length, audio: SDL.audioContext.currentTime,
    running: SDL.audioContext.state === 'running',
    title: document.querySelector('title').textContent })"""


def play_again(browser, score):
    """Keys pressed through the end do not press "Play again"; a fresh Enter does. The live
    region has told the game's end, never more than once a second; the mute is remembered."""
    browser.evaluate("window.samePage = true")
    enter = KEYS["Enter"]
    browser.key("keyDown", *enter)
    over = wait_for(lambda: browser.evaluate("!document.getElementById('over').hidden"), 10)
    check(over and browser.evaluate("document.activeElement.id") == "again",
          "at the end the page says the game is over and offers to play again")
    for _ in range(3):
        browser.key("keyDown", *enter, repeat=True)
    browser.key("keyUp", *enter[:3])
    time.sleep(0.2)
    check(browser.evaluate("window.samePage === true"), "a key held through the end does not press Play again")
    told = wait_for(lambda: browser.evaluate("document.getElementById('live').textContent")
                    == f"Game over, score {score}", 3)
    said = browser.evaluate("window.liveLog")
    gaps = [b[0] - a[0] for a, b in zip(said, said[1:])]
    check(told and "Paused" in [text for _, text in said] and gaps and min(gaps) >= 990,
          f"the live region said \"Paused\" and \"Game over, score {score}\", "
          f"{len(said)} times, at least {min(gaps or [0]):.0f} ms apart")
    time.sleep(0.6)
    browser.press(*enter)
    check(wait_for(lambda: browser.evaluate("window.samePage !== true") and welcome_shown(browser), 20),
          "a fresh Enter presses Play again and the game starts again")
    check(browser.evaluate("document.getElementById('mute').ariaPressed") == "true",
          "the mute is remembered for the visit")


def offline(browser, server):
    manifest = browser.call("Page.getAppManifest")
    check(not manifest.get("errors") and "icons/orbitrax-192.png" in manifest.get("data", ""),
          f"the web app manifest has the game's icons (errors {manifest.get('errors')})")
    check(wait_for(lambda: browser.evaluate("!!navigator.serviceWorker.controller"), 20),
          "a service worker keeps the page's files")
    installable = browser.call("Page.getInstallabilityErrors").get("installabilityErrors")
    check(installable == [], f"Chromium's installability check passes ({installable})")
    server.stop()
    browser.call("Page.reload")
    check(welcome_shown(browser), "with the server stopped, a reload plays")
    browser.press(*KEYS["Enter"])
    check(wait_for(lambda: shows(browser, "level1.bmp"), 10), "offline, a key leads to the level 1 picture")
    check(browser.evaluate("SDL.orbitraxOutput && SDL.orbitraxOutput.gain.value") == 0,
          "the sound made after a reload starts muted, as the visitor left it")


# What the live region says, and when.
LIVE_LOG = """window.liveLog = [];
document.addEventListener('DOMContentLoaded', () => {
  const live = document.getElementById('live');
  new MutationObserver(() => window.liveLog.push([performance.now(), live.textContent]))
    .observe(live, { childList: true, characterData: true, subtree: true });
});"""

LONG_TASKS = """window.longTasks = [];
new PerformanceObserver((list) => list.getEntries().forEach((e) => window.longTasks.push(e.duration)))
  .observe({ type: 'longtask', buffered: true });"""


# A connected gamepad of the standard layout, nothing pressed, that the test presses by hand.
FAKE_GAMEPAD = """(() => {
  const pad = { id: 'test pad', index: 0, mapping: 'standard', connected: true, timestamp: 1,
                axes: [0, 0, 0, 0], buttons: [] };
  for (let i = 0; i < 17; i++) pad.buttons.push({ pressed: false, value: 0 });
  window.fakePad = pad;
  navigator.getGamepads = () => [pad, null, null, null];
  return true;
})()"""

# What each mixing channel plays: "loop", "once" or null.
VOICES = "SDL.channels.map(c => c.audio ? (c.audio.loop ? 'loop' : 'once') : null)"

# Starts channel 0's own sound on it again, as the game does at every level: the old voice must stop.
REPLAY_CHANNEL_0 = """(() => {
  const old = SDL.channels[0].audio;
  if (!old) return false;
  _Mix_PlayChannel(0, SDL.audios.indexOf(old.resource), -1);
  const now = SDL.channels[0].audio;
  return old.paused === true && now !== old && now.paused === false;
})()"""


# Counts the frames the page shows: each is one write of the whole canvas.
COUNT_FRAMES = """(() => {
  window.frameTimes = [];
  if (!window.countingFrames) {
    window.countingFrames = true;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (this.canvas.id === 'canvas') window.frameTimes.push(performance.now());
      return put.apply(this, args);
    };
  }
  return true;
})()"""


# Firefox ESR: the same play-throughs, driven over WebDriver BiDi. A touch screen is a profile
# whose primary pointer is coarse and which has touch events.
FIREFOX_TOUCH = {"ui.primaryPointerCapabilities": 1, "dom.w3c_touch_events.enabled": 1}
# Headless Firefox's display is a timer at a steady 60 Hz (its ticks 16 and 17 ms apart by
# turns, so their median is either; the frame check holds the updates to the ticks' own spread),
# but the page's performance.now() reads in whole milliseconds by default: an update's
# gap read so is up to 1 ms off, the whole of the frame-gap rule's margin. The desktop profile
# reads the clocks finely instead (20 us, as rAF's own times); when frames come is unchanged.
FIREFOX_DESKTOP = {"privacy.reduceTimerPrecision": False}


def run_firefox(build_dir, probe_dir, screens):
    server = Server(build_dir, probe_dir)
    site = f"http://127.0.0.1:{server.port}/"
    scratch = tempfile.mkdtemp(prefix="orbitrax-firefox-")
    try:
        for size in ((1280, 800), (390, 844), (844, 390)):
            touch = size != (1280, 800)
            firefox = bidi.Firefox(os.path.join(scratch, f"{size[0]}x{size[1]}"),
                                   prefs=FIREFOX_TOUCH if touch else FIREFOX_DESKTOP)
            try:
                firefox.pictures = "touch" if touch else "keys"
                firefox.calm = False
                firefox.viewport(size[0], size[1], 3 if touch else 1)
                firefox.navigate(site + "index.html")
                firefox_play(firefox, f"Firefox {'touch ' if touch else ''}{size[0]} x {size[1]}",
                             touch, screens,
                             f"firefox-{'touch' if touch else 'desktop'}-"
                             f"{size[0]}x{size[1]}-welcome")
                errors = firefox.errors()
                check(not errors, f"Firefox {size[0]} x {size[1]}: no error reached the console"
                      + (": " + "; ".join(errors) if errors else ""))
            finally:
                firefox.close()
    finally:
        server.stop()
        shutil.rmtree(scratch, ignore_errors=True)


def firefox_play(firefox, where, touch, screens, shot_name):
    """A whole game in Firefox: by keys on a desktop, by touch alone on a phone."""
    if not check(welcome_shown(firefox), f"{where}: the welcome picture appears"):
        return
    check(variant_shown(firefox, "welcome.bmp", firefox.pictures),
          f"{where}: the welcome picture lists the visitor's controls")
    if screens:
        with open(os.path.join(screens, shot_name + ".png"), "wb") as f:
            f.write(firefox.screenshot_png())
    screen = box(firefox, "#canvas")

    def tap(rect):
        firefox.touch("touchStart", [(0, centre(rect))])
        time.sleep(0.05)
        firefox.touch("touchEnd", [])

    def next_screen():
        if touch:
            tap(screen)
        else:
            firefox.press("Enter")

    next_screen()
    check(wait_for(lambda: shows(firefox, "level1.bmp"), 10), f"{where}: on to the level 1 picture")
    next_screen()
    check(wait_for(lambda: firefox.evaluate(TITLE) == LEVEL1_CAPTION, 10),
          f"{where}: level 1 starts")
    background = picture("invasionbackground.bmp")
    start_x = tank_x(firefox, background)
    right = centre(box(firefox, "[data-control=right]")) if touch else None
    if touch:
        firefox.touch("touchStart", [(0, right)])
    else:
        firefox.key("keyDown", "ArrowRight")
    moved_x = wait_for(lambda: (lambda x: x if x is not None and start_x is not None
                                and x > start_x + 20 else None)(tank_x(firefox, background)), 5)
    if touch:
        firefox.touch("touchStart", [(0, right), (1, centre(box(firefox, "[data-control=fire]")))])
    else:
        firefox.key("keyUp", "ArrowRight")
        firefox.key("keyDown", " ")
    fired = wait_for(lambda: shot_visible(firefox) or "Score:0 " not in firefox.evaluate(TITLE),
                     10, step=0.01)
    if touch:
        firefox.touch("touchEnd", [])
    else:
        firefox.key("keyUp", " ")
    check(moved_x is not None and fired,
          f"{where}: the tank moves right (from x {start_x} to {moved_x}) and fires")
    if touch:
        touch_pause(firefox, where, screen, tap)
        give_up_by_touch(firefox, where)
    else:
        frame_pacing(firefox, "Firefox", ticks_by_turns=True)
        firefox.evaluate(SPY_EVENTS)
        firefox.press("m")
        check(firefox.evaluate("[document.getElementById('mute').getAttribute('aria-pressed'),"
                               " window.handed.m]") == ["true", 0],
              f"{where}: M mutes the page and never reaches the game")
        firefox.press("Escape")
        check(wait_for(lambda: shows(firefox, "youlose.bmp"), 10),
              f"{where}: Esc leads to the lose picture")
        x, y = centre(screen)
        firefox.wheel(x, y, 120)
        time.sleep(0.5)
        check(shows(firefox, "youlose.bmp"),
              f"{where}: a mouse-wheel notch does not end the picture")
    next_screen()
    check(wait_for(lambda: shows(firefox, "scorescreen.bmp", region=(0, 100)), 10),
          f"{where}: on to the score")
    next_screen()
    check(wait_for(lambda: shows(firefox, "credits2.bmp"), 10), f"{where}: on to the credits")
    next_screen()
    check(wait_for(lambda: firefox.evaluate("!document.getElementById('over').hidden"), 10),
          f"{where}: the game ends with the offer to play again")
# Records the canvas's updates (page time, and the display frame's time they fall in) and the
# display's frames, from now on.
RECORD_FRAMES = """(() => {
  window.frameRecord = { shown: [], display: [] };
  if (!window.recordingFrames) {
    window.recordingFrames = true;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (this.canvas.id === 'canvas') {
        window.frameRecord.shown.push([performance.now(), document.timeline.currentTime]);
      }
      return put.apply(this, args);
    };
    const frame = (at) => { window.frameRecord.display.push(at); requestAnimationFrame(frame); };
    requestAnimationFrame(frame);
  }
  return true;
})()"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("probe_dir")
    parser.add_argument("--screens")
    parser.add_argument("--window", type=float, default=2.0)
    parser.add_argument("--browsers", default="chromium,firefox",
                        help="comma-separated: chromium, firefox")
    args = parser.parse_args()
    if args.screens:
        os.makedirs(args.screens, exist_ok=True)
    browsers = args.browsers.split(",")
    if "chromium" in browsers:
        run(os.path.abspath(args.build_dir), os.path.abspath(args.probe_dir), args.screens,
            args.window)
    if "firefox" in browsers:
        run_firefox(os.path.abspath(args.build_dir), os.path.abspath(args.probe_dir), args.screens)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("every browser check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
