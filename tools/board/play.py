#!/usr/bin/env python3
"""play: boots the emulated board with the game and plays it from the host, as a player on the device would.

Five boots of the same initramfs:
  repeat   the button device repeats the last word on every read;
  eagain   the button device answers EAGAIN while nothing has changed;
  broken   a picture is taken out of the bundle before the game starts;
  watchdog one SIGTERM at the welcome picture while the shut-down hangs;
  second   two SIGTERMs there, half a second apart.
On the first two the host watches the framebuffer (QMP screendump), presses a
key on the board's keyboard (QMP send-key), sets the button word through a
serial line that the guest's button server reads, and records the board's
sound as a WAV file. Checks:
  the welcome picture, then a key leads to the level 1 title and the level;
  buttons 5-7 move the tank right and 1-3 left; fire shoots;
  button 9 leads to the lose picture; buttons end the lose, score and
  credits pictures; the program exits 0 and the board powers off;
  the WAV holds sound from the level.
On the broken boot: the one-line error on the console and exit status 1.
On the watchdog and second boots: exit status 0 after the 2 s grace (or at
once), then the console as it was before the game (text mode, the keyboard's
mode, terminal switching), and a line typed on the board's keyboard read back.
Frame rate, frame times and boot times are reported, never checked.
Exits 1 when any check fails.
"""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
import argparse
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import warnings
import wave

with warnings.catch_warnings():
    # Kept in Debian 12's Python 3.11; the level meter is all it is used for.
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop

WIDTH, HEIGHT = 320, 240
TANK_Y = 220
FIRE_BUTTON = 12
QUIT_BUTTON = 9
# The program's grace between a quit signal and its watchdog's end.
GRACE_S = 2.0


def quantize(rgb):
    """An RGB888 buffer reduced to the RGB565 the board shows, as (r5, g6, b5) tuples per pixel."""
    return [(rgb[i] >> 3, rgb[i + 1] >> 2, rgb[i + 2] >> 3) for i in range(0, len(rgb), 3)]


def read_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    assert bits == 24, path
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source_row = height - 1 - y if height > 0 else y
        row = data[offset + source_row * stride: offset + source_row * stride + width * 3]
        rows.append(bytes(b for i in range(0, len(row), 3) for b in (row[i + 2], row[i + 1], row[i])))
    return width, abs(height), quantize(b"".join(rows))


def read_ppm(path):
    data = open(path, "rb").read()
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(fields.group(1)), int(fields.group(2))
    return width, height, quantize(data[fields.end():fields.end() + width * height * 3])


def likeness(screen, picture):
    return sum(1 for a, b in zip(screen, picture) if a == b) / len(picture)


