#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "GameFixture.h"
#include "ScreenSizes.h"
#include "WaysOut.h"
#include "kit/GameState.h"
#include "kit/ScreenKit.h"

using namespace stage;

namespace {

// A child at the screen: taps, double taps, long drags, two fingers, switching apps in
// the middle of things, for minutes of game time, on screens of every shape. After every
// step the game must still make sense, and the screen must keep a way off it. The seed is
// printed; MAKEOVER_RANDOM_SEED gives it back, MAKEOVER_RANDOM_MINUTES plays longer.
struct PlayedOn {
    Size screen;
    unsigned long minutes;  // of game time, unless MAKEOVER_RANDOM_MINUTES says otherwise
};

// Where each screen may lead; every row has its entry.
const std::map<ScreenId, std::set<ScreenId>>& leadsTo() {
    using enum ScreenId;
    static const std::map<ScreenId, std::set<ScreenId>> edges{
        {Loading, {MainMenu, Map, CharacterSelect, Makeup, Dressup, Photo}},
        {MainMenu, {Loading, Album}},
        {Album, {MainMenu}},
        {Map, {MainMenu, CharacterSelect}},
        {CharacterSelect, {Loading, Spa, Makeup, Dressup, Photo}},
        {Spa, {Loading, Spa}},
        {Makeup, {Loading, Makeup}},
        {Dressup, {Loading, Dressup, MainMenu}},
        {Photo, {Loading, Photo, MainMenu}},
    };
    return edges;
}

class RandomPlay : public GameTest, public ::testing::WithParamInterface<PlayedOn> {
protected:
    static unsigned long setting(const char* name, unsigned long fallback) {
        const char* value = std::getenv(name);
        return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
    }

