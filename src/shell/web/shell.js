// The page's half of the browser shell (linked with --js-library): sound through Web Audio, the two
// places the store keeps its copies in, and the page's own small things. The C++ side is in
// web_audio.cpp, web_places.cpp and web_main.cpp.
mergeInto(LibraryManager.library, {
  // ---- sound ----------------------------------------------------------------------------------
  // Browsers start an AudioContext only from a touch or a click: the context is made at once but
  // suspended, and the page's first touch resumes it (tl_audio_unlock, called from the touch
  // handlers). Clips are uploaded once as AudioBuffers; each playing is a buffer source through its
  // own gain into the master gain.
  $TLAudio: {
    context: null,
    master: null,
    clips: {},
    voices: {},
    muted: false,
    volume: 1,
    setup: function () {
      if (TLAudio.context) return true;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return false;
      TLAudio.context = new Context();
      TLAudio.master = TLAudio.context.createGain();
      TLAudio.master.connect(TLAudio.context.destination);
      TLAudio.apply();
      return true;
    },
    apply: function () {
      if (TLAudio.master) TLAudio.master.gain.value = TLAudio.muted ? 0 : TLAudio.volume;
    },
  },
  tl_audio_open__deps: ['$TLAudio'],
  tl_audio_open: function () {
    return TLAudio.setup() ? 1 : 0;
  },
  tl_audio_unlock__deps: ['$TLAudio'],
  tl_audio_unlock: function () {
    if (TLAudio.context && TLAudio.context.state !== 'running') TLAudio.context.resume();
  },
  tl_audio_running__deps: ['$TLAudio'],
  tl_audio_running: function () {
    return TLAudio.context && TLAudio.context.state === 'running' ? 1 : 0;
  },
  tl_audio_clip__deps: ['$TLAudio'],
  tl_audio_clip: function (clip, samples, count, rate) {
    if (!TLAudio.context || count <= 0) return;
    var buffer = TLAudio.context.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    TLAudio.clips[clip] = buffer;
  },
  tl_audio_play__deps: ['$TLAudio'],
  tl_audio_play: function (voice, clip, volume, loop, offset) {
    var buffer = TLAudio.clips[clip];
    if (!TLAudio.context || !buffer) return;
    var source = TLAudio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    var gain = TLAudio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(TLAudio.master);
    source.onended = function () {
      if (TLAudio.voices[voice] && TLAudio.voices[voice].source === source) delete TLAudio.voices[voice];
    };
    var start = loop ? offset % buffer.duration : offset;
    if (!loop && start >= buffer.duration) return;
    source.start(0, start);
    TLAudio.voices[voice] = { source: source, gain: gain };
  },
  tl_audio_stop__deps: ['$TLAudio'],
  tl_audio_stop: function (voice) {
    var v = TLAudio.voices[voice];
    if (!v) return;
    delete TLAudio.voices[voice];
    try {
      v.source.stop();
    } catch (e) {}
  },
  tl_audio_voice_volume__deps: ['$TLAudio'],
  tl_audio_voice_volume: function (voice, volume) {
    var v = TLAudio.voices[voice];
    if (v) v.gain.gain.value = volume;
  },
  tl_audio_master__deps: ['$TLAudio'],
  tl_audio_master: function (volume, muted) {
    TLAudio.volume = volume;
    TLAudio.muted = !!muted;
    TLAudio.apply();
  },

  // ---- the store's places -----------------------------------------------------------------------
  // Place 0 is local storage, written at once. Place 1 is IndexedDB: index.html reads the whole
  // database before the game starts (Module.tlStore), a read answers from that copy and a write
  // updates it and is sent on; a write the database refuses is told at the next one.
  $TLStore: {
    string: function (text) {
      if (text === null || text === undefined) return 0;
      var size = lengthBytesUTF8(text) + 1;
      var at = _malloc(size);
      stringToUTF8(text, at, size);
      return at;
    },
    idb: function () {
      return Module.tlStore || { db: null, values: {}, error: 'IndexedDB was not opened' };
    },
  },
  tl_store_check__deps: ['$TLStore', 'malloc'],
  tl_store_check: function (place) {
    try {
      if (place === 0) {
        var probe = 'touchline.probe';
        window.localStorage.setItem(probe, '1');
        window.localStorage.removeItem(probe);
        return 0;
      }
      var idb = TLStore.idb();
      return idb.db ? 0 : TLStore.string(idb.error || 'IndexedDB is not available');
    } catch (e) {
      return TLStore.string(String(e && e.message ? e.message : e));
    }
  },
  tl_store_read__deps: ['$TLStore', 'malloc'],
  tl_store_read: function (place, key) {
    key = UTF8ToString(key);
    try {
      if (place === 0) return TLStore.string(window.localStorage.getItem(key));
      var values = TLStore.idb().values;
      return TLStore.string(Object.prototype.hasOwnProperty.call(values, key) ? values[key] : null);
    } catch (e) {
      return 0;
    }
  },
  tl_store_write__deps: ['$TLStore', 'malloc'],
  tl_store_write: function (place, key, text) {
    key = UTF8ToString(key);
    text = UTF8ToString(text);
    try {
      if (place === 0) {
        window.localStorage.setItem(key, text);
        return 0;
      }
      var idb = TLStore.idb();
      var earlier = idb.error;
      idb.error = null;
      idb.values[key] = text;
      var transaction = idb.db.transaction('copies', 'readwrite');
      transaction.objectStore('copies').put(text, key);
      var fail = function (e) {
        var error = (e && e.target && e.target.error) || transaction.error;
        idb.error = error ? error.name + ': ' + error.message : 'the write was refused';
      };
      transaction.onerror = fail;
      transaction.onabort = fail;
      return earlier ? TLStore.string(earlier) : 0;
    } catch (e) {
      return TLStore.string(String(e && e.name ? e.name + ': ' + e.message : e));
    }
  },

  // ---- the page -----------------------------------------------------------------------------------
  // Each line the game prints also goes to the page's list of lines, which the tests read.
  // A short pulse of the phone's vibration; nothing where the browser has none.
  tl_page_vibrate: function (milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
  },
  tl_page_line: function (line) {
    var text = UTF8ToString(line);
    (Module.tlLines = Module.tlLines || []).push(text);
  },
  tl_page_first_frame: function () {
    if (!Module.tlFirstFrame) Module.tlFirstFrame = performance.now();
  },
  // The pixels of a drawn frame, asked for by a test (Module._tl_web_ask_for_pixels): RGBA rows from
  // the bottom up, as GL reads them.
  tl_page_pixels: function (rgba, width, height) {
    Module.tlPixels = { width: width, height: height, data: HEAPU8.slice(rgba, rgba + width * height * 4) };
  },
  // Game frames run so far and the milliseconds spent in them and in drawing, for the benchmark.
  tl_page_stats: function (frames, gameMs, drawMs) {
    Module.tlStats = { frames: frames, gameMs: gameMs, drawMs: drawMs };
  },
  tl_page_portrait: function (portrait) {
    document.body.classList.toggle('portrait', !!portrait);
  },
});
