#pragma once

#include <array>
#include <memory>

#include "kit/Screen.h"
#include "kit/ScreenKit.h"
#include "kit/SettingsBar.h"
#include "spa/SpaFace.h"
#include "spa/SpaToolPanel.h"
#include "spa/SpaTools.h"
#include "stage/input/touch.h"
#include "stage/scene/button.h"
#include "stage/scene/particle_system.h"
#include "stage/scene/sprite.h"

// The spa: the girl close up, her face under a snapshot that the mask brushes erase, and a
// scrolling panel of care tools that are dragged over her face. Drops are counted from 1.
class SpaView : public Screen {
public:
    static constexpr int DropCount = 10;

    static std::unique_ptr<SpaView> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

    // What the panel's buttons report: only a press acts, through the pressed tool's action.
    void Event(stage::Node* sender, stage::ui::TouchEventType type);
    // Each chooses its tool, named by number; there is no tool 8.
    void firstToolAction();
    void secondToolAction();
    void thirdToolAction();
    void fourToolAction();
    void fiveToolAction();
    void sixToolAction();
    void sevenToolAction();
    void nineToolAction();
    void tenToolAction();
    void elevenToolAction();
    void twelveToolAction();
    void thirteenToolAction();
    void fourteenToolAction();

private:
    // The build, in the order of the screen's layout.
    void buildTools();

    // Choosing a tool: its masks, then the steps every choice takes. And leaving.
    void chooseTool(const SpaTool& tool);
    void selectTool(const SpaTool& chosen);
    void replaceNextLevel(float dt);

    // The drag cycle, and what each kind of tool does while dragged and on release.
    bool touchBegan(const stage::Touch& touch) override;
    void touchMoved(const stage::Touch& touch) override;
    void touchEnded(const stage::Touch& touch) override;
    void strokeMoved(const SpaTool& tool, stage::Vec2 at);
    void strokeReleased(const SpaTool& tool);
    void brushMoved(const SpaTool& tool, stage::Vec2 at);
    void showerMoved(const SpaTool& tool, stage::Vec2 at);
    void towelMoved(const SpaTool& tool, stage::Vec2 at);
    void massageMoved(const SpaTool& tool, stage::Vec2 at);
    void darkCircleRemoverMoved(stage::Vec2 at);
    void cutterMoved(stage::Vec2 at);
    void pimpleRemoverMoved(stage::Vec2 at);
    void eyebrowcutterAnimation(stage::Sprite* sprite);
    void pimpleAnimation(stage::Sprite* pimple);
    [[nodiscard]] stage::Sprite* pictureOf(const SpaTool& tool) const { return toolPictures_[tool.picture]; }
    [[nodiscard]] bool dotMeets(const stage::Node* node) const;
    void startLoop(Loop loop);
    void stopLoop(Loop loop);

    ScreenRatios ratios_{};
    stage::Sprite* background_ = nullptr;
    stage::Sprite* bottomPanel_ = nullptr;
    stage::Sprite* character_ = nullptr;
    std::unique_ptr<SpaToolPanel> panel_;
    std::unique_ptr<SettingsBar> bar_;
    std::unique_ptr<SpaFace> face_;

    std::array<stage::Sprite*, ToolPictureCount> toolPictures_{};
    stage::ParticleSystem* showerWater_ = nullptr;
    stage::ParticleSystem* smoke_ = nullptr;
    stage::Sprite* dummyDot_ = nullptr;
    std::array<stage::Sprite*, DropCount + 1> waterDrops_{};

    // By tool number, 1 … 14.
    std::array<bool, LastToolNumber + 1> toolSelected_{};
    std::array<bool, LastToolNumber + 1> toolHeld_{};
    std::array<bool, LoopCount> loopPlaying_{};
    std::array<unsigned, LoopCount> loopSoundId_{};
    int cutCount_ = 0;
    int pimpleCounter_ = 0;
};