    std::mt19937 random{0};
    std::optional<ScreenId> previous;  // none before the first scene
    std::set<ScreenId> screensSeen;
    std::set<std::string> loopsPlaying;
    std::size_t eventsRead = 0;
    bool mapHasWritten = false;

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    // A point on a named node on the screen (more often one of the ways on), in design
    // units, or a random point.
    std::pair<float, float> target() {
        std::vector<const Node*> named, ways;
        collect(director().activeScene(), named, ways);
        const Size size = director().visibleSize();
        auto pick = [&](const std::vector<const Node*>& from) {
            const Vec2 c = from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))]
                               ->worldBoundingBox()
                               .center();
            return std::pair{c.x * DesignGrid.width / size.width, c.y * DesignGrid.height / size.height};
        };
        if (!ways.empty() && chance(0.25)) return pick(ways);
        if (!named.empty() && chance(0.6)) return pick(named);
        return {uniform(0, DesignGrid.width), uniform(0, DesignGrid.height)};
    }
    static void collect(const Node* node, std::vector<const Node*>& named, std::vector<const Node*>& ways) {
        if (!node || !node->isVisible()) return;
        const Rect box = node->worldBoundingBox();
        const Size screen = director().visibleSize();
        const Vec2 c = box.center();
        const bool onScreen = c.x >= 0 && c.y >= 0 && c.x <= screen.width && c.y <= screen.height;
        if (!node->name().empty() && !box.empty() && onScreen) {
            named.push_back(node);
            if (isWay(node->name())) ways.push_back(node);
        }
        for (const auto& c : node->children()) collect(c.get(), named, ways);
    }

    // A way off the active screen, or its refresh button.
    static bool isWay(const std::string& name) {
        if (name == "refreshButton") return true;
        const ScreenRow* row = screenRowNamed(layerName());
        const std::vector<std::string>* listed = row ? waysOf(row->id) : nullptr;
        return listed && std::find(listed->begin(), listed->end(), name) != listed->end();
    }
    static std::string layerName() {
        const Scene* scene = director().activeScene();
        return scene && !scene->children().empty() ? scene->children().front()->typeName() : "";
    }

    std::string point() {
        auto [x, y] = target();
        return std::to_string(x) + " " + std::to_string(y);
    }

    void step() {
        const int kind = between(0, 99);
        if (kind < 35) {
            play("tap " + point());
        } else if (kind < 45) {
            const std::string p = point();
            play("tap " + p + "\ntap " + p);
        } else if (kind < 65) {
            play("drag " + point() + " " + point() + " " + std::to_string(between(2, 40)));
        } else if (kind < 72) {
            // Two fingers: the second comes and goes while the first drags.
            auto [x, y] = target();
            play("down " + std::to_string(x) + " " + std::to_string(y));
            director().touchDispatcher().began(1, {uniform(0, 700), uniform(0, 1000)}, director().activeScene());
            play("move " + point());
            director().touchDispatcher().moved(1, {uniform(0, 700), uniform(0, 1000)});
            if (chance(0.5)) director().touchDispatcher().ended(1, {10, 10});
            play("move " + point() + "\nup " + point());
            director().touchDispatcher().ended(1, {10, 10});
        } else if (kind < 78) {
            // Away in the middle of a drag or a transition.
            play("down " + point() + "\nmove " + point() + "\nbackground");
            wait(uniform(0, 3));
            play("foreground\nmove " + point() + "\nup " + point());
        } else if (kind < 81) {
            // A finger held still: a grown-up's long press, on the album's cards.
            const std::string p = point();
            play("down " + p);
            wait(uniform(0.5, 1.5));
            play("up " + p);
        } else if (kind < 95) {
            wait(uniform(0, 2));
        } else {
            wait(uniform(5, 12));  // long enough for a loading screen to finish
        }
    }

    void check(unsigned long stepNumber) {
        SCOPED_TRACE("step " + std::to_string(stepNumber));
        auto inRange = [](const char* name, std::int32_t v, std::int32_t lo, std::int32_t hi) {
            EXPECT_TRUE(v >= lo && v <= hi) << name << "=" << v;
        };
        inRange("HAIR_NO", HAIR_NO, 1, 8);
        inRange("EYEBROW_NO", EYEBROW_NO, 1, 4);
        inRange("LIPS_NO", LIPS_NO, 1, 8);
        inRange("BLUSH_NO", BLUSH_NO, 0, 8);
        inRange("EYELINER_NO", EYELINER_NO, 1, 8);
        inRange("EYESHADOW_NO", EYESHADOW_NO, 0, 8);
        inRange("EYEMASKARA_NO", EYEMASKARA_NO, 1, 8);
        inRange("LANCE_NO", LANCE_NO, 1, 8);
        inRange("EARRINGNO", EARRINGNO, 1, 8);
        inRange("MUSIC", MUSIC, 0, 1);
        inRange("Is_Charecter", Is_Charecter, 0, 4);
        EXPECT_TRUE(IS_Level == 1 || IS_Level == 2 || IS_Level == 3 || IS_Level == 6) << "IS_Level=" << IS_Level;
        const int flags = IS_spa + IS_makeup + IS_dressup + IS_Photo;
        for (std::int32_t f : {IS_spa, IS_makeup, IS_dressup, IS_Photo}) inRange("activity flag", f, 0, 1);
        mapHasWritten = mapHasWritten || flags > 0;
        EXPECT_EQ(flags, mapHasWritten ? 1 : 0);

        for (; eventsRead < events.size(); ++eventsRead) {
            const std::string& e = events[eventsRead];
            if (e.starts_with("scene ")) {
                const std::string next = e.substr(6, e.find(' ', 6) - 6);
                const ScreenRow* row = screenRowNamed(next);
                ASSERT_TRUE(row) << "a scene of no screen: " << next;
                const auto& allowed = previous ? leadsTo().at(*previous) : std::set<ScreenId>{ScreenId::Loading};
                EXPECT_TRUE(allowed.count(row->id))
                    << (previous ? screenRow(*previous).name : "none") << " -> " << next;
                previous = row->id;
                screensSeen.insert(row->id);
            } else if (e.starts_with("audio playSound ") && e.find(" loop=1 ") != std::string::npos) {
                loopsPlaying.insert(e.substr(e.rfind(" id=") + 4));
            } else if (e.starts_with("audio stopSound id=")) {
                loopsPlaying.erase(e.substr(19));
            }
        }
        // Every step ends with all fingers up, so no tool is held and no loop may play.
        EXPECT_TRUE(loopsPlaying.empty()) << loopsPlaying.size() << " loop(s) still playing on " << layerName();

        std::size_t nodes = 0;
        countNodes(director().runningScene(), nodes);
        EXPECT_LT(nodes, 3000u) << "on " << layerName();

        if (needsWayOut()) {
            EXPECT_FALSE(reachableWaysOut().empty()) << "no way out: " << describeWaysOut();
        }
    }
    // Plays on this size from launch for that much game time, or until a check fails; the
    // steps taken.
    unsigned long playFor(double minutes) {
        for (const ScreenRow& row : screenRows())
            EXPECT_TRUE(leadsTo().count(row.id)) << "where " << row.name << " leads";
        launch(GetParam().screen);
        // The camera keeps pictures, and the album shows them.
        stage::director().setPicturesFolder(pictures);
        unsigned long steps = 0;
        while (stage::director().time() < minutes * 60 && !HasFailure()) {
            step();
            check(++steps);
        }
        return steps;
    }
    static void countNodes(const Node* n, std::size_t& total) {
        if (!n) return;
        ++total;
        for (const auto& c : n->children()) countNodes(c.get(), total);
    }
};

