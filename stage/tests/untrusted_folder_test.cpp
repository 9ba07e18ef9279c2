#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "damaged_files.h"
#include "pixels.h"
#include "stage/base/file_locator.h"
#include "stage/render/png.h"
#include "stage/scene/label.h"
#include "stage/scene/particle_system.h"
#include "test_support.h"

namespace stage {
namespace {

namespace fs = std::filesystem;
using namespace stage::testing;

// A resource folder comes from anywhere: a picture pack, a mod, a damaged download. It is
// "res" inside a temporary folder that also holds a file outside it.
class UntrustedFolder : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        fs::create_directories(res / "sub");
        write(base.path() / "outside.png", "secret");
        write(res / "plain.png", "inside");
        write(res / "sub/deep.png", "deeper");
        director().files().setRoot(res);
    }
    static void write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    TempFolder base;
    const fs::path res = base.path() / "res";
};

TEST_F(UntrustedFolder, OnlyRegularFilesInsideTheFolderAreReadAndNeverMoreThanTheLimit) {
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        const fs::path file = res / "damaged.png";
        fs::remove_all(file);
        d.make(file, base.path() / "outside.png");
        auto read = director().files().read("damaged.png", 1u << 20);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read).rfind(d.reason, 0), 0u) << std::get<std::string>(read);
    }

    fs::create_symlink("sub/deep.png", res / "inner.png");
    fs::create_symlink(base.path(), res / "up");
    write(res / "limit.png", std::string(1024, 'x'));
    const struct {
        const char* name;
        std::string result;  // the bytes, or the reason
    } cases[] = {{"plain.png", "inside"},
                 {"inner.png", "deeper"},  // a link that stays inside is followed
                 {"sub/../plain.png", "outside the resource folder"},
                 {"up/outside.png", "outside the resource folder"},
                 {"up/res/plain.png", "inside"},
                 {"/etc/passwd", "outside the resource folder"},
                 {"limit.png", std::string(1024, 'x')},
                 {"missing.png", "no such file"}};
    for (const auto& c : cases) {
        auto read = director().files().read(c.name, 1024);
        const std::string got = std::holds_alternative<FileBytes>(read)
                                    ? std::string(std::get<FileBytes>(read).begin(), std::get<FileBytes>(read).end())
                                    : std::get<std::string>(read);
        EXPECT_EQ(got, c.result) << c.name;
    }
    EXPECT_EQ(std::get<std::string>(director().files().read("limit.png", 1023)), "too large (over 1023 bytes)");

    // The folder itself may be reached through a link.
    fs::create_symlink(res, base.path() / "linked");
    director().files().setRoot(base.path() / "linked");
    EXPECT_TRUE(std::holds_alternative<FileBytes>(director().files().read("inner.png", 1024)));
}

// Each kind of resource refuses each damaged file with one log line naming it, and goes on
// without it: an empty picture, an emitter that emits nothing, labels without text. (Sounds
// are checked with the mixer's tests.)
struct Kind {
    const char* file;
    const char* logged;  // the start of its log line
    std::function<bool(const char* file)> loadsNothing;
};

TEST_F(UntrustedFolder, EveryKindOfResourceRefusesADamagedFileWithOneLogLine) {
    const Kind kinds[] = {
        {"picture.png", "texture: cannot load 'picture.png': ",
         [](const char* f) { return director().textureCache().load(f)->empty(); }},
        {"effect.plist", "particles: cannot read 'effect.plist': ",
         [this](const char* f) {
             ParticleSystem* system = scene().addChild(ParticleSystem::create(f));
             frames(30);
             const bool none = system->particleCount() == 0;
             system->removeFromParent();
             return none;
         }},
        {"fonts/face.ttf", "font: cannot load 'fonts/face.ttf': ",
         [](const char* f) {
             return Label::create("Hello", f, 20)->contentSize() == Size{0, 0};
         }},
    };
    int round = 0;
    for (const Damage& d : damages) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(d.what) + " as " + k.file);
            // A fresh folder each time, as each file is refused only once a run.
            director().files().setRoot(res / std::to_string(++round));
            const fs::path file = res / std::to_string(round) / k.file;
            fs::create_directories(file.parent_path());
            d.make(file, base.path() / "outside.png");
            logLines.clear();
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(k.loadsNothing(k.file));
            ASSERT_EQ(logLines.size(), 1u);
            EXPECT_EQ(logLines[0].rfind(std::string(k.logged) + d.reason, 0), 0u) << logLines[0];
            director().textureCache().clear();
            director().emitters().clear();
        }
    }
}

}  // namespace
}  // namespace stage
