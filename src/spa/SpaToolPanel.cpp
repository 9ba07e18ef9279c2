#include "spa/SpaToolPanel.h"

#include <algorithm>
#include <string>

#include "spa/SpaLayout.h"

using namespace stage;

namespace {

// On the design grid, like every scroll view, since the panel carries the full scale: it
// then shows the same stretch of the same buttons on every screen and stops at the finish
// button. The window is the bottom sixth of the screen, below where the chosen tool waits.
constexpr Size PanelWindow{2.5f * DesignGrid.width, DesignGrid.height / 6};
constexpr Size PanelInner{2.5f * PanelWindow.width, 0.4f * PanelWindow.height};

// The buttons a choice hides or shows again; the others stay put.
constexpr std::array<int, 14> ToggledButtons = {2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17};

}  // namespace

SpaToolPanel::SpaToolPanel(Layer& screen, const ScreenRatios& ratios,
                           std::function<void(Node*, ui::TouchEventType)> event) {
    toolPanel_ = makeScrollView(
        screen, ratios, {ui::ScrollView::Direction::Horizontal, PanelWindow, PanelInner, {0, 1}, "toolPanel", 23});

    const float middle = PanelInner.height / 2;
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
