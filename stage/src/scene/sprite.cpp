/*
 * Draws one texture at its own size, with the node's opacity and a blend mode. Both constructors
 * end in the same setTexture(), which needs a texture that is not null, as later calls use it
 * unchecked.
 */
#include "stage/scene/sprite.h"

#include "stage/director/director.h"
#include "stage/render/canvas.h"

namespace stage {

Sprite::Sprite(std::string_view file) {
    setAnchorPoint({0.5f, 0.5f});
    setTexture(file);
}

Sprite::Sprite(std::shared_ptr<const Texture> texture, std::string name) {
    setAnchorPoint({0.5f, 0.5f});
    setTexture(std::move(texture), std::move(name));
}

void Sprite::setTexture(std::string_view file) { setTexture(director().textureCache().load(file), std::string(file)); }

void Sprite::setTexture(std::shared_ptr<const Texture> texture, std::string name) {
    // Picture, name and size change inside one changeSelf(), so the node's size always matches the
    // texture it draws.
    changeSelf([&] {
        texture_ = std::move(texture);
        file_ = std::move(name);
        setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
    });
}

void Sprite::setBlendFunc(BlendFunc blend) {
    if (blend != blend_) changeSelf([&] { blend_ = blend; });
}

Rect Sprite::paintedRect() const {
    // Trimming to the picture's region holds only for blends that leave the rest of the target
    // alone; others count the full size.
    return paintsOnlyWhereShown(blend_) ? texture_->trimRegion() : Rect{{}, contentSize()};
}

void Sprite::draw(Canvas& canvas, const Affine& toTarget) const {
    if (texture_->empty() || opacity() == 0) return;
    canvas.drawTexture(*texture_, toTarget, static_cast<float>(opacity()) / 255.0f, blend_);
}

}  // namespace stage
