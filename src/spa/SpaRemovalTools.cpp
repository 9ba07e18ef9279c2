#include "kit/GameState.h"
#include "platform/AudioService.h"
#include "spa/OpacitySteps.h"
#include "spa/SpaLayout.h"
#include "spa/SpaView.h"

using namespace stage;

namespace {

constexpr int SnipsUntilHairsStayAway = 14;

}  // namespace

void SpaView::darkCircleRemoverMoved(Vec2 at) {
    Sprite* darkCircles = face_->part(DarkCircles);
    toolPictures_[UseDarkCircleRemover]->setPosition(at);
    dummyDot_->setPosition(at);
    if (dotMeets(darkCircles) && darkCircles->opacity() != 0) lowerOpacity(darkCircles, 1);
}

// The tweezers' tips are left of the finger; one hair at most per move.
void SpaView::cutterMoved(Vec2 at) {
    toolPictures_[CutterTool]->setPosition(at);
    dummyDot_->setPosition(at.x - 100, at.y + 25);
    for (int n = 1; n <= SpaFace::HairCount; ++n) {
        if (!dotMeets(face_->extraHair(n))) continue;
        eyebrowcutterAnimation(toolPictures_[CutterTool]);
        face_->extraHair(n)->runAction(MoveTo::create(1.0, ratios_.at(ExtraHairs[n - 1].fallX, HairFallY)));
        return;
    }
}

void SpaView::eyebrowcutterAnimation(Sprite* sprite) {
    if (MUSIC == 1) AudioService::playSound("Twizzer.mp3", false);
    ++cutCount_;
    sprite->runAction(Animate::create({"use_hairCutter.png", "spa_Tool_16.png"}, 0.2));
    if (cutCount_ == SnipsUntilHairsStayAway) face_->keepHairsAway();
}

// The loop of the remover is left of and above the finger. A popped pimple keeps its
// place at no size, and its empty box still counts as met.
void SpaView::pimpleRemoverMoved(Vec2 at) {
    toolPictures_[UsePimpleRemover]->setPosition(at);
    dummyDot_->setPosition(at.x - 70, at.y + 30);
    for (int n = 1; n <= SpaFace::PimpleCount; ++n) {
        if (!dotMeets(face_->pimple(n))) continue;
        pimpleAnimation(face_->pimple(n));
        return;
    }
}

void SpaView::pimpleAnimation(Sprite* pimple) {
    pimple->runAction(Sequence::create(Animate::create({"pimple_2.png", "pimple_3.png"}, 1.0), ScaleTo::create(0, 0)));
}
