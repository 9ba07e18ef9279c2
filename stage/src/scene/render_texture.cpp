/*
 * Holds a picture that nodes can be painted into and that is itself shown as a node. begin opens a
 * canvas on texture_, draw(const Node&) paints through it, and end drops it. Clearing and painting
 * also damage the places on screen where the picture appears.
 */
#include "stage/scene/render_texture.h"

#include <cassert>

#include "stage/director/director.h"
#include "stage/render/png.h"
#include "stage/render/renderer.h"

namespace stage {

RenderTexture::RenderTexture(int width, int height, PixelFormat) : texture_(width, height) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::clear(Color4F color) {
    // An open canvas is reused between begin and end; outside them a temporary one does the job.
    if (canvas_) {
        canvas_->clear(color);
    } else {
        Canvas(texture_).clear(color);
    }
    damageSelf();
}

void RenderTexture::begin() {
    assert(!canvas_ && "render texture: begin without end");
    canvas_ = std::make_unique<Canvas>(texture_);
}

void RenderTexture::draw(const Node& node) {
    assert(canvas_ && "render texture: draw outside begin/end");
    // The node is painted at its world position, so world point (10, 20) lands on (10, 20) of the
    // picture.
    const Affine parentToWorld = node.parent() ? node.parent()->nodeToWorldTransform() : Affine::identity();
    canvas_->drawLayered([&] { node.visit(*canvas_, parentToWorld); });
    // What changed is where the node landed in the picture, wherever the picture is shown.
    if (const auto shownParent = shownParentToWorld()) {
        const Affine toWorld = *shownParent * nodeToParentTransform();
        const Rect picture{{}, contentSize()};
        forEachPaintedBox(node, parentToWorld, [&](const Rect& box) {
            // A box wholly outside the picture changed nothing in it, so it causes no repaint.
            if (box.intersects(picture)) director().damage(toWorld.apply(box));
        });
    }
}

void RenderTexture::end() {
    assert(canvas_ && "render texture: end without begin");
    canvas_.reset();
}

bool RenderTexture::saveToPng(const std::filesystem::path& file) const { return writePng(texture_, file); }

void RenderTexture::draw(Canvas& canvas, const Affine& toTarget) const {
    if (texture_.empty() || opacity() == 0) return;
    canvas.drawTexture(texture_, toTarget, static_cast<float>(opacity()) / 255.0f, BlendFunc::Premultiplied);
}

}  // namespace stage
