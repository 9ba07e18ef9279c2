/*
 * Drives the makeup room for tests with scripted touches and compares the pictures it shows. A
 * test calls room() first, since the other methods look up nodes by name in the running scene.
 * openAndPick chains a button press, a wait and a pick, and both the press and the pick scroll
 * their target into reach before tapping. Pictures from frame() and snapshot() go to the free
 * comparison functions, which allow a small difference per channel.
 */
#include "MakeupRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "stage/scene/render_texture.h"

using namespace stage;

namespace {

// Off the buttons, in the tool bar's window.
constexpr const char* ToolBarDragLeft = "drag 700 165 100 165 12\nwait 0.5";
constexpr const char* ToolBarDragRight = "drag 100 165 700 165 12\nwait 0.5";
// Right of the items, in an open list's window.
constexpr const char* ListDragUp = "drag 130 400 130 750 10\nwait 0.5";

}  // namespace

MakeupView& MakeupRoom::room(Size size) {
    if (!director().runningScene()) return open<MakeupView>(size);
    // A new room replacing the last keeps the pictures it loaded.
    director().setFrameSize(size);
    director().replaceScene(MakeupView::createScene());
    frames(1);
    // Drops what the replacement logged, so a test's event counts start with its own touches.
    clearEvents();
    return screen<MakeupView>();
}

void MakeupRoom::showToolButton(int n) {
    const std::string name = indexed("toolButtons", n);
    auto x = [&] { return toDesign(node(name).worldBoundingBox().center()).x; };
    // The position is read anew after each drag. At most one of the two loops normally runs, and
    // the limit of four keeps a bar that cannot move from hanging the test.
    for (int drags = 0; drags < 4 && x() > 720; ++drags) play(ToolBarDragLeft);
    for (int drags = 0; drags < 4 && x() < 50; ++drags) play(ToolBarDragRight);
}

void MakeupRoom::pressToolButton(int n) {
    showToolButton(n);
    tapNode(indexed("toolButtons", n));
}

void MakeupRoom::pickItem(std::string_view list, int n) {
    const std::string name = indexed(std::string(list) + "Items", n);
    // Design y grows upwards, so an item below 360 is still too low and the list is dragged up,
    // three times at most.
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
    Texture picture = GameTest::frame();
    // Shown again after either kind of frame, so a live frame leaves the room as it was.
    paint.setVisible(true);
    return picture;
}

// Refers to the node's own texture; take copyOf() to keep a picture from before a stroke.
const Texture& MakeupRoom::snapshot() const { return nodeAs<RenderTexture>("paintTexture").texture(); }

bool alike(Color4B a, Color4B b) {
    auto near = [](int p, int q) { return std::abs(p - q) <= 8; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

bool samePixels(const Texture& a, const Texture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    return !changedIn(a, b, {{0, 0}, DesignGrid});
}

bool changedIn(const Texture& a, const Texture& b, Rect design) {
    const float sx = static_cast<float>(a.width()) / DesignGrid.width;
    const float sy = static_cast<float>(a.height()) / DesignGrid.height;
    const int left = static_cast<int>(design.minX() * sx), right = static_cast<int>(design.maxX() * sx);
    // Design y counts from the bottom and pixel rows from the top, so maxY gives the top row. In a
    // picture 1920 high, design y 512 lies at 512 * 1.875 = 960, which is row 960.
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
