#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "stage/render/blend_func.h"
#include "stage/render/texture.h"
#include "stage/scene/node.h"

namespace stage {

// A picture from a file, anchored at its centre; its content size is the picture's size.
class Sprite : public Node {
public:
    explicit Sprite(std::string_view file);
    static std::unique_ptr<Sprite> create(std::string_view file) { return std::make_unique<Sprite>(file); }
    // A picture made in memory rather than read from a file; `name` is what it is called.
    Sprite(std::shared_ptr<const Texture> texture, std::string name);
    static std::unique_ptr<Sprite> create(std::shared_ptr<const Texture> texture, std::string name) {
        return std::make_unique<Sprite>(std::move(texture), std::move(name));
    }

    // Shows another picture file; the content size follows it.
    void setTexture(std::string_view file);
    void setTexture(std::shared_ptr<const Texture> texture, std::string name);
    [[nodiscard]] const std::string& textureName() const { return file_; }
    [[nodiscard]] const Texture& texture() const { return *texture_; }

    void setBlendFunc(BlendFunc blend);
    [[nodiscard]] BlendFunc blendFunc() const { return blend_; }

    void draw(Canvas& canvas, const Affine& toTarget) const override;
    // Only the picture's kept pixels, unless the blend also changes the target under transparent ones.
    [[nodiscard]] Rect paintedRect() const override;
    [[nodiscard]] std::string pictureName() const override { return file_; }

private:
    std::string file_;
    std::shared_ptr<const Texture> texture_;
    BlendFunc blend_ = BlendFunc::Premultiplied;
};

}  // namespace stage
