#include "stage/host/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>

#include "host/sdl_touches.h"
#include "stage/audio/mixer_audio_engine.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/host/host_session.h"
#include "stage/render/canvas.h"
#include "stage/render/png.h"

namespace stage {
namespace {

using Clock = std::chrono::steady_clock;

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

// The window and what shows the frame in it.
class Window {
public:
    Window(const char* title, SDL_Point size) {
        window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (!window_) return;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    ~Window() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] bool ok() const { return window_ && renderer_; }
    void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

    // The drawable size in pixels, which is what the game sees as its visible size.
    [[nodiscard]] SDL_Point pixels() const {
        SDL_Point p{0, 0};
        SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
        return p;
    }
    // What places mouse positions (in window coordinates) in the frame.
    [[nodiscard]] WindowScale scale() const {
        WindowScale s;
        SDL_GetWindowSize(window_, &s.window.x, &s.window.y);
        s.frame = pixels();
        return s;
    }

    void show(const Texture& frame) {
        if (!texture_ || textureSize_.x != frame.width() || textureSize_.y != frame.height()) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         frame.width(), frame.height());
            textureSize_ = {frame.width(), frame.height()};
            if (!texture_) return;
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        }
        if (!texture_) return;
        SDL_UpdateTexture(texture_, nullptr, frame.pixels(), frame.width() * 4);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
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

}  // namespace

int DesktopHost::run(Application& app) {
    if (!openDisplay()) {
        complain(options_, std::cerr, "no display available");
        return 1;
    }
    int status = 0;
    {
        const SDL_Point size = options_.size ? SDL_Point{static_cast<int>(options_.size->width),
                                                         static_cast<int>(options_.size->height)}
                                             : fittedWindowSize(options_.designSize);
        Window window("", size);
        if (!window.ok()) {
            complain(options_, std::cerr, "no display available");
            SDL_Quit();
            return 1;
        }
        // Declared after the window, so that scenes and the audio device go before it.
        HostSession session(options_);
        Director& d = director();
        d.setCalendar(wallCalendar);
        const SDL_Point pixels = window.pixels();
        if (!session.launch(app, {static_cast<float>(pixels.x), static_cast<float>(pixels.y)},
                            makeMixerAudioEngine(d.files()), std::cerr)) {
            status = 1;
        }
        if (d.view()) window.setTitle(d.view()->title());

        SdlTouches touches([&window] { return window.scale(); });
        Texture frame(pixels.x, pixels.y);
        bool running = status == 0;
        Clock::time_point next = Clock::now();
        while (running) {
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
                            if (p.x > 0 && p.y > 0 && (p.x != frame.width() || p.y != frame.height())) {
                                d.setFrameSize({static_cast<float>(p.x), static_cast<float>(p.y)});
                                frame = Texture(p.x, p.y);
                            }
                        }
                        break;
                    case SDL_KEYDOWN:
                        if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
                            const std::string name = screenshotName(options_.program);
                            if (writePng(frame, name)) log("host: screenshot '%s'", name.c_str());
                        }
                        break;
                    default: touches.handle(e); break;
                }
            }
            if (!running) break;

            const Clock::time_point now = Clock::now();
            const auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(d.animationInterval()));
            if (now < next) {
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<long long>(1, wait)));
                continue;
            }
            // After a stall (a drag of the window, a debugger) pick up the beat again
            // instead of racing through the missed frames.
            next = now - next > interval * 4 ? now + interval : next + interval;
            d.mainLoop();
            if (session.inBackground()) continue;
            {
                Canvas canvas(frame);
                canvas.clear({0, 0, 0, 1});
                d.drawScene(canvas);
            }
            window.show(frame);
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace stage
