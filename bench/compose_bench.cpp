// Frames like the game's busiest screens, and one brush stamp, composed by the engine and
// by pixman directly, and a full-density frame drawn in bands beside one thread. Prints
// the medians and the ratios at the end.
//
//   compose_bench [Google Benchmark flags]   (default: 15 interleaved repetitions, medians)
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/render/canvas.h"
#include "stage/render/row_bands.h"
#include "stage/scene/render_texture.h"
#include "stage/scene/sprite.h"

namespace {

using namespace stage;

// --- synthetic pictures ----------------------------------------------------------------

std::uint32_t pack(float r, float g, float b, float a) {
    const auto c = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Colours are multiplied by alpha before rounding, as pixman's a8r8g8b8 expects, so no channel
    // exceeds alpha. White at alpha 0.5 gives 127.5 in each channel, rounded to 128: 0x80808080.
    return c(a) << 24 | c(r * a) << 16 | c(g * a) << 8 | c(b * a);
}

// A full-screen picture: opaque, or with large transparent areas like a portrait overlay.
std::shared_ptr<Texture> screenPicture(int w, int h, bool opaque) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(w),
                        v = static_cast<float>(y) / static_cast<float>(h);
            const float dx = u - 0.5f, dy = v - 0.45f;
            // The overlay is opaque where the squared distance from (0.5, 0.45) is at most 0.11
            // and clear from 0.16 on, with a soft edge between. The centre gives 3.2, clamped to
            // 1; the corners fall below 0.
            const float a = opaque ? 1 : std::clamp((0.16f - (dx * dx + dy * dy)) * 20, 0.0f, 1.0f);
            t->pixels()[y * w + x] = pack(0.9f - 0.3f * v, 0.6f + 0.3f * u, 0.8f, a);
        }
    }
    return t;
}

// A small sprite or the brush: a soft-edged disc.
std::shared_ptr<Texture> disc(int side, float r, float g, float b) {
    auto t = std::make_shared<Texture>(side, side);
    const float half = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
            // Opaque out to three quarters of the radius, then fading to nothing at the rim. For a
            // side of 128 that is 48 solid pixels from the centre and 16 of fade.
            t->pixels()[y * side + x] = pack(r, g, b, std::clamp((1 - d) * 4, 0.0f, 1.0f));
        }
    }
    return t;
}

// --- the scene -----------------------------------------------------------------------------

constexpr int DesignW = 768, DesignH = 1024;

struct Layout {
    std::shared_ptr<Texture> background, overlay;
    std::vector<std::shared_ptr<Texture>> smalls;
};

const Layout& pictures() {
    // Built on the first call and kept until the program ends, so every scene shares the same
    // pixels and later scenes don't pay for making them.
    static const Layout layout = [] {
        Layout l{screenPicture(DesignW, DesignH, true), screenPicture(DesignW, DesignH, false), {}};
        // Sides run from 100 to 250 and differ for all 40 discs, since 37 and 151 share no factor:
        // i = 5 gives 185 % 151 = 34, a side of 134.
        for (int i = 0; i < 40; ++i)
            l.smalls.push_back(disc(100 + (i * 37) % 151, 0.3f + 0.017f * i, 0.8f - 0.015f * i, 0.5f));
        return l;
    }();
    return layout;
}

