#include "stage/render/canvas.h"

#include <pixman.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "render/alpha_tiles.h"
#include "render/blend_op.h"
#include "render/damage_region_impl.h"
#include "render/scaled_copies.h"
#include "stage/render/pixel_rect.h"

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

// Owns a pixman image and unrefs it on scope exit.
struct ImageRef {
    pixman_image_t* image;
    explicit ImageRef(pixman_image_t* i) : image(i) {}
    ~ImageRef() {
        if (image) pixman_image_unref(image);
    }
    ImageRef(const ImageRef&) = delete;
    ImageRef& operator=(const ImageRef&) = delete;
};

// A pixman view of a rectangle of a texture's pixels (no copy); `r` is in the picture's
// rows and inside its trim. pixman never writes into a source image, so the const_cast
// only satisfies its signature.
pixman_image_t* wrap(const Texture& t, const PixelRect& r) {
    const Texture::Area& kept = t.trim();
    auto* data = const_cast<std::uint32_t*>(t.pixels()) + static_cast<std::ptrdiff_t>(r.y0 - kept.y) * kept.width +
                 (r.x0 - kept.x);
    return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, r.width(), r.height(), data, kept.width * 4);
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

// Sets `m`, which maps target pixels to picture pixels, for target pixels counted from
// `from` and an image that starts at picture pixel `to`. The shifts are made in fixed
// point, so every sample falls exactly where it fell unshifted.
void setTransform(pixman_image_t* image, const Affine& m, Shift from = {}, Shift to = {}) {
    const std::int64_t a = fixed(m.a), b = fixed(m.b), c = fixed(m.c), d = fixed(m.d);
    const std::int64_t tx = fixed(m.tx) + a * from.x + c * from.y - std::int64_t{to.x} * pixman_fixed_1;
    const std::int64_t ty = fixed(m.ty) + b * from.x + d * from.y - std::int64_t{to.y} * pixman_fixed_1;
    const auto f = [](std::int64_t v) { return static_cast<pixman_fixed_t>(v); };
    pixman_transform_t t{{{f(a), f(c), f(tx)}, {f(b), f(d), f(ty)}, {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(image, &t);
}

PixelRect translated(const PixelRect& r, int dx, int dy) { return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}; }

bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

bool finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

struct Canvas::Impl {
    explicit Impl(Texture& t) : texture(t) {
        pixman_region32_init(&region);
        pixman_region32_init(&unfilled);
    }
    ~Impl() {
        pixman_region32_fini(&region);
        pixman_region32_fini(&unfilled);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    // Draws `src` (rows of `picture`) with `toTarget` from its y-up space; `mask` may be null.
    void composite(const Texture& picture, const PixelRect& src, const Affine& toTarget, pixman_image_t* mask,
                   BlendFunc blend);

    // The target pixels a drawing covers: all that the whole region covers, and those
    // that the picture's kept pixels cover (where the rest of it is transparent).
    struct Covered {
        PixelRect whole, kept;
    };
    // The three ways of drawing the kept `part` of `src`; `m` maps picture rows of `src`
    // to target rows.
    Covered copied(const Texture& picture, const PixelRect& src, const PixelRect& part, const Affine& m,
                   pixman_image_t* mask, pixman_op_t op);
    Covered scaled(const Texture& picture, const PixelRect& src, const PixelRect& part, const Affine& m,
                   pixman_image_t* mask, pixman_op_t op);
    Covered rotated(const Texture& picture, const PixelRect& src, const PixelRect& part, const Affine& m,
                    pixman_image_t* mask, pixman_op_t op);
    // Draws the kept `part` of `source` with `op`, its pixel (x, y) landing on target pixel
    // (x + dx, y + dy), inside the target pixels `out`.
    void unscaled(const Texture& source, const PixelRect& part, int dx, int dy, const PixelRect& out,
                  pixman_image_t* mask, pixman_op_t op);
    // Fills what is still to be filled (see `unfilled`) inside `r`, or everywhere.
    void fillIn(pixman_region32_t* r);
    void fillIn(const PixelRect& r);
    void fillAll();
    // Operators that clear the target under a transparent source clear it where the whole
    // picture would have reached and the kept pixels do not.
    void clearUncovered(const Covered& covered);

    Texture& texture;
    pixman_image_t* target = nullptr;
    std::vector<PixelRect> clips;  // each already intersected with the one below
    PixelRect bounds;
    pixman_region32_t region;  // the frame's damage, which pixman clips every draw to
    // What clear() and beginFrame() are yet to fill with `fillWord`. The fill waits for the
    // first draw that lands there, and is left out where an opaque copy lands first: a
    // screen's backdrop then costs one copy, not a fill and a copy.
    pixman_region32_t unfilled;
    std::uint32_t fillWord = 0;
    bool inRegion = false;
    ScaledCopies* copies = &scaledCopies();
    bool exact = false;  // see the constructor that takes copies
    // Smaller pictures are blended whole: sorting their tiles costs more than it saves.
    static constexpr long MinTiledArea = 4L * AlphaTiles::Side * AlphaTiles::Side;

    [[nodiscard]] PixelRect clip() const { return clips.empty() ? bounds : clips.back(); }
};

Canvas::Canvas(Texture& target) : target_(target), impl_(std::make_unique<Impl>(target)) {
    impl_->bounds = {0, 0, target.width(), target.height()};
    if (!target.empty())
        impl_->target = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, target.width(), target.height(),
                                                          target.pixels(), target.width() * 4);
}

Canvas::Canvas(Texture& target, ScaledCopies& copies) : Canvas(target) {
    impl_->copies = &copies;
    impl_->exact = true;
}

Canvas::~Canvas() {
    impl_->fillAll();
    if (impl_->target) pixman_image_unref(impl_->target);
}

Texture& Canvas::target() {
    impl_->fillAll();
    return target_;
}

void Canvas::Impl::fillIn(pixman_region32_t* r) {
    if (!pixman_region32_not_empty(&unfilled)) return;
    pixman_region32_t now;
    pixman_region32_init(&now);
    if (r) {
        pixman_region32_intersect(&now, &unfilled, r);
        pixman_region32_subtract(&unfilled, &unfilled, r);
    } else {
        pixman_region32_copy(&now, &unfilled);
        pixman_region32_clear(&unfilled);
    }
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&now, &count);
    for (int i = 0; i < count; ++i) {
        const pixman_box32_t& b = boxes[i];
        pixman_fill(texture.pixels(), texture.width(), 32, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, fillWord);
    }
    pixman_region32_fini(&now);
}

void Canvas::Impl::fillIn(const PixelRect& r) {
    if (!pixman_region32_not_empty(&unfilled) || r.empty()) return;
    pixman_region32_t inside;
    pixman_region32_init_rect(&inside, r.x0, r.y0, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()));
    fillIn(&inside);
    pixman_region32_fini(&inside);
}

