#include <gtest/gtest.h>

#include <sstream>

#include "pixels.h"
#include "stage/director/application.h"
#include "stage/director/director.h"
#include "stage/host/headless_host.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"

namespace stage {
namespace {

using namespace stage::testing;

// A red square that walks right one pixel a frame for half a second and then stands. The
// faulty one repaints its picture at frame 45 behind the engine's back, which no damage covers.
class WalkingSquare : public Application {
public:
    explicit WalkingSquare(bool faulty) : faulty_(faulty) {}

    bool applicationDidFinishLaunching() override {
        auto scene = Scene::create();
        auto* square = scene->addChild(Sprite::create("square.png"));
        square->setTexture(picture_, "square.png");
        square->setPosition(50, 40);
        square->schedule(
            [this, square](float) {
                const unsigned long frame = director().frames();
                if (frame <= 30) square->setPosition(square->position().x + 1, 40);
                if (faulty_ && frame == 45) std::fill_n(picture_->pixels(), 100, argb(Blue));
            },
            0, "walk");
        director().runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    bool faulty_;
    std::shared_ptr<Texture> picture_ = solid(10, 10, Red);
};

struct Outcome {
    int status;
    std::string out, err;
};

Outcome play(const std::string& script, bool faulty, bool check) {
    HostOptions options;
    options.designSize = {100, 80};
    options.program = "square";
    options.headless = true;
    options.checkDamage = check;
    HeadlessHost host(std::move(options));
    WalkingSquare app(faulty);
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = host.run(app, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(DamageCheck, FramesCountsWhatWasComposedSinceItLastAsked) {
    const Outcome r = play("wait 0.5\nframes\nwait 1\nframes\n", false, true);
    EXPECT_EQ(r.status, 0) << r.err;
    // The first frame is composed whole; each step after covers the square before and
    // after the step (11 × 10 pixels) and a pixel round it.
    EXPECT_NE(r.out.find("[0.500] frames count=30 composed=30 pixels=" + std::to_string(100 * 80 + 29 * 13 * 12)),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[1.500] frames count=60 composed=0 pixels=0"), std::string::npos) << r.out;
}

TEST(DamageCheck, AChangeNoDamageCoversStopsTheDriverWithStatus3) {
    const Outcome faulty = play("wait 1\nstate\n", true, true);
    EXPECT_EQ(faulty.status, 3);
    EXPECT_EQ(faulty.err, "damage-mismatch frame=45 box=75,35,10,10\n");
    EXPECT_EQ(faulty.out.find("state"), std::string::npos) << "the script ends there";

    const Outcome unchecked = play("wait 1\n", true, false);
    EXPECT_EQ(unchecked.status, 0) << "only looked for when asked";
}

}  // namespace
}  // namespace stage
