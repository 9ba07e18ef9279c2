#include "spa/SpaToolPanel.h"

#include <algorithm>
#include <string>

#include "spa/SpaLayout.h"

using namespace stage;

namespace {

// The buttons a choice hides or shows again; the others stay put.
constexpr std::array<int, 14> ToggledButtons = {2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17};

}  // namespace

SpaToolPanel::SpaToolPanel(Layer& screen, const ScreenRatios& ratios,
                           std::function<void(Node*, ui::TouchEventType)> event) {
    const Size visible = ratios.visibleSize;
    const float widths = ratios.onDesignScreen() ? 2.5f : 3.0f;
    const Size size{visible.width * widths, visible.height / 6};
    const Size inner{size.width * 2.5f, size.height * 0.4f};
    // The panel's height is a screen height but the panel carries the full scale: taken as
    // it is, the window would reach over the tools' waiting point on any screen taller than
    // 1024 and take the touches meant for them. Its window stays the bottom sixth.
    const Size window{size.width, size.height / ratios.SCALE_RATIO_Y};
    toolPanel_ =
        makeScrollView(screen, ratios, {ui::ScrollView::Direction::Horizontal, window, inner, {0, 1}, "toolPanel", 23});

    const float middle = inner.height / 2;
    auto addButton = [&](const std::string& picture, std::string name, const PanelButtonPlace& place) {
        auto button = ui::Button::create(picture);
        button->setTouchEnabled(true);
        button->addTouchEventListener(event);
        button->setScale(place.scaleX, place.scaleY);
        button->setPosition(place.x, middle + place.aboveMiddle);
        return named(toolPanel_->innerContainer()->addChild(std::move(button)), std::move(name));
    };
    for (int n = 1; n <= ButtonCount; ++n) {
        toolButtons_[n] =
            addButton("spa_Tool_" + std::to_string(n) + ".png", indexed("toolButtons", n), ToolButtonPlaces[n - 1]);
    }
    finishButton_ = addButton("bottomPanel_tool14.png", "finishButton", FinishButtonPlace);
}

const SpaTool* SpaToolPanel::toolOf(const Node* sender) const {
    for (const SpaTool& tool : SpaTools) {
        const bool pressed = std::any_of(tool.buttons.begin(), tool.buttons.end(),
                                         [&](int n) { return n != 0 && sender == toolButtons_[n]; });
        if (pressed) return &tool;
    }
    return nullptr;
}

void SpaToolPanel::showButtonsFor(const SpaTool& tool) {
    for (int n : ToggledButtons) toolButtons_[n]->setVisible(n != tool.hiddenButton);
}
