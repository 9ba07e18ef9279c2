#include "stage/host/web_host.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "host/sdl_touches.h"
#include "stage/audio/mixer_audio_engine.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/director/frame_composer.h"
#include "stage/host/centred_fit.h"
#include "stage/host/frame_pacer.h"
#include "stage/host/host_session.h"
#include "stage/render/rgba_copy.h"

namespace stage {
namespace {

// The page's size in device pixels, which is what the canvas is fitted into.
// clang-format off
EM_JS(int, pagePixelsWide, (), { return Math.floor(window.innerWidth * (window.devicePixelRatio || 1)); });
EM_JS(int, pagePixelsHigh, (), { return Math.floor(window.innerHeight * (window.devicePixelRatio || 1)); });

// Whether the page asks to be composed at the screen's own density (?density=full).
EM_JS(int, pageAsksFullDensity, (), { return new URLSearchParams(window.location.search).get('density') === 'full'; });

// Gives the canvas the frame's pixels and lays it over that box of the page, whole device
// pixels given in CSS pixels; the browser scales the frame to the box.
EM_JS(void, placeCanvas, (int x, int y, int width, int height, int frameWidth, int frameHeight), {
    const canvas = Module['canvas'];
    const ratio = window.devicePixelRatio || 1;
    if (canvas.width !== frameWidth) canvas.width = frameWidth;
    if (canvas.height !== frameHeight) canvas.height = frameHeight;
    const style = canvas.style;
    style.transform = 'none';
    style.left = (x / ratio) + 'px';
    style.top = (y / ratio) + 'px';
    style.width = (width / ratio) + 'px';
    style.height = (height / ratio) + 'px';
});

// The canvas is drawn through WebGL 2 where the browser has it: the frame's rectangles go
// into a texture in the engine's own byte order, as they are, and the shader swaps red and
// blue, so the page copies nothing and the upload costs a fraction of putImageData's. Returns
// whether it does; a browser without it gets the 2D context. A lost context (the GPU reset,
// the tablet short of memory) is noted and made again when the browser gives it back; the
// frame is then shown whole (canvasWantsWholeFrame).
EM_JS(int, canvasTakesEngineOrder, (), {
    if (Module.stageGl !== undefined) return Module.stageGl ? 1 : 0;
    const canvas = Module['canvas'];
    const make = () => {
        const gl = canvas.getContext('webgl2', {alpha : false, antialias : false, depth : false, stencil : false});
        if (!gl || gl.isContextLost()) return null;
        const shader = (type, source) => {
            const s = gl.createShader(type);
            gl.shaderSource(s, source);
            gl.compileShader(s);
            return s;
        };
        const program = gl.createProgram();
        gl.attachShader(program, shader(gl.VERTEX_SHADER, 'attribute vec2 p; varying highp vec2 t;' +
            'void main() { t = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5); gl_Position = vec4(p, 0.0, 1.0); }'));
        gl.attachShader(program, shader(gl.FRAGMENT_SHADER, 'precision highp float; uniform sampler2D f; varying vec2 t;' +
            'void main() { gl_FragColor = vec4(texture2D(f, t).bgr, 1.0); }'));
        gl.bindAttribLocation(program, 0, 'p');
        gl.linkProgram(program);
        if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
        gl.useProgram(program);
        gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
        gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([ -1, -1, 1, -1, -1, 1, 1, 1 ]), gl.STATIC_DRAW);
        gl.enableVertexAttribArray(0);
        gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
        gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        return { gl : gl, width : 0, height : 0 };
    };
    Module.stageGl = make();
    if (!Module.stageGl) {
        Module.stageContext = canvas.getContext('2d', {alpha : false});
        return 0;
    }
    canvas.addEventListener('webglcontextlost', (e) => e.preventDefault());
    canvas.addEventListener('webglcontextrestored', () => {
        Module.stageGl = make() || Module.stageGl;
        Module.stageWholeFrame = true;
    });
    return 1;
});
EM_JS(int, canvasWantsWholeFrame, (), {
    const wants = !!Module.stageWholeFrame;
    Module.stageWholeFrame = false;
    return wants ? 1 : 0;
});

// Puts the rectangle (x, y, w, h) of a frame of pixels in the engine's order into the
// canvas's texture; presentFrame then draws it.
EM_JS(void, uploadRect, (const void* pixels, int width, int height, int x, int y, int w, int h), {
    const state = Module.stageGl;
    const gl = state.gl;
    if (state.width !== width || state.height !== height) {
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
        state.width = width;
        state.height = height;
    }
    gl.pixelStorei(gl.UNPACK_ROW_LENGTH, width);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, w, h, gl.RGBA, gl.UNSIGNED_BYTE, HEAPU8, pixels + (y * width + x) * 4);
});
EM_JS(void, presentFrame, (), {
    const gl = Module.stageGl.gl;
    gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
});

