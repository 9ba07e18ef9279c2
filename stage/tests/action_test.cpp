/*
 * Checks action timing by stepping the stage in frames of 1/60 s and reading the node's state
 * between them. The tests cover the exact end of an action, time carried between steps, parallel
 * actions, easing, and what happens when a node is removed or animation stops midway.
 */
#include <gtest/gtest.h>

#include "stage/action/actions.h"
#include "stage/scene/node.h"
#include "test_support.h"

namespace stage {
namespace {

using Actions = testing::StageTest;

TEST_F(Actions, AnActionOfDSecondsIsDoneAtTheFirstFrameAtOrAfterD) {
    Node* n = scene().addChild(Node::create());
    n->runAction(MoveTo::create(0.1, {60, 0}));
    frames(3);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    // Five frames make 0.083 s, so the action must still be listed; the sixth reaches 0.1 s and
    // ends it.
    frames(2);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_FLOAT_EQ(n->position().x, 60);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(Actions, ASequenceHandsLeftOverTimeToItsNextStep) {
    Node* n = scene().addChild(Node::create());
    // 0.025 s ends mid-frame; the move must get the rest of that frame.
    n->runAction(Sequence::create(DelayTime::create(0.025), MoveTo::create(1.0, {100, 0})));
    frames(2);  // 0.0333 s: 0.00833 s into the move
    EXPECT_NEAR(n->position().x, 100 * (2.0 / 60 - 0.025), 1e-3);
}

TEST_F(Actions, RepeatForeverDoesNotDrift) {
    Node* n = scene().addChild(Node::create());
    int calls = 0;
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { ++calls; }))));
    frames(60 * 100);  // 100 s: exactly 400 loops if nothing is lost per loop
    EXPECT_EQ(calls, 400);
}

TEST_F(Actions, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    Node* n = scene().addChild(Node::create());
    n->runAction(Spawn::create(MoveTo::create(0.5, {10, 0}), RotateBy::create(1.0, 360)));
    // At 0.5 s the move is complete and the turn is halfway, so the spawn still counts as one
    // running action.
    frames(30);
    EXPECT_FLOAT_EQ(n->position().x, 10);
    EXPECT_NEAR(n->rotation(), 180, 0.5);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(30);
    EXPECT_FLOAT_EQ(n->rotation(), 360);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(Actions, EaseBackOutOvershootsThenEndsExactlyOnTarget) {
    Node* n = scene().addChild(Node::create());
    n->runAction(EaseBackOut::create(MoveTo::create(0.7, {100, 0})));
    float highest = 0;
    // 42 frames are the full 0.7 s. The peak is sampled after each frame, as the overshoot is gone
    // by the end.
    for (int i = 0; i < 42; ++i) {
        frames(1);
        highest = std::max(highest, n->position().x);
    }
    EXPECT_GT(highest, 105);
    EXPECT_FLOAT_EQ(n->position().x, 100);
}

TEST_F(Actions, ScaleRotateFadeShowHideAndSeveralActionsAtOnce) {
    Node* n = scene().addChild(Node::create());
    n->setRotation(350);
    n->runAction(ScaleTo::create(0.2, 0.5f, 2));
    n->runAction(FadeTo::create(0.2, 55));
    n->runAction(RotateTo::create(0.2, 10));  // the short way: through 360
    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1), Show::create()));
    frames(1);
    EXPECT_FALSE(n->isVisible());
    // Six frames in all, 0.1 s: the delay is over and the rest is halfway. Opacity is midway from
    // 255 to 55, that is 155, and rotation midway from 350 to 370.
    frames(5);
    EXPECT_TRUE(n->isVisible());
    EXPECT_NEAR(n->rotation(), 360, 0.5);
    EXPECT_NEAR(n->opacity(), 155, 1);
    frames(6);
    EXPECT_EQ(n->opacity(), 55);
    EXPECT_FLOAT_EQ(n->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(n->scaleY(), 2);
    // The angle is left at 370, not wrapped back to 10.
    EXPECT_NEAR(n->rotation(), 370, 1e-3);
}

TEST_F(Actions, ACallbackMayRemoveItsOwnNode) {
    Node* n = scene().addChild(Node::create());
    // The node goes away while its own sequence is running with a move still to come; the manager
    // must drop that too and end up empty.
    n->runAction(Sequence::create(DelayTime::create(0.05), CallFunc::create([n] { n->removeFromParent(); }),
                                  MoveTo::create(1, {5, 5})));
    frames(10);
    EXPECT_TRUE(scene().children().empty());
    EXPECT_EQ(director().actionManager().size(), 0u);
}

TEST_F(Actions, StoppedAnimationFreezesActions) {
    Node* n = scene().addChild(Node::create());
    n->runAction(MoveTo::create(1, {60, 0}));
    frames(30);
    director().stopAnimation();
    // These frames must neither move the node nor be made up later: after the restart it still
    // takes 30 frames to cover the second half.
    frames(100);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    director().startAnimation();
    frames(30);
    EXPECT_FLOAT_EQ(n->position().x, 60);
}

}  // namespace
}  // namespace stage
