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
    for (int n = 1; n <= PanelButtonCount; ++n) {
        toolButtons_[n] =
            addButton("spa_Tool_" + std::to_string(n) + ".png", indexed("toolButtons", n), PanelButtons[n - 1].place);
    }
    finishButton_ = addButton("bottomPanel_tool14.png", "finishButton", FinishButtonPlace);
}

const SpaTool* SpaToolPanel::toolOf(const Node* sender) const {
    const auto pressed = std::find(toolButtons_.begin() + 1, toolButtons_.end(), sender);
    if (pressed == toolButtons_.end()) return nullptr;
    const int tool = PanelButtons[pressed - toolButtons_.begin() - 1].tool;
    return tool ? &spaTool(tool) : nullptr;
}

// A second button stays; the first buttons of the other tools come back.
void SpaToolPanel::showButtonsFor(const SpaTool& tool) {
    for (int n = 1; n <= PanelButtonCount; ++n) {
        if (!PanelButtons[n - 1].second) toolButtons_[n]->setVisible(n != hiddenButtonOf(tool.number));
    }
}
