#pragma once

#include <array>
#include <functional>

#include "kit/ScreenKit.h"
#include "spa/SpaTools.h"
#include "stage/scene/button.h"
#include "stage/scene/layer.h"
#include "stage/scene/scroll_view.h"

// The spa's scrolling panel: a button (or two) per tool and the finish button at the end.
// Buttons are counted from 1; slot 0 stays empty.
class SpaToolPanel {
public:
    // Builds the panel on the screen; every press goes to `event`.
    SpaToolPanel(stage::Layer& screen, const ScreenRatios& ratios,
                 std::function<void(stage::Node*, stage::ui::TouchEventType)> event);

    // The tool a button chooses; none for another node.
    [[nodiscard]] const SpaTool* toolOf(const stage::Node* sender) const;
    [[nodiscard]] bool isFinishButton(const stage::Node* sender) const { return sender == finishButton_; }
    // While a tool is out its button goes; the buttons of the other tools come back.
    void showButtonsFor(const SpaTool& tool);

private:
    stage::ui::ScrollView* toolPanel_ = nullptr;
    std::array<stage::ui::Button*, PanelButtonCount + 1> toolButtons_{};
    stage::ui::Button* finishButton_ = nullptr;
};
