#include "stage/render/canvas.h"

#include <pixman.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "render/alpha_tiles.h"
#include "render/blend_op.h"
#include "render/damage_region_impl.h"
#include "render/draw_source.h"
#include "render/pixman_refs.h"
#include "render/scaled_copies.h"
#include "stage/render/pixel_rect.h"
#include "stage/render/row_bands.h"

namespace stage {
namespace {

std::uint32_t premultiplied(Color4F c) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return channel(a) << 24 | channel(c.r * a) << 16 | channel(c.g * a) << 8 | channel(c.b * a);
}

pixman_color_t pixmanColor(Color4F c) {
    const auto channel = [](float v) {
        return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 0xffff));
    };
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {channel(c.r * a), channel(c.g * a), channel(c.b * a), channel(a)};
}

// The pixels of `src` (in the picture's rows) that the picture keeps; the rest is transparent.
PixelRect keptPart(const Texture& picture, const PixelRect& src) {
    const Texture::Area& kept = picture.trim();
    return src.intersect({kept.x, kept.y, kept.x + kept.width, kept.y + kept.height});
}

pixman_fixed_t fixed(double v) { return static_cast<pixman_fixed_t>(std::llround(v * 65536.0)); }

// Whole pixels by which a transform's ends are moved.
struct Shift {
    int x = 0, y = 0;
};

// `m`, which maps target pixels to picture pixels, for target pixels counted from `from`
// and an image that starts at picture pixel `to`. The shifts are made in fixed point, so
// every sample falls exactly where it fell unshifted.
pixman_transform_t transformFor(const Affine& m, Shift from = {}, Shift to = {}) {
    const std::int64_t a = fixed(m.a), b = fixed(m.b), c = fixed(m.c), d = fixed(m.d);
    const std::int64_t tx = fixed(m.tx) + a * from.x + c * from.y - std::int64_t{to.x} * pixman_fixed_1;
    const std::int64_t ty = fixed(m.ty) + b * from.x + d * from.y - std::int64_t{to.y} * pixman_fixed_1;
    const auto f = [](std::int64_t v) { return static_cast<pixman_fixed_t>(v); };
    return {{{f(a), f(c), f(tx)}, {f(b), f(d), f(ty)}, {0, 0, pixman_fixed_1}}};
}

// A picture's part sampled through `t`, bilinear, its edges kept crisp (see scaled()).
DrawSource smoothPart(const Texture& picture, const PixelRect& part, const pixman_transform_t& t, bool padded) {
    DrawSource s = DrawSource::of(picture, part);
    s.transform = t;
    s.smooth = true;
    s.padded = padded;
    return s;
}

PixelRect translated(const PixelRect& r, int dx, int dy) { return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}; }

// Whether a draw that covers every pixel it may write replaces what is below there.
bool replacesBelow(pixman_op_t op, const DrawSource* mask) { return op == PIXMAN_OP_SRC && !mask; }

// Fills the rectangles of `region` in `into` with the premultiplied word `colour`.
void fillRegion(Texture& into, std::uint32_t colour, pixman_region32_t* region) {
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(region, &count);
    for (int i = 0; i < count; ++i) {
        const pixman_box32_t& b = boxes[i];
        pixman_fill(into.pixels(), into.width(), 32, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, colour);
    }
}

bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

bool finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

struct Canvas::Impl {
    explicit Impl(Texture& t) : texture(t), drawable(!t.empty()) {}
    // Draws `src` (rows of `picture`) with `toTarget` from its y-up space; `mask` may be null.
    void composite(const Texture& picture, const PixelRect& src, const Affine& toTarget, const DrawSource* mask,
                   BlendFunc blend);

