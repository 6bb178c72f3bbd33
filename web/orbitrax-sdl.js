// orbitrax-sdl.js: the browser's built-in SDL 1.2 made to behave as SDL 1.2.15 does, and the page's hold on the program.
//
// Linked with --js-library; each entry replaces the built-in one of the same
// name. The program itself is the same as on every other platform.
//
// Surfaces live in the program's own memory, as in SDL 1.2: blits, fills,
// conversions and locks are copies within that memory, and only the screen
// has a canvas, written once each time the program shows a frame. (The
// built-in library keeps every surface behind a canvas of its own and reads
// it back at each lock and blit, which cost seconds at start-up and most of
// the time of a frame.) Every surface keeps the built-in library's pixel
// layout, 32 bits with red in the lowest byte, so the program sees the same
// formats as before.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib

mergeInto(LibraryManager.library, {
  // A surface of `width` x `height` pixels in memory, every pixel 0, with
  // the format's masks (the built-in defaults where 0) and no canvas.
  $orbitraxMemorySurface: function(width, height, flags, source, rmask, gmask, bmask, amask) {
    var surf = _malloc({{{ C_STRUCTS.SDL_Surface.__size__ }}});
    var pixelFormat = _malloc({{{ C_STRUCTS.SDL_PixelFormat.__size__ }}});
    var pixelCount = Math.max(0, width) * Math.max(0, height);
    var buffer = _malloc(Math.max(4, pixelCount * 4));
    if (!surf || !pixelFormat || !buffer) {
      _free(surf);
      _free(pixelFormat);
      _free(buffer);
      return 0;
    }
    HEAPU8.fill(0, surf, surf + {{{ C_STRUCTS.SDL_Surface.__size__ }}});
    HEAPU8.fill(0, pixelFormat, pixelFormat + {{{ C_STRUCTS.SDL_PixelFormat.__size__ }}});
    HEAPU32.fill(0, buffer >> 2, (buffer >> 2) + pixelCount);
    {{{ makeSetValue('surf', C_STRUCTS.SDL_Surface.flags, 'flags', 'i32') }}};
    {{{ makeSetValue('surf', C_STRUCTS.SDL_Surface.format, 'pixelFormat', 'void*') }}};
    {{{ makeSetValue('surf', C_STRUCTS.SDL_Surface.w, 'width', 'i32') }}};
    {{{ makeSetValue('surf', C_STRUCTS.SDL_Surface.h, 'height', 'i32') }}};
    {{{ makeSetValue('surf', C_STRUCTS.SDL_Surface.pitch, 'width * 4', 'i32') }}};
    {{{ makeSetValue('surf', C_STRUCTS.SDL_Surface.pixels, 'buffer', 'void*') }}};
    {{{ makeSetValue('surf', C_STRUCTS.SDL_Surface.clip_rect+C_STRUCTS.SDL_Rect.w, 'width', 'i32') }}};
    {{{ makeSetValue('surf', C_STRUCTS.SDL_Surface.clip_rect+C_STRUCTS.SDL_Rect.h, 'height', 'i32') }}};
    {{{ makeSetValue('surf', C_STRUCTS.SDL_Surface.refcount, '1', 'i32') }}};
    {{{ makeSetValue('pixelFormat', C_STRUCTS.SDL_PixelFormat.format, cDefine('SDL_PIXELFORMAT_RGBA8888'), 'i32') }}};
    {{{ makeSetValue('pixelFormat', C_STRUCTS.SDL_PixelFormat.BitsPerPixel, '32', 'i8') }}};
    {{{ makeSetValue('pixelFormat', C_STRUCTS.SDL_PixelFormat.BytesPerPixel, '4', 'i8') }}};
    {{{ makeSetValue('pixelFormat', C_STRUCTS.SDL_PixelFormat.Rmask, 'rmask || 0x000000ff', 'i32') }}};
    {{{ makeSetValue('pixelFormat', C_STRUCTS.SDL_PixelFormat.Gmask, 'gmask || 0x0000ff00', 'i32') }}};
    {{{ makeSetValue('pixelFormat', C_STRUCTS.SDL_PixelFormat.Bmask, 'bmask || 0x00ff0000', 'i32') }}};
    {{{ makeSetValue('pixelFormat', C_STRUCTS.SDL_PixelFormat.Amask, 'amask || 0xff000000', 'i32') }}};
    SDL.surfaces[surf] = {
      width: width, height: height, canvas: null, ctx: null, surf: surf, buffer: buffer,
      pixelFormat: pixelFormat, alpha: 255, flags: flags, locked: 0, usePageCanvas: false,
      source: source, colorKey: undefined,
      isFlagSet: function(flag) { return flags & flag; }
    };
    return surf;
  },

  // A format whose masks are 5-6-5 is a 16-bit one to the program: its
  // colours keep only the bits such a pixel has, the lost low bits zero, as
  // SDL 1.2 widens them.
  $orbitraxIs565: function(format) {
    return format &&
      HEAPU32[(format + {{{ C_STRUCTS.SDL_PixelFormat.Rmask }}}) >> 2] == 0xf800 &&
      HEAPU32[(format + {{{ C_STRUCTS.SDL_PixelFormat.Gmask }}}) >> 2] == 0x07e0 &&
      HEAPU32[(format + {{{ C_STRUCTS.SDL_PixelFormat.Bmask }}}) >> 2] == 0x001f;
  },
  $orbitrax565Bits: 0xfff8fcf8,

  // A surface without an alpha channel starts opaque black, as in SDL 1.2.
  SDL_CreateRGBSurface__deps: ['$orbitraxMemorySurface'],
  SDL_CreateRGBSurface: function(flags, width, height, depth, rmask, gmask, bmask, amask) {
    var surf = orbitraxMemorySurface(width, height, flags, 'CreateRGBSurface', rmask, gmask, bmask, amask);
    if (surf && !amask) {
      var data = SDL.surfaces[surf];
      HEAPU32.fill(0xff000000, data.buffer >> 2, (data.buffer >> 2) + width * height);
    }
    return surf;
  },

  // A copy in the masks of the format asked for; a 5-6-5 format rounds the
  // colours the way a real 16-bit surface would keep them.
  SDL_ConvertSurface__deps: ['$orbitraxMemorySurface', '$orbitraxIs565', '$orbitrax565Bits'],
  SDL_ConvertSurface: function(surf, format, flags) {
    var old = SDL.surfaces[surf];
    if (!old) return 0;
    var masks = [0, 0, 0, 0];
    if (format) {
      masks = [HEAPU32[(format + {{{ C_STRUCTS.SDL_PixelFormat.Rmask }}}) >> 2],
               HEAPU32[(format + {{{ C_STRUCTS.SDL_PixelFormat.Gmask }}}) >> 2],
               HEAPU32[(format + {{{ C_STRUCTS.SDL_PixelFormat.Bmask }}}) >> 2],
               HEAPU32[(format + {{{ C_STRUCTS.SDL_PixelFormat.Amask }}}) >> 2]];
    }
    var copy = orbitraxMemorySurface(old.width, old.height, old.flags, 'copy:' + old.source,
                                     masks[0], masks[1], masks[2], masks[3]);
    if (!copy) return 0;
    var data = SDL.surfaces[copy];
    var count = old.width * old.height;
    var from = old.buffer >> 2, to = data.buffer >> 2;
    HEAPU32.copyWithin(to, from, from + count);
    if (orbitraxIs565(format)) {
      for (var i = to; i < to + count; i++) HEAPU32[i] &= orbitrax565Bits;
    }
    return copy;
  },

  // The colour as a pixel of the format: rounded where the format is 5-6-5,
  // so that a colour key matches the pixels of a converted picture.
  SDL_MapRGB__deps: ['$orbitraxIs565', '$orbitrax565Bits'],
  SDL_MapRGB: function(fmt, r, g, b) {
    var pixel = (r & 0xff | (g & 0xff) << 8 | (b & 0xff) << 16 | 0xff000000) >>> 0;
    return orbitraxIs565(fmt) ? (pixel & orbitrax565Bits) >>> 0 : pixel;
  },

  // The built-in call ignores the key. Blits leave out the source's pixels
  // of the key's colour; the pixels themselves keep it, so a locked surface
  // reads as it does in SDL 1.2.
  SDL_SetColorKey: function(surf, flag, key) {
    var data = SDL.surfaces[surf];
    if (!data) return -1;
    data.colorKey = (flag & 0x00020000 /* SDL_SRCCOLORKEY */) ? (key & 0x00ffffff) : undefined;
    return 0;
  },

  // The pixels are in memory at all times; a lock only counts.
  SDL_LockSurface: function(surf) {
    var data = SDL.surfaces[surf];
    if (!data) return -1;
    data.locked++;
    return 0;
  },
  SDL_UnlockSurface: function(surf) {
    var data = SDL.surfaces[surf];
    if (data && data.locked > 0) data.locked--;
  },

  // SDL 1.2's blit: the source rectangle is clipped to the source, the
  // destination's width and height are ignored, the result is clipped to the
  // destination's clip rectangle and written back into the destination
  // rectangle. Pixels are copied whole, less those of the colour key.
  SDL_UpperBlit: function(src, srcrect, dst, dstrect) {
    var srcData = SDL.surfaces[src];
    var dstData = SDL.surfaces[dst];
    if (!srcData || !dstData) return -1;
    var s = srcrect ? SDL.loadRect(srcrect) : { x: 0, y: 0, w: srcData.width, h: srcData.height };
    var d = dstrect ? SDL.loadRect(dstrect) : { x: 0, y: 0 };
    var w = s.w, h = s.h;
    if (s.x < 0) { w += s.x; d.x -= s.x; s.x = 0; }
    if (s.y < 0) { h += s.y; d.y -= s.y; s.y = 0; }
    w = Math.min(w, srcData.width - s.x);
    h = Math.min(h, srcData.height - s.y);
    var clip = dstData.clipRect || { x: 0, y: 0, w: dstData.width, h: dstData.height };
    var dx = clip.x - d.x;
    if (dx > 0) { s.x += dx; w -= dx; d.x += dx; }
    dx = d.x + w - clip.x - clip.w;
    if (dx > 0) w -= dx;
    var dy = clip.y - d.y;
    if (dy > 0) { s.y += dy; h -= dy; d.y += dy; }
    dy = d.y + h - clip.y - clip.h;
    if (dy > 0) h -= dy;
    if (w <= 0 || h <= 0) {
      if (dstrect) SDL.updateRect(dstrect, { x: d.x, y: d.y, w: 0, h: 0 });
      return 0;
    }
    var heap = HEAPU32;
    var key = srcData.colorKey;
    var from = (srcData.buffer >> 2) + s.y * srcData.width + s.x;
    var to = (dstData.buffer >> 2) + d.y * dstData.width + d.x;
    for (var row = 0; row < h; row++) {
      if (key === undefined) {
        heap.copyWithin(to, from, from + w);
      } else {
        for (var i = 0; i < w; i++) {
          var pixel = heap[from + i];
          if ((pixel & 0x00ffffff) !== key) heap[to + i] = pixel;
        }
      }
      from += srcData.width;
      to += dstData.width;
    }
    if (dstrect) SDL.updateRect(dstrect, { x: d.x, y: d.y, w: w, h: h });
    return 0;
  },
  SDL_LowerBlit: 'SDL_UpperBlit',

  SDL_FillRect: function(surf, rect, color) {
    var data = SDL.surfaces[surf];
    if (!data) return -1;
    var r = rect ? SDL.loadRect(rect) : { x: 0, y: 0, w: data.width, h: data.height };
    r = SDL.intersectionOfRects(data.clipRect || { x: 0, y: 0, w: data.width, h: data.height }, r);
    if (rect) SDL.updateRect(rect, r);
    if (r.w <= 0 || r.h <= 0) return 0;
    var at = (data.buffer >> 2) + r.y * data.width + r.x;
    for (var row = 0; row < r.h; row++, at += data.width) HEAPU32.fill(color >>> 0, at, at + r.w);
    return 0;
  },

  // Pictures are decoded straight into a surface's memory. Each load ends
  // with a turn for the page, so that a start that loads many pictures is
  // not one long task: the page shows its progress and takes input.
  SDL_LoadBMP_RW__deps: ['$orbitraxLoadPicture', '$orbitraxNextTurn'],
  SDL_LoadBMP_RW: function(rwopsID, freeSrc) {
    return Asyncify.handleSleep(function(wakeUp) {
      var surf = orbitraxLoadPicture(rwopsID, freeSrc);
      orbitraxNextTurn(function() { wakeUp(surf); });
    });
  },
  // Runs `then` as a task of its own, after what the page has waiting, with
  // none of the delay a timer adds.
  $orbitraxNextTurn: function(then) {
    if (!SDL.orbitraxTurns) {
      SDL.orbitraxTurns = new MessageChannel();
      SDL.orbitraxTurnsWaiting = [];
      SDL.orbitraxTurns.port1.onmessage = function() { SDL.orbitraxTurnsWaiting.shift()(); };
    }
    SDL.orbitraxTurnsWaiting.push(then);
    SDL.orbitraxTurns.port2.postMessage(0);
  },
  $orbitraxLoadPicture__deps: ['$orbitraxMemorySurface', 'SDL_FreeRW'],
  $orbitraxLoadPicture: function(rwopsID, freeSrc) {
    var rwops = SDL.rwops[rwopsID];
    var surf = 0;
    var sizes = _malloc(12);
    var pixels = 0;
    if (rwops && rwops.bytes !== undefined) {
      pixels = Module['_stbi_load_from_memory'](rwops.bytes, rwops.count, sizes, sizes + 4, sizes + 8, 4);
    } else if (rwops && rwops.filename !== undefined) {
      var name = allocateUTF8(rwops.filename);
      pixels = Module['_stbi_load'](name, sizes, sizes + 4, sizes + 8, 4);
      _free(name);
    }
    if (pixels) {
      var width = HEAP32[sizes >> 2], height = HEAP32[(sizes + 4) >> 2];
      surf = orbitraxMemorySurface(width, height, 0, 'load', 0, 0, 0, 0);
      if (surf) HEAPU8.copyWithin(SDL.surfaces[surf].buffer, pixels, pixels + width * height * 4);
      Module['_stbi_image_free'](pixels);
    }
    _free(sizes);
    if (rwops && freeSrc) _SDL_FreeRW(rwopsID);
    return surf;
  },

  // The screen is the page's canvas and memory of its own; a frame reaches
  // the canvas, whole, when the program flips or updates it.
  $orbitraxShowScreen: function() {
    var data = SDL.surfaces[SDL.screen];
    if (!data || !data.ctx) return;
    if (!data.image) {
      data.image = data.ctx.createImageData(data.width, data.height);
      data.image32 = new Uint32Array(data.image.data.buffer);
    }
    // The page makes its canvas opaque, so each pixel shows as SDL 1.2
    // shows it, whatever its unused alpha byte holds.
    var from = data.buffer >> 2;
    data.image32.set(HEAPU32.subarray(from, from + data.image32.length));
    data.ctx.putImageData(data.image, 0, 0);
    SDL.orbitraxFramesPut = (SDL.orbitraxFramesPut || 0) + 1;
    if (!SDL.orbitraxFrameShown) {
      SDL.orbitraxFrameShown = true;
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },
  SDL_Flip__deps: ['$orbitraxShowScreen'],
  SDL_Flip: function(surf) {
    if (surf == SDL.screen) orbitraxShowScreen();
    return 0;
  },
  SDL_UpdateRect__deps: ['$orbitraxShowScreen'],
  SDL_UpdateRect: function(surf, x, y, w, h) {
    if (surf == SDL.screen) orbitraxShowScreen();
  },
  SDL_UpdateRects__deps: ['$orbitraxShowScreen'],
  SDL_UpdateRects: function(surf, count, rects) {
    if (surf == SDL.screen) orbitraxShowScreen();
  },

  // The screen's memory starts opaque black.
  SDL_Flip__postset:
    '(function() {' +
    '  var make = SDL.makeSurface;' +
    '  SDL.makeSurface = function(width, height, flags, usePageCanvas) {' +
    '    var surf = make.apply(SDL, arguments);' +
    '    var data = SDL.surfaces[surf];' +
    '    if (usePageCanvas && data.buffer) HEAPU32.fill(0xff000000, data.buffer >> 2, (data.buffer >> 2) + width * height);' +
    '    return surf;' +
    '  };' +
    '})();',

  // The caption is the page's title. The page folds runs of spaces in its
  // title, so the text as set is kept for SDL_WM_GetCaption (missing from the
  // built-in library).
  SDL_WM_SetCaption: function(title, icon) {
    if (title) {
      SDL.orbitraxCaption = UTF8ToString(title);
      if (typeof setWindowTitle != 'undefined') setWindowTitle(SDL.orbitraxCaption);
      if (SDL.orbitraxCaptionCopy) _free(SDL.orbitraxCaptionCopy);
      SDL.orbitraxCaptionCopy = allocateUTF8(SDL.orbitraxCaption);
    }
  },
  SDL_WM_GetCaption: function(title, icon) {
    if (title) HEAPU32[title >> 2] = SDL.orbitraxCaptionCopy || 0;
    if (icon) HEAPU32[icon >> 2] = 0;
  },

  // Missing from the built-in library. An ignored type never reaches the
  // program, as in SDL 1.2, so a stream of mouse motion cannot crowd key
  // presses out of the loops that take one event a frame. The browser's key
  // repeat is dropped too: SDL 1.2 repeats keys only when asked to, and a
  // held key would otherwise end every picture screen it meets, or give an
  // extra life at every repeat. Tab belongs to the page: it moves the focus
  // on and never reaches the program; so does any event the page claims
  // (Module.orbitraxPageKeeps: its panel's keys, its own shortcuts). The
  // wheel is not a button to the program: the built-in library made each
  // notch a press and release, which ended a picture screen. The window's
  // focus and the page's visibility reach the program as SDL 1.2 reports
  // them, SDL_ACTIVEEVENTs (the built-in library sends events of a later
  // SDL instead, which the program does not know).
  SDL_EventState__deps: ['$orbitraxActiveEvent'],
  SDL_EventState__postset:
    'SDL.ignoredEventTypes = {};' +
    '(function() {' +
    '  var make = SDL.makeCEvent;' +
    '  SDL.makeCEvent = function(event, ptr) {' +
    '    if (typeof event == "object" && SDL.ignoredEventTypes[SDL.DOMEventToSDLEvent[event.type]]) return false;' +
    '    if (typeof event == "object" && event.type == "keydown" && event.repeat) return false;' +
    '    return make.call(SDL, event, ptr);' +
    '  };' +
    '  var receive = SDL.receiveEvent;' +
    '  SDL.receiveEvent = function(event) {' +
    '    if (event.key == "Tab" || event.keyCode == 9) return;' +
    '    if (Module["orbitraxPageKeeps"] && Module["orbitraxPageKeeps"](event)) return;' +
    '    if (event.type == "wheel" || event.type == "mousewheel" || event.type == "DOMMouseScroll") return;' +
    '    if (event.type == "blur" || event.type == "focus") orbitraxActiveEvent(event.type == "focus", 2 /* SDL_APPINPUTFOCUS */);' +
    '    if (event.type == "visibilitychange") orbitraxActiveEvent(!document.hidden, 4 /* SDL_APPACTIVE */);' +
    '    return receive.call(SDL, event);' +
    '  };' +
    '  Module["orbitraxLoseFocus"] = function() { orbitraxActiveEvent(false, 2 /* SDL_APPINPUTFOCUS */); };' +
    '})();',
  // Queues an SDL_ACTIVEEVENT as SDL 1.2 lays it out: type, gain, state.
  $orbitraxActiveEvent: function(gain, state) {
    var event = _malloc({{{ C_STRUCTS.SDL_KeyboardEvent.__size__ }}});
    if (!event) return;
    HEAPU8.fill(0, event, event + {{{ C_STRUCTS.SDL_KeyboardEvent.__size__ }}});
    HEAPU32[event >> 2] = 0x7000;  // SDL_ACTIVEEVENT
    HEAPU8[event + 4] = gain ? 1 : 0;
    HEAPU8[event + 5] = state;
    SDL.events.push(event);
  },
  SDL_EventState: function(type, state) {
    var wasEnabled = SDL.ignoredEventTypes[type] ? 0 : 1;
    if (state == 0 /* SDL_IGNORE */) SDL.ignoredEventTypes[type] = true;
    else if (state == 1 /* SDL_ENABLE */) delete SDL.ignoredEventTypes[type];
    return wasEnabled;
  },

  // As built in, but slot 0 stays taken: handing it out again made the next
  // SDL_RWFromFile return 0, a null pointer, so the second picture loaded
  // through SDL_RWFromFile always failed.
  SDL_FreeRW: function(rwopsID) {
    SDL.rwops[rwopsID] = null;
    while (SDL.rwops.length > 1 && SDL.rwops[SDL.rwops.length - 1] === null) {
      SDL.rwops.pop();
    }
  },

  // As built in, but any number of events is taken or peeked at once (the
  // built-in call stopped the program when asked for more than one), and an
  // event the program never sees (an ignored type) leaves the queue.
  SDL_PeepEvents: function(events, count, action, from, to) {
    var eventSize = 48;  // sizeof(SDL_Event) with these headers
    if (action != 1 /* SDL_PEEKEVENT */ && action != 2 /* SDL_GETEVENT */) return -1;
    var taken = 0;
    var index = 0;
    while (index < SDL.events.length && taken < count) {
      var event = SDL.events[index];
      var type = typeof event == 'number' ? HEAPU32[event >> 2] : SDL.DOMEventToSDLEvent[event.type];
      if (type < from || type > to) {
        index++;
        continue;
      }
      if (action == 1) {
        if (events) {
          if (typeof event == 'number') HEAPU8.copyWithin(events + taken * eventSize, event, event + {{{ C_STRUCTS.SDL_KeyboardEvent.__size__ }}});
          else if (SDL.makeCEvent(event, events + taken * eventSize) === false) { index++; continue; }
        }
        taken++;
        index++;
        continue;
      }
      SDL.events.splice(index, 1);
      if (SDL.makeCEvent(event, events + taken * eventSize) !== false) taken++;
    }
    return taken;
  },

  // Sound. The audio context is made at the page's first key, click or touch,
  // the first moment a browser lets it run: made earlier it stays suspended,
  // and making it took a quarter of a second of the start. Sounds are kept
  // as loaded and decoded then. A sound played once before that would not
  // have been heard and is left out; a looping one starts with the context.
  // While the page is hidden the context is suspended, so its clock stands
  // still with the program's.
  $orbitraxSound__postset:
    '(function() {' +
    '  SDL.orbitraxPendingSounds = [];' +
    '  function start() {' +
    '    if (!SDL.audioContext) {' +
    '      if (typeof AudioContext != "undefined") SDL.audioContext = new AudioContext();' +
    '      else if (typeof webkitAudioContext != "undefined") SDL.audioContext = new webkitAudioContext();' +
    '      if (!SDL.audioContext) return;' +
    // Every voice is connected to the context's destination: that becomes
    // one gain, the page's mute, in front of the speakers.
    '      SDL.orbitraxOutput = SDL.audioContext.createGain();' +
    '      SDL.orbitraxOutput.gain.value = SDL.orbitraxMuted ? 0 : 1;' +
    '      SDL.orbitraxOutput.connect(SDL.audioContext.destination);' +
    '      Object.defineProperty(SDL.audioContext, "destination", { value: SDL.orbitraxOutput });' +
    '      SDL.orbitraxPendingSounds.forEach(orbitraxDecode);' +
    '      SDL.orbitraxPendingSounds = [];' +
    '      (SDL.channels || []).forEach(function(channel) {' +
    '        if (channel.audio && channel.audio.loop && !channel.audio.paused) SDL.playWebAudio(channel.audio);' +
    '      });' +
    '    }' +
    '    if (SDL.audioContext.state == "suspended" && !document.hidden) SDL.audioContext.resume();' +
    '  }' +
    '  Module["orbitraxStartSound"] = start;' +
    '  Module["orbitraxSetMuted"] = function(muted) {' +
    '    SDL.orbitraxMuted = !!muted;' +
    '    if (SDL.orbitraxOutput) SDL.orbitraxOutput.gain.value = muted ? 0 : 1;' +
    '  };' +
    '  ["keydown", "mousedown", "pointerup", "touchend", "click"].forEach(function(type) {' +
    '    document.addEventListener(type, start, true);' +
    '  });' +
    '  document.addEventListener("visibilitychange", function() {' +
    '    if (!SDL.audioContext) return;' +
    '    if (document.hidden) SDL.audioContext.suspend();' +
    '    else SDL.audioContext.resume();' +
    '  });' +
    '})();',
  $orbitraxSound: {},
  $orbitraxDecode: function(webAudio) {
    SDL.audioContext['decodeAudioData'](webAudio.bytes, function(buffer) {
      webAudio.decodedBuffer = buffer;
      webAudio.bytes = null;
      var waiting = webAudio.onDecodeComplete;
      webAudio.onDecodeComplete = undefined;
      waiting.forEach(function(play) { play(); });
    }, function() {
      err('a sound could not be decoded');
    });
  },
  Mix_OpenAudio__deps: ['$orbitraxSound', '$orbitraxDecode'],
  Mix_OpenAudio: function(frequency, format, channels, chunksize) {
    SDL.allocateChannels(32);
    SDL.mixerFrequency = frequency;
    SDL.mixerFormat = format;
    SDL.mixerNumChannels = channels;
    SDL.mixerChunkSize = chunksize;
    return 0;
  },
  Mix_LoadWAV_RW__deps: ['$orbitraxDecode', 'SDL_FreeRW', '$FS'],
  Mix_LoadWAV_RW: function(rwopsID, freesrc) {
    var rwops = SDL.rwops[rwopsID];
    var bytes = null;
    if (rwops && rwops.bytes !== undefined) {
      bytes = HEAPU8.slice(rwops.bytes, rwops.bytes + rwops.count).buffer;
    } else if (rwops && rwops.filename !== undefined) {
      try {
        bytes = FS.readFile(rwops.filename).buffer;
      } catch (e) {
        bytes = null;
      }
    }
    if (rwops && freesrc) _SDL_FreeRW(rwopsID);
    if (!bytes) return 0;
    var webAudio = { bytes: bytes, onDecodeComplete: [] };
    if (SDL.audioContext) orbitraxDecode(webAudio);
    else SDL.orbitraxPendingSounds.push(webAudio);
    SDL.audios.push({ source: '', audio: undefined, webAudio: webAudio });
    return SDL.audios.length - 1;
  },

  // Returns the number reserved, as SDL_mixer does.
  Mix_ReserveChannels: function(num) {
    SDL.channelMinimumNumber = num;
    return num;
  },

  // As built in, but a sound started on a busy channel first stops the one
  // playing there, as SDL_mixer does; the built-in call let both play and
  // lost hold of the old one, so a looping sound could never be halted.
  Mix_PlayChannel__deps: ['Mix_HaltChannel'],
  Mix_PlayChannel: function(channel, id, loops) {
    var info = SDL.audios[id];
    if (!info || !info.webAudio) return -1;
    if (channel == -1) {
      for (var i = SDL.channelMinimumNumber; i < SDL.numChannels; i++) {
        if (!SDL.channels[i].audio) {
          channel = i;
          break;
        }
      }
      // Every channel busy: SDL_mixer plays nothing and says so.
      if (channel == -1) return -1;
    } else if (SDL.channels[channel] && SDL.channels[channel].audio) {
      _Mix_HaltChannel(channel);
    }
    var channelInfo = SDL.channels[channel];
    if (!channelInfo) return -1;
    // Not heard before the first key, click or touch: see above.
    if (!SDL.audioContext && loops == 0) return channel;
    var audio = {};
    audio.resource = info;
    audio.paused = false;
    audio.currentPosition = 0;
    audio.play = function() { SDL.playWebAudio(this); };
    audio.pause = function() { SDL.pauseWebAudio(this); };
    audio['onended'] = function() {
      if (channelInfo.audio == this) { channelInfo.audio.paused = true; channelInfo.audio = null; }
    };
    channelInfo.audio = audio;
    // The program plays sounds once (0) or for ever (-1).
    audio.loop = loops != 0;
    audio.volume = channelInfo.volume;
    audio.play();
    return channel;
  },

  // The page hidden: the program's clock stands still and the program waits
  // in its next pause until the page is shown again.
  $orbitraxVisibility__postset:
    '(function() {' +
    '  SDL.orbitraxHiddenMs = 0;' +
    '  SDL.orbitraxHiddenSince = document.hidden ? performance.now() : null;' +
    '  SDL.orbitraxShownWaiters = [];' +
    '  document.addEventListener("visibilitychange", function() {' +
    '    if (document.hidden) {' +
    '      if (SDL.orbitraxHiddenSince === null) SDL.orbitraxHiddenSince = performance.now();' +
    '      return;' +
    '    }' +
    '    if (SDL.orbitraxHiddenSince !== null) SDL.orbitraxHiddenMs += performance.now() - SDL.orbitraxHiddenSince;' +
    '    SDL.orbitraxHiddenSince = null;' +
    '    var waiters = SDL.orbitraxShownWaiters;' +
    '    SDL.orbitraxShownWaiters = [];' +
    '    waiters.forEach(function(wakeUp) { wakeUp(); });' +
    '  });' +
    '})();',
  $orbitraxVisibility: {},
  orbitrax_shown_ms__deps: ['$orbitraxVisibility'],
  orbitrax_shown_ms: function() {
    var now = performance.now();
    var hidden = SDL.orbitraxHiddenMs + (SDL.orbitraxHiddenSince !== null ? now - SDL.orbitraxHiddenSince : 0);
    return Math.floor(now - hidden) >>> 0;
  },
  orbitrax_wait_while_hidden__deps: ['$orbitraxVisibility'],
  orbitrax_wait_while_hidden: function() {
    // Called again when the program is brought back, and it must then
    // come here whatever the page's state, to finish that.
    return Asyncify.handleSleep(function(wakeUp) {
      if (document.hidden) SDL.orbitraxShownWaiters.push(wakeUp);
      else wakeUp();
    });
  },

  // Counts the gamepads there are, the touch controls' pad among them; the
  // built-in call also counted the empty slots the browser reports as null.
  SDL_NumJoysticks: function() {
    var count = 0;
    var gamepads = SDL.getGamepads();
    for (var i = 0; i < gamepads.length; i++) {
      if (gamepads[i]) count++;
    }
    return count;
  },

  // The first gamepad is read as the device's buttons, through the program's
  // controls table (orbitraxControlsJson): each control's first button is
  // pressed while the control is held. A pad of the browser's standard
  // layout holds left with its D-pad or left stick left, right likewise,
  // fire with A, B, X or Y, give up with Back, pause with Start; any other button is
  // the button that only ends a picture screen. The page's touch controls
  // hold controls on the same pad. The browser shows a gamepad only after
  // its first press, after the program opened joystick 0 at start-up, so the
  // first gamepad is opened here when it appears.
  SDL_JoystickOpen__postset:
    '(function() {' +
    '  var rawGamepads = SDL.getGamepads;' +
    '  var table = null;' +
    '  var touch = {};' +
    '  var touchStamp = 0;' +
    '  function controls() {' +
    '    if (!table) table = JSON.parse(UTF8ToString(Module["_orbitraxControlsJson"]()));' +
    '    return table;' +
    '  }' +
    '  function pressed(button) {' +
    '    return !!button && (typeof button == "object" ? button.pressed : button > 0);' +
    '  }' +
    '  function held(pad) {' +
    '    if (!pad) return {};' +
    '    var b = pad.buttons, x = pad.axes.length ? pad.axes[0] : 0;' +
    '    var on = function(i) { return pressed(b[i]); };' +
    '    var any = false;' +
    '    for (var i = 4; i < b.length; i++) if (i != 8 && i != 9 && i != 14 && i != 15 && on(i)) any = true;' +
    '    return { left: on(14) || x < -0.5, right: on(15) || x > 0.5, fire: on(0) || on(1) || on(2) || on(3),' +
    '             giveUp: on(8), pause: on(9), any: any };' +
    '  }' +
    '  function asDevice(pad) {' +
    '    var table = controls(), state = held(pad), device = [], top = 0;' +
    '    Object.keys(table).forEach(function(name) { table[name].forEach(function(n) { top = Math.max(top, n); }); });' +
    '    for (var i = 0; i <= top; i++) device.push(false);' +
    '    Object.keys(table).forEach(function(name) {' +
    '      if ((state[name] || touch[name]) && table[name].length) device[table[name][0]] = true;' +
    '    });' +
    '    return { buttons: device, axes: [], timestamp: (pad ? pad.timestamp : 0) + touchStamp,' +
    '             index: 0, id: pad ? pad.id : "touch controls" };' +
    '  }' +
    '  SDL.getGamepads = function() {' +
    '    var pads = rawGamepads.call(SDL), out = [];' +
    '    for (var i = 0; i < pads.length; i++) out.push(pads[i]);' +
    '    if (out.length == 0) out.push(null);' +
    '    out[0] = out[0] || SDL.orbitraxTouchPad ? asDevice(out[0]) : null;' +
    '    for (var j = 1; j < out.length; j++) out[j] = out[j] ? asDevice(out[j]) : null;' +
    '    return out;' +
    '  };' +
    '  Module["orbitraxTouch"] = function(name, down) {' +
    '    if (!SDL.orbitraxTouchPad) {' +
    '      SDL.orbitraxTouchPad = true;' +
    '      var pad = SDL.getGamepad(0);' +
    '      if (pad && !SDL.lastJoystickState[1]) SDL.recordJoystickState(1, pad);' +
    '    }' +
    '    if (!!touch[name] == down) return;' +
    '    touch[name] = down;' +
    '    touchStamp++;' +
    // Queued at once: a tap shorter than a frame still reaches the program.
    '    if (SDL.lastJoystickState[1]) SDL.queryJoysticks();' +
    '  };' +
    '  var query = SDL.queryJoysticks;' +
    '  SDL.queryJoysticks = function() {' +
    '    if (!SDL.lastJoystickState[1]) {' +
    '      var pad = SDL.getGamepad(0);' +
    '      if (pad) SDL.recordJoystickState(1, pad);' +
    '    }' +
    '    query.call(SDL);' +
    '  };' +
    '})();',
  SDL_JoystickOpen: function(deviceIndex) {
    var gamepad = SDL.getGamepad(deviceIndex);
    if (gamepad) {
      var joystick = deviceIndex + 1;
      SDL.recordJoystickState(joystick, gamepad);
      return joystick;
    }
    return 0;
  },
});
