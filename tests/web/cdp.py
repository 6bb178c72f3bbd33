"""cdp: a small client of the browser's DevTools protocol, on Python's standard library alone."""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

import base64
import json
import os
import socket
import struct
import time
import urllib.request


class WebSocket:
    """Just enough of a websocket client for one DevTools connection."""

    def __init__(self, url, timeout=30.0):
        assert url.startswith("ws://")
        hostport, _, path = url[len("ws://"):].partition("/")
        host, _, port = hostport.partition(":")
        self.sock = socket.create_connection((host, int(port or 80)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n"
            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
        )
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("websocket handshake cut short")
            response += chunk
        head, _, self.pending = response.partition(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError("websocket handshake refused: " + head.decode(errors="replace"))

    def _read(self, count):
        while len(self.pending) < count:
            chunk = self.sock.recv(max(65536, count - len(self.pending)))
            if not chunk:
                raise ConnectionError("websocket closed")
            self.pending += chunk
        data, self.pending = self.pending[:count], self.pending[count:]
        return data

    def send(self, text):
        payload = text.encode()
        header = bytearray([0x81])  # one final text frame
        if len(payload) < 126:
            header.append(0x80 | len(payload))
        elif len(payload) < 65536:
            header.append(0x80 | 126)
            header += struct.pack(">H", len(payload))
        else:
            header.append(0x80 | 127)
            header += struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        header += mask
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(bytes(header) + masked)

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            mask = self._read(4) if second & 0x80 else None
            payload = self._read(length)
            if mask:
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
            opcode = first & 0x0F
            if opcode == 0x8:
                raise ConnectionError("websocket closed by the browser")
            if opcode == 0x9:  # ping: answered, then read on
                continue
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if first & 0x80:
                    return message.decode()

    def close(self):
        self.sock.close()


def _pages(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as r:
        return [t for t in json.load(r) if t.get("type") == "page"]


class Browser:
    """One page of a browser started with --remote-debugging-port: its first page, or the target given."""

    def __init__(self, port, timeout=60.0, target_id=None):
        deadline = time.monotonic() + timeout
        while True:
            try:
                pages = [t for t in _pages(port) if target_id in (None, t["id"])]
                if pages:
                    break
            except OSError:
                pass
            if time.monotonic() > deadline:
                raise TimeoutError("the browser offered no page to debug")
            time.sleep(0.2)
        self.port = port
        self.target_id = pages[0]["id"]
        self.ws = WebSocket(pages[0]["webSocketDebuggerUrl"], timeout=timeout)
        self.next_id = 0
        self.events = []

    def browser_call(self, method, **params):
        """A call to the browser itself, which manages the tabs and profiles."""
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/version", timeout=5) as r:
            url = json.load(r)["webSocketDebuggerUrl"]
        ws = WebSocket(url)
        try:
            ws.send(json.dumps({"id": 1, "method": method, "params": params}))
            while True:
                message = json.loads(ws.receive())
                if message.get("id") == 1:
                    if "error" in message:
                        raise RuntimeError(f"{method}: {message['error']}")
                    return message.get("result", {})
        finally:
            ws.close()

    def open_tab(self, isolated=False):
        """A new tab in front, in a profile of its own when isolated (no cache, no service worker)."""
        params = {"url": "about:blank"}
        if isolated:
            params["browserContextId"] = self.browser_call("Target.createBrowserContext")["browserContextId"]
        target = self.browser_call("Target.createTarget", **params)["targetId"]
        return Browser(self.port, target_id=target)

    def activate(self):
        """Brings this tab to the front; the one in front before is hidden."""
        self.browser_call("Target.activateTarget", targetId=self.target_id)

    def close(self):
        self.browser_call("Target.closeTarget", targetId=self.target_id)
        self.ws.close()

    def touch(self, kind, points):
        """A touch event; points are (finger, (x, y)) pairs in CSS pixels, every finger still down."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points])

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"page script failed: {result['exceptionDetails']}")
        return result["result"].get("value")

    def key(self, kind, key, code, key_code, text=None, repeat=False):
        params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                  "nativeVirtualKeyCode": key_code, "autoRepeat": repeat}
        if text is not None and kind == "keyDown":
            params["text"] = text
        self.call("Input.dispatchKeyEvent", **params)

    def press(self, key, code, key_code, text=None, hold=0.08):
        self.key("keyDown", key, code, key_code, text)
        time.sleep(hold)
        self.key("keyUp", key, code, key_code)

    def screenshot(self, clip):
        result = self.call("Page.captureScreenshot", format="png",
                           clip={**clip, "scale": 1})
        return base64.b64decode(result["data"])