    // The target pixels a drawing covers: all that the whole region covers, and those
    // that the picture's kept pixels cover (where the rest of it is transparent).
    struct Covered {
        PixelRect whole, kept;
    };
    // The three ways of drawing the kept `part` of `src`; `m` maps picture rows of `src`
    // to target rows.
    Covered copied(const Texture& picture, const PixelRect& src, const PixelRect& part, const Affine& m,
                   const DrawSource* mask, pixman_op_t op);
    Covered scaled(const Texture& picture, const PixelRect& src, const PixelRect& part, const Affine& m,
                   const DrawSource* mask, pixman_op_t op);
    Covered rotated(const Texture& picture, const PixelRect& src, const PixelRect& part, const Affine& m,
                    const DrawSource* mask, pixman_op_t op);
    // Draws the kept `part` of `source` with `op`, its pixel (x, y) landing on target pixel
    // (x + dx, y + dy), inside the target pixels `out`.
    void unscaled(const Texture& source, const PixelRect& part, int dx, int dy, const PixelRect& out,
                  const DrawSource* mask, pixman_op_t op);
    // Operators that clear the target under a transparent source clear it where the whole
    // picture would have reached and the kept pixels do not.
    void clearUncovered(const Covered& covered);
    // The part of `r` (inside the clip) that this frame composes.
    [[nodiscard]] Region inFrame(Region r) {
        if (inRegion) pixman_region32_intersect(r.get(), r.get(), region.get());
        return r;
    }

    // One pixman composite, as pixman_image_composite32 takes it.
    struct Draw {
        pixman_op_t op;
        DrawSource source;
        std::optional<DrawSource> mask;
        int srcX = 0, srcY = 0, maskX = 0, maskY = 0;
        PixelRect box;
    };
    static std::optional<DrawSource> maskOf(const DrawSource* mask) {
        return mask ? std::optional(*mask) : std::nullopt;
    }
    // Draws what `make` gives inside `writes`; `hides`: there, what it writes does not
    // depend on what is below. In a layered walk it is noted, to be drawn where it shows.
    template <class Make>
    void put(Region writes, bool hides, Make&& make) {
        if (writes.empty() || pass == Pass::Preparing) return;
        note(std::move(writes), hides, make(), 0);
        if (pass == Pass::Immediate) drawNoted();
    }
    // Fills `writes` with the premultiplied word `colour`.
    void fill(std::uint32_t colour, Region writes);
    // Draws `d` into `into` (a view of the texture) inside `shown`.
    static void apply(pixman_image_t* into, const Draw& d, pixman_region32_t* shown);

    // What a scaled draw draws from: its copy, or null to draw directly; a layered walk
    // holds it until the walk is drawn.
    template <class Make>
    std::shared_ptr<const Texture> copyFor(const ScaledCopies::Key& key, Make&& make);

    Texture& texture;
    bool drawable;                 // an empty target takes no drawing
    std::vector<PixelRect> clips;  // each already intersected with the one below
    PixelRect bounds;
    Region region;  // the frame's damage, which every draw is kept inside
    bool inRegion = false;
    ScaledCopies* copies = &scaledCopies();
    bool exact = false;  // see the constructor that takes copies
    // While preparing: the pixels of the copies made so far, and how many may be made.
    std::int64_t prepared = 0, prepareBudget = 0;
    // Smaller pictures are blended whole: sorting their tiles costs more than it saves.
    static constexpr long MinTiledArea = 4L * AlphaTiles::Side * AlphaTiles::Side;

    // A layered walk: drawn at once outside one; inside, noted, then drawn as noted.
    enum class Pass { Immediate, Planning, Preparing } pass = Pass::Immediate;
    struct Planned {
        Region shows;  // where it writes; once the walk is planned, where it shows
        bool hides;
        bool readsAbove;  // the first draw after one that reads the target: what it and those after it hide is read
        std::optional<Draw> draw;  // none: a fill of `colour`
        std::uint32_t colour;
    };
    struct Plan {
        std::vector<Planned> draws;
        std::vector<std::shared_ptr<const Texture>> copies;  // held for the walk: the copies may let go of them
        bool readsTarget = false;                            // the next draw follows one that read the target
        bool readsItself = false;                            // a draw reads the target: in one band, in order
    } plan;
    void note(Region writes, bool hides, std::optional<Draw> d, std::uint32_t colour) {
        plan.draws.push_back({std::move(writes), hides, std::exchange(plan.readsTarget, false), std::move(d), colour});
    }
    // From the top down, each draw keeps what the ones above it leave in sight.
    void resolve();
    // Draws the resolved plan where each draw shows, in bands of rows on the cores there are.
    void replay();
    // Outside a layered walk a draw is drawn as it is noted, as a walk of its own.
    void drawNoted() {
        replay();
        plan = {};
        texture.touch();
    }

