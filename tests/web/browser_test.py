"""browser_test: plays the browser build of Orbitrax in headless Chromium and checks what a player sees.

Usage: browser_test.py BUILD_DIR [--measure SECONDS]
Serves BUILD_DIR on loopback, starts Chromium headless, drives the page through the DevTools
protocol and exits 0 when every check passed. With --measure it also plays a level for that many
seconds and prints the load time, frame rate, worst frame gap and Chromium's CPU share.
"""

import argparse
import base64
import functools
import os
import shutil
import socket
import subprocess
import sys
import tempfile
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


# Reads the page's canvas as base64 RGBA; the game draws on it through a 2D context.
CANVAS_PIXELS = """(() => {
  const c = document.getElementById('canvas');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
  return btoa(s);
})()"""


def server_answers(port):
    """True once the page's server takes a connection."""
    try:
        socket.create_connection(("127.0.0.1", port)).close()
        return True
    except OSError:
        return False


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
    """User and system CPU seconds of a process and all its descendants."""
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
    total, todo = 0.0, [root_pid]
    while todo:
        pid = todo.pop()
        total += stats.get(pid, 0.0)
        todo += children.get(pid, [])
    return total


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


def run(build_dir, measure_seconds):
    scratch = tempfile.mkdtemp(prefix="orbitrax-web-")
    http_port, debug_port = free_port(), free_port()
    server = subprocess.Popen(
        [sys.executable, "-m", "http.server", str(http_port), "--bind", "127.0.0.1",
         "--directory", build_dir], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    chromium = subprocess.Popen(
        [os.environ.get("CHROMIUM", "chromium"), "--headless", "--no-sandbox", "--disable-gpu",
         "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", f"--user-data-dir={scratch}",
         f"--remote-debugging-port={debug_port}", "--window-size=1280,1024",
         "--mute-audio", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        browser = cdp.Browser(debug_port)
        for domain in ("Runtime", "Log", "Page"):
            browser.call(domain + ".enable")
        url = f"http://127.0.0.1:{http_port}/index.html"
        wait_for(lambda: server_answers(http_port), 10)
        browser.call("Page.navigate", url=url)
        play(browser, measure_seconds, chromium.pid)
        errors = console_errors(browser)
        check(not errors, "no error reached the console" + (": " + "; ".join(errors) if errors else ""))
    finally:
        chromium.terminate()
        server.terminate()
        for process in (chromium, server):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(scratch, ignore_errors=True)


def play(browser, measure_seconds, chromium_pid):
    welcome = picture("welcome.bmp")
    # The welcome picture, seen by the page's own clock from the start of navigation.
    shown = wait_for(lambda: browser.evaluate("document.readyState") == "complete"
                     and browser.evaluate("typeof Module !== 'undefined' && !!Module.calledRun")
                     and shows(browser, "welcome.bmp"), 30, step=0.02)
    load_ms = browser.evaluate("performance.now()")
    if not check(shown, "the welcome picture appears"):
        return

    # What a player sees: the screenshot of the scaled canvas, shrunk back.
    box = browser.evaluate("(() => { const r = document.getElementById('canvas')"
                           ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
    factor = int(round(box[2] / 320))
    check(factor >= 1 and box[2] == 320 * factor and box[3] == 240 * factor,
          f"the canvas is scaled by a whole factor ({box[2]:.0f} x {box[3]:.0f})")
    shot = images.read_png(browser.screenshot({"x": box[0], "y": box[1], "width": box[2],
                                               "height": box[3]}))
    share, mean = images.difference(images.shrink(shot, factor), welcome)
    check(share < 0.01 and mean < 2, f"the screenshot matches bitmaps/welcome.bmp "
          f"({share:.2%} of pixels off, mean difference {mean:.2f})")
    check(browser.evaluate("getComputedStyle(document.getElementById('canvas'))"
                           ".imageRendering") == "pixelated", "the canvas keeps its pixels sharp")
    check(browser.evaluate("document.activeElement === document.getElementById('canvas')"),
          "the game has the keyboard focus")

    browser.press(*KEYS["Enter"])
    check(wait_for(lambda: shows(browser, "level1.bmp"), 10), "a key leads to the level 1 picture")
    check(wait_for(lambda: browser.evaluate("SDL.audioContext && SDL.audioContext.state")
                   == "running", 10), "the audio context runs after the first key")
    browser.press(*KEYS["Enter"])
    # document.title folds runs of spaces; the title element keeps the caption as it is.
    check(wait_for(lambda: browser.evaluate(TITLE) == LEVEL1_CAPTION, 10),
          f"level 1 starts and the page title becomes '{LEVEL1_CAPTION}'")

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
    check(caption is not None and lives(caption) == lives_before + 1,
          f"a held key counts once: E held gives one extra life ({lives_before} lives, then {caption!r})")
    scrolled = browser.evaluate("window.scrollY")
    check(scrolled == 0, f"the keys never scroll the page (scrollY {scrolled})")

    if measure_seconds:
        measure(browser, measure_seconds, chromium_pid, load_ms)

    browser.press(*KEYS["Escape"])
    check(wait_for(lambda: shows(browser, "youlose.bmp"), 10), "Esc leads to the lose picture")
    browser.press(*KEYS["Enter"])
    # The score is written on the picture's lower part; its upper part is the picture alone.
    check(wait_for(lambda: shows(browser, "scorescreen.bmp", region=(0, 100)), 10),
          "a key leads to the score picture")
    browser.press(*KEYS["Enter"])
    check(wait_for(lambda: shows(browser, "credits2.bmp"), 10), "a key leads to the credits picture")
    browser.press(*KEYS["Enter"])
    check(wait_for(lambda: browser.evaluate("!document.getElementById('over').hidden"), 10),
          "at the end the page says the game is over and offers to play again")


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


# Counts the level loop's frames: each draws one whole 320 x 240 picture onto the page's canvas
# (the background, or the finished frame where the game draws into a frame of its own).
COUNT_FRAMES = """(() => {
  window.frameTimes = [];
  const ctx = document.getElementById('canvas').getContext('2d');
  const draw = ctx.drawImage;
  ctx.drawImage = function (image, ...rest) {
    if (rest.length >= 4 && rest[rest.length - 2] === 320 && rest[rest.length - 1] === 240) {
      window.frameTimes.push(performance.now());
    }
    return draw.call(this, image, ...rest);
  };
  return true;
})()"""


def measure(browser, seconds, chromium_pid, load_ms):
    browser.evaluate(COUNT_FRAMES)
    cpu_before = chromium_cpu_seconds(chromium_pid)
    wall_before = time.monotonic()
    # Moves back and forth and fires, so the level is busy.
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        browser.key("keyDown", *KEYS["Space"])
        for key in ("ArrowLeft", "ArrowRight"):
            browser.key("keyDown", key, key, 37 if key == "ArrowLeft" else 39)
            time.sleep(0.5)
            browser.key("keyUp", key, key, 37 if key == "ArrowLeft" else 39)
        browser.key("keyUp", *KEYS["Space"][:3])
    cpu = chromium_cpu_seconds(chromium_pid) - cpu_before
    wall = time.monotonic() - wall_before
    times = browser.evaluate("window.frameTimes")
    gaps = [b - a for a, b in zip(times, times[1:])]
    fps = (len(times) - 1) / ((times[-1] - times[0]) / 1000) if len(times) > 1 else 0
    gaps_sorted = sorted(gaps)
    print(f"measure: load to welcome picture {load_ms:.0f} ms")
    print(f"measure: {fps:.1f} frames a second over {len(times)} frames")
    print(f"measure: frame gap median {gaps_sorted[len(gaps) // 2]:.1f} ms, "
          f"99th percentile {gaps_sorted[int(len(gaps) * 0.99)]:.1f} ms, worst {max(gaps):.1f} ms")
    print(f"measure: Chromium CPU {100 * cpu / wall:.1f}% of a core over {wall:.1f} s")
    print(f"measure: title now {browser.evaluate(TITLE)!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--measure", type=float, default=0)
    args = parser.parse_args()
    run(os.path.abspath(args.build_dir), args.measure)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("every browser check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