// Three full-screen pictures (the middle one a render texture holding a snapshot) and
// 40 small sprites, 10 scaled, 3 rotated and 5 at partial opacity; all of it scaled by
// the screen's ratios to the 768 × 1024 design grid.
std::unique_ptr<Scene> busyScene(Size screen) {
    // The two ratios are separate, so a screen of another shape stretches the pictures: 1080 ×
    // 1920 gives 1.40625 across and 1.875 up. At 768 × 1024 both are exactly 1, which lets
    // DirectList take its unscaled path.
    const float rx = screen.width / DesignW, ry = screen.height / DesignH;
    const Layout& p = pictures();
    auto scene = Scene::create();
    const auto place = [&](Node& n, float x, float y, float sx, float sy) {
        n.setPosition(x * rx, y * ry);
        n.setScale(sx * rx, sy * ry);
    };
    Sprite* background = scene->addChild(Sprite::create("background"));
    background->setTexture(p.background, "background");
    place(*background, DesignW / 2.0f, DesignH / 2.0f, 1, 1);

    RenderTexture* snapshot = scene->addChild(RenderTexture::create(DesignW, DesignH));
    // Cleared to transparent so that the background shows through wherever the overlay is clear.
    snapshot->clear({0, 0, 0, 0});
    {
        // This sprite is never added to the scene. It only has to live until the snapshot has
        // drawn it.
        Sprite overlay("overlay");
        overlay.setTexture(p.overlay, "overlay");
        overlay.setPosition(DesignW / 2.0f, DesignH / 2.0f);
        snapshot->begin();
        snapshot->draw(overlay);
        snapshot->end();
    }
    place(*snapshot, DesignW / 2.0f, DesignH / 2.0f, 1, 1);

    for (int i = 0; i < 40; ++i) {
        Sprite* s = scene->addChild(Sprite::create("small"));
        s->setTexture(p.smalls[static_cast<std::size_t>(i)], "small");
        // The first ten scales go from 0.7 to 1.33 in steps of 0.07 and none is exactly 1, so each
        // of these sprites needs resampling even at the design size.
        const float scale = i < 10 ? 0.7f + 0.07f * static_cast<float>(i) : 1;
        // The remainders scatter the sprites the same way on every run, x within 60 to 709 and y
        // within 60 to 959: i = 5 lands at (275, 615).
        place(*s, static_cast<float>(60 + (i * 173) % 650), static_cast<float>(60 + (i * 291) % 900), scale, scale);
        if (i >= 10 && i < 13) s->setRotation(15.0f * static_cast<float>(i - 9));
        // Opacities 100, 125, 150, 175 and 200. All are below 255, so each of these sprites needs
        // a mask in DirectList.
        if (i >= 13 && i < 18) s->setOpacity(static_cast<std::uint8_t>(100 + 25 * (i - 13)));
    }

    Sprite* front = scene->addChild(Sprite::create("overlay"));
    front->setTexture(p.overlay, "overlay");
    place(*front, DesignW / 2.0f, DesignH * 0.6f, 1, 1);
    return scene;
}

void startScene(Size screen) {
    director().reset();
    // The size must be set before the timing: timeFullRedraws makes its frame from the director's
    // visible size.
    director().setFrameSize(screen);
    director().runWithScene(busyScene(screen));
}

// --- the same draw list with pixman alone ----------------------------------------------------

struct DirectDraw {
    pixman_image_t* source = nullptr;
    pixman_image_t* mask = nullptr;  // opacity; null when opaque
    // Chooses the source origin in compose(): the target position when set, srcX and srcY when
    // not.
    bool transformed = false;
    int x = 0, y = 0, w = 0, h = 0;  // target rows
    int srcX = 0, srcY = 0;
};

// Pixman's 16.16 fixed point: 1.5 becomes 98304. Rounding to nearest keeps the error within half a
// step.
pixman_fixed_t fixed(double v) { return static_cast<pixman_fixed_t>(std::llround(v * 65536.0)); }

// What a hand-written pixman compositor does: each picture composited with its
// transform every frame, bilinear where it is scaled or rotated.
class DirectList {
public:
    DirectList(const Scene& scene, int width, int height) : frame_(width, height) {
        // The image borrows the pixels of frame_ rather than copying them, so frame_ must exist
        // first and outlive it. The stride is in bytes, four to a pixel.
        target_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, frame_.pixels(), width * 4);
        for (const auto& child : scene.children()) {
            // Only direct children are listed, in the order children() gives them. Each must be a
            // Sprite or a RenderTexture, as in busyScene, because the pointer is dereferenced
            // without a check.
            const Texture* picture = nullptr;
            if (auto* s = dynamic_cast<const Sprite*>(child.get())) picture = &s->texture();
            if (auto* r = dynamic_cast<const RenderTexture*>(child.get())) picture = &r->texture();
            add(*picture, child->nodeToWorldTransform(), child->opacity(), height);
        }
    }
    ~DirectList() {
        for (DirectDraw& d : draws_) {
            pixman_image_unref(d.source);
            if (d.mask) pixman_image_unref(d.mask);
        }
        pixman_image_unref(target_);
    }
    // A copy would hold the same pixman images and release them a second time.
    DirectList(const DirectList&) = delete;
    DirectList& operator=(const DirectList&) = delete;

    void compose() {
        const pixman_color_t black{0, 0, 0, 0xffff};
        const pixman_box32_t all{0, 0, frame_.width(), frame_.height()};
        // SRC replaces the last frame with opaque black. Without it, translucent edges would build
        // up from frame to frame.
        pixman_image_fill_boxes(PIXMAN_OP_SRC, target_, &black, 1, &all);
        for (const DirectDraw& d : draws_) {
            // Pixman runs source coordinates through the source's transform, which here maps frame
            // pixels to picture pixels, so a transformed draw starts from its own target position.
            // An untransformed one starts from its offset inside the picture.
            const int sx = d.transformed ? d.x : d.srcX, sy = d.transformed ? d.y : d.srcY;
            pixman_image_composite32(PIXMAN_OP_OVER, d.source, d.mask, target_, sx, sy, 0, 0, d.x, d.y, d.w, d.h);
        }
    }

