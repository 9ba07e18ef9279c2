#include "WaysOut.h"

#include "GameFixture.h"

#include <map>

#include "stage/director/director.h"
#include "stage/scene/button.h"
#include "stage/scene/layer.h"
#include "stage/scene/scroll_view.h"

using namespace stage;

namespace {

// The ways off each screen the player leaves by a tap; the loading screen leaves by itself.
const std::map<ScreenId, std::vector<std::string>>& waysOfScreens() {
    static const std::map<ScreenId, std::vector<std::string>> ways{
        {ScreenId::MainMenu, {"playButton", "albumButton"}},
        {ScreenId::Album, {"backButton"}},
        {ScreenId::Map, {"activityNames[1]", "activityNames[2]", "activityNames[3]", "activityNames[4]", "homeButton"}},
        {ScreenId::CharacterSelect,
         {"characterNames[1]", "characterNames[2]", "characterNames[3]", "characterNames[4]", "homeButton"}},
        {ScreenId::Spa, {"settingsButton", "menuButton", "finishButton"}},
        {ScreenId::Makeup, {"settingsButton", "menuButton", "toolButtons[14]"}},
        {ScreenId::Dressup, {"settingsButton", "menuButton", "showButton", "homeButton"}},
        {ScreenId::Photo, {"settingsButton", "menuButton", "showButton", "homeButton"}},
    };
    return ways;
}

const Node* screenLayer() {
    const Scene* scene = director().activeScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children()) {
        if (dynamic_cast<const Layer*>(child.get())) return child.get();
    }
    return nullptr;
}

bool shownAll(const Node* n) {
    for (; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool isAncestor(const Node* maybe, const Node* of) {
    for (const Node* n = of->parent(); n; n = n->parent()) {
        if (n == maybe) return true;
    }
    return false;
}

// Whether a touch beginning at `world` would be claimed by this node's own listener.
bool claims(const Node& n, Vec2 world) {
    if (const auto* button = dynamic_cast<const ui::Button*>(&n)) return button->hitTest(world);
    if (const auto* view = dynamic_cast<const ui::ScrollView*>(&n)) {
        return view->isTouchEnabled() && view->isRunning() && shownAll(view) && view->containsWorld(world);
    }
    return false;
}

// Nodes in drawing order: touches go to the listeners of the nodes drawn last first.
void inDrawingOrder(const Node& n, std::vector<const Node*>& out) {
    out.push_back(&n);
    for (const auto& c : n.children()) inDrawingOrder(*c, out);
}

// Why a tap at the centre of `way` would not reach it; empty when it would.
std::string obstacle(const Node& way, const std::vector<const Node*>& order) {
    if (!shownAll(&way)) return "hidden";
    const Rect box = way.worldBoundingBox();
    if (box.empty()) return "no size";
    const Vec2 c = box.center();
    const Size screen = director().visibleSize();
    if (c.x < 0 || c.y < 0 || c.x > screen.width || c.y > screen.height) return "off the screen";
    const auto* button = dynamic_cast<const ui::Button*>(&way);
    if (button && !button->hitTest(c)) return "does not take touches";
    // A sprite is hit-tested by its screen, whose listener comes after every widget on it;
    // a button by its own, after the widgets drawn above it.
    bool above = !button;
    for (const Node* n : order) {
        if (n == &way) {
            above = true;
            continue;
        }
        if (above && !isAncestor(n, &way) && claims(*n, c)) {
            return "under " + (n->name().empty() ? std::string(n->typeName()) : n->name());
        }
    }
    return {};
}

// A way of the active screen and what keeps it out of reach (empty: nothing).
struct WayOut {
    std::string name;
    std::string obstacle;
};

// The ways listed for the screen of that layer; null when it has none listed.
const std::vector<std::string>* listedWays(const Node& layer) {
    const ScreenRow* row = screenRowNamed(layer.typeName());
    return row ? waysOf(row->id) : nullptr;
}

// The listed ways of the active screen, in their order. Of several nodes of one name, a tap
// reaches the way when it reaches any; else the first one's obstacle counts.
std::vector<WayOut> waysOut(const std::vector<std::string>& listed) {
    std::vector<WayOut> out;
    std::vector<const Node*> order;
    inDrawingOrder(*director().activeScene(), order);
    for (const std::string& name : listed) {
        WayOut& way = out.emplace_back(WayOut{name, "not built"});
        bool seen = false;
        for (const Node* n : order) {
            if (n->name() != name) continue;
            std::string why = obstacle(*n, order);
            if (!seen || why.empty()) way.obstacle = std::move(why);
            seen = true;
            if (way.obstacle.empty()) break;
        }
    }
    return out;
}

}  // namespace

const std::vector<std::string>* waysOf(ScreenId screen) {
    const auto ways = waysOfScreens().find(screen);
    return ways == waysOfScreens().end() ? nullptr : &ways->second;
}

bool needsWayOut() {
    const Node* layer = screenLayer();
    return layer && director().acceptsTouches() && listedWays(*layer);
}

std::vector<std::string> reachableWaysOut() {
    std::vector<std::string> reachable;
    const Node* layer = screenLayer();
    const std::vector<std::string>* listed = layer ? listedWays(*layer) : nullptr;
    if (!listed) return reachable;
    for (const WayOut& way : waysOut(*listed)) {
        if (way.obstacle.empty()) reachable.push_back(way.name);
    }
    return reachable;
}

std::string describeWaysOut() {
    const Node* layer = screenLayer();
    if (!layer) return "no screen";
    std::string out = std::string(layer->typeName()) + ":";
    const std::vector<std::string>* listed = listedWays(*layer);
    if (!listed) return out + " (no ways listed)";
    for (const WayOut& way : waysOut(*listed)) {
        out += " " + way.name + " (" + (way.obstacle.empty() ? "reachable" : way.obstacle) + ")";
    }
    return out;
}
