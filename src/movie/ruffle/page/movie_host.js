// The page of one movie area: one Ruffle player driven by the program.
//
// The program calls movieHost.setup(settings) once, then movieHost.apply(state)
// for every change: state = {generation, load, movie, paused, background},
// where movie (present when load is true) is null for an empty stage or
// {url, base, parameters: [[name, value], ...], data?: base64 bytes}. The
// page answers through the web channel object "host": pageReady() once, and
// report(generation, playing, progress) whenever something changed.
//
// Ruffle tells a page whether a movie is suspended, never whether the movie
// has come to rest, so the page watches for itself: a movie runs while its
// stage keeps changing or its sound is not silent.
"use strict";

(function () {
  // A movie whose stage stays still and silent this long is at rest. The
  // page notices it at most RestAfterMs + SampleEveryMs after the last change.
  const RestAfterMs = 1400;
  const SampleEveryMs = 200;
  // A movie counts as running while Ruffle is still starting it.
  const StartGraceMs = 500;
  const SampleWidth = 128;
  const SampleHeight = 96;
  const Silence = 1e-4;

  // ---- Sound. Every node Ruffle connects to the speakers also feeds an
  // analyser of its audio context. This runs before ruffle.js.
  const AnalyserSize = 8192;  // about one sampling period of sound
  const analysers = new Map();
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (destination, ...rest) {
    if (destination instanceof AudioDestinationNode) {
      let analyser = analysers.get(this.context);
      if (!analyser) {
        analyser = this.context.createAnalyser();
        analyser.fftSize = AnalyserSize;
        analysers.set(this.context, analyser);
      }
      connect.call(this, analyser);
    }
    return connect.call(this, destination, ...rest);
  };
  const soundSamples = new Float32Array(AnalyserSize);

  function sounding() {
    let heard = false;
    for (const [context, analyser] of analysers) {
      if (context.state === "closed") {
        analysers.delete(context);
      } else if (context.state === "running" && !heard) {
        analyser.getFloatTimeDomainData(soundSamples);
        heard = soundSamples.some((value) => Math.abs(value) > Silence);
      }
    }
    return heard;
  }

  // ---- Picture: a small copy of the stage, hashed.
  const sample = document.createElement("canvas");
  sample.width = SampleWidth;
  sample.height = SampleHeight;
  const sampleContext = sample.getContext("2d", { willReadFrequently: true });

  function stageHash(element) {
    const canvas = element.shadowRoot && element.shadowRoot.querySelector("#container canvas");
    if (!canvas || canvas.width === 0 || canvas.height === 0) return 0;
    sampleContext.clearRect(0, 0, SampleWidth, SampleHeight);
    sampleContext.drawImage(canvas, 0, 0, SampleWidth, SampleHeight);
    const pixels = new Uint32Array(sampleContext.getImageData(0, 0, SampleWidth, SampleHeight).data.buffer);
    let hash = 0x811c9dc5;
    for (let i = 0; i < pixels.length; i++) {
      hash = Math.imul(hash ^ pixels[i], 0x01000193);
    }
    return hash >>> 0;
  }

  // ---- Movies that must not loop. Ruffle always loops the main timeline at
  // its end; Flash with "loop" off stops there. For ActionScript 1/2 movies
  // a stop() is put first among the last frame's actions, so a movie that
  // jumps back on its own still does. ActionScript 3 movies play as they are.
  async function inflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  async function stopAtEnd(swf) {
    const signature = String.fromCharCode(swf[0], swf[1], swf[2]);
    let body;
    if (signature === "FWS") {
      body = swf.subarray(8);
    } else if (signature === "CWS") {
      body = await inflate(swf.subarray(8));
    } else {
      return swf;  // LZMA-compressed movies stay as they are
    }
    const rectBits = 5 + 4 * (body[0] >> 3);
    let position = Math.ceil(rectBits / 8) + 4;  // frame rate, frame count
    let frameStart = position;
    let lastFrameStart = -1;
    while (position + 2 <= body.length) {
      const header = body[position] | (body[position + 1] << 8);
      position += 2;
      const code = header >> 6;
      let length = header & 0x3f;
      if (length === 0x3f) {
        if (position + 4 > body.length) break;
        length = (body[position] | (body[position + 1] << 8) | (body[position + 2] << 16) | (body[position + 3] << 24)) >>> 0;
        position += 4;
      }
      if (code === 69 && length >= 1 && (body[position] & 0x08) !== 0) {
        return swf;  // FileAttributes: ActionScript 3
      }
      position += length;
      if (code === 1) {  // ShowFrame
        lastFrameStart = frameStart;
        frameStart = position;
      } else if (code === 0) {
        break;
      }
    }
    if (lastFrameStart < 0) return swf;
    const doAction = 12;
    const stop = [((doAction << 6) | 2) & 0xff, (doAction << 6) >> 8, 0x07, 0x00];
    const out = new Uint8Array(8 + body.length + stop.length);
    out.set([0x46, 0x57, 0x53, swf[3]]);  // "FWS", version
    new DataView(out.buffer).setUint32(4, out.length, true);
    out.set(body.subarray(0, lastFrameStart), 8);
    out.set(stop, 8 + lastFrameStart);
    out.set(body.subarray(lastFrameStart), 8 + lastFrameStart + stop.length);
    return out;
  }

  async function fetchMovie(url, progress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    const total = Number(response.headers.get("content-length")) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      if (total > 0) progress(Math.min(99, Math.floor((received * 100) / total)));
    }
    const bytes = new Uint8Array(received);
    let offset = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, offset);
      offset += chunk.length;
    }
    return bytes;
  }

  // ---- The player.
  const stage = () => document.getElementById("stage");
  let bridge = null;
  let settings = null;
  let player = null;
  let generation = 0;
  let background = null;
  let paused = false;
  let lastHash = -1;
  let lastActivity = 0;
  let reported = null;
  let loadCount = 0;
  // From the program's Movie until Ruffle knows the movie's header.
  let loading = false;

  function ruffleConfig() {
    return {
      allowScriptAccess: true,
      unmuteOverlay: "hidden",
      splashScreen: false,
      // WebGL is often unavailable (blocklisted drivers, virtual screens), and
      // the watch on the stage reads the canvas back.
      preferredRenderer: "canvas",
      letterbox: "off",
      scale: settings.scale,
      salign: settings.salign,
      quality: settings.quality,
      menu: settings.menu,
      contextMenu: settings.contextMenu ? "on" : "off",
      allowFullscreen: settings.allowFullscreen,
      openUrlMode: "deny",
      showSwfDownload: false,
      warnOnUnsupportedContent: false,
      logLevel: "error",
      // Ruffle's own font has no Chinese. Device text of every kind is drawn
      // with the movie font (Ruffle's "canvas" device font renderer would use
      // the browser's fonts instead and, here, draws no Chinese).
      fontSources: settings.fontSources,
      defaultFonts: settings.defaultFonts,
      publicPath: settings.publicPath,
      polyfills: false,
    };
  }

  function removePlayer() {
    if (player) {
      player.remove();  // Ruffle destroys the instance and its sound
      player = null;
    }
  }

  // A movie that is not to start by itself waits on its first frame; Ruffle
  // would put a big play button over it.
  const quietStyle = "#play-button, #unmute-overlay { display: none !important; }";

  function newPlayer() {
    player = window.RufflePlayer.newest().createPlayer();
    stage().appendChild(player);
    if (player.shadowRoot) {
      const style = document.createElement("style");
      style.textContent = quietStyle;
      player.shadowRoot.appendChild(style);
    }
    return player;
  }

  function decodeBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // Local movies come with their bytes (the program has just read the file);
  // online ones are fetched here.
  async function movieBytes(movie, current) {
    if (movie.data !== undefined) return decodeBase64(movie.data);
    return fetchMovie(movie.url, (percent) => current() && report(percent));
  }

  // The movie before goes quiet at once but is taken down only after the new
  // one has started: destroying a Ruffle instance takes a while, and the
  // new movie should not wait for it.
  async function load(movie) {
    const thisLoad = ++loadCount;
    const current = () => thisLoad === loadCount;
    const previous = player;
    player = null;
    if (previous) previous.ruffle().suspend();
    lastHash = -1;
    loading = !!movie;
    try {
      if (!movie) return;
      const options = Object.assign(ruffleConfig(), {
        base: movie.base,
        parameters: movie.parameters,
        autoplay: paused ? "off" : "on",
      });
      if (background) options.backgroundColor = background;
      if (settings.loop && movie.data === undefined) {
        options.url = movie.url;  // Ruffle streams it
      } else {
        const swf = await movieBytes(movie, current);
        if (!current()) return;
        options.data = settings.loop ? swf : await stopAtEnd(swf).catch(() => swf);
        options.swfFileName = movie.url;
        if (!current()) return;
      }
      const element = newPlayer();
      element.addEventListener("loadedmetadata", () => {
        if (element !== player) return;
        loading = false;
        lastActivity = performance.now() + StartGraceMs;
        report(100);
        // Ruffle draws the first frame on the next animation frame; the one
        // after that runs once it is on the screen.
        const shownGeneration = generation;
        requestAnimationFrame(() => requestAnimationFrame(() => {
          if (bridge && element === player) bridge.frameShown(shownGeneration);
        }));
      });
      await element.ruffle().load(options);
      // Ruffle keeps a hidden page's movie going on a timer, but only when
      // the page becomes hidden while it plays. A page hidden from the start
      // (the invisible music host) is told so here.
      if (document.hidden && element === player) document.dispatchEvent(new Event("visibilitychange"));
    } catch (error) {
      // Missing, refused or broken: a calm, empty stage.
      if (current()) {
        loading = false;
        removePlayer();
      }
    } finally {
      if (previous) previous.remove();
    }
  }

  function setPaused(value) {
    paused = value;
    if (!player) return;
    const control = player.ruffle();
    if (paused) {
      control.suspend();
    } else {
      control.resume();
      lastActivity = Math.max(lastActivity, performance.now());
    }
  }

  // Ruffle shows its own panel when a movie fails to load or crashes; the
  // program shows a calm, empty stage instead.
  function failed(element) {
    const root = element.shadowRoot;
    return !!root && (!!root.getElementById("panic") || !!root.getElementById("message-overlay"));
  }

  function playing(now) {
    if (paused) return false;
    if (player && failed(player)) {
      loading = false;
      removePlayer();
    }
    if (loading) return true;
    if (!player) return false;
    const hash = stageHash(player);
    const heard = sounding();
    if (hash !== lastHash || heard) {
      lastHash = hash;
      lastActivity = Math.max(lastActivity, now);
    }
    return now - lastActivity < RestAfterMs;
  }

  function report(progress) {
    if (!bridge || !settings) return;
    const state = playing(performance.now());
    if (progress !== undefined || state !== reported) {
      reported = state;
      bridge.report(generation, state, progress === undefined ? -1 : progress);
    }
  }

  window.movieHost = {
    setup(value) {
      settings = value;
    },
    apply(state) {
      generation = state.generation;
      background = state.background;
      stage().style.background = background || "transparent";
      if (state.load) {
        paused = state.paused;
        load(state.movie);
        reported = null;
        report(state.movie ? 0 : undefined);
      } else {
        if (state.paused !== paused) setPaused(state.paused);
        reported = null;
        report();
      }
    },
  };

  document.addEventListener("DOMContentLoaded", () => {
    new QWebChannel(qt.webChannelTransport, (channel) => {
      bridge = channel.objects.host;
      bridge.pageReady();
    });
    setInterval(() => report(), SampleEveryMs);
  });
})();
