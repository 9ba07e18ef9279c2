/*
 * Covers the screen with a texture holding a picture of chosen nodes, which a brush then erases
 * bit by bit. snapshot() fills the texture, and stamp() erases at the brush's current position, so
 * a caller moves the brush before each stamp.
 */
#include "kit/RevealTexture.h"

using namespace stage;

RevealTexture::RevealTexture(Layer& screen, const ScreenRatios& r, std::string textureName) {
    texture = screen.addChild(
        RenderTexture::create(static_cast<int>(r.visibleSize.width), static_cast<int>(r.visibleSize.height)), 3);
    texture->setName(std::move(textureName));
    texture->setPosition(r.at(384, 512));

    brush = addSprite(screen, "RenderBrush_1.png", "brush", -1);
    brush->setScale(r.SCALE_RATIO_X, r.SCALE_RATIO_Y);
    // Parked far outside the screen; a stamp before the first move would erase nothing.
    brush->setPosition(1000000, 100000);
    brush->setBlendFunc(BlendFunc::Erase);
}

void RevealTexture::snapshot(const std::vector<const Node*>& nodes) {
    director().purgeUnusedTextures();
    texture->begin();
    texture->clear({0, 0, 0, 1});
    for (const Node* n : nodes) {
        if (n->isVisible()) texture->draw(*n);
    }
    texture->end();
}

void RevealTexture::stamp() {
    director().purgeUnusedTextures();
    director().flushRenderer();
    texture->begin();
    texture->draw(*brush);
    texture->end();
}
