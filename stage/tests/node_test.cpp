/*
 * Checks a scene node's geometry and its place in the tree. The box cases set anchor, position,
 * scale and rotation on a lone 40 × 20 node and compare the box it reports with one worked out by
 * hand. The tree tests hang nodes under the fixture's scene and look at child order, world
 * transforms, name lookup and what the director still counts after a removal.
 */
#include <gtest/gtest.h>

#include "stage/scene/node.h"
#include "test_support.h"

namespace stage {
namespace {

std::unique_ptr<Node> sized(float w, float h, Vec2 anchor = {0.5f, 0.5f}) {
    auto n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    return n;
}

struct BoxCase {
    const char* what;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.what; }

class BoundingBox : public testing::StageTest, public ::testing::WithParamInterface<BoxCase> {};

// The anchor is the point that lands on the position and stays put under scale and rotation. In
// the scaled case 40 × 20 becomes 80 × 10, so the origin is 100 - 40 = 60 and 200 - 5 = 195.
TEST_P(BoundingBox, FollowsAnchorScaleAndRotation) {
    const BoxCase& c = GetParam();
    auto n = sized(40, 20, c.anchor);
    n->setPosition(100, 200);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    const Rect box = n->boundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3) << c.what;
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3) << c.what;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.what;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(BoxCase{"centred", {0.5f, 0.5f}, 1, 1, 0, {{80, 190}, {40, 20}}},
                      BoxCase{"lower-left anchor", {0, 0}, 1, 1, 0, {{100, 200}, {40, 20}}},
                      BoxCase{"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, {{60, 195}, {80, 10}}},
                      BoxCase{"a quarter turn swaps the sides", {0.5f, 0.5f}, 1, 1, 90, {{90, 180}, {20, 40}}},
                      BoxCase{"zero scale is empty", {0.5f, 0.5f}, 0, 0, 0, {{100, 200}, {0, 0}}}));

using NodeTree = testing::StageTest;

std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const auto& c : parent.children()) out.push_back(c->name());
    return out;
}

// The tree owns the new node; the returned pointer only borrows it.
Node* named(Node& parent, const char* name, int z) {
    Node* n = parent.addChild(Node::create(), z);
    n->setName(name);
    return n;
}

TEST_F(NodeTree, EqualZDrawsInArrivalOrderAndAChangedZGoesLastAmongItsEquals) {
    Node& root = scene();
    named(root, "a", 1);
    Node* b = named(root, "b", 0);
    named(root, "c", 1);
    named(root, "d", 0);
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "d", "a", "c"}));

    // b joins the z 1 group behind c, although it was added to the scene before c.
    b->setLocalZOrder(1);
    EXPECT_EQ(names(root), (std::vector<std::string>{"d", "a", "c", "b"}));
    b->setLocalZOrder(1);  // unchanged z keeps its place
    EXPECT_EQ(names(root), (std::vector<std::string>{"d", "a", "c", "b"}));
}

TEST_F(NodeTree, WorldBoxComposesParentTransforms) {
    Node* parent = scene().addChild(sized(100, 100, {0, 0}));
    parent->setPosition(50, 60);
    parent->setScale(2);
    Node* child = parent->addChild(sized(10, 10));
    child->setPosition(5, 5);
    const Rect box = child->worldBoundingBox();
    // The child, centred on (5, 5), starts at the parent's (0, 0), which lies at (50, 60) in the
    // world; the parent's scale turns 10 into 20. Going back, (60 - 50) / 2 = 5.
    EXPECT_FLOAT_EQ(box.origin.x, 50);
    EXPECT_FLOAT_EQ(box.origin.y, 60);
    EXPECT_FLOAT_EQ(box.size.width, 20);
    EXPECT_NEAR(child->convertToNodeSpace({60, 70}).x, 5, 1e-4);
}

TEST_F(NodeTree, FindByNameSearchesDepthFirstInDrawingOrder) {
    Node* top = named(scene(), "x", 5);
    named(*top, "target", 0)->setPosition(1, 0);
    Node* low = named(scene(), "y", 0);
    named(*low, "target", 0)->setPosition(2, 0);
    // "x" was added first but has z 5, so "y" with z 0 is searched before it and its target, at 2,
    // is found.
    EXPECT_EQ(scene().findByName("target")->position().x, 2);
}

TEST_F(NodeTree, RemovedNodesTakeTheirActionsTimersAndListenersAlong) {
    Node* n = scene().addChild(Node::create());
    // Both nodes use the key "tick", and the count of 2 below shows that one does not replace the
    // other's timer.
    n->addChild(Node::create())->schedule([](float) {}, 0.1f, "tick");
    n->schedule([](float) {}, 0.1f, "tick");
    n->addTouchListener({});
    EXPECT_EQ(director().scheduler().size(), 2u);
    EXPECT_EQ(director().touchDispatcher().size(), 1u);
    n->removeFromParent();
    EXPECT_EQ(director().scheduler().size(), 0u);
    EXPECT_EQ(director().touchDispatcher().size(), 0u);
}

}  // namespace
}  // namespace stage