void Canvas::Impl::fillAll() { fillIn(nullptr); }

void Canvas::clear(Color4F color) {
    // Unclipped: a clear resets the whole picture.
    if (target_.empty()) return;
    pixman_region32_fini(&impl_->unfilled);
    pixman_region32_init_rect(&impl_->unfilled, 0, 0, static_cast<unsigned>(target_.width()),
                              static_cast<unsigned>(target_.height()));
    impl_->fillWord = premultiplied(color);
    target_.touch();
    impl_->copies->nextFrame();
}

void Canvas::beginFrame(const DamageRegion& region, Color4F color) {
    if (!impl_->target) return;
    pixman_region32_copy(&impl_->region, &region.impl_->region);
    pixman_region32_intersect_rect(&impl_->region, &impl_->region, 0, 0, static_cast<unsigned>(target_.width()),
                                   static_cast<unsigned>(target_.height()));
    impl_->inRegion = true;
    pixman_image_set_clip_region32(impl_->target, &impl_->region);
    // The same colour as clear() gives, so that a frame composed piece by piece equals one composed whole.
    pixman_region32_copy(&impl_->unfilled, &impl_->region);
    impl_->fillWord = premultiplied(color);
    target_.touch();
    impl_->copies->nextFrame();
}

bool Canvas::shows(const Rect& box) const {
    if (box.empty() || !impl_->target) return false;
    // Generous by a pixel: drawing rounds edges to whole pixels.
    const PixelRect rows = PixelRect::rowsAround(box, static_cast<float>(target_.height()), 1).intersect(impl_->clip());
    if (rows.empty()) return false;
    if (!impl_->inRegion) return true;
    pixman_box32_t b{rows.x0, rows.y0, rows.x1, rows.y1};
    return pixman_region32_contains_rectangle(&impl_->region, &b) != PIXMAN_REGION_OUT;
}

