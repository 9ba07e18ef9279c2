/*
 * Pairs a line of text and its font, size and colour with a texture the label owns, and reports
 * its whole content rectangle as painted.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "stage/base/color.h"
#include "stage/render/texture.h"
#include "stage/scene/node.h"

namespace stage {

// One line of text in a TrueType font, anchored at its centre; white unless coloured.
class Label : public Node {
public:
    Label(std::string_view text, std::string_view fontFile, float size);
    ~Label() override;
    static std::unique_ptr<Label> create(std::string_view text, std::string_view fontFile, float size) {
        return std::make_unique<Label>(text, fontFile, size);
    }

    void setString(std::string_view text);
    [[nodiscard]] const std::string& string() const { return text_; }
    void setTextColor(Color4B color);
    [[nodiscard]] Color4B textColor() const { return color_; }

    void draw(Canvas& canvas, const Affine& toTarget) const override;
    // Damage marking and the skipping of nodes outside the clip go by this box, so draw() must
    // paint nothing beyond the content size.
    [[nodiscard]] Rect paintedRect() const override { return {{}, contentSize()}; }
    [[nodiscard]] std::string describeExtra() const override;

private:
    void render();

    std::string text_;
    std::string fontFile_;
    float size_;
    Color4B color_ = Color4B::White;
    // A canvas may read a drawn picture only when its target is read, so this must stay unchanged
    // from draw() until then.
    Texture rendered_;
};

}  // namespace stage
