#include "platform/AudioService.h"
#include "shell/GameState.h"
#include "spa/OpacitySteps.h"
#include "spa/SpaLayout.h"
#include "spa/SpaTools.h"
#include "stage/base/log.h"

using namespace stage;

namespace {

constexpr int SnipsUntilHairsStayAway = 14;

}  // namespace

void SpaView::darkCircleRemoverMoved(const SpaTool& tool, Vec2 at) {
    pictureOf(tool)->setPosition(at);
    dummyDot->setPosition(at);
    if (dotMeets(darkCircles) && darkCircles->opacity() != 0) lowerOpacity(darkCircles, 1);
}

// The smoke is the tool's child, so it travels with it.
void SpaView::smokeMoved(const SpaTool& tool, Vec2 at) {
    pictureOf(tool)->setPosition(at);
    smoke->setVisible(true);
}

void SpaView::hideSmoke() { smoke->setVisible(false); }

// The tweezers' tips are left of the finger; one hair at most per move.
void SpaView::cutterMoved(const SpaTool& tool, Vec2 at) {
    pictureOf(tool)->setPosition(at);
    dummyDot->setPosition(at.x - 100, at.y + 25);
    for (int n = 1; n <= HairCount; ++n) {
        if (!dotMeets(extraHairs[n])) continue;
        eyebrowcutterAnimation(cutterTool);
        extraHairs[n]->runAction(MoveTo::create(1.0, ratios.at(ExtraHairs[n - 1].fallX, HairFallY)));
        return;
    }
}

void SpaView::eyebrowcutterAnimation(Sprite* sprite) {
    if (MUSIC == 1) AudioService::playSound("Twizzer.mp3", false);
    ++cutCount;
    sprite->runAction(Animate::create({"use_hairCutter.png", "spa_Tool_16.png"}, 0.2));
    if (cutCount == SnipsUntilHairsStayAway) extraHairActive = false;
}

// The loop of the remover is left of and above the finger. A popped pimple keeps its
// place at no size, and its empty box still counts as met.
void SpaView::pimpleRemoverMoved(const SpaTool& tool, Vec2 at) {
    pictureOf(tool)->setPosition(at);
    dummyDot->setPosition(at.x - 70, at.y + 30);
    for (int n = 1; n <= PimpleCount; ++n) {
        if (!dotMeets(pimples[n])) continue;
        pimpleAnimation(pimples[n]);
        return;
    }
}

void SpaView::pimpleAnimation(Sprite* pimple) {
    pimple->runAction(Sequence::create(Animate::create({"pimple_2.png", "pimple_3.png"}, 1.0), ScaleTo::create(0, 0)));
}

void SpaView::logPimpleCounter() { stage::log("Counter :%d", pimpleCounter); }