private:
    void add(const Texture& picture, const Affine& world, std::uint8_t opacity, int height) {
        const auto pw = static_cast<float>(picture.width()), ph = static_cast<float>(picture.height());
        // World y goes up while rows go down, so the right factor flips the picture's rows and the
        // left one the frame's. The flips cancel in the scale: an unscaled picture keeps d = 1.
        // With its bottom at y = 0 in a frame of its own height, row 0 maps to frame row 0.
        const Affine m = Affine{1, 0, 0, -1, 0, static_cast<float>(height)} * world * Affine{1, 0, 0, -1, 0, ph};
        DirectDraw d;
        // The image points into the picture's own pixels, so the scene and its textures must last
        // through the final compose(). The cast only satisfies pixman's signature: the image
        // serves as a source and is not written.
        d.source = pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width(), picture.height(),
                                            const_cast<std::uint32_t*>(picture.pixels()), picture.width() * 4);
        if (opacity < 255) {
            // Multiplying by 257 widens 8 bits to 16 exactly: 255 becomes 65535 and 100 becomes
            // 25700. Only the mask's alpha matters here.
            const pixman_color_t c{0, 0, 0, static_cast<std::uint16_t>(opacity * 257)};
            d.mask = pixman_image_create_solid_fill(&c);
        }
        const Rect box = m.apply(Rect{{0, 0}, {pw, ph}});
        // The box is rounded outwards so that partly covered edge pixels are included, then cut to
        // the frame.
        const int x0 = std::max(0, static_cast<int>(std::floor(box.minX())));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.minY())));
        const int x1 = std::min(frame_.width(), static_cast<int>(std::ceil(box.maxX())));
        const int y1 = std::min(frame_.height(), static_cast<int>(std::ceil(box.maxY())));
        d.x = x0, d.y = y0, d.w = x1 - x0, d.h = y1 - y0;
        // Exact comparison is intended: any scale, rotation or mirroring needs the transform.
        // Opacity does not matter here, since the mask works on either path.
        const bool plain = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0;
        if (plain) {
            // The plain path snaps to whole pixels. With ty = -102.4 the picture starts at row
            // -102, y0 is 0 and srcY is 102, so its first 102 rows are skipped.
            const int tx = static_cast<int>(std::lround(m.tx)), ty = static_cast<int>(std::lround(m.ty));
            d.srcX = x0 - tx, d.srcY = y0 - ty;
        } else {
            // Pixman asks where in the picture each target pixel comes from, the opposite
            // direction to m, hence the inverse.
            const Affine inv = m.inverse();
            pixman_transform_t t{{{fixed(inv.a), fixed(inv.c), fixed(inv.tx)},
                                  {fixed(inv.b), fixed(inv.d), fixed(inv.ty)},
                                  {0, 0, pixman_fixed_1}}};
            pixman_image_set_transform(d.source, &t);
            pixman_image_set_filter(d.source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            d.transformed = true;
        }
        if (d.w > 0 && d.h > 0) draws_.push_back(d);
    }

    Texture frame_;
    pixman_image_t* target_ = nullptr;
    std::vector<DirectDraw> draws_;
};

// --- benchmarks ------------------------------------------------------------------------------