TEST_P(RandomPlay, TheGameKeepsMakingSense) {
    // A fixed seed by default, so a run that fails fails again the same way.
    const unsigned long seed = setting("MAKEOVER_RANDOM_SEED", 20261222);
    const double minutes = static_cast<double>(setting("MAKEOVER_RANDOM_MINUTES", GetParam().minutes));
    std::cout << "random play: seed " << seed << ", " << minutes << " minutes of game time "
              << "(MAKEOVER_RANDOM_SEED=" << seed << " plays it again)\n";
    random.seed(static_cast<std::mt19937::result_type>(seed));
    RecordProperty("seed", std::to_string(seed));

    const unsigned long steps = playFor(minutes);
    std::cout << "random play: " << steps << " steps; screens seen:";
    for (ScreenId s : screensSeen) std::cout << ' ' << screenRow(s).name;
    std::cout << '\n';
    // Twenty minutes are enough to reach every screen; a shorter run need not.
    if (minutes >= 20) {
        EXPECT_EQ(screensSeen.size(), screenRows().size()) << "every screen is reached";
    }
}

// The design size plays longest; the odd and wide shapes more briefly, to keep the run short.
const PlayedOn screens[] = {{DesignGrid, 20},  {{16, 16}, 6},     {{320, 480}, 6},  {{601, 999}, 6},
                            {{2048, 1536}, 6}, {{3840, 2160}, 6}, {{4096, 4096}, 6}};

std::string screenName(const ::testing::TestParamInfo<PlayedOn>& info) { return sizeName(info.param.screen); }

INSTANTIATE_TEST_SUITE_P(Screens, RandomPlay, ::testing::ValuesIn(screens), screenName);

// A minute at each size with every frame composed inside its damage and compared with the
// frame composed whole, as the driver's --check-damage does.
class RandomPlayUnderDamageCheck : public RandomPlay {};

TEST_P(RandomPlayUnderDamageCheck, EveryFrameComposedInsideItsDamageEqualsTheWholeFrame) {
    random.seed(static_cast<std::mt19937::result_type>(setting("MAKEOVER_RANDOM_SEED", 20261222)));
    checkDamage = true;
    playFor(GetParam().minutes);
}

const PlayedOn checkedScreens[] = {{DesignGrid, 1}, {{1080, 1920}, 1}, {{601, 999}, 1}};

INSTANTIATE_TEST_SUITE_P(Screens, RandomPlayUnderDamageCheck, ::testing::ValuesIn(checkedScreens), screenName);

}  // namespace
