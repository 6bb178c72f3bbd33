"""sound_rates_test: the browser plays a WAV at any rate the sound gate accepts at its own pitch.

The browser's SDL mixer hands a WAV to the audio context's decodeAudioData and
plays the decoded buffer at rate 1, so the browser build leaves the sound
loader's resampler out. This checks that path in headless Chromium: stereo
tones of 1000 and 1500 Hz, one second at each rate, decoded and played on the
browser's own context and on one at the mixer's 22050 Hz, must come back one
second long and at their frequencies within 1 %.

    python3 tests/web/sound_rates_test.py
"""
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

import os
import shutil
import socket
import subprocess
import sys
import tempfile

import cdp

RATES_HZ = [8000, 11025, 12000, 16000, 22050, 24000, 32000, 37800, 44100, 48000]
TONES_HZ = [1000, 1500]

MEASURE = """
(async (rates, tones) => {
  const wav = (rate) => {
    const frames = rate, block = 4;
    const buffer = new ArrayBuffer(44 + frames * block), view = new DataView(buffer);
    const text = (at, t) => {
      for (let i = 0; i < t.length; i++) view.setUint8(at + i, t.charCodeAt(i));
    };
    text(0, 'RIFF'); view.setUint32(4, 36 + frames * block, true); text(8, 'WAVE');
    text(12, 'fmt '); view.setUint32(16, 16, true); view.setUint16(20, 1, true);
    view.setUint16(22, 2, true); view.setUint32(24, rate, true);
    view.setUint32(28, rate * block, true); view.setUint16(32, block, true);
    view.setUint16(34, 16, true); text(36, 'data'); view.setUint32(40, frames * block, true);
    for (let f = 0; f < frames; f++) {
      for (let c = 0; c < 2; c++) {
        const value = Math.round(16383 * Math.sin(2 * Math.PI * tones[c] * f / rate));
        view.setInt16(44 + (f * 2 + c) * 2, value, true);
      }
    }
    return buffer;
  };
  // Rising zero crossings between the first and the last, each placed
  // between its two samples.
  const frequency = (x, rate) => {
    let first = -1, last = -1, n = 0;
    for (let i = 1; i < x.length; i++) {
      if (x[i - 1] < 0 && x[i] >= 0) {
        const at = i - 1 + x[i - 1] / (x[i - 1] - x[i]);
        if (first < 0) first = at;
        last = at;
        n++;
      }
    }
    return n < 2 ? 0 : (n - 1) * rate / (last - first);
  };
  const results = [];
  for (const contextRate of [undefined, 22050]) {
    const context = contextRate ? new AudioContext({sampleRate: contextRate}) : new AudioContext();
    for (const rate of rates) {
      const decoded = await context.decodeAudioData(wav(rate));
      const offline = new OfflineAudioContext(2, decoded.length, decoded.sampleRate);
      const source = offline.createBufferSource();
      source.buffer = decoded;
      source.connect(offline.destination);
      source.start();
      const played = await offline.startRendering();
      results.push({context: context.sampleRate, rate, seconds: decoded.length / decoded.sampleRate,
                    hz: [0, 1].map(c => frequency(played.getChannelData(c), played.sampleRate))});
    }
    await context.close();
  }
  return results;
})
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    scratch = tempfile.mkdtemp(prefix="orbitrax-sound-rates-")
    port = free_port()
    chromium = subprocess.Popen(
        [os.environ.get("CHROMIUM", "chromium"), "--headless", "--no-sandbox", "--disable-gpu",
         "--no-first-run", "--disable-background-networking", "--disable-component-update",
         f"--user-data-dir={scratch}", f"--remote-debugging-port={port}", "--mute-audio",
         "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failed = 0
    try:
        page = cdp.Browser(port)
        results = page.evaluate(f"{MEASURE}({RATES_HZ}, {TONES_HZ})")
        for r in results:
            good = abs(r["seconds"] - 1) <= 0.001 and all(
                abs(hz - tone) <= tone / 100 for hz, tone in zip(r["hz"], TONES_HZ))
            failed += not good
            print(f"{'ok' if good else 'FAILED'}: {r['rate']} Hz on a {r['context']} Hz context: "
                  f"{r['seconds']:.4f} s, {r['hz'][0]:.2f} Hz and {r['hz'][1]:.2f} Hz")
        if len(results) != 2 * len(RATES_HZ):
            print(f"FAILED: {len(results)} results for {2 * len(RATES_HZ)} cases")
            failed += 1
    finally:
        chromium.terminate()
        try:
            chromium.wait(timeout=10)
        except subprocess.TimeoutExpired:
            chromium.kill()
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{2 * len(RATES_HZ) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
