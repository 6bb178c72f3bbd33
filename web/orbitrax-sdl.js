// orbitrax-sdl.js: mends the browser's built-in SDL 1.2 where it departs from SDL 1.2.15.
//
// Linked with --js-library; each entry replaces the built-in one of the same
// name. The program itself is the same as on every other platform.

mergeInto(LibraryManager.library, {
  // Rounds a surface's colours to 5-6-5, the lost low bits zero, as SDL 1.2
  // widens a 16-bit pixel: pictures look as the 16-bit device shows them.
  $orbitraxRoundTo565: function(data) {
    if (data.width <= 0 || data.height <= 0) return;
    var image = data.ctx.getImageData(0, 0, data.width, data.height);
    var pixels = image.data;
    for (var i = 0; i < pixels.length; i += 4) {
      pixels[i] &= 0xf8;
      pixels[i + 1] &= 0xfc;
      pixels[i + 2] &= 0xf8;
    }
    data.ctx.putImageData(image, 0, 0);
  },

  // As built in, but the copy takes the masks of the format asked for, and a
  // 5-6-5 format rounds its colours the way a real 16-bit surface would
  // keep them (every surface here is a 32-bit canvas).
  SDL_ConvertSurface__deps: ['$orbitraxRoundTo565'],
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
    var copy = SDL.makeSurface(old.width, old.height, old.flags, false, 'copy:' + old.source,
                               masks[0], masks[1], masks[2], masks[3]);
    var data = SDL.surfaces[copy];
    data.ctx.globalCompositeOperation = 'copy';
    data.ctx.drawImage(old.canvas, 0, 0);
    data.ctx.globalCompositeOperation = 'source-over';
    if (masks[0] == 0xf800 && masks[1] == 0x07e0 && masks[2] == 0x001f) orbitraxRoundTo565(data);
    return copy;
  },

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

  // A surface without an alpha channel starts opaque black, as in SDL 1.2,
  // not as a transparent canvas.
  SDL_CreateRGBSurface: function(flags, width, height, depth, rmask, gmask, bmask, amask) {
    var surf = SDL.makeSurface(width, height, flags, false, 'CreateRGBSurface', rmask, gmask, bmask, amask);
    if (!amask) {
      var ctx = SDL.surfaces[surf].ctx;
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, width, height);
    }
    return surf;
  },

  // The built-in call ignores the key. The key is remembered here, and a
  // copy of the surface with the keyed pixels transparent is made the first
  // time the surface is blitted; the surface's own pixels keep the key
  // colour, so a locked surface reads as it does in SDL 1.2.
  SDL_SetColorKey: function(surf, flag, key) {
    var data = SDL.surfaces[surf];
    if (!data) return -1;
    data.colorKey = (flag & 0x00020000 /* SDL_SRCCOLORKEY */) ? (key & 0x00ffffff) : undefined;
    data.keyedCanvas = null;
    return 0;
  },

  $orbitraxBlitSource: function(data) {
    if (data.colorKey === undefined) return data.canvas;
    if (!data.keyedCanvas) {
      var canvas = document.createElement('canvas');
      canvas.width = data.width;
      canvas.height = data.height;
      var ctx = canvas.getContext('2d');
      if (data.width > 0 && data.height > 0) {
        var image = data.ctx.getImageData(0, 0, data.width, data.height);
        var pixels32 = new Uint32Array(image.data.buffer);
        for (var i = 0; i < pixels32.length; i++) {
          if ((pixels32[i] & 0x00ffffff) === data.colorKey) pixels32[i] = 0;
        }
        ctx.putImageData(image, 0, 0);
      }
      data.keyedCanvas = canvas;
    }
    return data.keyedCanvas;
  },

  // SDL 1.2's blit: the source rectangle is clipped to the source, the
  // destination's width and height are ignored, the result is clipped to the
  // destination's clip rectangle and written back into the destination
  // rectangle. Unlike the built-in blit, the destination's pixels are not
  // copied back to memory after every blit (milliseconds each); a lock does
  // that when the program wants to read them.
  SDL_UpperBlit__deps: ['$orbitraxBlitSource'],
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
    var ctx = dstData.ctx;
    var oldAlpha = ctx.globalAlpha;
    ctx.globalAlpha = srcData.alpha / 255;
    ctx.drawImage(orbitraxBlitSource(srcData), s.x, s.y, w, h, d.x, d.y, w, h);
    ctx.globalAlpha = oldAlpha;
    dstData.keyedCanvas = null;
    if (dstrect) SDL.updateRect(dstrect, { x: d.x, y: d.y, w: w, h: h });
    return 0;
  },
  SDL_LowerBlit: 'SDL_UpperBlit',

  // As built in, but the canvas is written only when the pixels changed
  // while locked (a lock that only reads, as a collision mask or a check
  // for a changed frame, costs no canvas write), and a surface written
  // through its pixels also loses its keyed copy.
  SDL_UnlockSurface: function(surf) {
    var data = SDL.surfaces[surf];
    if (!data || !data.locked || --data.locked > 0) return;
    var image = data.image;
    var pixels32 = new Uint32Array(image.data.buffer);
    var memory = HEAPU32.subarray(data.buffer >> 2, (data.buffer >> 2) + pixels32.length);
    var opaque = surf == SDL.screen ? 0xff000000 : 0;
    var changed = false;
    for (var i = 0; i < pixels32.length; i++) {
      if (((memory[i] | opaque) >>> 0) !== pixels32[i]) { changed = true; break; }
    }
    if (!changed) return;
    // The page's canvas would blend a transparent pixel with the page.
    for (var j = 0; j < pixels32.length; j++) pixels32[j] = memory[j] | opaque;
    data.ctx.putImageData(image, 0, 0);
    data.keyedCanvas = null;
  },

  // Missing from the built-in library. An ignored type never reaches the
  // program, as in SDL 1.2, so a stream of mouse motion cannot crowd key
  // presses out of the loops that take one event a frame. The browser's key
  // repeat is dropped too: SDL 1.2 repeats keys only when asked to, and a
  // held key would otherwise end every picture screen it meets, or give an
  // extra life at every repeat.
  SDL_EventState__postset:
    'SDL.ignoredEventTypes = {};' +
    '(function() {' +
    '  var make = SDL.makeCEvent;' +
    '  SDL.makeCEvent = function(event, ptr) {' +
    '    if (typeof event == "object" && SDL.ignoredEventTypes[SDL.DOMEventToSDLEvent[event.type]]) return false;' +
    '    if (typeof event == "object" && event.type == "keydown" && event.repeat) return false;' +
    '    return make.call(SDL, event, ptr);' +
    '  };' +
    '})();',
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
    if (!info) return -1;
    if (!info.audio && !info.webAudio) return -1;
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
    var audio;
    if (info.webAudio) {
      audio = {};
      audio.resource = info;
      audio.paused = false;
      audio.currentPosition = 0;
      audio.play = function() { SDL.playWebAudio(this); };
      audio.pause = function() { SDL.pauseWebAudio(this); };
    } else {
      audio = info.audio.cloneNode(true);
      audio.numChannels = info.audio.numChannels;
      audio.frequency = info.audio.frequency;
    }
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

  // Counts the gamepads there are; the built-in call also counted the empty
  // slots the browser reports as null.
  SDL_NumJoysticks: function() {
    var count = 0;
    var gamepads = SDL.getGamepads();
    for (var i = 0; i < gamepads.length; i++) {
      if (gamepads[i]) count++;
    }
    return count;
  },

  // A gamepad of the browser's standard layout is read as the device's
  // buttons, with the controls it has on a desktop: D-pad or left stick left
  // is button 1, right is button 5, A, B, X and Y fire (10 to 13), Back and
  // Start leave (9), and every other button is button 16, which only ends a
  // picture screen. The browser shows a gamepad only after its first press,
  // after the program opened joystick 0 at start-up, so the first gamepad is
  // opened here when it appears.
  SDL_JoystickOpen__postset:
    '(function() {' +
    '  var rawGamepads = SDL.getGamepads;' +
    '  function pressed(button) {' +
    '    return !!button && (typeof button == "object" ? button.pressed : button > 0);' +
    '  }' +
    '  function asDevice(pad) {' +
    '    if (!pad) return pad;' +
    '    var b = pad.buttons, x = pad.axes.length ? pad.axes[0] : 0;' +
    '    var on = function(i) { return pressed(b[i]); };' +
    '    var device = [];' +
    '    for (var i = 0; i < 19; i++) device.push(false);' +
    '    device[1] = on(14) || x < -0.5;' +
    '    device[5] = on(15) || x > 0.5;' +
    '    device[9] = on(8) || on(9);' +
    '    device[10] = on(0); device[11] = on(1); device[12] = on(2); device[13] = on(3);' +
    '    device[16] = on(4) || on(5) || on(6) || on(7) || on(10) || on(11) || on(12) || on(13) || on(16);' +
    '    return { buttons: device, axes: [], timestamp: pad.timestamp, index: pad.index, id: pad.id };' +
    '  }' +
    '  SDL.getGamepads = function() {' +
    '    var pads = rawGamepads.call(SDL), out = [];' +
    '    for (var i = 0; i < pads.length; i++) out.push(asDevice(pads[i]));' +
    '    return out;' +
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
