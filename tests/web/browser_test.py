"""browser_test: plays the browser build of Orbitrax in headless Chromium and checks what a player sees.

Usage: browser_test.py BUILD_DIR PROBE_DIR [--screens DIR] [--window SECONDS]
Serves BUILD_DIR (and the cost probe's page from PROBE_DIR under /probe/) on loopback, starts
Chromium headless and drives it through the DevTools protocol: the desktop game by keys and a
gamepad, the page hidden, the cost against the probe, the end of the game, offline play and
installing; a whole game by touch alone at 390 x 844 and 844 x 390; each of the page's three
files blocked. Prints the start-up and cost figures ("measure:" lines) and exits 0 when every
check passed. --screens keeps a screenshot of each size there; --window sets the length of each
cost window.
"""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

import argparse
import base64
import functools
import http.server
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import images  # noqa: E402


@functools.lru_cache(maxsize=None)
def picture(name):
    """bitmaps/NAME at 16-bit colour, read once however often a check looks."""
    return images.as_16_bit(images.read_bmp(os.path.join(ROOT, "bitmaps", name)))

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVEL1_CAPTION = "Level:1  Lives:4   Score:0  [28]"
TITLE = "document.querySelector('title').textContent"

KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Right": ("ArrowRight", "ArrowRight", 39, None),
    "Space": (" ", "Space", 32, " "),
    "Escape": ("Escape", "Escape", 27, None),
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


def shows(browser, name, region=None, limit=0.02):
    """True when the canvas shows the picture (at 16-bit colour) in all or a band of rows."""
    rows = canvas_rows(browser)
    expected = picture(name)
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
        for size in ((390, 844), (844, 390)):
            tab = browser.open_tab(isolated=True)
            play_by_touch(tab, site, size, screens)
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


def layout_checks(tab, where, touch):
    ratio = tab.evaluate("devicePixelRatio")
    rect = box(tab, "#canvas")
    scale = round(rect[2] * ratio / 320)
    # Layout rounds to 1/64 of a CSS pixel.
    check(scale >= 1 and abs(rect[2] * ratio - 320 * scale) < 0.1
          and abs(rect[3] * ratio - 240 * scale) < 0.1,
          f"{where}: the canvas is {scale} device pixels a game pixel ({rect[2]:.1f} x {rect[3]:.1f} CSS)")
    room = tab.evaluate("[innerWidth, innerHeight]")
    controls = [box(tab, f"[data-control={name}]") for name in ("left", "right", "fire", "giveUp")]
    # The room the controls leave: columns beside the canvas, or a row below it.
    pads = [box(tab, "#pad-move"), box(tab, "#pad-act")]
    beside = touch and pads[0][0] + pads[0][2] <= rect[0]
    room_width = room[0] - (pads[0][2] + pads[1][2] if beside else 0)
    room_height = room[1] - (max(pads[0][3], pads[1][3]) if touch and not beside else 0)
    check(320 * (scale + 1) / ratio > room_width or 240 * (scale + 1) / ratio > room_height,
          f"{where}: the next larger scale would not fit beside the controls")
    overflow = tab.evaluate(NO_SCROLL)
    check(overflow[0] <= 0 and overflow[1] <= 0 and overflow[2:4] == [0, 0] and overflow[4] == 1,
          f"{where}: nothing needs scrolling and nothing is zoomed ({overflow})")
    if not touch:
        return
    inside = all(c[0] >= 0 and c[1] >= 0 and c[0] + c[2] <= room[0] and c[1] + c[3] <= room[1]
                 for c in controls)
    apart = all(c[0] + c[2] <= rect[0] or c[0] >= rect[0] + rect[2] or c[1] + c[3] <= rect[1]
                or c[1] >= rect[1] + rect[3] for c in controls)
    check(inside and apart and all(c[2] >= 44 and c[3] >= 44 for c in controls),
          f"{where}: the touch controls are on screen, off the picture and at least 44 CSS pixels "
          f"({[tuple(round(v) for v in c[2:]) for c in controls]})")


