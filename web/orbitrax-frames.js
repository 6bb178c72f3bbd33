// orbitrax-frames.js: the browser's sleep, ending on a display frame: each frame is shown once.
//
// Linked with --js-library. A page shows what its program drew only at the
// display's next frame; a sleep on a timer wakes between two of them, so now
// and then a frame is shown twice and the next one is lost. Here a program
// that has drawn since its last sleep sleeps until the display frame at which
// its time is up, and draws inside that frame's callback. One that has drawn
// nothing (a still picture) sleeps on a timer, which costs the browser less
// than a display frame it would otherwise not make.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib

mergeInto(LibraryManager.library, {
  $orbitraxFrames: {
    // How much later than its display frame the program last woke, ms: the
    // program counts its time from its waking, and the display from the frame.
    lateness: 0,
    // The media layer's count of frames put on the canvas, at the last sleep.
    framesPut: 0,
  },
  orbitrax_wait_for_frame__deps: ['$orbitraxFrames', '$callUserCallback', '$SDL'],
  orbitrax_wait_for_frame: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var framesPut = SDL.orbitraxFramesPut || 0;
      var drawn = framesPut !== orbitraxFrames.framesPut;
      orbitraxFrames.framesPut = framesPut;
      if (!drawn) {
        orbitraxFrames.lateness = 0;
        setTimeout(function() { callUserCallback(wakeUp); }, ms);
        return;
      }
      // A display frame may start this early and still count as on time: the
      // program's clock counts whole milliseconds, and a 60 Hz display's
      // frames are 16.7 ms apart where the program asks for 17.
      var earlyMs = 2;
      var due = performance.now() + ms - orbitraxFrames.lateness;
      // Where the display shows no frames while the page is shown (a page in
      // an iframe scrolled out of view), a timer wakes the program instead.
      var fallbackMs = 250;
      var done = false;
      var timer = 0;
      function woken(frameStart) {
        done = true;
        clearTimeout(timer);
        orbitraxFrames.lateness = Math.max(0, performance.now() - frameStart);
        // As the toolchain's own timers call back: the program's end and its
        // errors reach the page.
        callUserCallback(wakeUp);
      }
      function frame(frameStart) {
        if (done) return;
        if (frameStart + earlyMs >= due) woken(frameStart);
        else requestAnimationFrame(frame);
      }
      requestAnimationFrame(frame);
      timer = setTimeout(function() {
        if (!done) woken(performance.now());
      }, Math.max(0, due - performance.now()) + fallbackMs);
    });
  },
});