// The third argument: the threads that draw the frame's bands (0: as many as the machine gives).
void engineFrame(benchmark::State& state) {
    // The thread count outlives this benchmark, so it is saved here and put back at the end.
    // Otherwise a one-thread run would leave a later bands run, which passes 0, on one thread too.
    const int machine = RowBands::threads();
    if (state.range(2) > 0) RowBands::setThreads(static_cast<int>(state.range(2)));
    state.counters["threads"] = RowBands::threads();
    const Size screen{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    startScene(screen);
    timeFullRedraws(state);
    director().reset();
    RowBands::setThreads(machine);
}

void pixmanFrame(benchmark::State& state) {
    const Size screen{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    startScene(screen);
    // Built from the engine's own scene, so both sides draw the same pictures at the same places.
    // Building it stays outside the timing.
    DirectList list(*director().runningScene(), static_cast<int>(screen.width), static_cast<int>(screen.height));
    for (auto _ : state) {
        list.compose();
        benchmark::ClobberMemory();
    }
    // Only after the last compose(), because the list's sources point into the scene's pictures.
    director().reset();
}

// One stamp of a 128 × 128 soft brush with (zero, one minus source alpha) into a
// full-screen render texture, wandering so that no two stamps are alike.
void engineStamp(benchmark::State& state) {
    director().reset();
    auto snapshot = RenderTexture::create(DesignW, DesignH);
    snapshot->clear({1, 1, 1, 1});
    auto brush = Sprite::create("brush");
    brush->setTexture(disc(128, 1, 1, 1), "brush");
    brush->setBlendFunc(BlendFunc::Erase);
    int i = 0;
    for (auto _ : state) {
        // Centres stay within 100 to 659 across and 100 to 919 up, so the brush, reaching 64
        // pixels each way, never leaves the 768 × 1024 picture and every stamp covers its full
        // area.
        brush->setPosition(static_cast<float>(100 + (i * 37) % 560), static_cast<float>(100 + (i * 53) % 820));
        ++i;
        snapshot->begin();
        snapshot->draw(*brush);
        snapshot->end();
        benchmark::ClobberMemory();
    }
}

void pixmanStamp(benchmark::State& state) {
    Texture snapshot(DesignW, DesignH);
    std::fill_n(snapshot.pixels(), DesignW * DesignH, 0xffffffffu);
    auto brushPicture = disc(128, 1, 1, 1);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, DesignW, DesignH, snapshot.pixels(), DesignW * 4);
    pixman_image_t* brush = pixman_image_create_bits(PIXMAN_a8r8g8b8, 128, 128, brushPicture->pixels(), 128 * 4);
    int i = 0;
    for (auto _ : state) {
        // The engine's stamp positions turned into top-left corners, with y counted from the top:
        // i = 0, centred at (100, 100), gives x = 36 and y = 1024 - 100 - 64 = 860.
        const int x = 100 + (i * 37) % 560 - 64, y = DesignH - (100 + (i * 53) % 820) - 64;
        ++i;
        // OUT_REVERSE multiplies the target by one minus the brush's alpha and adds nothing of the
        // brush's colour.
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, brush, nullptr, target, 0, 0, 0, 0, x, y, 128, 128);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(brush);
    pixman_image_unref(target);
}

// Beside pixman, one thread to one: what the engine's own work costs.
BENCHMARK(engineFrame)->Name("frame/768x1024/engine")->Args({768, 1024, 1})->Unit(benchmark::kMillisecond);
// The summary finds runs by these exact names, a shared stem plus the last part, so a name changed
// here must change there too.
BENCHMARK(pixmanFrame)->Name("frame/768x1024/pixman")->Args({768, 1024})->Unit(benchmark::kMillisecond);
BENCHMARK(engineFrame)->Name("frame/1080x1920/engine")->Args({1080, 1920, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(pixmanFrame)->Name("frame/1080x1920/pixman")->Args({1080, 1920})->Unit(benchmark::kMillisecond);
// A tablet's full density drawn in bands on the machine's threads, beside one thread.
BENCHMARK(engineFrame)->Name("frame/2048x2732/bands")->Args({2048, 2732, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(engineFrame)->Name("frame/2048x2732/one-thread")->Args({2048, 2732, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(engineStamp)->Name("stamp/128/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(pixmanStamp)->Name("stamp/128/pixman")->Unit(benchmark::kMicrosecond);

// Prints the medians and the ratios at the end.
class SummaryReporter : public MedianReporter {
protected:
    void summarize() override {
        std::printf("\nmedians and ratios\n");
        line("frame/768x1024", "ms", 1e3, "target: ratio at most 1.15");
        line("frame/1080x1920", "ms", 1e3, "target: ratio at most 0.70");
        line("stamp/128", "us", 1e6, "target: engine under 15 us");
        // These are not engine and pixman, so the last parts of both names are given, and the text
        // in brackets explains the ratio instead of setting a target.
        line("frame/2048x2732", "ms", 1e3, "bands / one thread", "bands", "one-thread");
    }

private:
    void line(const std::string& name, const char* unit, double scale, const char* target, const char* a = "engine",
              const char* b = "pixman") {
        const Run* e = median(name + "/" + a);
        const Run* p = median(name + "/" + b);
        // A benchmark left out by a command-line filter has no median, so its line is dropped.
        if (!e || !p) return;
        // The ratio is the first time over the second, so below 1 the first is faster: 3 ms beside
        // 4 ms prints 0.75. The scale changes only the times shown and cancels out of the ratio.
        std::printf("  %-16s %s %8.3f %s   %s %8.3f %s   ratio %.2f   (%s)\n", name.c_str(), a, seconds(*e) * scale,
                    unit, b, seconds(*p) * scale, unit, seconds(*e) / seconds(*p), target);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The pictures are made here, not loaded; the sprites' empty file names would be logged.
    stage::setLogSink({});
    SummaryReporter reporter;
    return runBenchmarks(argc, argv, reporter);
}