void Canvas::fill(Color4F color) {
    const PixelRect r = impl_->clip();
    if (r.empty() || color.a <= 0) return;
    impl_->fillIn(r);
    const pixman_color_t c = pixmanColor(color);
    const ImageRef solid(pixman_image_create_solid_fill(&c));
    pixman_image_composite32(PIXMAN_OP_OVER, solid.image, nullptr, impl_->target, 0, 0, 0, 0, r.x0, r.y0, r.width(),
                             r.height());
    target_.touch();
}

void Canvas::drawTexture(const Texture& picture, const Affine& toTarget, float opacity, BlendFunc blend,
                         std::optional<Rect> region) {
    if (picture.empty() || !impl_->target || !(opacity > 0)) return;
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
    const ImageRef mask(alpha == 0xffff ? nullptr : pixman_image_create_solid_fill(&maskColor));
    impl_->composite(picture, src, toTarget, mask.image, blend);
}

void Canvas::drawTinted(const Texture& picture, const Affine& toTarget, Color4F tint, BlendFunc blend) {
    if (picture.empty() || !impl_->target || !(tint.a > 0)) return;
    // A component-alpha mask multiplies each channel of the picture by its own factor.
    const pixman_color_t maskColor = pixmanColor(tint);
    const ImageRef mask(pixman_image_create_solid_fill(&maskColor));
    pixman_image_set_component_alpha(mask.image, 1);
    impl_->composite(picture, {0, 0, picture.width(), picture.height()}, toTarget, mask.image, blend);
}

void Canvas::Impl::composite(const Texture& picture, const PixelRect& src, const Affine& toTarget, pixman_image_t* mask,
                             BlendFunc blend) {
    const std::optional<pixman_op_t> op = blendOp(blend);
    if (!op) return;  // a blend that leaves the target as it is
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
                                           const Affine& m, pixman_image_t* mask, pixman_op_t op) {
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
                            pixman_image_t* mask, pixman_op_t op) {
    const int sx = out.x0 - dx - part.x0, sy = out.y0 - dy - part.y0;  // in the part
    const bool large = static_cast<long>(part.width()) * part.height() >= MinTiledArea;
    const AlphaTiles* tiles = op == PIXMAN_OP_OVER && !mask && large ? source.alphaTiles() : nullptr;
    if (!tiles) {
        fillIn(out);
        const ImageRef image(wrap(source, part));
        pixman_image_composite32(op, image.image, mask, target, sx, sy, 0, 0, out.x0, out.y0, out.width(),
                                 out.height());
        texture.touch();
        return;
    }
    // Over the target, transparent tiles change nothing and opaque ones replace it: only
    // the rest is blended, and the opaque tiles are copied.
    const auto draw = [&](pixman_region32_t* tilesShown, pixman_op_t tileOp) {
        pixman_region32_t inside;
        pixman_region32_init(&inside);
        pixman_region32_copy(&inside, tilesShown);
        pixman_region32_translate(&inside, dx, dy);
        pixman_region32_intersect_rect(&inside, &inside, out.x0, out.y0, static_cast<unsigned>(out.width()),
                                       static_cast<unsigned>(out.height()));
        if (inRegion) pixman_region32_intersect(&inside, &inside, &region);
        if (tileOp == PIXMAN_OP_SRC) {
            pixman_region32_subtract(&unfilled, &unfilled, &inside);  // copied over: nothing to fill
        } else {
            fillIn(&inside);
        }
        if (pixman_region32_not_empty(&inside)) {
            pixman_image_set_clip_region32(target, &inside);
            const ImageRef image(wrap(source, part));
            pixman_image_composite32(tileOp, image.image, nullptr, target, sx, sy, 0, 0, out.x0, out.y0, out.width(),
                                     out.height());
        }
        pixman_region32_fini(&inside);
    };
    draw(tiles->blended(), PIXMAN_OP_OVER);
    draw(tiles->opaque(), PIXMAN_OP_SRC);
    pixman_image_set_clip_region32(target, inRegion ? &region : nullptr);
    texture.touch();
}

