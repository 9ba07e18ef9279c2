#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "shell/RevealTexture.h"
#include "shell/Screen.h"
#include "shell/ScreenKit.h"
#include "shell/SettingsBar.h"
#include "stage/input/touch.h"
#include "stage/scene/button.h"
#include "stage/scene/particle_system.h"
#include "stage/scene/render_texture.h"
#include "stage/scene/scroll_view.h"
#include "stage/scene/sprite.h"

struct LoopSound;
struct MaskSetup;
struct SpaTool;

// The spa: the girl close up, her face in layers under a snapshot that the mask brushes
// erase, and a scrolling panel of care tools that are dragged over her face.
// Arrays the player counts from 1 (pimples, hairs, masks, drops, buttons, tools) keep slot 0 empty.
class SpaView : public Screen {
public:
    static constexpr int PimpleCount = 5;
    static constexpr int HairCount = 14;
    static constexpr int MaskCount = 4;
    static constexpr int DropCount = 10;
    static constexpr int ButtonCount = 17;
    static constexpr int ToolCount = 14;

    static std::unique_ptr<SpaView> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

    // Face painting.
    void clearTexture();
    void drawTexture();
    void RemoveTexture();

    // The tool panel.
    void Event(stage::Node* sender, stage::ui::TouchEventType type);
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
    void replaceNextLevel(float dt);

    // The drag cycle and what the tools do while dragged.
    bool touchBegan(const stage::Touch& touch) override;
    void touchMoved(const stage::Touch& touch) override;
    void touchEnded(const stage::Touch& touch) override;
    void pimple_extraHairAction();
    void eyebrowcutterAnimation(stage::Sprite* sprite);
    void pimpleAnimation(stage::Sprite* pimple);

    // Per-move effects, one per kind of tool (the tool table says which).
    void brushMoved(const SpaTool& tool, stage::Vec2 at);
    void showerMoved(const SpaTool& tool, stage::Vec2 at);
    void towelMoved(const SpaTool& tool, stage::Vec2 at);
    void massageMoved(const SpaTool& tool, stage::Vec2 at);
    void darkCircleRemoverMoved(const SpaTool& tool, stage::Vec2 at);
    void smokeMoved(const SpaTool& tool, stage::Vec2 at);
    void cutterMoved(const SpaTool& tool, stage::Vec2 at);
    void pimpleRemoverMoved(const SpaTool& tool, stage::Vec2 at);
    // What a release does beyond the common steps.
    void parkShowerWater();
    void hideSmoke();
    void logPimpleCounter();

    ScreenRatios ratios{};

    stage::Sprite* background = nullptr;
    stage::Sprite* character = nullptr;
    stage::Sprite* headTowel = nullptr;
    stage::Sprite* lips = nullptr;
    stage::Sprite* eyeBrow = nullptr;
    stage::Sprite* closedEyes = nullptr;
    stage::Sprite* darkCircles = nullptr;
    stage::Sprite* dirtyFace = nullptr;
    stage::Sprite* dirtyFaceArea = nullptr;
    std::array<stage::Sprite*, PimpleCount + 1> pimples{};
    // hairUp 1–4, hairDown 1–3, extraLeft 1–4, extraLeftDown 1–3: the order the tools test them in.
    std::array<stage::Sprite*, HairCount + 1> extraHairs{};
    bool extraHairActive = true;
    int cutCount = 0;
    std::array<stage::Sprite*, MaskCount + 1> masks{};
    std::unique_ptr<RevealTexture> reveal;
    stage::RenderTexture* faceTexture = nullptr;
    stage::Sprite* brush = nullptr;
    stage::Sprite* dummyDot = nullptr;
    std::array<stage::Sprite*, DropCount + 1> waterDrops{};
    stage::ParticleSystem* showerWater = nullptr;
    stage::ParticleSystem* smoke = nullptr;
    stage::Sprite* bottomPanel = nullptr;
    stage::ui::ScrollView* toolPanel = nullptr;
    stage::Size toolPanelSize;
    stage::Size toolPanelInnerSize;
    std::array<stage::ui::Button*, ButtonCount + 1> toolButtons{};
    stage::ui::Button* finishButton = nullptr;

    stage::Sprite* useBrush1 = nullptr;
    stage::Sprite* useShower = nullptr;
    stage::Sprite* useTowel = nullptr;
    stage::Sprite* useBrush3 = nullptr;
    stage::Sprite* useBrush2 = nullptr;
    stage::Sprite* useMasaj = nullptr;
    stage::Sprite* useDarkCircleRemover = nullptr;
    stage::Sprite* smokeTool = nullptr;
    stage::Sprite* cutterTool = nullptr;
    stage::Sprite* usePimpleRemover = nullptr;

    std::array<bool, ToolCount + 1> toolSelected{};
    std::array<bool, ToolCount + 1> toolHeld{};
    bool scrubberPlaying = false;
    bool showerPlaying = false;
    bool vibratePlaying = false;
    unsigned scrubberSoundId = 0;
    unsigned showerSoundId = 0;
    unsigned vibrateSoundId = 0;
    int pimpleCounter = 0;

    std::unique_ptr<SettingsBar> bar;

private:
    // The build, in the order of the screen's layout.
    stage::Sprite* addFullScale(std::string_view file, std::string name, int z, stage::Vec2 designAt,
                                float scale = 1);
    void buildToolPanel();
    void buildFace();
    void buildTools();

    // Choosing a tool.
    void setUpMask(const MaskSetup& setup);
    void restoreFace();
    void selectTool(int k);

    // Dragging.
    [[nodiscard]] stage::Sprite* pictureOf(const SpaTool& tool) const;
    [[nodiscard]] bool dotMeets(const stage::Node* node) const;
    void stampAt(stage::Vec2 at);
    void startLoop(const LoopSound& loop);
    void stopLoop(const LoopSound& loop);
};
