#include "stage/host/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <variant>
#include <vector>

#include "host/sdl_touches.h"
#include "stage/audio/mixer_audio_engine.h"
#include "stage/base/file_locator.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/director/frame_composer.h"
#include "stage/host/host_session.h"
#include "stage/host/idle_pacer.h"
#include "stage/render/png.h"

namespace stage {
namespace {

// The design grid's shape, as large as fits comfortably on the display.
SDL_Point fittedWindowSize(Size design) {
    const SDL_Point natural{static_cast<int>(design.width), static_cast<int>(design.height)};
    SDL_Rect usable{0, 0, natural.x, natural.y};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return natural;
    const double aspect = static_cast<double>(design.width) / static_cast<double>(design.height);
    int h = usable.h * 9 / 10;
    int w = static_cast<int>(h * aspect);
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = static_cast<int>(w / aspect);
    }
    return {std::max(w, 120), std::max(h, 160)};
}

std::string screenshotName(const std::string& program) {
    const std::tm local = wallCalendar();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S.png", &local);
    return program + stamp;
}

// Whether a renderer draws on the CPU after all: SDL's software renderer, or OpenGL
// carried out by Mesa's software rasterisers (as on a virtual display).
bool rendersInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    return name && (SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe") || SDL_strstr(name, "swrast"));
}

// The window and what shows the frame in it: a streaming texture of an accelerated
// renderer, which scales the frame to the window's pixels, or, where drawing would be done
// on the CPU anyway, the window's own surface, which takes the changed rectangles alone and
// a frame of its own size (SDL_RENDER_DRIVER chooses a renderer outright).
class Window {
public:
    Window(const char* title, SDL_Point size, bool fullscreen) {
        // A window surface goes straight to the display (X11 shared memory), not through an
        // OpenGL texture; SDL decides that once, so before anything takes a surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_ = SDL_CreateWindow(
            title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
            SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!window_) return;
        const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
        const bool keep = asked && SDL_strcmp(asked, "software") != 0;  // an accelerated one asked for by name
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ && !keep && rendersInSoftware(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (!renderer_) onSurface_ = SDL_GetWindowSurface(window_) != nullptr;
    }
    ~Window() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] bool ok() const { return window_ && (renderer_ || onSurface_); }
    void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

    // The desktop's own full screen (no change of video mode), or back to the window.
    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void setIcon(const Texture& icon) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, icon.width(), icon.height(), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return;
        // SDL takes straight alpha; pictures are held premultiplied.
        for (int y = 0; y < icon.height(); ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < icon.width(); ++x) {
                const Color4B c = icon.pixelAt(x, y);
                auto straight = [a = c.a](std::uint8_t v) -> std::uint32_t { return a ? (v * 255u + a / 2) / a : 0; };
                row[x] = std::uint32_t{c.a} << 24 | straight(c.r) << 16 | straight(c.g) << 8 | straight(c.b);
            }
        }
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

    // The drawable size in pixels.
    [[nodiscard]] SDL_Point pixels() const {
        SDL_Point p{0, 0};
        if (renderer_) {
            SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
        } else {
            SDL_GetWindowSizeInPixels(window_, &p.x, &p.y);
        }
        return p;
    }
    // The frame to compose: the session's for the drawable size where the renderer scales
    // it, the surface's own size where nothing would.
    [[nodiscard]] Size frameSize(HostSession& session) const {
        const SDL_Point p = pixels();
        if (renderer_) return session.composedFrame(p.x, p.y);
        return {static_cast<float>(p.x), static_cast<float>(p.y)};
    }
    // What places mouse positions (in window coordinates) in the frame, which fills the window.
    [[nodiscard]] WindowScale scale(Size frame) const {
        WindowScale s;
        SDL_GetWindowSize(window_, &s.window.x, &s.window.y);
        s.frame = {static_cast<int>(frame.width), static_cast<int>(frame.height)};
        return s;
    }

    // Shows the frame, of which only the `changed` rectangles differ from the frame shown last.
    void show(const Texture& frame, const DamageRegion& changed) {
        if (renderer_) {
            showByRenderer(frame, changed);
        } else {
            showOnSurface(frame, changed);
        }
    }

private:
    void showByRenderer(const Texture& frame, const DamageRegion& changed) {
        if (!texture_ || textureSize_.x != frame.width() || textureSize_.y != frame.height()) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         frame.width(), frame.height());
            textureSize_ = {frame.width(), frame.height()};
            if (!texture_) return;
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
            SDL_UpdateTexture(texture_, nullptr, frame.pixels(), frame.width() * 4);
        } else {
            for (const PixelRect& r : changed.rects()) {
                const SDL_Rect rect{r.x0, r.y0, r.width(), r.height()};
                SDL_UpdateTexture(texture_, &rect, rowAt(frame, r), frame.width() * 4);
            }
        }
        // The back buffer holds nothing once presented: the whole texture is drawn again.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void showOnSurface(const Texture& frame, const DamageRegion& changed) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after a resize
        if (!surface) return;
        std::vector<SDL_Rect> rects;
        if (surface != surface_ || surface->w != frame.width() || surface->h != frame.height()) {
            surface_ = surface;
            rects.push_back({0, 0, std::min(surface->w, frame.width()), std::min(surface->h, frame.height())});
        } else {
            for (const PixelRect& r : changed.rects()) rects.push_back({r.x0, r.y0, r.width(), r.height()});
        }
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        for (const SDL_Rect& r : rects) {
            auto* into = static_cast<std::uint8_t*>(surface->pixels) +
                         static_cast<std::ptrdiff_t>(r.y) * surface->pitch +
                         static_cast<std::ptrdiff_t>(r.x) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, rowAt(frame, {r.x, r.y, r.x + r.w, r.y + r.h}),
                              frame.width() * 4, surface->format->format, into, surface->pitch);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (rects.empty()) {
            SDL_UpdateWindowSurface(window_);  // uncovered: shown again as it is
        } else {
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        }
    }

    static const std::uint32_t* rowAt(const Texture& frame, const PixelRect& r) {
        return frame.pixels() + static_cast<std::ptrdiff_t>(r.y0) * frame.width() + r.x0;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool onSurface_ = false;
    SDL_Surface* surface_ = nullptr;  // the surface last drawn whole
    SDL_Texture* texture_ = nullptr;
    SDL_Point textureSize_{0, 0};
};