def play_by_touch(tab, site, size, screens):
    where = f"touch {size[0]} x {size[1]}"
    enable(tab)
    tab.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
             deviceScaleFactor=3, mobile=True)
    tab.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    tab.call("Page.navigate", url=site + "index.html")
    if not check(welcome_shown(tab), f"{where}: the welcome picture appears"):
        return
    layout_checks(tab, where, touch=True)
    keep_screen(tab, screens, f"touch-{size[0]}x{size[1]}-welcome")

    def tap(rect):
        tab.touch("touchStart", [(0, centre(rect))])
        time.sleep(0.05)
        tab.touch("touchEnd", [])

    screen = box(tab, "#canvas")
    tap(screen)
    check(wait_for(lambda: shows(tab, "level1.bmp"), 10), f"{where}: a tap leads to the level 1 picture")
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

    tap(box(tab, "[data-control=giveUp]"))
    check(wait_for(lambda: shows(tab, "youlose.bmp"), 10), f"{where}: the give-up control leads to the lose picture")
    tap(screen)
    check(wait_for(lambda: shows(tab, "scorescreen.bmp", region=(0, 100)), 10), f"{where}: a tap leads to the score")
    tap(screen)
    check(wait_for(lambda: shows(tab, "credits2.bmp"), 10), f"{where}: a tap leads to the credits")
    tap(screen)
    check(wait_for(lambda: tab.evaluate("!document.getElementById('over').hidden"), 10),
          f"{where}: a whole game played by touch ends with the offer to play again")


def blocked_file(tab, site, name):
    enable(tab)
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
    browser.call("Page.navigate", url=site + "index.html")
    if not check(welcome_shown(browser), "the welcome picture appears"):
        return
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
    share, mean = images.difference(images.shrink(shot, factor), picture("welcome.bmp"))
    check(share < 0.01 and mean < 2, f"the screenshot matches bitmaps/welcome.bmp "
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

    level = cost(browser, probe, chromium_pid, window_seconds)
    browser.activate()
    probe.close()
    print(f"measure: Chromium CPU, share of a core (median of each window): probe {still[1]:.1%}, "
          f"welcome picture {still[0]:.1%} ({still[0] / max(still[1], 1e-9):.2f} x the probe, target 0.5); "
          f"probe {level[1]:.1%}, level {level[0]:.1%} ({level[0] / max(level[1], 1e-9):.2f} x, target 1.5)")
    browser.evaluate(COUNT_FRAMES)
    time.sleep(1)
    fps = browser.evaluate("window.frameTimes.length") / 1.0
    print(f"measure: {fps:.0f} frames a second in level 1")
    hidden_pause(browser)
    pause_and_go_on(browser)
    keep_screen(browser, screens, "desktop-1280x800-level")

    browser.press(*KEYS["Escape"])
    check(wait_for(lambda: shows(browser, "youlose.bmp"), 10), "Esc leads to the lose picture")
    browser.press(*KEYS["Enter"])
    # The score is written on the picture's lower part; its upper part is the picture alone.
    check(wait_for(lambda: shows(browser, "scorescreen.bmp", region=(0, 100)), 10),
          "a key leads to the score picture")
    browser.press(*KEYS["Enter"])
    check(wait_for(lambda: shows(browser, "credits2.bmp"), 10), "a key leads to the credits picture")
    play_again(browser)
    report_console(browser, "on the desktop")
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


def cost(game, probe, chromium_pid, window_seconds, rounds=5):
    """Medians of Chromium's CPU share with the game in front and with the probe in front, interleaved."""
    shares = {"game": [], "probe": []}
    for _ in range(rounds):
        for name, tab in (("probe", probe), ("game", game)):
            tab.activate()
            time.sleep(0.3)
            cpu, wall = chromium_cpu_seconds(chromium_pid), time.monotonic()
            time.sleep(window_seconds)
            shares[name].append(cpu_used(cpu, chromium_cpu_seconds(chromium_pid)) / (time.monotonic() - wall))
    return statistics.median(shares["game"]), statistics.median(shares["probe"])


def hidden_pause(browser):
    """Hidden for 10 s the game stands still, frames, sound and clock; shown, it goes on."""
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
    resumed = wait_for(lambda: browser.evaluate(PAUSE_STATE)["frames"] > after["frames"] + 10, 5)
    shown = browser.evaluate(PAUSE_STATE)
    check(resumed and shown["running"] and shown["title"] == before["title"],
          f"shown again the level goes on where it was ({before['title']!r}, then {shown['title']!r})")


PAUSE_STATE = """({ frames: window.frameTimes.length, audio: SDL.audioContext.currentTime,
    running: SDL.audioContext.state === 'running',
    title: document.querySelector('title').textContent })"""


def play_again(browser):
    """Keys pressed through the end do not press "Play again"; a fresh Enter does."""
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
    time.sleep(0.6)
    browser.press(*enter)
    check(wait_for(lambda: browser.evaluate("window.samePage !== true") and welcome_shown(browser), 20),
          "a fresh Enter presses Play again and the game starts again")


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("probe_dir")
    parser.add_argument("--screens")
    parser.add_argument("--window", type=float, default=2.0)
    args = parser.parse_args()
    if args.screens:
        os.makedirs(args.screens, exist_ok=True)
    run(os.path.abspath(args.build_dir), os.path.abspath(args.probe_dir), args.screens, args.window)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("every browser check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