class Board:
    def __init__(self, options, name, cmdline):
        self.options = options
        self.name = name
        self.folder = os.path.join(options.out, name)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.console_path = os.path.join(self.folder, "console.log")
        self.wav_path = os.path.join(self.folder, "sound.wav")
        # Socket paths must stay short (108 bytes), wherever the checkout lies.
        self.sockets = tempfile.mkdtemp(prefix="orbitrax-board-")
        qmp_path = os.path.join(self.sockets, "qmp.sock")
        buttons_path = os.path.join(self.sockets, "buttons.sock")
        command = [
            "qemu-system-arm", "-M", "vexpress-a9", "-smp", "1", "-m", "256",
            "-kernel", options.kernel, "-dtb", options.dtb, "-initrd", options.initrd,
            "-append", "console=ttyAMA0 rdinit=/init panic=-1 " + cmdline,
            "-display", "none", "-monitor", "none", "-no-reboot",
            "-serial", "file:" + self.console_path,
            "-chardev", "socket,id=buttons,path=%s,server=on,wait=off" % buttons_path,
            "-serial", "chardev:buttons",
            "-qmp", "unix:%s,server=on,wait=off" % qmp_path,
            "-audiodev", "wav,id=snd0,path=" + self.wav_path,
            "-global", "pl041.audiodev=snd0",
        ]
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, stdout=open(os.path.join(self.folder, "qemu.log"), "w"),
                                        stderr=subprocess.STDOUT)
        self.qmp = self._connect(qmp_path)
        self.qmp_file = self.qmp.makefile("rwb")
        self._qmp_reply()
        self.command("qmp_capabilities")
        self.buttons = self._connect(buttons_path)
        self.dumps = 0

    def _connect(self, path):
        deadline = time.monotonic() + 30
        while True:
            try:
                connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                connection.connect(path)
                return connection
            except OSError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise
                time.sleep(0.1)

    def _qmp_reply(self):
        while True:
            line = self.qmp_file.readline()
            if not line:
                raise RuntimeError("QMP closed")
            reply = json.loads(line)
            if "event" not in reply:
                return reply

    def command(self, name, **arguments):
        message = {"execute": name}
        if arguments:
            message["arguments"] = arguments
        self.qmp_file.write(json.dumps(message).encode() + b"\n")
        self.qmp_file.flush()
        reply = self._qmp_reply()
        if "error" in reply:
            raise RuntimeError("%s: %s" % (name, reply["error"]))
        return reply.get("return")

    def elapsed(self):
        return time.monotonic() - self.started

    def console(self):
        with open(self.console_path, "rb") as log:
            return log.read().decode("utf-8", "replace")

    def wait_console(self, pattern, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = re.search(pattern, self.console())
            if found:
                return found
            if self.process.poll() is not None:
                return re.search(pattern, self.console())
            time.sleep(0.1)
        return None

    def screen(self):
        self.dumps += 1
        path = os.path.join(self.folder, "screen.ppm")
        self.command("screendump", filename=path)
        return read_ppm(path)[2]

    def save_png(self, name):
        self.command("screendump", filename=os.path.join(self.folder, name), format="png")

    def wait_screen(self, test, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.process.poll() is None:
            screen = self.screen()
            if test(screen):
                return screen
            time.sleep(0.1)
        return None

    def key(self, qcode):
        self.command("send-key", keys=[{"type": "qcode", "data": qcode}], **{"hold-time": 100})

    def set_buttons(self, word):
        self.buttons.sendall(b"%x\n" % word)

    def press(self, button, seconds):
        self.set_buttons(1 << button)
        time.sleep(seconds)
        self.set_buttons(0)

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.process.poll() is None:
            try:
                self.command("quit")
            except (OSError, RuntimeError):
                pass
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.sockets, ignore_errors=True)


class Checks:
    def __init__(self):
        self.results = []

    def check(self, board, what, passed, detail=""):
        self.results.append((board, what, bool(passed), detail))
        print("%-6s %-4s %s%s" % (board, "ok" if passed else "FAIL", what,
                                  " (%s)" % detail if detail else ""), flush=True)
        return passed

    def failed(self):
        return [r for r in self.results if not r[2]]


class Pictures:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def __getitem__(self, name):
        if name not in self.cache:
            self.cache[name] = read_bmp(os.path.join(self.folder, name + ".bmp"))
        return self.cache[name]


def tank_x(screen, pictures):
    """The tank's x on the screen, or None when no tank stands on its line."""
    width, height, tank = pictures["tank"]
    solid = [(x, y, tank[y * width + x]) for y in range(height) for x in range(width)
             if tank[y * width + x] != (0, 0, 0)]
    best, best_x = 0, None
    for x in range(0, WIDTH - width + 1):
        hits = sum(1 for dx, dy, colour in solid if screen[(TANK_Y + dy) * WIDTH + x + dx] == colour)
        if hits > best:
            best, best_x = hits, x
    return best_x if best >= 0.9 * len(solid) else None


def shot_pixels(screen, pictures, x):
    """Pixels of the shot's colour in the tank's column above it, where the background has none."""
    width, height, blast = pictures["laserblast"]
    colours = {c for c in blast if c != (0, 0, 0)}
    background = pictures["invasionbackground"][2]
    count = 0
    for y in range(16, TANK_Y - 1):
        for column in range(max(0, x + 3), min(WIDTH, x + 13)):
            i = y * WIDTH + column
            if screen[i] in colours and background[i] != screen[i]:
                count += 1
    return count


def shows(pictures, name, share):
    picture = pictures[name][2]
    return lambda screen: likeness(screen, picture) >= share


def play_game(options, pictures, checks, mode):
    board = Board(options, mode, "gpio=%s timer=1" % mode)
    figures = {"board": mode}
    try:
        ready = board.wait_console(r"board: ready after ([0-9.]+) s", 240)
        if not checks.check(mode, "board boots and serves /dev/GPIO", ready):
            return figures
        figures["boot_s"] = round(board.elapsed(), 1)
        figures["kernel_to_init_ready_s"] = float(ready.group(1))

        welcome = board.wait_screen(shows(pictures, "welcome", 0.98), 180)
        figures["program_ready_s"] = round(board.elapsed(), 1)
        checks.check(mode, "welcome picture on the framebuffer", welcome,
                     "after %.1f s" % board.elapsed())
        if welcome and mode == "repeat":
            board.save_png("welcome.png")

        board.key("ret")
        title = board.wait_screen(shows(pictures, "level1", 0.98), 60)
        checks.check(mode, "a console key leads to the level 1 title", title)
        level = board.wait_screen(lambda s: tank_x(s, pictures) is not None, 60)
        checks.check(mode, "the title leads to level 1", level)
        if not level:
            return figures
        level_log = len(board.console())
        time.sleep(1)

        x = tank_x(board.screen(), pictures)
        for button, direction in ((5, 1), (1, -1), (6, 1), (2, -1), (7, 1), (3, -1)):
            # Held until the tank has gone two steps or three seconds have
            # passed, since a loaded host may stall the board for a while.
            board.set_buttons(1 << button)
            after = x
            deadline = time.monotonic() + 3
            while time.monotonic() < deadline:
                after = tank_x(board.screen(), pictures)
                if after is not None and x is not None and (after - x) * direction >= 6:
                    break
            board.set_buttons(0)
            moved = (after - x) * direction if after is not None and x is not None else 0
            checks.check(mode, "button %d moves the tank %s" % (button, "right" if direction > 0 else "left"),
                         moved >= 6, "x %s -> %s" % (x, after))
            # The release has to reach the game before the next button.
            settled = None
            while x is not None and time.monotonic() < deadline + 3:
                here = tank_x(board.screen(), pictures)
                if here == settled:
                    break
                settled = here
            x = tank_x(board.screen(), pictures)

        board.set_buttons(1 << FIRE_BUTTON)
        seen = 0
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and not seen:
            screen = board.screen()
            here = tank_x(screen, pictures)
            if here is not None:
                seen = shot_pixels(screen, pictures, here)
        board.set_buttons(0)
        checks.check(mode, "fire button shoots", seen, "%d shot pixels" % seen)
        if mode == "repeat":
            time.sleep(0.5)
            board.save_png("level.png")
        time.sleep(2)
        level_end = len(board.console())

        board.press(QUIT_BUTTON, 0.3)
        lose = board.wait_screen(shows(pictures, "youlose", 0.98), 30)
        checks.check(mode, "button 9 leads to the lose picture", lose)
        for picture, share, following in (("youlose", 0.98, "scorescreen"),
                                          ("scorescreen", 0.80, "credits2")):
            pressed = time.monotonic()
            board.press(FIRE_BUTTON, 0.3)
            shown = board.wait_screen(shows(pictures, following, share), 30)
            took = time.monotonic() - pressed
            # The lose picture would end by itself after 10 s; sooner is the button.
            checks.check(mode, "a button ends the %s picture" % picture, shown and took < 8,
                         "next picture after %.1f s" % took)
        board.press(FIRE_BUTTON, 0.3)
        pressed = time.monotonic()
        status = board.wait_exit(60)
        exit_line = board.wait_console(r"board: orbitrax exit status (\d+)", 1)
        checks.check(mode, "a button ends the credits picture, the program exits 0",
                     exit_line and exit_line.group(1) == "0" and time.monotonic() - pressed < 25,
                     exit_line.group(0) if exit_line else "no exit line")
        checks.check(mode, "the board powers off", status == 0, "qemu status %s" % status)

        log = board.console()
        timings = [dict((k, float(v)) for k, v in re.findall(r"(\w[\w-]*)=([0-9.]+)", line))
                   for line in re.findall(r"frame-timer: .*", log[level_log:level_end])]
        if timings:
            for key in ("fps", "frame", "flip", "poll", "gpio-read", "gpio-poll", "draw"):
                figures[key] = round(sum(t.get(key, 0) for t in timings) / len(timings), 3)
            # Resident size at the level, in kB: the largest now-figure and the peak.
            figures["rss-kb"] = max(t.get("rss", 0) for t in timings)
            figures["peak-rss-kb"] = max(t.get("hwm", 0) for t in timings)
        sound = wav_sound(board.wav_path)
        figures.update(sound)
        checks.check(mode, "the WAV holds sound from the level", sound.get("sound_s", 0) >= 1.0,
                     "%.1f s of sound in %.1f s" % (sound.get("sound_s", 0), sound.get("wav_s", 0)))
    finally:
        board.stop()
        figures["screendumps"] = board.dumps
    return figures


def wav_sound(path):
    """Seconds of the recording and of non-silent 50 ms stretches in it."""
    try:
        with wave.open(path) as recording:
            rate, width = recording.getframerate(), recording.getsampwidth()
            channels = recording.getnchannels()
            chunk = rate // 20
            total = loud = 0
            while True:
                frames = recording.readframes(chunk)
                if not frames:
                    break
                total += 1
                if audioop.rms(frames, width) > 200:
                    loud += 1
            return {"wav_s": round(total / 20, 1), "sound_s": round(loud / 20, 1),
                    "wav_rate": rate, "wav_channels": channels}
    except (OSError, EOFError, wave.Error):
        return {}


def broken_bundle(options, checks):
    board = Board(options, "broken", "remove=bitmaps/tank.bmp")
    try:
        status = board.wait_exit(300)
        log = board.console()
        error = re.findall(r"^Orbitrax: .*$", log, re.M)
        checks.check("broken", "the console shows the one-line error",
                     len(error) == 1 and "bitmaps/tank.bmp" in error[0],
                     error[0].strip() if error else "no error line")
        exit_line = re.search(r"board: orbitrax exit status (\d+)", log)
        checks.check("broken", "the program exits 1", exit_line and exit_line.group(1) == "1",
                     exit_line.group(0) if exit_line else "no exit line")
        checks.check("broken", "the board powers off", status == 0, "qemu status %s" % status)
    finally:
        board.stop()


def quit_console(options, checks, mode):
    """The game at the welcome picture, its shut-down hanging, ended by one SIGTERM (the
    watchdog, after the grace) or two (at once): the console must be left as it was found."""
    name = "quit-" + mode
    board = Board(options, name, "timer=1 quit=" + mode)
    try:
        before = board.wait_console(r"board: console before: (.*)", 240)
        if not checks.check(name, "board boots and reads its console", before):
            return
        ended = board.wait_console(r"board: orbitrax exit status (\d+) after ([0-9.]+) s", 300)
        seconds = float(ended.group(2)) if ended else None
        if mode == "watchdog":
            timely = seconds is not None and GRACE_S - 0.1 <= seconds <= GRACE_S + 6
        else:
            timely = seconds is not None and seconds < GRACE_S
        checks.check(name, "the %s ends the program with status 0" %
                     ("watchdog" if mode == "watchdog" else "second signal"),
                     ended and ended.group(1) == "0" and timely,
                     ended.group(0) if ended else "no exit line")
        after = board.wait_console(r"board: console after: (.*)", 30)
        expected = before.group(1).strip()
        checks.check(name, "the console is back as it was (%s)" % expected,
                     after and after.group(1).strip() == expected,
                     after.group(1).strip() if after else "no console line")
        asked = board.wait_console(r"board: type a line on terminal (\d+)", 30)
        if asked:
            time.sleep(0.5)
            board.key("o")
            board.key("k")
            # The text console echoes what is typed; the board powers off after the line.
            time.sleep(0.5)
            board.save_png("console.png")
            board.key("ret")
        typed = board.wait_console(r"board: typed \[(.*)\]", 90)
        checks.check(name, "a line typed on the board's keyboard reads as typed",
                     typed and typed.group(1) == "ok", typed.group(0) if typed else "no line")
        status = board.wait_exit(60)
        checks.check(name, "the board powers off", status == 0, "qemu status %s" % status)
    finally:
        board.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kernel", required=True)
    parser.add_argument("--dtb", required=True)
    parser.add_argument("--initrd", required=True)
    parser.add_argument("--bitmaps", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--only", choices=("repeat", "eagain", "broken", "watchdog", "second"),
                        action="append")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    pictures = Pictures(options.bitmaps)
    checks = Checks()
    runs = options.only or ["repeat", "eagain", "broken", "watchdog", "second"]
    figures = []
    started = time.monotonic()
    for run in runs:
        if run == "broken":
            broken_bundle(options, checks)
        elif run in ("watchdog", "second"):
            quit_console(options, checks, run)
        else:
            figures.append(play_game(options, pictures, checks, run))
    print("\nFigures (emulated board, not checked):")
    for entry in figures:
        print("  " + json.dumps(entry))
    print("Board runs took %.0f s" % (time.monotonic() - started))
    with open(os.path.join(options.out, "figures.json"), "w") as out:
        json.dump(figures, out, indent=1)
    failed = checks.failed()
    print("%d checks, %d failed" % (len(checks.results), len(failed)))
    for board, what, _, detail in failed:
        print("FAILED: %s: %s %s" % (board, what, detail))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