// Puts the rectangle (x, y, w, h) of a frame of RGBA pixels on the 2D canvas.
EM_JS(void, showRgba, (const void* pixels, int width, int height, int x, int y, int w, int h), {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module.stageContext.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
});

// Darkens the canvas over the page's black by its opacity: a fade's veil, which the
// browser's compositor puts over the frame for nothing (0 clear, 1 black).
EM_JS(void, veilCanvas, (double veil), {
    const style = Module['canvas'].style;
    if (veil > 0) style.opacity = String(1 - veil);
    else style.removeProperty('opacity');
});

// The game frames run, what taking the touches and running them cost and the pictures they
// decoded, and for a frame shown the pixels composed and what composing and showing them
// cost, for the page to watch: the browser tests keep game time by it, the speed
// measurements time.
EM_JS(void, reportFrame, (int frames, int pixels, double composeMs, double showMs, double runMs, int decoded), {
    if (Module['onFrame']) Module['onFrame'](frames, pixels, composeMs, showMs, runMs, decoded);
});

// Asks for stage_run_owed_frame in a task of its own, soon after this one: a message to
// the page itself, which the browser runs before its next animation frame, without a
// timer's delay.
EM_JS(void, runOwedFrameApart, (), {
    if (!Module.stageOwed) {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => Module['_stage_run_owed_frame']();
        Module.stageOwed = channel.port2;
    }
    Module.stageOwed.postMessage(0);
});

EM_JS(void, traceToPage, (const char* line), {
    if (Module['onTrace']) Module['onTrace'](UTF8ToString(line));
});

// Browsers start sound only from a gesture of the user's. SDL's audio context waits,
// suspended, until then, so music asked for before the first tap starts at that tap.
// While the page is hidden its sound stops altogether.
EM_JS(void, holdSoundUntilGesture, (), {
    const gestures = [ 'pointerup', 'touchend', 'mousedown', 'keydown' ];
    const context = () => Module['SDL2'] && Module['SDL2'].audioContext;
    const resume = () => {
        const c = context();
        if (!c || document.hidden) return;
        if (c.state === 'suspended') c.resume();
        if (c.state === 'running' || c.state === 'closed')
            gestures.forEach((g) => document.removeEventListener(g, resume, true));
    };
    gestures.forEach((g) => document.addEventListener(g, resume, true));
    Module.stageSoundHidden = (hidden) => {
        const c = context();
        if (!c) return;
        if (hidden && c.state === 'running') {
            c.suspend();
            Module.stageSoundSuspended = true;
        } else if (!hidden && Module.stageSoundSuspended) {
            Module.stageSoundSuspended = false;
            c.resume();
        }
    };
});
EM_JS(void, pageSoundHidden, (int hidden), {
    if (Module.stageSoundHidden) Module.stageSoundHidden(hidden);
});

// The pictures folder lives in the browser's storage (IndexedDB), so what the camera keeps
// is still there when the tab is opened again. Reading it back is asynchronous; it is done
// long before the player can reach the camera or the album, behind the first loading screen.
EM_JS(void, keepFolderInBrowser, (const char* path), {
    const folder = UTF8ToString(path);
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        console.warn('pictures: no browser storage for ' + folder + ': ' + e);
        return;
    }
    FS.syncfs(true, (e) => { if (e) console.warn('pictures: cannot read the browser storage: ' + e); });
});

// A deleted picture: gone from the browser's storage too.
EM_JS(void, forgetPicture, (const char* path), {
    const file = UTF8ToString(path);
    FS.syncfs(false, (e) => { if (e) console.warn('pictures: cannot delete ' + file + ' in the browser: ' + e); });
});

