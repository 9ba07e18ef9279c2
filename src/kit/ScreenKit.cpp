/*
 * Measures the screen against the design grid and makes the sprites, scroll views, pulses and
 * fades that screens share. The factories return plain pointers to nodes that their parent owns.
 * The pulses go to absolute scales, so a caller passes the scale at which the node should come to
 * rest.
 */
#include "kit/ScreenKit.h"

#include "stage/scene/transition_fade.h"

using namespace stage;

ScreenRatios ScreenRatios::current() {
    const Size size = director().visibleSize();
    // A visible size of 1080 x 1920 gives 1080 / 768 = 1.40625 and 1920 / 1024 = 1.875, so
    // uniform() is about 1.64.
    return {size, size.width / DesignGrid.width, size.height / DesignGrid.height};
}

Sprite* addSprite(Node& parent, std::string_view file, std::string name, int z) {
    Sprite* sprite = parent.addChild(Sprite::create(file), z);
    sprite->setName(std::move(name));
    return sprite;
}

ui::ScrollView* makeScrollView(Node& parent, const ScreenRatios& ratios, ScrollViewSetup setup) {
    auto view = ui::ScrollView::create();
    view->setDirection(setup.direction);
    view->setBounceEnabled(true);
    view->setTouchEnabled(true);
    view->setContentSize(setup.window);
    view->setPosition(ratios.at(setup.at.x, setup.at.y));
    view->setScale(ratios.SCALE_RATIO_X, ratios.SCALE_RATIO_Y);
    // After the window: the inner area is never smaller than it.
    view->setInnerContainerSize(setup.inner);
    return named(parent.addChild(std::move(view), setup.z), std::move(setup.name));
}

std::string indexed(std::string_view name, int index) { return std::string(name) + "[" + std::to_string(index) + "]"; }

// With a base scale of 2 the node goes to 1.8 and back to 2, whatever scale it had before.
TimedPtr pressPulse(float baseScale) {
    return Sequence::create(ScaleTo::create(0.1, 0.9f * baseScale), ScaleTo::create(0.1, baseScale));
}

TimedPtr barPulse(float baseScale) {
    return Sequence::create(ScaleTo::create(0.5, 0.95f * baseScale), ScaleTo::create(0.5, baseScale));
}

// One round lasts 2.7 s: a wait of 2 s and seven steps of 0.1 s. It ends at 0.7 × the uniform
// scale, where the button rests during the next wait.
ActionPtr moreWobble(const ScreenRatios& r) {
    const float x = r.SCALE_RATIO_X;
    const float y = r.SCALE_RATIO_Y;
    return RepeatForever::create(
        Sequence::create(DelayTime::create(2), ScaleTo::create(0.1, 0.7f * x, 0.9f * y),
                         ScaleTo::create(0.1, 0.6f * x, 0.7f * y), ScaleTo::create(0.1, 0.7f * x, 0.6f * y),
                         ScaleTo::create(0.1, 0.6f * x, 0.7f * y), ScaleTo::create(0.1, 0.6f * x, 0.7f * y),
                         ScaleTo::create(0.1, 0.6f * x, 0.6f * y), ScaleTo::create(0.1, 0.7f * r.uniform())));
}

void replaceWithFade(std::unique_ptr<Scene> next) {
    director().replaceScene(TransitionFade::create(1.0f, std::move(next)));
}
