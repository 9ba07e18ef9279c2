// Full redraws of the game's busiest screen, makeup, with its pictures as loaded (trimmed to
// their visible pixels) and with the same pictures whole again (their transparent margins
// back), at 768 × 1024 and 1080 × 1920. Prints the medians, the whole / trimmed ratios and
// how many screens' worth of picture pixels a frame composes.
//
//   trim_bench [Google Benchmark flags]   (default: 15 interleaved repetitions, medians)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "game_launch.h"
#include "makeup/MakeupView.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/scene/sprite.h"

namespace {

using namespace stage;

// The same picture with every pixel kept.
std::shared_ptr<const Texture> whole(const Texture& picture) {
    auto t = std::make_shared<Texture>(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) t->pixels()[y * picture.width() + x] = picture.wordAt(x, y);
    }
    return t;
}

void forEachNode(Node& node, const auto& f) {
    f(node);
    for (const auto& child : node.children()) forEachNode(*child, f);
}

bool shown(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return node.opacity() > 0;
}

// The makeup screen as the player first sees it; with `wholePictures`, every sprite shows
// its picture whole.
void openMakeup(Size screen, bool wholePictures) {
    launchGame(screen);
    director().replaceScene(MakeupView::createScene());
    for (int i = 0; i < 120; ++i) director().mainLoop();  // its entrance over
    if (!wholePictures) return;
    std::map<const Texture*, std::shared_ptr<const Texture>> copies;
    forEachNode(*director().runningScene(), [&](Node& n) {
        auto* sprite = dynamic_cast<Sprite*>(&n);
        if (!sprite || sprite->texture().empty()) return;
        auto& copy = copies[&sprite->texture()];
        if (!copy) copy = whole(sprite->texture());
        sprite->setTexture(copy, sprite->textureName());
    });
}

// Screens' worth of pixels a frame composes: what each shown node paints, where it lands on screen.
double screensComposed(Size screen) {
    const Rect frame{{}, screen};
    double area = 0;
    forEachNode(*director().runningScene(), [&](Node& n) {
        if (!shown(n)) return;
        const Rect box = n.nodeToWorldTransform().apply(n.paintedRect()).intersection(frame);
        area += static_cast<double>(box.size.width) * box.size.height;
    });
    return area / (static_cast<double>(screen.width) * screen.height);
}

void fullRedraw(benchmark::State& state, bool wholePictures) {
    const Size screen = screenArgument(state);
    openMakeup(screen, wholePictures);
    timeFullRedraws(state);
    state.counters["screens"] = screensComposed(screen);
    director().reset();
}

void trimmedFrame(benchmark::State& state) { fullRedraw(state, false); }
void wholeFrame(benchmark::State& state) { fullRedraw(state, true); }

const BenchKind Kinds[] = {{"trimmed", trimmedFrame}, {"whole", wholeFrame}};

const bool registered = [] {
    registerOnScreens(
        Kinds, [](const char* kind, const BenchScreen& screen) { return "makeup/" + screen.name() + "/" + kind; });
    return true;
}();

// Prints the medians, the whole / trimmed ratios and the screens composed at the end.
class SummaryReporter : public MedianReporter {
protected:
    void summarize() override {
        std::printf("\nmakeup's full redraw: medians, and whole / trimmed ratios\n");
        for (const BenchScreen screen : BenchScreens) {
            const std::string size = screen.name();
            const Run* t = median("makeup/" + size + "/trimmed");
            const Run* w = median("makeup/" + size + "/whole");
            if (!t || !w) continue;
            std::printf("  %-9s whole %7.2f ms (%.1f screens)   trimmed %7.2f ms (%.1f screens)   ratio %.2f\n",
                        size.c_str(), seconds(*w) * 1e3, double(w->counters.at("screens")), seconds(*t) * 1e3,
                        double(t->counters.at("screens")), seconds(*w) / seconds(*t));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    stage::setLogSink({});
    stage::setTraceSink({});
    SummaryReporter reporter;
    return runBenchmarks(argc, argv, reporter);
}
