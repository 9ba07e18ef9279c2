#include "spa/SpaView.h"

#include <string>

#include "shell/GameState.h"
#include "shell/GirlPicture.h"
#include "shell/SpritePlacement.h"
#include "spa/SpaLayout.h"

using namespace stage;

std::unique_ptr<SpaView> SpaView::create() { return createScreen<SpaView>(); }

std::unique_ptr<Scene> SpaView::createScene() { return createSceneWith<SpaView>(); }

Sprite* SpaView::addFullScale(std::string_view file, std::string name, int z, Vec2 designAt, float scale) {
    return place(*this, ratios, {file, std::move(name), Fit::Ratios, designAt, z, scale});
}

bool SpaView::init() {
    if (!Screen::init()) return false;
    ratios = ScreenRatios::current();
    background = addFullScale("spaview_bg.png", "background", 0, ScreenMiddle);
    bottomPanel = addFullScale("Bottom_panel.png", "bottomPanel", 10, {385, 83});
    buildToolPanel();

    bar = std::make_unique<SettingsBar>(
        *this, ratios,
        SettingsBarLayout{60, {50, 250}, 10, false, true, {BarTest::More, BarTest::Settings, BarTest::FlyOut}});
    bar->refresh = [] { return createScene(); };
    bar->buildButtons();
    bar->buildMoreButton();

    character = addFullScale(girlPicture("spa_character"), "character", 0, ScreenMiddle);

    buildFace();
    buildTools();
    listenToTouches(true);
    clearTexture();
    return true;
}

void SpaView::buildToolPanel() {
    const Size visible = ratios.visibleSize;
    const float widths = ratios.onDesignScreen() ? 2.5f : 3.0f;
    toolPanelSize = {visible.width * widths, visible.height / 6};
    toolPanelInnerSize = {toolPanelSize.width * 2.5f, toolPanelSize.height * 0.4f};

    // The panel's height is a screen height but the panel carries the full scale: taken as
    // it is, the window would reach over the tools' waiting point on any screen taller than
    // 1024 and take the touches meant for them. Its window stays the bottom sixth.
    const Size window{toolPanelSize.width, toolPanelSize.height / ratios.SCALE_RATIO_Y};
    toolPanel = makeScrollView(
        *this, ratios, {ui::ScrollView::Direction::Horizontal, window, toolPanelInnerSize, {0, 1}, "toolPanel", 23});

    const float middle = toolPanelInnerSize.height / 2;
    auto addButton = [&](const std::string& picture, std::string name, const PanelButtonPlace& place) {
        auto button = ui::Button::create(picture);
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](Node* sender, ui::TouchEventType type) { Event(sender, type); });
        button->setScale(place.scaleX, place.scaleY);
        button->setPosition(place.x, middle + place.aboveMiddle);
        return named(toolPanel->innerContainer()->addChild(std::move(button)), std::move(name));
    };
    for (int n = 1; n <= ButtonCount; ++n) {
        toolButtons[n] = addButton("spa_Tool_" + std::to_string(n) + ".png", indexed("toolButtons", n),
                                   ToolButtonPlaces[n - 1]);
    }
    finishButton = addButton("bottomPanel_tool14.png", "finishButton", FinishButtonPlace);
}

void SpaView::buildFace() {
    for (const FaceLayer& layer : FaceLayers) {
        Sprite* sprite = addFullScale(layer.file, layer.name, layer.z, layer.at, layer.scale);
        sprite->setVisible(layer.shown);
        sprite->setOpacity(layer.opacity);
        this->*layer.member = sprite;
    }
    for (int n = 1; n <= PimpleCount; ++n) {
        pimples[n] = addFullScale("pimple_1.png", indexed("pimples", n), 4, PimplePlaces[n - 1]);
    }
    for (int n = 1; n <= HairCount; ++n) {
        const ExtraHair& hair = ExtraHairs[n - 1];
        extraHairs[n] = addFullScale(hair.file, indexed(hair.group, hair.n), 4, hair.at);
    }
    for (int n = 1; n <= MaskCount; ++n) {
        masks[n] = addFullScale("mask" + std::to_string(n) + ".png", indexed("masks", n), 1, ScreenMiddle);
        masks[n]->setVisible(false);
    }
    reveal = std::make_unique<RevealTexture>(*this, ratios, "faceTexture");
    faceTexture = reveal->texture;
    brush = reveal->brush;
}

void SpaView::buildTools() {
    for (const ToolPicture& picture : ToolPictures) {
        this->*picture.member = addFullScale(picture.file, picture.name, 10, ToolsStartAt);
    }
    showerWater = named(addChild(ParticleSystem::create("waterShowerHead_SD.plist"), 9), "showerWater");
    showerWater->setPosition(ShowerWaterStartAt);
    showerWater->setScale(ratios.SCALE_RATIO_Y);

    smoke = named(smokeTool->addChild(ParticleSystem::create("Smoke.plist"), 800), "smoke");
    smoke->setPosition(SmokeOnTool);
    smoke->setVisible(false);

    dummyDot = addFullScale("dummydot.png", "dummyDot", 100, ScreenMiddle, 0.5f);
    dummyDot->setOpacity(0);

    for (int n = 1; n <= DropCount; ++n) {
        waterDrops[n] = addFullScale("Water_Drops.png", indexed("waterDrops", n), 9, DropPlaces[n - 1]);
        waterDrops[n]->setOpacity(0);
    }
}

