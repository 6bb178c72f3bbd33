// orbitrax-loader.js: brings the game's files to the page, checks them, starts the program.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
'use strict';

// The game's three files come in side by side, with their progress on the
// canvas, together with the build's list of every served file's size and
// SHA-256. Each file is checked against that list before the program gets
// it: a file that does not come, or does not come whole, is named, and "Try
// again" fetches it afresh, past every cache.
var files = [
  { name: 'orbitrax.js', what: "the game's script" },
  { name: 'orbitrax.wasm', what: "the game's program" },
  { name: 'orbitrax.data', what: "the game's pictures and sounds" },
];
var manifestName = 'orbitrax-files.json';
var afreshKey = 'orbitrax-fetch-afresh';
// The version this page runs (the start of the SHA-256 of the file list, as
// the service worker names it); empty where the browser cannot hash.
var siteVersion = '';
var failedOnce = false;
var shownOnce = false;
var playedOnce = false;
var filesToFetchAfresh = [];
var lastProgramError = '';

function remembered(key) {
  try {
    var value = sessionStorage.getItem(key);
    sessionStorage.removeItem(key);
    return value;
  } catch (e) {
    return null;  // no storage for this page: nothing was remembered
  }
}
var fetchAfresh = JSON.parse(remembered(afreshKey) || '[]');
var tookOverKey = 'orbitrax-took-over';
var tookOverBefore = !!remembered(tookOverKey);

function tellServiceWorker(message) {
  if (!siteVersion || !('serviceWorker' in navigator)) return;
  message.version = siteVersion;
  navigator.serviceWorker.ready.then(function (registration) {
    if (registration.active) registration.active.postMessage(message);
  });
}

function fail(text, badFiles) {
  if (failedOnce) return;
  failedOnce = true;
  filesToFetchAfresh = badFiles || [];
  stopTakingKeys();
  document.title = 'Orbitrax';
  document.getElementById('loading').hidden = true;
  document.getElementById('over').hidden = true;
  document.getElementById('failed-text').textContent = text;
  document.getElementById('failed').hidden = false;
  document.getElementById('retry').focus();
  // A version that stopped before its first picture is not played again
  // while the one before it is kept.
  if (!shownOnce) tellServiceWorker({ failed: true });
}

document.getElementById('retry').addEventListener('click', function () {
  try {
    sessionStorage.setItem(afreshKey, JSON.stringify(filesToFetchAfresh));
  } catch (e) {
    // Without storage the reload still fetches what the caches let through.
  }
  window.location.reload();
});

var loadingText = document.getElementById('loading-text');
var loadingBar = document.getElementById('loading-bar');
function showProgress() {
  var got = 0, total = 0, known = true;
  files.forEach(function (file) {
    got += file.got || 0;
    if (file.entry) total += file.entry.size; else known = false;
  });
  if (known && total > 0) {
    loadingBar.max = total;
    loadingBar.value = Math.min(got, total);
    loadingText.textContent = 'Loading\u2026 ' + (got / 1048576).toFixed(1) + ' of ' +
                              (total / 1048576).toFixed(1) + ' MB';
  }
}

function cacheMode(name) {
  return fetchAfresh.indexOf(name) >= 0 ? 'reload' : 'default';
}

function describe(error) {
  return error && error.message ? error.message : String(error);
}

// The file's bytes as they arrived (a server may send them compressed).
function download(file) {
  return fetch(file.name, { cache: cacheMode(file.name) }).then(function (response) {
    if (!response.ok) throw new Error('the server answered ' + response.status);
    if (!response.body) return response.arrayBuffer();
    var reader = response.body.getReader();
    var bytes = new Uint8Array(1 << 16);
    file.got = 0;
    return (function next() {
      return reader.read().then(function (part) {
        if (part.done) return bytes.buffer.slice(0, file.got);
        if (file.got + part.value.length > bytes.length) {
          var wanted = Math.max(bytes.length * 2, file.got + part.value.length,
                                file.entry ? file.entry.size : 0);
          var larger = new Uint8Array(wanted);
          larger.set(bytes.subarray(0, file.got));
          bytes = larger;
        }
        bytes.set(part.value, file.got);
        file.got += part.value.length;
        showProgress();
        return next();
      });
    })();
  }).catch(function (error) {
    var failure = new Error('Could not load ' + file.name + ' (' + file.what + '): ' +
                            describe(error) + '. Check the connection and try again.');
    failure.file = file.name;
    throw failure;
  });
}

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
    return (b < 16 ? '0' : '') + b.toString(16);
  }).join('');
}

function sha256(bytes) {
  return crypto.subtle.digest('SHA-256', bytes).then(hex);
}

var canHash = !!(window.crypto && crypto.subtle);

var manifest = fetch(manifestName, { cache: fetchAfresh.length ? 'reload' : 'default' })
  .then(function (response) {
    if (!response.ok) throw new Error('the server answered ' + response.status);
    return response.arrayBuffer();
  }).then(function (bytes) {
    var entries = {};
    JSON.parse(new TextDecoder().decode(bytes)).forEach(function (entry) {
      entries[entry.name] = entry;
    });
    files.forEach(function (file) { file.entry = entries[file.name]; });
    showProgress();
    if (!canHash) return null;
    return sha256(bytes).then(function (hash) { siteVersion = hash.slice(0, 16); });
  }).catch(function (error) {
    var failure = new Error('Could not load ' + manifestName + " (the list of the game's files): " +
                            describe(error) + '. Check the connection and try again.');
    failure.file = manifestName;
    throw failure;
  });

