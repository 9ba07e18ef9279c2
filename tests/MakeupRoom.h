#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "GameFixture.h"
#include "makeup/MakeupView.h"
#include "stage/render/texture.h"

// The makeup room played as the player plays it: tool-bar buttons pressed on screen,
// items tapped in the list that has slid in, tools dragged over the face.
class MakeupRoom : public GameTest {
protected:
    // A fresh room, in place of the last one.
    MakeupView& room(stage::Size size = {768, 1024});

    // Drags the tool bar either way until button n is on screen.
    void showToolButton(int n);
    void pressToolButton(int n);
    // Taps item n of a list that has slid in ("lips"), scrolling the list to it first.
    void pickItem(std::string_view list, int n);
    // Presses the button of a list, waits for it to slide in and picks item n.
    void openAndPick(int button, std::string_view list, int n);

    // Where a node stands, in design-grid numbers.
    [[nodiscard]] stage::Vec2 designPosition(std::string_view name) const;
    void expectAt(std::string_view name, stage::Vec2 design) const;

    // The frame as the driver's `shot` composes it; `live` leaves out the snapshot,
    // showing the face layers beneath it.
    [[nodiscard]] stage::Texture frame(bool live = false);
    [[nodiscard]] const stage::Texture& snapshot() const;
};

namespace stage {
inline void PrintTo(const Color4B& c, std::ostream* out) {
    *out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace stage

// Premultiplied colours alike to within the resampling of scaled pictures.
[[nodiscard]] bool alike(stage::Color4B a, stage::Color4B b);
[[nodiscard]] bool samePixels(const stage::Texture& a, const stage::Texture& b);
// Whether any pixel differs inside a rectangle of the design grid.
[[nodiscard]] bool changedIn(const stage::Texture& a, const stage::Texture& b, stage::Rect design);
[[nodiscard]] stage::Texture copyOf(const stage::Texture& picture);