    [[nodiscard]] PixelRect clip() const { return clips.empty() ? bounds : clips.back(); }
};

void Canvas::Impl::apply(pixman_image_t* into, const Draw& d, pixman_region32_t* shown) {
    const ImageRef source = d.source.make();
    const ImageRef mask = d.mask ? d.mask->make() : ImageRef();
    if (!source.get() || (d.mask && !mask.get())) return;  // pixman out of memory
    pixman_image_set_clip_region32(into, shown);
    pixman_image_composite32(d.op, source.get(), mask.get(), into, d.srcX, d.srcY, d.maskX, d.maskY, d.box.x0, d.box.y0,
                             d.box.width(), d.box.height());
    pixman_image_set_clip_region32(into, nullptr);
}

void Canvas::Impl::fill(std::uint32_t colour, Region writes) {
    if (writes.empty() || pass == Pass::Preparing) return;
    note(std::move(writes), true, std::nullopt, colour);
    if (pass == Pass::Immediate) drawNoted();
}

void Canvas::Impl::resolve() {
    Region covered;
    for (auto d = plan.draws.rbegin(); d != plan.draws.rend(); ++d) {
        pixman_region32_subtract(d->shows.get(), d->shows.get(), covered.get());
        if (d->hides) pixman_region32_union(covered.get(), covered.get(), d->shows.get());
        // Below a draw that reads the target, everything must be there to be read.
        if (d->readsAbove) pixman_region32_clear(covered.get());
    }
}

void Canvas::Impl::replay() {
    std::int64_t pixels = 0;
    for (Planned& d : plan.draws) {
        const pixman_box32_t* e = pixman_region32_extents(d.shows.get());
        pixels += std::int64_t{e->x2 - e->x1} * (e->y2 - e->y1);
    }
    const int width = texture.width();
    const auto band = [&](int y0, int y1) {
        const ImageRef into(wrapWhole(texture));
        if (!into.get()) return;
        Region shown;
        // In the walk's order, so a picture drawn into itself reads what the draws before it left.
        for (Planned& d : plan.draws) {
            pixman_region32_intersect_rect(shown.get(), d.shows.get(), 0, y0, static_cast<unsigned>(width),
                                           static_cast<unsigned>(y1 - y0));
            if (shown.empty()) continue;
            if (d.draw) {
                apply(into.get(), *d.draw, shown.get());
            } else {
                fillRegion(texture, d.colour, shown.get());
            }
        }
    };
    if (plan.readsItself) {
        band(0, texture.height());
    } else {
        RowBands::run(0, texture.height(), pixels, band);
    }
}

template <class Make>
std::shared_ptr<const Texture> Canvas::Impl::copyFor(const ScaledCopies::Key& key, Make&& make) {
    if (pass == Pass::Preparing) {
        // Asking for a copy that is due makes it: past the budget the rest are not asked
        // for, and wait for the next frame's walk.
        if (prepared > 0 && prepared >= prepareBudget) return nullptr;
        return copies->find(key, [&](Texture& fresh) {
            make(fresh);
            prepared += std::int64_t{fresh.width()} * fresh.height();
        });
    }
    std::shared_ptr<const Texture> copy = copies->find(key, std::forward<Make>(make));
    if (pass == Pass::Planning) plan.copies.push_back(copy);
    return copy;
}

Canvas::Canvas(Texture& target) : target_(target), impl_(std::make_unique<Impl>(target)) {
    impl_->bounds = {0, 0, target.width(), target.height()};
}