// Resolves when the file is whole by the list; a damaged file is named.
function checkWhole(file, bytes) {
  var entry = file.entry;
  var damaged = function (how) {
    var failure = new Error(file.name + ' (' + file.what + ') did not arrive whole (' + how +
                            '). Try again to fetch it afresh.');
    failure.file = file.name;
    return Promise.reject(failure);
  };
  if (!entry) return damaged('it is not in ' + manifestName);
  if (bytes.byteLength !== entry.size) {
    return damaged(bytes.byteLength.toLocaleString('en') + ' of ' +
                   entry.size.toLocaleString('en') + ' bytes');
  }
  if (!canHash) return Promise.resolve();
  return sha256(bytes).then(function (hash) {
    if (hash !== entry.sha256) return damaged('its contents differ from the build\'s');
  });
}

function failAll(errors) {
  errors = [].concat(errors);
  var named = errors.filter(function (error) { return error.file; });
  var shown = named.length ? named : errors;
  fail(shown.map(function (error) { return error.message; }).join(' '),
       named.map(function (error) { return error.file; }));
}

// Every failure, not only the first, so that one "Try again" fetches each
// damaged file afresh.
function settleAll(promises) {
  var errors = [];
  return Promise.all(promises.map(function (promise) {
    return promise.catch(function (error) { errors.push(error); return null; });
  })).then(function (values) {
    if (errors.length) throw errors;
    return values;
  });
}

['keydown', 'pointerdown', 'touchstart'].forEach(function (type) {
  window.addEventListener(type, function () { playedOnce = true; },
                          { capture: true, passive: true });
});

var Module = {
  canvas: canvas,
  // The program's own lines (the device's button driver reports itself
  // there) belong in the console, not on the page; its last complaint also
  // goes into the panel when it stops.
  print: function (text) { console.log(text); },
  printErr: function (text) {
    lastProgramError = text;
    console.warn(text);
  },
  setStatus: function () {},
  orbitraxPageKeeps: keptByPage,
  onRuntimeInitialized: function () {
    running = true;
    usePictures(touchMode ? 'touch' : 'keys');
    setMuted(muted);
    loadingText.textContent = 'Starting\u2026';
    loadingBar.removeAttribute('value');
  },
  onFirstFrame: function () {
    performance.mark('orbitrax-first-frame');
    shownOnce = true;
    document.getElementById('loading').hidden = true;
    canvas.focus();
    keepForOffline();
  },
  onExit: function (status) {
    // The ended game no longer takes the keys, so they work on the page again.
    stopTakingKeys();
    document.title = 'Orbitrax';
    if (status === 0) {
      showOver('The game is over. Thanks for playing!');
      if (lastScore !== null) say('Game over, score ' + lastScore);
    }
    else fail('The game stopped (exit status ' + status + (lastProgramError
              ? '): ' + lastProgramError : '; the browser console says why).'));
  },
  onAbort: function (what) {
    fail('The game stopped: ' + (what || 'an error') + '.');
  },
};

// The welcome and level pictures that show the visitor's own controls,
// keys or touch, packed beside the game's under browser-pictures/, take
// the place of the game's before it starts.
function usePictures(kind) {
  var from = '/browser-pictures/' + kind;
  try {
    FS.readdir(from).forEach(function (name) {
      if (name.charAt(0) !== '.') FS.writeFile('/bitmaps/' + name, FS.readFile(from + '/' + name));
    });
  } catch (error) {
    console.warn('The game shows its own pictures: ' + error);
  }
}

var downloads = files.map(download);
settleAll([manifest].concat(downloads)).then(function (contents) {
  return settleAll(files.map(function (file, i) { return checkWhole(file, contents[i + 1]); }))
    .then(function () { return contents.slice(1); });
}).then(function (contents) {
  Module.wasmBinary = contents[1];
  Module.getPreloadedPackage = function () { return contents[2]; };
  var script = document.createElement('script');
  script.src = URL.createObjectURL(new Blob([contents[0]], { type: 'text/javascript' }));
  script.onerror = function () { fail('Could not start orbitrax.js (the game\'s script).'); };
  document.body.appendChild(script);
}, function (errors) {
  failAll(errors);
});
canvas.focus();

// Offline play and installing: the service worker keeps the page's files.
// It is registered once the game shows, so it never slows the start, and
// it learns that this version has shown its first picture.
function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').then(function () {
    tellServiceWorker({ shown: true });
  }, function (error) {
    console.warn('No offline play: ' + error.message);
  });
}

// A new version that takes over before the visitor has played starts at once
// (once: the page it starts does not start another).
if ('serviceWorker' in navigator && navigator.serviceWorker.controller && !tookOverBefore) {
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (playedOnce || failedOnce) return;
    try {
      sessionStorage.setItem(tookOverKey, '1');
    } catch (e) {
      return;  // without storage the reloaded page could reload again
    }
    window.location.reload();
  });
}
