// orbitrax-loader.js: brings the game's files to the page, starts the program and tells the visitor when a start fails.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
'use strict';

var failedOnce = false;
function fail(text) {
  if (failedOnce) return;
  failedOnce = true;
  stopTakingKeys();
  document.title = 'Orbitrax';
  document.getElementById('loading').hidden = true;
  document.getElementById('over').hidden = true;
  document.getElementById('failed-text').textContent = text;
  document.getElementById('failed').hidden = false;
  document.getElementById('retry').focus();
}

document.getElementById('retry').addEventListener('click', function () {
  window.location.reload();
});

// Loading: the three files come in side by side, with their progress on
// the canvas, and are handed to the program as they are; a file that does
// not come is named, with a way to try again.
var files = [
  { name: 'orbitrax.js', what: "the game's script" },
  { name: 'orbitrax.wasm', what: "the game's program" },
  { name: 'orbitrax.data', what: "the game's pictures and sounds" },
];
var loadingText = document.getElementById('loading-text');
var loadingBar = document.getElementById('loading-bar');
function showProgress() {
  var got = 0, total = 0, known = true;
  files.forEach(function (file) {
    got += file.got || 0;
    if (file.total) total += file.total; else known = false;
  });
  if (known && total > 0) {
    loadingBar.max = total;
    loadingBar.value = got;
    loadingText.textContent = 'Loading\u2026 ' + (got / 1048576).toFixed(1) + ' of ' +
                              (total / 1048576).toFixed(1) + ' MB';
  }
}
function download(file) {
  return fetch(file.name).then(function (response) {
    if (!response.ok) throw new Error('the server answered ' + response.status);
    file.total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !file.total) return response.arrayBuffer();
    var reader = response.body.getReader();
    var bytes = new Uint8Array(file.total);
    file.got = 0;
    return (function next() {
      return reader.read().then(function (part) {
        if (part.done) return bytes.buffer.slice(0, file.got);
        if (file.got + part.value.length > bytes.length) {
          var larger = new Uint8Array(Math.max(bytes.length * 2, file.got + part.value.length));
          larger.set(bytes);
          bytes = larger;
        }
        bytes.set(part.value, file.got);
        file.got += part.value.length;
        showProgress();
        return next();
      });
    })();
  }).catch(function (error) {
    throw new Error('Could not load ' + file.name + ' (' + file.what + '): ' +
                    (error && error.message ? error.message : error) +
                    '. Check the connection and try again.');
  });
}

var Module = {
  canvas: canvas,
  // The program's own lines (the device's button driver reports itself
  // there) belong in the console, not on the page.
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  setStatus: function () {},
  onRuntimeInitialized: function () {
    running = true;
    loadingText.textContent = 'Starting\u2026';
    loadingBar.removeAttribute('value');
  },
  onFirstFrame: function () {
    performance.mark('orbitrax-first-frame');
    document.getElementById('loading').hidden = true;
    canvas.focus();
    keepForOffline();
  },
  onExit: function (status) {
    // The ended game no longer takes the keys, so they work on the page again.
    stopTakingKeys();
    document.title = 'Orbitrax';
    if (status === 0) showOver('The game is over. Thanks for playing!');
    else fail('The game stopped (exit status ' + status + '; the browser console says why).');
  },
  onAbort: function (what) {
    fail('The game stopped: ' + (what || 'an error') + '.');
  },
};

Promise.all(files.map(download)).then(function (contents) {
  Module.wasmBinary = contents[1];
  Module.getPreloadedPackage = function () { return contents[2]; };
  var script = document.createElement('script');
  script.src = URL.createObjectURL(new Blob([contents[0]], { type: 'text/javascript' }));
  script.onerror = function () { fail('Could not start orbitrax.js (the game\'s script).'); };
  document.body.appendChild(script);
}, function (error) {
  fail(error.message);
});
canvas.focus();

// Offline play and installing: the service worker keeps the page's files.
// It is registered once the game shows, so it never slows the start.
function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.warn('No offline play: ' + error.message);
  });
}
