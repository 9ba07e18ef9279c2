/*
 * Describes the dress-up room as a set of choices for the shared wardrobe screen, which does all
 * the building and touch handling.
 */
#include "dressup/DressupView.h"

namespace {

// Here the more button is built after the wardrobe, and the camera waits out of sight until the
// final view. createScene becomes the settings bar's refresh, so that makes this same room again.
WardrobeVariant dressup() {
    return {.background = "DressupView_bg.png",
            .moreButtonFirst = false,
            .toolsGrow = true,
            .cameraFromStart = false,
            .bar = {.column = 695,
                    .morePosition = {696, 354},
                    .moreZ = 0,
                    .showAndHome = true,
                    .soundPulses = false,
                    .order = {BarTest::More, BarTest::Show, BarTest::Home, BarTest::Settings, BarTest::FlyOut}},
            .createScene = &DressupView::createScene};
}

}  // namespace

DressupView::DressupView() : WardrobeScreen(dressup()) {}

std::unique_ptr<DressupView> DressupView::create() { return createScreen<DressupView>(); }

std::unique_ptr<stage::Scene> DressupView::createScene() { return createSceneWith<DressupView>(); }
