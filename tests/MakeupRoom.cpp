#include "MakeupRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "stage/render/canvas.h"
#include "stage/scene/render_texture.h"

using namespace stage;

namespace {

// Off the buttons, in the tool bar's window.
constexpr const char* ToolBarDragLeft = "drag 700 165 100 165 12\nwait 0.5";
constexpr const char* ToolBarDragRight = "drag 100 165 700 165 12\nwait 0.5";
// Right of the items, in an open list's window.
constexpr const char* ListDragUp = "drag 130 400 130 750 10\nwait 0.5";

Vec2 toDesign(Vec2 screen) {
    const Size s = director().visibleSize();
    return {screen.x * 768 / s.width, screen.y * 1024 / s.height};
}

}  // namespace

MakeupView& MakeupRoom::room(Size size) {
    if (!director().runningScene()) return open<MakeupView>(size);
    // A new room replacing the last keeps the pictures it loaded.
    director().setFrameSize(size);
    director().replaceScene(MakeupView::createScene());
    frames(1);
    clearEvents();
    return screen<MakeupView>();
}

void MakeupRoom::showToolButton(int n) {
    const std::string name = indexed("toolButtons", n);
    auto x = [&] { return toDesign(node(name).worldBoundingBox().center()).x; };
    for (int drags = 0; drags < 4 && x() > 720; ++drags) play(ToolBarDragLeft);
    for (int drags = 0; drags < 4 && x() < 50; ++drags) play(ToolBarDragRight);
}

void MakeupRoom::pressToolButton(int n) {
    showToolButton(n);
    tapNode(indexed("toolButtons", n));
}

void MakeupRoom::pickItem(std::string_view list, int n) {
    const std::string name = indexed(std::string(list) + "Items", n);
    for (int drags = 0; drags < 3 && toDesign(node(name).worldBoundingBox().center()).y < 360; ++drags) {
        play(ListDragUp);
    }
    tapNode(name);
}

void MakeupRoom::openAndPick(int button, std::string_view list, int n) {
    pressToolButton(button);
    wait(1.1);
    pickItem(list, n);
}

Vec2 MakeupRoom::designPosition(std::string_view name) const { return toDesign(node(name).position()); }

void MakeupRoom::expectAt(std::string_view name, Vec2 design) const {
    const Vec2 at = designPosition(name);
    EXPECT_NEAR(at.x, design.x, 0.5) << name;
    EXPECT_NEAR(at.y, design.y, 0.5) << name;
}

Texture MakeupRoom::frame(bool live) {
    Node& paint = node("paintTexture");
    paint.setVisible(!live);
    const Size s = director().visibleSize();
    Texture picture(static_cast<int>(s.width), static_cast<int>(s.height));
    {
        Canvas canvas(picture);
        canvas.clear({0, 0, 0, 1});
        director().drawScene(canvas);
    }
    paint.setVisible(true);
    return picture;
}

Color4B MakeupRoom::pixel(const Texture& picture, Vec2 design) const {
    const Size s = director().visibleSize();
    const int x = static_cast<int>(design.x * s.width / 768);
    const int y = static_cast<int>(s.height - design.y * s.height / 1024);
    return picture.pixelAt(x, y);
}

const Texture& MakeupRoom::snapshot() const { return nodeAs<RenderTexture>("paintTexture").texture(); }

bool alike(Color4B a, Color4B b) {
    auto near = [](int p, int q) { return std::abs(p - q) <= 8; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

bool samePixels(const Texture& a, const Texture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    return !changedIn(a, b, {{0, 0}, {768, 1024}});
}

bool changedIn(const Texture& a, const Texture& b, Rect design) {
    const float sx = static_cast<float>(a.width()) / 768;
    const float sy = static_cast<float>(a.height()) / 1024;
    const int left = static_cast<int>(design.minX() * sx), right = static_cast<int>(design.maxX() * sx);
    const int top = static_cast<int>(static_cast<float>(a.height()) - design.maxY() * sy);
    const int bottom = static_cast<int>(static_cast<float>(a.height()) - design.minY() * sy);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!alike(a.pixelAt(x, y), b.pixelAt(x, y))) return true;
        }
    }
    return false;
}

Texture copyOf(const Texture& picture) {
    Texture copy(picture.width(), picture.height());
    std::copy_n(picture.pixels(), picture.width() * picture.height(), copy.pixels());
    return copy;
}