Canvas::Canvas(Texture& target, ScaledCopies& copies) : Canvas(target) {
    copies.serveFrame(target.width(), target.height());
    impl_->copies = &copies;
    impl_->exact = true;
}

Canvas::~Canvas() = default;

void Canvas::drawLayered(const std::function<void()>& walk) {
    Impl& i = *impl_;
    if (i.pass != Impl::Pass::Immediate || !i.drawable) {
        walk();
        return;
    }
    i.pass = Impl::Pass::Planning;
    walk();
    i.pass = Impl::Pass::Immediate;
    i.resolve();
    i.replay();
    const bool drew = !i.plan.draws.empty();
    i.plan = {};
    if (drew) target_.touch();
}

void Canvas::prepare(const std::function<void()>& walk, std::int64_t pixels) {
    Impl& i = *impl_;
    if (i.pass != Impl::Pass::Immediate || !i.drawable) return;
    const std::vector<PixelRect> clips = i.clips;
    i.pass = Impl::Pass::Preparing;
    i.prepared = 0;
    i.prepareBudget = pixels;
    walk();
    i.clips = clips;
    i.pass = Impl::Pass::Immediate;
}

void darken(const Texture& under, Texture& into, float alpha) {
    assert(under.width() == into.width() && under.height() == into.height() && "darken: sizes differ");
    // pixman's solid black over a pixel, as fill() draws it: its 16-bit alpha cut to 8 bits,
    // each channel times (255 - a) rounded as pixman rounds, and a added to the alpha.
    const std::uint32_t a = pixmanColor({0, 0, 0, alpha}).alpha >> 8;
    const std::uint32_t keep = 255 - a;
    const std::uint32_t* from = under.pixels();
    std::uint32_t* to = into.pixels();
    const auto w = static_cast<std::size_t>(under.width());
    RowBands::run(0, under.height(), std::int64_t{under.width()} * under.height(), [&](int y0, int y1) {
        for (std::size_t n = w * static_cast<std::size_t>(y0), end = w * static_cast<std::size_t>(y1); n < end; ++n) {
            const std::uint32_t x = from[n];
            std::uint32_t rb = (x & 0xff00ffu) * keep + 0x800080u;
            rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
            std::uint32_t ag = ((x >> 8) & 0xff00ffu) * keep + 0x800080u;
            ag = (ag + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
            to[n] = (ag | rb) + (a << 24);  // the alpha stays within 255: (255 - a) * A / 255 + a
        }
    });
    into.touch();
}

void Canvas::clear(Color4F color) {
    // Unclipped: a clear resets the whole picture.
    if (!impl_->drawable) return;
    impl_->fill(premultiplied(color), impl_->inFrame(Region(impl_->bounds)));
    if (impl_->pass == Impl::Pass::Immediate || impl_->pass == Impl::Pass::Planning) impl_->copies->nextFrame();
}

void Canvas::keepInside(const DamageRegion& region) {
    if (!impl_->drawable) return;
    pixman_region32_copy(impl_->region.get(), &region.impl_->region);
    pixman_region32_intersect_rect(impl_->region.get(), impl_->region.get(), 0, 0,
                                   static_cast<unsigned>(target_.width()), static_cast<unsigned>(target_.height()));
    impl_->inRegion = true;
}

bool Canvas::shows(const Rect& box) const {
    if (box.empty() || !impl_->drawable) return false;
    // Generous by a pixel: drawing rounds edges to whole pixels.
    const PixelRect rows = PixelRect::rowsAround(box, static_cast<float>(target_.height()), 1).intersect(impl_->clip());
    if (rows.empty()) return false;
    if (!impl_->inRegion) return true;
    pixman_box32_t b{rows.x0, rows.y0, rows.x1, rows.y1};
    return pixman_region32_contains_rectangle(impl_->region.get(), &b) != PIXMAN_REGION_OUT;
}

void Canvas::fill(Color4F color) {
    const PixelRect r = impl_->clip();
    if (r.empty() || color.a <= 0 || !impl_->drawable) return;
    const pixman_color_t c = pixmanColor(color);
    // Opaque, over is a copy.
    const pixman_op_t op = c.alpha == 0xffff ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    impl_->put(impl_->inFrame(Region(r)), replacesBelow(op, nullptr),
               [&] { return Impl::Draw{op, DrawSource::solid(c), {}, 0, 0, 0, 0, r}; });
}

void Canvas::drawTexture(const Texture& picture, const Affine& toTarget, float opacity, BlendFunc blend,
                         std::optional<Rect> region) {
    if (picture.empty() || !impl_->drawable || !(opacity > 0)) return;
    // The part of the picture to draw, in its rows (top to bottom).
    PixelRect src{0, 0, picture.width(), picture.height()};
    if (region) {
        const auto h = static_cast<float>(picture.height());
        src = PixelRect{toPixel(region->minX()), toPixel(h - region->maxY()), toPixel(region->maxX()),
                        toPixel(h - region->minY())}
                  .intersect(src);
        if (src.empty()) return;
    }
    const auto alpha = static_cast<std::uint16_t>(std::lround(std::min(opacity, 1.0f) * 0xffff));
    const pixman_color_t maskColor{0, 0, 0, alpha};
    const DrawSource mask = DrawSource::solid(maskColor);
    impl_->composite(picture, src, toTarget, alpha == 0xffff ? nullptr : &mask, blend);
}

void Canvas::drawTinted(const Texture& picture, const Affine& toTarget, Color4F tint, BlendFunc blend) {
    if (picture.empty() || !impl_->drawable || !(tint.a > 0)) return;
    // A component-alpha mask multiplies each channel of the picture by its own factor.
    const pixman_color_t maskColor = pixmanColor(tint);
    const DrawSource mask = DrawSource::solid(maskColor, true);
    impl_->composite(picture, {0, 0, picture.width(), picture.height()}, toTarget, &mask, blend);
}

void Canvas::Impl::composite(const Texture& picture, const PixelRect& src, const Affine& toTarget,
                             const DrawSource* mask, BlendFunc blend) {
    const std::optional<pixman_op_t> op = blendOp(blend);
    if (!op) return;  // a blend that leaves the target as it is
    // Drawn into itself (a render texture drawing its own node), the picture is read as
    // the draws so far left it.
    if (&picture == &texture) plan.readsTarget = plan.readsItself = true;
    const auto rh = static_cast<float>(src.height());

    // Picture pixels (x right, y down, origin top-left of the region) to target pixels
    // (y down): flip into the content space, apply toTarget, flip into the target's rows.
    const Affine toContent{1, 0, 0, -1, 0, rh};
    const Affine toRows{1, 0, 0, -1, 0, static_cast<float>(texture.height())};
    const Affine m = toRows * toTarget * toContent;
    if (!finite(m)) return;

    const PixelRect part = keptPart(picture, src);
    Covered covered;
    if (near(m.a, 1) && near(m.d, 1) && near(m.b, 0) && near(m.c, 0)) {
        covered = copied(picture, src, part, m, mask, *op);
    } else if (std::fabs(m.a * m.d - m.b * m.c) < 1e-6f) {
        return;  // a zero scale covers nothing
    } else if (near(m.b, 0) && near(m.c, 0)) {
        covered = scaled(picture, src, part, m, mask, *op);
    } else {
        covered = rotated(picture, src, part, m, mask, *op);
    }
    if (!transparentKeepsTarget(*op)) clearUncovered(covered);
}

Canvas::Impl::Covered Canvas::Impl::copied(const Texture& picture, const PixelRect& src, const PixelRect& part,
                                           const Affine& m, const DrawSource* mask, pixman_op_t op) {
    // Unscaled and unrotated: an exact copy at the nearest whole pixel.
    const int x = toPixel(m.tx) - src.x0;
    const int y = toPixel(m.ty) - src.y0;
    const Covered covered{translated(src, x, y), part.empty() ? PixelRect{} : translated(part, x, y)};
    const PixelRect out = covered.kept.intersect(clip());
    if (out.empty()) return covered;
    unscaled(picture, part, x, y, out, mask, op);
    return covered;
}

void Canvas::Impl::unscaled(const Texture& source, const PixelRect& part, int dx, int dy, const PixelRect& out,
                            const DrawSource* mask, pixman_op_t op) {
    const int sx = out.x0 - dx - part.x0, sy = out.y0 - dy - part.y0;  // in the part
    const bool large = static_cast<long>(part.width()) * part.height() >= MinTiledArea;
    // The target's own tiles change as it is drawn.
    const AlphaTiles* tiles =
        op == PIXMAN_OP_OVER && !mask && large && &source != &texture ? source.alphaTiles() : nullptr;
    if (!tiles) {
        // The source covers all of `out`.
        put(inFrame(Region(out)), replacesBelow(op, mask),
            [&] { return Draw{op, DrawSource::of(source, part), maskOf(mask), sx, sy, 0, 0, out}; });
        return;
    }
    // Over the target, transparent tiles change nothing and opaque ones replace it: only
    // the rest is blended, and the opaque tiles are copied.
    const auto draw = [&](pixman_region32_t* tilesShown, pixman_op_t tileOp) {
        Region inside;
        pixman_region32_copy(inside.get(), tilesShown);
        pixman_region32_translate(inside.get(), dx, dy);
        pixman_region32_intersect_rect(inside.get(), inside.get(), out.x0, out.y0, static_cast<unsigned>(out.width()),
                                       static_cast<unsigned>(out.height()));
        put(inFrame(std::move(inside)), replacesBelow(tileOp, nullptr),
            [&] { return Draw{tileOp, DrawSource::of(source, part), {}, sx, sy, 0, 0, out}; });
    };
    draw(tiles->blended(), PIXMAN_OP_OVER);
    draw(tiles->opaque(), PIXMAN_OP_SRC);
}

Canvas::Impl::Covered Canvas::Impl::scaled(const Texture& picture, const PixelRect& src, const PixelRect& part,
                                           const Affine& m, const DrawSource* mask, pixman_op_t op) {
    // Scaled along the axes: the picture covers whole pixels from its rounded edges, so
    // the same scale gives the same pixels wherever it is placed, and a scaled copy made
    // once can stand in for it.
    const auto rw = static_cast<float>(src.width());
    const auto rh = static_cast<float>(src.height());
    const int xa = toPixel(m.tx), xb = toPixel(m.tx + m.a * rw);
    const int ya = toPixel(m.ty), yb = toPixel(m.ty + m.d * rh);
    const PixelRect dest{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
    if (dest.empty() || part.empty()) return {dest, {}};
    const bool flipX = m.a < 0, flipY = m.d < 0;
    const auto w = static_cast<float>(dest.width());
    const auto h = static_cast<float>(dest.height());
    // Copy pixels (origin at dest's corner) to picture pixels; PAD keeps the edges crisp.
    const Affine copyToPicture{
        flipX ? -rw / w : rw / w, 0, 0, flipY ? -rh / h : rh / h, flipX ? rw : 0, flipY ? rh : 0};
    // Only the copy pixels that can sample a kept one; the kept part's transparent ring
    // makes every other sample transparent, as the whole picture's margin did.
    const Shift partAt{part.x0 - src.x0, part.y0 - src.y0};
    const Rect partInSrc{{static_cast<float>(partAt.x), static_cast<float>(partAt.y)},
                         {static_cast<float>(part.width()), static_cast<float>(part.height())}};
    const PixelRect shown =
        PixelRect::around(copyToPicture.inverse().apply(partInSrc)).intersect({0, 0, dest.width(), dest.height()});
    const Covered covered{dest, translated(shown, dest.x0, dest.y0)};
    const PixelRect out = covered.kept.intersect(clip());
    if (out.empty()) return covered;
    // The copy's transform; drawn directly into a frame, the picture is sampled as the copy
    // is (one transform, placed by offsets), to the same pixels.
    const pixman_transform_t asCopy = transformFor(copyToPicture, {shown.x0, shown.y0}, partAt);

    const ScaledCopies::Key key{picture.generation(), src, dest.width(), dest.height(), flipX, flipY, shown};
    const auto make = [&](Texture& fresh) {
        const DrawSource from = smoothPart(picture, part, asCopy, true);
        const int w = fresh.width();
        RowBands::run(0, fresh.height(), std::int64_t{w} * fresh.height(), [&](int y0, int y1) {
            const ImageRef source = from.make();
            const ImageRef into(wrapWhole(fresh));
            if (!source.get() || !into.get()) return;  // pixman out of memory
            pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, into.get(), 0, y0, 0, 0, 0, y0, w, y1 - y0);
        });
    };
    // The target changes as it is drawn: it is never copied.
    const std::shared_ptr<const Texture> copy = &picture == &texture ? nullptr : copyFor(key, make);
    if (copy) {
        unscaled(*copy, {0, 0, copy->width(), copy->height()}, covered.kept.x0, covered.kept.y0, out, mask, op);
        return covered;
    }
    // PAD reaches every pixel of `out`.
    put(inFrame(Region(out)), replacesBelow(op, mask), [&] {
        Shift at;  // the target pixel that the transform's origin stands for
        pixman_transform_t t = asCopy;
        if (exact) {
            at = {covered.kept.x0, covered.kept.y0};
        } else {
            t = transformFor(
                copyToPicture * Affine::translation(static_cast<float>(-dest.x0), static_cast<float>(-dest.y0)), {},
                partAt);
        }
        return Draw{op, smoothPart(picture, part, t, true), maskOf(mask), out.x0 - at.x, out.y0 - at.y, 0, 0, out};
    });
    return covered;
}

Canvas::Impl::Covered Canvas::Impl::rotated(const Texture& picture, const PixelRect& src, const PixelRect& part,
                                            const Affine& m, const DrawSource* mask, pixman_op_t op) {
    // Rotated: bilinear samples; outside the picture pixman reads transparent, which
    // smooths the slanted edges.
    const auto inSrc = [&](const PixelRect& r) {
        return Rect{{static_cast<float>(r.x0 - src.x0), static_cast<float>(r.y0 - src.y0)},
                    {static_cast<float>(r.width()), static_cast<float>(r.height())}};
    };
    const PixelRect whole = PixelRect::around(m.apply(inSrc(src)));
    if (part.empty()) return {whole, {}};
    const Covered covered{whole, PixelRect::around(m.apply(inSrc(part)))};
    const PixelRect out = covered.kept.intersect(clip());
    if (out.empty()) return covered;
    // Its slanted edges leave pixels of `out` uncovered: it replaces nothing.
    put(inFrame(Region(out)), false, [&] {
        const pixman_transform_t t = transformFor(m.inverse(), {}, {part.x0 - src.x0, part.y0 - src.y0});
        return Draw{op, smoothPart(picture, part, t, false), maskOf(mask), out.x0, out.y0, 0, 0, out};
    });
    return covered;
}

void Canvas::Impl::clearUncovered(const Covered& covered) {
    const PixelRect whole = covered.whole.intersect(clip());
    if (whole.empty()) return;
    Region rest(whole);
    Region drawn(covered.kept.intersect(whole));
    pixman_region32_subtract(rest.get(), rest.get(), drawn.get());
    fill(0, inFrame(std::move(rest)));
}

void Canvas::pushClip(const Rect& rect) {
    // Target coordinates are y up; rows are y down.
    const auto h = static_cast<float>(target_.height());
    const PixelRect r{toPixel(rect.minX()), toPixel(h - rect.maxY()), toPixel(rect.maxX()), toPixel(h - rect.minY())};
    impl_->clips.push_back(r.intersect(impl_->clip()));
}

void Canvas::popClip() {
    assert(!impl_->clips.empty() && "canvas: popClip without pushClip");
    impl_->clips.pop_back();
}

}  // namespace stage
