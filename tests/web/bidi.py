"""bidi: drives Firefox over WebDriver BiDi, its built-in remote protocol, with the calls the
browser test makes of Chromium: evaluate, keys, touches, a mouse click and wheel, screenshots."""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

import base64
import json
import os
import re
import subprocess
import threading
import time

import cdp

# WebDriver's code points for the keys the test presses.
KEY_VALUES = {"Enter": "\ue007", "ArrowRight": "\ue014", "ArrowLeft": "\ue012", "Escape": "\ue00c",
              "Tab": "\ue004", " ": " "}


def _value(remote):
    """A BiDi remote value as plain Python."""
    kind = remote.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind == "number":
        value = remote["value"]
        return value if not isinstance(value, str) else float(value.replace("Infinity", "inf"))
    if kind == "array":
        return [_value(v) for v in remote.get("value", [])]
    if kind == "object":
        return {k if isinstance(k, str) else _value(k): _value(v)
                for k, v in remote.get("value", [])}
    return remote.get("value")


class Firefox:
    """One headless Firefox with a profile of its own (PREFS added to it) and one tab driven."""

    def __init__(self, profile, prefs=None, timeout=60.0):
        os.makedirs(profile, exist_ok=True)
        with open(os.path.join(profile, "user.js"), "w") as f:
            for name, value in {"browser.shell.checkDefaultBrowser": False,
                                "datareporting.policy.dataSubmissionEnabled": False,
                                "media.autoplay.default": 0, **(prefs or {})}.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            [os.environ.get("FIREFOX", "firefox-esr"), "--headless", "--no-remote",
             "--profile", profile, "--remote-debugging-port", "0", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = self._listening(timeout)
        self.ws = cdp.WebSocket(url + "/session", timeout=timeout)
        self.next_id = 0
        self.events = []
        self.send("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": True}})
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
        self.send("session.subscribe", events=["log.entryAdded"])
        self.fingers = set()

    def _listening(self, timeout):
        """The WebSocket address Firefox prints once it listens; its other lines are drained."""
        found = []
        ready = threading.Event()

        def read():
            for line in self.process.stderr:
                match = re.search(r"WebDriver BiDi listening on (ws://[\d.:\[\]a-z]+)", line)
                if match and not found:
                    found.append(match.group(1))
                    ready.set()
        threading.Thread(target=read, daemon=True).start()
        if not ready.wait(timeout):
            raise TimeoutError("Firefox offered no WebDriver BiDi address")
        return found[0]

    def send(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == ident:
                if message.get("type") == "error":
                    raise RuntimeError(f"{method}: {message.get('error')}: "
                                       f"{message.get('message')}")
                return message.get("result", {})
            if message.get("type") == "event":
                self.events.append(message)

    def close(self):
        try:
            self.send("browser.close")
        except (OSError, RuntimeError, ConnectionError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def navigate(self, url):
        self.fingers = set()
        self.send("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def viewport(self, width, height, ratio):
        self.send("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=ratio)

    def evaluate(self, expression):
        result = self.send("script.evaluate", expression=expression,
                           target={"context": self.context}, awaitPromise=True,
                           resultOwnership="none")
        if result.get("type") == "exception":
            raise RuntimeError(f"page script failed: {result['exceptionDetails'].get('text')}")
        return _value(result["result"])

    def _actions(self, *sources):
        self.send("input.performActions", context=self.context, actions=list(sources))

    def key(self, kind, key, code=None, key_code=None, text=None, repeat=False):
        value = KEY_VALUES.get(key, key)
        self._actions({"type": "key", "id": "keyboard",
                       "actions": [{"type": kind, "value": value}]})

    def press(self, key, code=None, key_code=None, text=None, hold=0.08):
        value = KEY_VALUES.get(key, key)
        self._actions({"type": "key", "id": "keyboard",
                       "actions": [{"type": "keyDown", "value": value},
                                   {"type": "pause", "duration": int(hold * 1000)},
                                   {"type": "keyUp", "value": value}]})

    def touch(self, kind, points):
        """As the Chromium client's: points are (finger, (x, y)), every finger still down."""
        down = {finger: at for finger, at in points}
        sources = []
        for finger, (x, y) in down.items():
            if finger not in self.fingers:
                sources.append({"type": "pointer", "id": f"finger{finger}",
                                "parameters": {"pointerType": "touch"},
                                "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                                            {"type": "pointerDown", "button": 0}]})
        for finger in self.fingers - set(down):
            sources.append({"type": "pointer", "id": f"finger{finger}",
                            "parameters": {"pointerType": "touch"},
                            "actions": [{"type": "pointerUp", "button": 0}]})
        self.fingers = set(down)
        if sources:
            self._actions(*sources)

    def click(self, x, y):
        self._actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                                   {"type": "pointerDown", "button": 0},
                                   {"type": "pointerUp", "button": 0}]})

    def wheel(self, x, y, delta_y):
        self._actions({"type": "wheel", "id": "wheel",
                       "actions": [{"type": "scroll", "x": int(x), "y": int(y), "deltaX": 0,
                                    "deltaY": int(delta_y)}]})

    def screenshot_png(self):
        return base64.b64decode(self.send("browsingContext.captureScreenshot",
                                          context=self.context)["data"])

    def errors(self):
        """Errors the page's console and scripts reported."""
        return [e["params"].get("text", "") for e in self.events
                if e.get("method") == "log.entryAdded" and e["params"].get("level") == "error"]
