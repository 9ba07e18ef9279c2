/*
 * Renders a text into a picture once and draws that picture each time. The constructor and both
 * setters go through render, which also takes the content size from the new picture; a setter
 * given an equal value returns before any of that work.
 */
#include "stage/scene/label.h"

#include "render/font.h"
#include "stage/director/director.h"
#include "stage/render/canvas.h"

namespace stage {

Label::Label(std::string_view text, std::string_view fontFile, float size)
    : text_(text), fontFile_(fontFile), size_(size) {
    setAnchorPoint({0.5f, 0.5f});
    render();
}

Label::~Label() = default;

void Label::setString(std::string_view text) {
    if (text == text_) return;
    changeSelf([&] {
        text_ = text;
        render();
    });
}

void Label::setTextColor(Color4B color) {
    if (color == color_) return;
    changeSelf([&] {
        color_ = color;
        render();
    });
}

void Label::render() {
    const std::shared_ptr<const Font> font = loadFont(director().files(), fontFile_, size_);
    // A font that fails to load gives a default Texture in place of the old picture, so stale text
    // does not stay on show.
    rendered_ = font ? font->render(text_, color_) : Texture{};
    setContentSize({static_cast<float>(rendered_.width()), static_cast<float>(rendered_.height())});
}

void Label::draw(Canvas& canvas, const Affine& toTarget) const {
    if (rendered_.empty() || opacity() == 0) return;
    canvas.drawTexture(rendered_, toTarget, static_cast<float>(opacity()) / 255.0f, BlendFunc::Premultiplied);
}

std::string Label::describeExtra() const {
    std::string quoted;
    for (const char c : text_) {
        // Escaping keeps a quote in the text from reading as the closing one: a"b is written a\"b.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return " text=\"" + quoted + "\"";
}

}  // namespace stage
