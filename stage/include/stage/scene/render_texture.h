#pragma once

#include <filesystem>
#include <memory>

#include "stage/render/canvas.h"
#include "stage/render/texture.h"
#include "stage/scene/node.h"

namespace stage {

// An off-screen picture that nodes can be drawn into; shown, anchored at its centre,
// with premultiplied blending. Drawing happens at once, so what is drawn is the nodes
// exactly as they are at that moment.
class RenderTexture : public Node {
public:
    enum class PixelFormat { RGBA8888 };

    RenderTexture(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;
    static std::unique_ptr<RenderTexture> create(int width, int height, PixelFormat format = PixelFormat::RGBA8888) {
        return std::make_unique<RenderTexture>(width, height, format);
    }

    void clear(Color4F color);
    // Between begin and end, draw() puts nodes in with their world transforms:
    // a world point (x, y) lands on texture pixel (x, y).
    void begin();
    void draw(const Node& node);
    void end();

    [[nodiscard]] const Texture& texture() const { return texture_; }
    bool saveToPng(const std::filesystem::path& file) const;

    void draw(Canvas& canvas, const Affine& toTarget) const override;
    [[nodiscard]] Rect paintedRect() const override { return {{}, contentSize()}; }

private:
    Texture texture_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace stage
