#include "stage/director/frame_composer.h"

#include "render/scaled_copies.h"
#include "stage/director/director.h"
#include "stage/render/canvas.h"

namespace stage {
namespace {

constexpr Color4F Background{0, 0, 0, 1};

}  // namespace

FrameComposer::FrameComposer() : copies_(std::make_unique<ScaledCopies>()) {}
FrameComposer::~FrameComposer() = default;

void FrameComposer::composeWhole(Texture& into) {
    Canvas canvas(into, *copies_);
    director().drawScene(canvas, Background);
}

const DamageRegion& FrameComposer::compose() {
    Director& d = director();
    const Size size = d.visibleSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (frame_.width() != w || frame_.height() != h) {
        frame_ = Texture(w, h);
        d.damageEverything();
    }
    composed_ = d.takeDamage();
    const PixelRect whole{0, 0, w, h};
    composed_.clipTo(whole);
    if (composed_.empty()) return composed_;
    if (composed_.rectCount() > MaxRects) {
        composed_.snapToTiles(TileSide);
        composed_.clipTo(whole);
    }
    if (static_cast<double>(composed_.area()) > WholeFrameShare * w * h) {
        composed_.clear();
        composed_.add(whole);
        composeWhole(frame_);
        return composed_;
    }
    Canvas canvas(frame_, *copies_);
    canvas.keepInside(composed_);
    d.drawScene(canvas, Background);
    return composed_;
}

}  // namespace stage