// A new picture: stored in the browser, and offered as a download.
EM_JS(void, offerPicture, (const char* path), {
    const file = UTF8ToString(path);
    FS.syncfs(false, (e) => { if (e) console.warn('pictures: cannot store ' + file + ' in the browser: ' + e); });
    let bytes;
    try {
        bytes = FS.readFile(file);
    } catch (e) {
        console.warn('pictures: cannot offer ' + file + ': ' + e);
        return;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = file.substring(file.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
});
// clang-format on

// How many whole frames each shown frame composes, back to back; 0, the game's own way,
// composes only what changed. Only the speed measurement asks for more.
int wholeFrames = 0;

class Page {
public:
    // Beyond this many rectangles changed, putting each on the canvas costs more calls
    // than the pixels it saves.
    static constexpr std::size_t MaxShownRects = 16;

    Page(Application& app, const HostOptions& options) : app_(app), options_(options), session_(options) {
        composer_.setVeilApart(true);
    }
    ~Page() {
        if (window_) SDL_DestroyWindow(window_);
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    bool start() {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        // The window is only where SDL takes its events from; its size is the unit mouse
        // positions come in, whatever the canvas shows. No title: SDL would make it the
        // page's, which keeps its own (the installed web app's name).
        window_ = SDL_CreateWindow(nullptr, 0, 0, static_cast<int>(options_.designSize.width),
                                   static_cast<int>(options_.designSize.height), 0);
        if (!window_) return false;
        SDL_AddEventWatch(&Page::watchVisibility, this);
        refit();
        Director& d = director();
        d.setCalendar(wallCalendar);
        if (options_.pictures) {
            keepFolderInBrowser(options_.pictures->c_str());
            d.setPictureListener([](const std::filesystem::path& file, bool kept) {
                if (kept) {
                    offerPicture(file.c_str());
                } else {
                    forgetPicture(file.c_str());
                }
            });
        }
        if (!session_.launch(app_, frameSize_, makeMixerAudioEngine(d.files()), std::cerr)) return false;
        holdSoundUntilGesture();
        return true;
    }

    static void step(void* page) { static_cast<Page*>(page)->step(); }

    // A game frame owed, in a task of its own, its touches taken first; after the last
    // one due, the frame is composed in a task of its own, for the animation frame to show.
    void runOwedFrame() {
        asked_ = false;
        if (owed_ == 0) {
            compose();
            return;
        }
        const double ran = emscripten_get_now();
        Director& d = director();
        const std::uint64_t decodedBefore = d.textureCache().decodedCount();
        takeTouches();
        --owed_;
        ++unshown_;
        d.mainLoop();
        reportFrame(1, 0, 0, 0, emscripten_get_now() - ran,
                    static_cast<int>(d.textureCache().decodedCount() - decodedBefore));
        askForOwedFrame();
    }

private:
    void takeTouches() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) touches_.handle(e);
    }

    void askForOwedFrame() {
        if ((owed_ == 0 && unshown_ == 0) || asked_) return;
        asked_ = true;
        runOwedFrameApart();
    }

    // Composes what the game frames run since the last compose changed, to be shown by the
    // next animation frame: the page is never held for composing and showing together.
    void compose() {
        if (unshown_ == 0 || session_.inBackground()) return;
        unshown_ = 0;
        Director& d = director();
        const double start = emscripten_get_now();
        if (wholeFrames > 0 || canvasWantsWholeFrame()) d.damageEverything();
        // Composing again overwrites the composer's region: what is to be shown is taken first.
        for (const PixelRect& r : composer_.compose().rects()) toShow_.add(r);
        composeMs_ = emscripten_get_now() - start;
        if (wholeFrames > 1) composeMs_ = composeAgain(wholeFrames - 1);
    }

    // Each animation frame shows what the game frames run since the last one changed, and
    // asks for the game frames now due: they run one a task right after it (runOwedFrame),
    // then the frame is composed in another, and the next animation frame shows it. So no
    // task holds the page for a game frame, its composing and the browser's rendering
    // together, and a page that fell behind catches up in as many short tasks, keeping the
    // game's time. Frames run but not yet composed (a page still catching up, or its
    // composing task not yet run) are composed here: the screen never waits for them.
    void step() {
        refit();
        Director& d = director();
        owed_ =
            std::min(owed_ + pacer_.due(emscripten_get_now() / 1000, d.animationInterval()), FramePacer::MaxCatchUp);
        // Catching up must not multiply the decoding: one slice for the browser's frame.
        d.beginHostFrame();
        compose();
        askForOwedFrame();
        if (session_.inBackground()) return;
        // Only what changed is composed and shown: a still screen costs nothing.
        if (composer_.veil() != veil_) {
            veil_ = composer_.veil();
            veilCanvas(veil_);
        }
        if (toShow_.empty()) return;
        // Each rectangle is copied and put apart, so that a few small changes far from each
        // other cost their own pixels, not their extents'; many are put as their extents.
        std::vector<PixelRect> rects = toShow_.rects();
        if (rects.size() > MaxShownRects) rects = {toShow_.extents()};
        const std::int64_t area = toShow_.area();
        toShow_.clear();
        const double shown = emscripten_get_now();
        const Texture& frame = composer_.frame();
        if (canvasTakesEngineOrder()) {
            for (const PixelRect& r : rects)
                uploadRect(frame.pixels(), frame.width(), frame.height(), r.x0, r.y0, r.width(), r.height());
            presentFrame();
        } else {
            rgba_.resize(static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height()));
            for (const PixelRect& r : rects) {
                copyOpaqueAsRgba(frame, r, rgba_.data());
                showRgba(rgba_.data(), frame.width(), frame.height(), r.x0, r.y0, r.width(), r.height());
            }
        }
        reportFrame(0, static_cast<int>(area), composeMs_, emscripten_get_now() - shown, 0, 0);
    }

    // Composes the whole frame that many times more, right after the first, and returns
    // what one of them cost on average: frames that find the caches as the one before left
    // them, as a native loop's do.
    double composeAgain(int times) {
        const double start = emscripten_get_now();
        for (int i = 0; i < times; ++i) {
            director().damageEverything();
            composer_.compose();
        }
        return (emscripten_get_now() - start) / times;
    }

    // Fits the canvas to the page again when the page has changed size, turned or moved to
    // a screen of another density.
    void refit() {
        const int wide = pagePixelsWide(), high = pagePixelsHigh();
        if (wide == pageWide_ && high == pageHigh_) return;
        pageWide_ = wide;
        pageHigh_ = high;
        const PixelRect box = fitCentred(wide, high, options_.designSize);
        const Size size = session_.composedFrame(box.width(), box.height());
        const int frameWide = static_cast<int>(size.width), frameHigh = static_cast<int>(size.height);
        placeCanvas(box.x0, box.y0, box.width(), box.height(), frameWide, frameHigh);
        if (size == frameSize_) return;
        frameSize_ = size;
        // The composer notices the new size and composes the whole frame again, in this
        // animation frame: what was composed at the old size is not shown.
        director().setFrameSize(size);
        toShow_.clear();
        ++unshown_;
    }

    [[nodiscard]] WindowScale scale() const {
        WindowScale s;
        SDL_GetWindowSize(window_, &s.window.x, &s.window.y);
        s.frame = {static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height)};
        return s;
    }

    // The page is hidden and shown while no frame runs, so this is watched as it happens.
    static int watchVisibility(void* data, SDL_Event* e) {
        HostSession& session = static_cast<Page*>(data)->session_;
        if (e->type != SDL_WINDOWEVENT) return 1;
        if (e->window.event == SDL_WINDOWEVENT_HIDDEN) {
            session.toBackground();
            pageSoundHidden(1);
        } else if (e->window.event == SDL_WINDOWEVENT_SHOWN) {
            pageSoundHidden(0);
            session.toForeground();
        }
        return 1;
    }

    Application& app_;
    const HostOptions& options_;
    HostSession session_;
    SDL_Window* window_ = nullptr;
    SdlTouches touches_{[this] { return scale(); }};
    FramePacer pacer_;
    int owed_ = 0;        // game frames due and not yet run
    bool asked_ = false;  // whether a task to run one is on its way
    int unshown_ = 0;     // game frames run since the canvas was last composed
    FrameComposer composer_;
    DamageRegion toShow_;   // composed and not yet shown
    double composeMs_ = 0;  // what composing it took
    float veil_ = 0;        // the fade's veil the canvas shows
    Size frameSize_;
    std::vector<std::uint32_t> rgba_;  // the frame in the 2D canvas's byte order, without WebGL
    int pageWide_ = -1, pageHigh_ = -1;
};

Page* thePage = nullptr;  // the page's own messages call it back (runOwedFrameApart)

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void stage_run_owed_frame() {
    if (thePage) thePage->runOwedFrame();
}

// The speed measurement (tests/web/bench.mjs) calls this from the page, as
// Module._stage_compose_whole_frames(n).
extern "C" EMSCRIPTEN_KEEPALIVE void stage_compose_whole_frames(int frames) { wholeFrames = std::max(frames, 0); }

int WebHost::run(Application& app) {
    // Log lines are the browser console's ordinary messages; event lines go to the page.
    setLogSink([](std::string_view line) { std::printf("%.*s\n", static_cast<int>(line.size()), line.data()); });
    setTraceSink([](std::string_view line) { traceToPage(std::string(line).c_str()); });
    options_.fullDensity = options_.fullDensity || pageAsksFullDensity();
    Page page(app, options_);
    if (!page.start()) {
        complain(options_, std::cerr, "the game could not start in this page");
        return 1;
    }
    thePage = &page;
    // Simulating an endless loop leaves this stack, and what lives on it, as it is while
    // the browser calls the frames.
    emscripten_set_main_loop_arg(&Page::step, &page, 0, true);
    return 0;
}

}  // namespace stage
