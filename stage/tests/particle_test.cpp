/*
 * Checks particle emitters from the property-list text to the drawn pixels. Tests build small
 * plists from key and value strings, then either hand the text straight to the parser or write it
 * to a temporary resource folder for the particle system to load. They step the director by whole
 * frames, 60 to the second, and look at particle counts, log lines and single pixels. Log lines
 * pile up across steps, so the tests that count them in a loop clear them before each case.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pixels.h"
#include "stage/render/png.h"
#include "stage/scene/particle_system.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;

// The entries go in unescaped, so a test can also pass broken or unusual values through it.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
           "</dict>\n</plist>\n";
}
std::string real(const char* key, double v) {
    return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>\n";
}

// Gives each test its own resource folder holding dot.png, and a frame of 80 × 40 pixels, small
// enough to compare whole.
class Particles : public StageTest {
protected:
    // The base fixture is set up first, then the picture and the resource root, so that a plist
    // loaded later in the test can find its texture.
    void SetUp() override {
        StageTest::SetUp();
        writePng(*solid(4, 4, White), folder.path() / "dot.png");
        director().files().setRoot(folder.path());
        director().setFrameSize({80, 40});
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line of a test loads it.
    void write(const char* name, const std::string& text) { std::ofstream(folder.path() / name) << text; }

    // Still dots of 4 × 4 white pixels, one a second, each living ten seconds.
    static std::string stillDots(double duration = -1) {
        // The emission rate follows from maxParticles / particleLifespan, here 10 / 10 = 1 a
        // second. Start and finish size are equal so the dots keep their 4 pixels as they age, and
        // the default duration of -1 emits without end.
        return plist(real("maxParticles", 10) + real("duration", duration) + real("particleLifespan", 10) +
                     real("startParticleSize", 4) + real("finishParticleSize", 4) + real("finishColorAlpha", 1) +
                     "<key>textureFileName</key><string>dot.png</string>\n");
    }

    // A member, so the files outlast every system that a test creates from them.
    TempFolder folder;
};

TEST_F(Particles, AFileThatCannotBeReadIsLoggedOnceAndEmitsNothing) {
    write("notxml.plist", "this is not <xml");
    // Well-formed XML, but with an array where the dictionary belongs, which must give a different
    // reason from text that is not XML.
    write("nodict.plist", "<plist><array/></plist>");
    write("radial.plist", plist(real("maxParticles", 10) + real("emitterType", 1)));
    write("badnumber.plist", plist(real("maxParticles", 10) + "<key>speed</key><real>fast</real>"));
    // 4e9 is a valid number but more than a 32-bit int can hold (2147483647).
    write("greedy.plist", plist(real("maxParticles", 4e9)));
    // Common number parsers accept the words nan and inf, so these two cases make sure that such
    // values are refused as not being numbers.
    write("nan.plist", plist(real("maxParticles", 10) + "<key>speed</key><real>nan</real>"));
    write("infinite.plist", plist(real("maxParticles", 10) + "<key>angle</key><real>-inf</real>"));
    const struct {
        const char* file;
        // The end of the expected log line, after the file name.
        const char* reason;
    } cases[] = {{"missing.plist", "no such file"},
                 {"notxml.plist", "not XML"},
                 {"nodict.plist", "no property-list dictionary"},
                 {"radial.plist", "only gravity emitters (emitterType 0) are supported"},
                 {"badnumber.plist", "key 'speed' is not a number"},
                 {"greedy.plist", "maxParticles is out of range"},
                 {"nan.plist", "key 'speed' is not a number"},
                 {"infinite.plist", "key 'angle' is not a number"},
                 {"../outside.plist", "outside the resource folder"}};
    for (const auto& c : cases) {
        // Only the lines of this case may count. Loading and the 30 frames after it must together
        // give exactly one, so a failed system may not log again as it runs.
        logLines.clear();
        ParticleSystem* system = scene().addChild(ParticleSystem::create(c.file));
        frames(30);
        EXPECT_EQ(system->particleCount(), 0u) << c.file;
        ASSERT_EQ(logLines.size(), 1u) << c.file;
        EXPECT_EQ(logLines[0], std::string("particles: cannot read '") + c.file + "': " + c.reason);
        // Taken out so that the next case runs with no earlier system in the scene.
        system->removeFromParent();
    }
}

// clang-format off
const char* const numberKeys[] = {"duration", "particleLifespan", "particleLifespanVariance", "angle",
                                  "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
                                  "sourcePositionVariancex", "sourcePositionVariancey", "startParticleSize",
                                  "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
                                  "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance"};
// clang-format on
const char* const colourKeys[] = {"startColor", "startColorVariance", "finishColor", "finishColorVariance"};

// Each key gets a value of its own, so a key read into the wrong field shows up. The 19 number
// keys get 1 to 19 and the 16 colour channels go on with 0.20 to 0.35. The order of the key tables
// must match the order of the fields listed below.
TEST_F(Particles, EveryKeyOfTheFileIsRead) {
    std::string entries;
    const auto& keys = numberKeys;
    double value = 1;
    for (const char* key : keys) entries += real(key, value++);
    for (const char* prefix : colourKeys) {
        for (const char* channel : {"Red", "Green", "Blue", "Alpha"})
            entries += real((std::string(prefix) + channel).c_str(), value++ / 100);
    }
    entries +=
        "<key>maxParticles</key><integer>42</integer><key>emitterType</key><integer>0</integer>"
        "<key>textureFileName</key><string>dot.png</string>"
        "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>";
    const EmitterConfig c = parseEmitterConfig(plist(entries), "all.plist");
    // No line means that none of the values was refused or limited.
    EXPECT_TRUE(logLines.empty());
    // clang-format off
    const float read[] = {c.duration, c.lifespan, c.lifespanVariance, c.angle, c.angleVariance, c.speed,
                          c.speedVariance, c.gravity.x, c.gravity.y, c.positionVariance.x, c.positionVariance.y,
                          c.startSize, c.startSizeVariance, c.finishSize, c.finishSizeVariance, c.rotationStart,
                          c.rotationStartVariance, c.rotationEnd, c.rotationEndVariance};
    // clang-format on
    for (std::size_t i = 0; i < std::size(read); ++i) EXPECT_EQ(read[i], static_cast<float>(i + 1)) << keys[i];
    const Color4F colours[] = {c.startColor, c.startColorVariance, c.finishColor, c.finishColorVariance};
    for (std::size_t i = 0; i < 4; ++i) {
        // The first colour starts at 20 / 100 = 0.20 and each next one 0.04 higher. Alpha is the
        // fourth channel, hence 0.03 above red.
        const float first = static_cast<float>(20 + 4 * i) / 100;
        EXPECT_FLOAT_EQ(colours[i].r, first) << i;
        EXPECT_FLOAT_EQ(colours[i].a, first + 0.03f) << i;
    }
    EXPECT_EQ(c.maxParticles, 42);
    EXPECT_EQ(c.textureFile, "dot.png");
    EXPECT_EQ(c.blend, BlendFunc::AlphaAdditive);
}

// A damaged or hostile file: every number far out of range. The file is refused or its
// numbers brought into range, with one log line, and the emitter then runs and draws
// without overflowing anything (the sanitizers check the conversions).
TEST_F(Particles, NumbersFarOutOfRangeAreLimitedOrRefusedWithOneLogLine) {
    // 1e99 does not fit in a float at all, while 3.4e38 just fits and would overflow in the first
    // sum or product. -1e99 makes the lifespan negative, which is refused rather than limited.
    const struct {
        double value;
        // Only the start of the line is compared, since the limited keys that follow make it long.
        const char* logged;
    } cases[] = {{1e99, "particles: 'wild.plist': out of range, limited: duration, particleLifespan, "},
                 {3.4e38, "particles: 'wild.plist': out of range, limited: duration, particleLifespan, "},
                 {-1e99, "particles: cannot read 'wild.plist': particleLifespan must be positive"}};
    for (const auto& c : cases) {
        // maxParticles stays at a valid value, so the emitter has particles to run with once the
        // other numbers are limited.
        std::string entries = real("maxParticles", 10000) + "<key>textureFileName</key><string>dot.png</string>";
        std::vector<std::string> keys(std::begin(numberKeys), std::end(numberKeys));
        for (const char* prefix : colourKeys) {
            for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) keys.push_back(std::string(prefix) + channel);
        }
        keys.insert(keys.end(), {"blendFuncSource", "blendFuncDestination"});
        for (const auto& key : keys) entries += "<key>" + key + "</key><real>" + std::to_string(c.value) + "</real>";
        logLines.clear();
        const EmitterConfig config = parseEmitterConfig(plist(entries), "wild.plist");
        ASSERT_EQ(logLines.size(), 1u) << c.value;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(logLines[0].rfind(c.logged, 0), 0u) << logLines[0];
        if (c.value > 0) {
            // The single line must name each key that was limited, the blend keys and colour
            // channels included.
            for (const auto& key : keys) EXPECT_NE(logLines[0].find(key), std::string::npos) << key;
        }
        // Built from the parsed config directly, so no file is written. The refused config is run
        // and drawn as well, but only limited ones must emit.
        ParticleSystem* system = scene().addChild(std::make_unique<ParticleSystem>(config));
        frames(90);
        EXPECT_LE(system->particleCount(), 10000u);
        if (c.value > 0) {
            EXPECT_GT(system->particleCount(), 0u);
        }
        (void)drawFrame();
        system->removeFromParent();
    }
}

TEST_F(Particles, AFiniteEmitterStopsByItselfAndItsParticlesDieOut) {
    // 20 particles over a lifespan of 0.25 s: 80 a second, for half a second.
    write("burst.plist", plist(real("maxParticles", 20) + real("duration", 0.5) + real("particleLifespan", 0.25)));
    write("forever.plist", plist(real("maxParticles", 20) + real("duration", -1) + real("particleLifespan", 0.25)));
    ParticleSystem* burst = scene().addChild(ParticleSystem::create("burst.plist"));
    ParticleSystem* forever = scene().addChild(ParticleSystem::create("forever.plist"));
    // 15 frames are 0.25 s, one whole lifespan: about 20 particles have come out and the first are
    // about to die, so more than 10 is a loose bound.
    frames(15);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->particleCount(), 10u);
    frames(16);  // 31 frames: past half a second
    EXPECT_FALSE(burst->isActive());
    // 18 frames are 0.3 s, longer than the 0.25 s that the last particle can live.
    frames(18);  // longer than a lifespan later
    EXPECT_EQ(burst->particleCount(), 0u);
    frames(120);
    EXPECT_EQ(burst->particleCount(), 0u) << "a stopped emitter does not start again";
    EXPECT_TRUE(forever->isActive());
    EXPECT_GT(forever->particleCount(), 10u);
}

// Particles are left where they were emitted, in the parent's space: moving the emitter
// does not take them along, and the parent's own placement applies to them.
TEST_F(Particles, EmittedParticlesStayBehindInTheParentsSpace) {
    write("dots.plist", stillDots());
    Node* parent = scene().addChild(Node::create());
    parent->setPosition(10, 0);
    ParticleSystem* system = parent->addChild(ParticleSystem::create("dots.plist"));
    system->setPosition(10, 20);  // world (20, 20)
    frames(66);                   // 1.1 s: one particle
    ASSERT_EQ(system->particleCount(), 1u);
    // Moved after the first particle is out and before the second is due, so the two places can be
    // told apart.
    system->setPosition(50, 20);  // world (60, 20)

    // A particle of size 4 centred on (20, 20) covers pixels 18 … 21.
    Texture frame = drawFrame();
    // If the parent's offset of 10 were left out, the dot would cover columns 8 … 11 and this
    // pixel would be black.
    EXPECT_TRUE(near(at(frame, 19, 19), White, 0));
    EXPECT_TRUE(near(at(frame, 21, 21), White, 0));
    EXPECT_TRUE(near(at(frame, 23, 20), Color4B::Black, 0));
    EXPECT_TRUE(near(at(frame, 60, 20), Color4B::Black, 0));

    // 126 frames in all are 2.1 s, just past the second particle at 2 s.
    frames(60);  // the next particle comes out at the new place
    ASSERT_EQ(system->particleCount(), 2u);
    frame = drawFrame();
    EXPECT_TRUE(near(at(frame, 19, 19), White, 0));
    EXPECT_TRUE(near(at(frame, 60, 20), White, 0));

    system->setVisible(false);
    frame = drawFrame();
    EXPECT_TRUE(near(at(frame, 19, 19), Color4B::Black, 0));
    EXPECT_TRUE(near(at(frame, 60, 20), Color4B::Black, 0));
    // 186 frames are 3.1 s, so the third particle came out while the system was hidden.
    frames(60);
    EXPECT_EQ(system->particleCount(), 3u) << "a hidden system keeps going";
}

TEST_F(Particles, TheSameEmitterGivesTheSameFrames) {
    write("spray.plist",
          plist(real("maxParticles", 40) + real("particleLifespan", 0.8) + real("angleVariance", 180) +
                real("speed", 40) + real("speedVariance", 20) + real("sourcePositionVariancex", 5) +
                real("startParticleSize", 6) + real("startParticleSizeVariance", 3) + real("rotationEndVariance", 90) +
                real("startColorVarianceRed", 0.5) + "<key>textureFileName</key><string>dot.png</string>"));
    // Each run makes a new system, so equal frames require the random numbers to start over with
    // it. The system is removed before the frame is returned, or its particles would show in the
    // second run too.
    const auto run = [this] {
        ParticleSystem* system = scene().addChild(ParticleSystem::create("spray.plist"));
        system->setPosition(40, 20);
        frames(40);
        Texture frame = drawFrame();
        system->removeFromParent();
        return frame;
    };
    const Texture first = run();
    const Texture second = run();
    EXPECT_TRUE(std::equal(first.pixels(), first.pixels() + 80 * 40, second.pixels()));
    // Two empty frames would be equal as well, so at least one pixel must differ from opaque
    // black.
    EXPECT_FALSE(std::all_of(first.pixels(), first.pixels() + 80 * 40, [](std::uint32_t p) { return p == 0xff000000; }))
        << "something was drawn";
}

}  // namespace
}  // namespace stage