// SDL falls back to an invisible "offscreen" display when there is no real one; that
// counts as none unless asked for by name (SDL_VIDEODRIVER), as tests do.
bool openDisplay() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_Quit();
        return false;
    }
    return true;
}

// The program's icon, from its resources: one that cannot be read is named in the log and
// the window goes without.
void showIcon(Window& window, const FileLocator& files, const std::string& name) {
    if (name.empty()) return;
    auto bytes = files.read(name, 4u << 20);
    std::variant<Texture, std::string> icon = std::string();
    if (auto* failure = std::get_if<std::string>(&bytes)) {
        icon = *failure;
    } else {
        const FileBytes& png = std::get<FileBytes>(bytes);
        icon = decodePngBytes(png.data(), png.size(), [](int w, int h) -> std::optional<std::string> {
            if (w > 1024 || h > 1024) return std::string("larger than 1024 pixels");
            return std::nullopt;
        });
    }
    if (auto* failure = std::get_if<std::string>(&icon)) {
        log("host: cannot show the window's icon '%s': %s", name.c_str(), failure->c_str());
        return;
    }
    window.setIcon(std::get<Texture>(icon));
}

// Until an event arrives or `until` passes.
void waitForEvent(IdlePacer::Clock::time_point until) {
    if (until == IdlePacer::Clock::time_point::max()) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - IdlePacer::Clock::now()).count();
    if (left > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(left, 1 << 30)));
}

}  // namespace

int DesktopHost::run(Application& app) {
    if (!openDisplay()) {
        complain(options_, std::cerr, "no display available");
        return 1;
    }
    int status = 0;
    {
        const SDL_Point size =
            options_.size ? SDL_Point{static_cast<int>(options_.size->width), static_cast<int>(options_.size->height)}
                          : fittedWindowSize(options_.designSize);
        Window window("", size, options_.fullscreen);
        if (!window.ok()) {
            complain(options_, std::cerr, "no display available");
            SDL_Quit();
            return 1;
        }
        // Declared after the window, so that scenes and the audio device go before it.
        HostSession session(options_);
        Director& d = director();
        showIcon(window, d.files(), options_.windowIcon);
        d.setCalendar(wallCalendar);
        d.backgroundWork().setFrameOrder(false);  // no one waits for a picture being written
        if (!session.launch(app, window.frameSize(session), makeMixerAudioEngine(d.files()), std::cerr)) {
            status = 1;
        }
        if (d.view()) window.setTitle(d.view()->title());

        SdlTouches touches([&window, &d] { return window.scale(d.visibleSize()); });
        FrameComposer composer;
        const DamageRegion nothing;
        bool running = status == 0;
        IdlePacer pacer(IdlePacer::Clock::now());
        while (running) {
            pacer.catchUp(IdlePacer::Clock::now(), d);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_APP_WILLENTERBACKGROUND: session.toBackground(); break;
                    case SDL_APP_DIDENTERFOREGROUND: session.toForeground(); break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) session.toBackground();
                        if (e.window.event == SDL_WINDOWEVENT_RESTORED) session.toForeground();
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                            const SDL_Point p = window.pixels();
                            if (p.x > 0 && p.y > 0) d.setFrameSize(window.frameSize(session));
                        }
                        // Uncovered: the same frame again, nothing new to upload.
                        if (e.window.event == SDL_WINDOWEVENT_EXPOSED && !composer.frame().empty())
                            window.show(composer.frame(), nothing);
                        break;
                    case SDL_KEYDOWN:
                        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window.toggleFullscreen();
                        if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
                            const std::string name = screenshotName(options_.program);
                            if (writePng(composer.frame(), name)) log("host: screenshot '%s'", name.c_str());
                        }
                        break;
                    default: touches.handle(e); break;
                }
            }
            if (!running) break;

            if (pacer.frameDue(IdlePacer::Clock::now(), d)) {
                d.mainLoop();
                if (!session.inBackground()) {
                    // Nothing changed, nothing shown: the window keeps its last frame.
                    const DamageRegion& composed = composer.compose();
                    if (!composed.empty()) window.show(composer.frame(), composed);
                }
                pacer.afterFrame(d);
            }
            waitForEvent(pacer.wakeAt(d));
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace stage