Canvas::Impl::Covered Canvas::Impl::scaled(const Texture& picture, const PixelRect& src, const PixelRect& part,
                                           const Affine& m, pixman_image_t* mask, pixman_op_t op) {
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
    const auto prepare = [](pixman_image_t* image) {
        pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
    };

    const ScaledCopies::Key key{picture.generation(), src, dest.width(), dest.height(), flipX, flipY, shown};
    const Texture* copy = copies->find(key, [&](Texture& fresh) {
        const ImageRef from(wrap(picture, part));
        const ImageRef into(pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, fresh.width(), fresh.height(),
                                                              fresh.pixels(), fresh.width() * 4));
        setTransform(from.image, copyToPicture, {shown.x0, shown.y0}, partAt);
        prepare(from.image);
        pixman_image_composite32(PIXMAN_OP_SRC, from.image, nullptr, into.image, 0, 0, 0, 0, 0, 0, fresh.width(),
                                 fresh.height());
    });
    if (copy) {
        unscaled(*copy, {0, 0, copy->width(), copy->height()}, covered.kept.x0, covered.kept.y0, out, mask, op);
        return covered;
    }
    fillIn(out);
    if (exact) {
        // Sampled as the copy is (one transform, placed by offsets): the same pixels.
        const ImageRef from(wrap(picture, part));
        setTransform(from.image, copyToPicture, {shown.x0, shown.y0}, partAt);
        prepare(from.image);
        pixman_image_composite32(op, from.image, mask, target, out.x0 - covered.kept.x0, out.y0 - covered.kept.y0, 0, 0,
                                 out.x0, out.y0, out.width(), out.height());
    } else {
        const ImageRef from(wrap(picture, part));
        setTransform(from.image,
                     copyToPicture * Affine::translation(static_cast<float>(-dest.x0), static_cast<float>(-dest.y0)),
                     {}, partAt);
        prepare(from.image);
        pixman_image_composite32(op, from.image, mask, target, out.x0, out.y0, 0, 0, out.x0, out.y0, out.width(),
                                 out.height());
    }
    texture.touch();
    return covered;
}

Canvas::Impl::Covered Canvas::Impl::rotated(const Texture& picture, const PixelRect& src, const PixelRect& part,
                                            const Affine& m, pixman_image_t* mask, pixman_op_t op) {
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
    fillIn(out);
    const ImageRef source(wrap(picture, part));
    setTransform(source.image, m.inverse(), {}, {part.x0 - src.x0, part.y0 - src.y0});
    pixman_image_set_filter(source.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_composite32(op, source.image, mask, target, out.x0, out.y0, 0, 0, out.x0, out.y0, out.width(),
                             out.height());
    texture.touch();
    return covered;
}

void Canvas::Impl::clearUncovered(const Covered& covered) {
    const PixelRect whole = covered.whole.intersect(clip());
    if (whole.empty()) return;
    fillIn(whole);
    pixman_region32_t rest;
    pixman_region32_init_rect(&rest, whole.x0, whole.y0, static_cast<unsigned>(whole.width()),
                              static_cast<unsigned>(whole.height()));
    const PixelRect kept = covered.kept.intersect(whole);
    if (!kept.empty()) {
        pixman_region32_t drawn;
        pixman_region32_init_rect(&drawn, kept.x0, kept.y0, static_cast<unsigned>(kept.width()),
                                  static_cast<unsigned>(kept.height()));
        pixman_region32_subtract(&rest, &rest, &drawn);
        pixman_region32_fini(&drawn);
    }
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&rest, &count);
    const pixman_color_t none{0, 0, 0, 0};
    if (count > 0) pixman_image_fill_boxes(PIXMAN_OP_SRC, target, &none, count, boxes);
    pixman_region32_fini(&rest);
    texture.touch();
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
