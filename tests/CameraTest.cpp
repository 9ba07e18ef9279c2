#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "WardrobeFixture.h"
#include "dressup/DressupView.h"
#include "kit/GameState.h"
#include "photo/Photo_View.h"
#include "stage/base/file_locator.h"
#include "stage/director/director.h"
#include "stage/render/png.h"
#include "stage/scene/scroll_view.h"

using namespace stage;
namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// What a picture of the look shows; everything else on the screen is a control.
const std::set<std::string> InThePicture = {
    "background",     "character",      "hairSprite", "eyeball", "eyebrow",      "blusher",
    "eyeshadow",      "eyeWhite",       "mascara",    "lips",    "shadow",       "dressSprite",
    "necklaceSprite", "braceletSprite", "bagSprite",  "earring", "sandalSprite", "starBurst",
};

class CameraTest : public WardrobeFixture {
protected:
    template <class Screen>
    void openWithPictures(Size size = {768, 1024}) {
        open<Screen>(size);
        director().setPicturesFolder(pictures);
    }
    void toFinalView() {
        tapNode("showButton");
        wait(1.1);
        clearEvents();
    }
    [[nodiscard]] std::vector<std::string> photos() const {
        std::vector<std::string> files;
        for (const auto& e : eventsStartingWith("photo ")) files.push_back(e.substr(6));
        return files;
    }
    [[nodiscard]] bool shown(std::string_view name) const {
        return director().activeScene()->findByName(name) != nullptr;
    }
};

// --- where the button is ---------------------------------------------------------------

enum class Moment { DressupFinalView, PhotoStudio, PhotoStudioBarOpen, PhotoFinalView };

struct Placement {
    Moment moment;
    Size size;
};

class CameraPlacement : public CameraTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(CameraPlacement, TheCameraIsOnScreenAndCoversNoButton) {
    const auto [moment, size] = GetParam();
    if (moment == Moment::DressupFinalView) {
        openWithPictures<DressupView>(size);
        wait(AllToolsGrown);
        toFinalView();
    } else {
        openWithPictures<Photo_View>(size);
        if (moment == Moment::PhotoStudioBarOpen) tapNode("settingsButton");
        if (moment == Moment::PhotoFinalView) toFinalView();
        wait(1.1);
    }
    const Rect camera = node("cameraButton").worldBoundingBox();
    const Rect screen{{}, director().visibleSize()};
    EXPECT_TRUE(camera.minX() >= 0 && camera.minY() >= 0 && camera.maxX() <= screen.maxX() &&
                camera.maxY() <= screen.maxY())
        << "camera at " << camera.origin.x << "," << camera.origin.y;

    int controls = 0;
    for (const auto& child : layer()->children()) {
        const std::string& name = child->name();
        const bool control =
            name.ends_with("Button") || name.starts_with("tools[") || dynamic_cast<const ui::ScrollView*>(child.get());
        if (!control || name == "cameraButton") continue;
        const Rect box = child->worldBoundingBox();
        if (box.empty() || !box.intersects(screen)) continue;
        ++controls;
        EXPECT_FALSE(box.intersects(camera)) << "the camera covers " << name;
    }
    EXPECT_GE(controls, 2) << "home or show, and more";
}

std::vector<Placement> everyPlacement() {
    std::vector<Placement> all;
    for (Moment m :
         {Moment::DressupFinalView, Moment::PhotoStudio, Moment::PhotoStudioBarOpen, Moment::PhotoFinalView}) {
        for (Size s : {Size{768, 1024}, Size{1080, 1920}, Size{600, 800}}) all.push_back({m, s});
    }
    return all;
}

std::string placementName(const ::testing::TestParamInfo<Placement>& info) {
    const char* names[] = {"DressupFinalView", "PhotoStudio", "PhotoStudioBarOpen", "PhotoFinalView"};
    return std::string(names[static_cast<int>(info.param.moment)]) + "_" +
           std::to_string(static_cast<int>(info.param.size.width)) + "x" +
           std::to_string(static_cast<int>(info.param.size.height));
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraPlacement, ::testing::ValuesIn(everyPlacement()), placementName);

TEST_F(CameraTest, DressupShowsTheCameraOnlyWithTheFinishedLook) {
    openWithPictures<DressupView>();
    wait(AllToolsGrown);
    EXPECT_FALSE(onScreen("cameraButton"));
    tap(95, 935);
    EXPECT_THAT(photos(), IsEmpty());
    toFinalView();
    EXPECT_TRUE(onScreen("cameraButton"));
}

// --- taking the picture ----------------------------------------------------------------

TEST_F(CameraTest, APictureFlashesSoundsTheShutterAndFliesAThumbnailIntoTheCorner) {
    openWithPictures<Photo_View>();
    const float scale = node("cameraButton").scaleX();
    tapNode("cameraButton");
    EXPECT_THAT(eventsStartingWith("audio "), ElementsAre(StartsWith("audio playSound Button.mp3 loop=0"),
                                                          StartsWith("audio playSound Shutter.mp3 loop=0")));
    ASSERT_EQ(photos().size(), 1u);
    EXPECT_THAT(photos()[0], StartsWith((pictures / "makeover-").string()));
    EXPECT_TRUE(fs::is_regular_file(photos()[0]));
    EXPECT_TRUE(shown("cameraFlash"));
    EXPECT_TRUE(shown("photoThumbnail"));
    EXPECT_LT(node("cameraButton").scaleX(), scale) << "the press pulse";
    EXPECT_THAT(logs, IsEmpty());

    wait(2.5);
    EXPECT_FALSE(shown("cameraFlash"));
    EXPECT_FALSE(shown("photoThumbnail"));
    EXPECT_FLOAT_EQ(node("cameraButton").scaleX(), scale);
    EXPECT_EQ(picture("background"), "Photo_bg_1.png") << "the studio goes on as before";

    MUSIC = 0;
    clearEvents();
    tapNode("cameraButton");
    EXPECT_THAT(eventsStartingWith("audio "), IsEmpty()) << "no click and no shutter with sound off";
    EXPECT_EQ(photos().size(), 1u);
}

Texture decoded(const fs::path& file) {
    auto bytes = FileLocator(file.parent_path()).read(file.filename().string(), 64u << 20);
    if (auto* error = std::get_if<std::string>(&bytes)) ADD_FAILURE() << file << ": " << *error;
    const FileBytes* data = std::get_if<FileBytes>(&bytes);
    auto result = data ? decodePngBytes(data->data(), data->size()) : std::string("unread");
    if (auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << file << ": " << *error;
    return std::holds_alternative<Texture>(result) ? std::move(std::get<Texture>(result)) : Texture();
}

void expectSamePixels(const Texture& a, const Texture& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) different += a.pixelAt(x, y) != b.pixelAt(x, y);
    }
    EXPECT_EQ(different, 0);
}

struct Look {
    const char* what;
    bool dressup;
    Size size;
};

class PictureOfTheLook : public CameraTest, public ::testing::WithParamInterface<Look> {};

// The frame at the moment of the touch with every control hidden: the touch acts as it
// begins, before the next frame moves the sparkles on.
TEST_P(PictureOfTheLook, IsTheFrameWithoutTheButtonsAtTheScreensSize) {
    const Look look = GetParam();
    BLUSH_NO = 2;
    Is_Charecter = 2;
    if (look.dressup) {
        openWithPictures<DressupView>(look.size);
        wait(AllToolsGrown);
        tapTool(0);
        wait(1.1);
        tapNode("dressItems[4]");
        toFinalView();
        wait(0.2);  // sparkles half-way
    } else {
        openWithPictures<Photo_View>(look.size);
        for (int i = 0; i < 3; ++i) tapNode("backdropButton");
    }
    const Vec2 camera = node("cameraButton").worldBoundingBox().center();
    std::vector<Node*> controls;
    for (const auto& child : layer()->children()) {
        if (!InThePicture.contains(child->name()) && child->isVisible()) controls.push_back(child.get());
    }
    for (Node* c : controls) c->setVisible(false);
    const fs::path expected = pictures.parent_path() / (pictures.filename().string() + "-shot.png");
    // From the second frame on the compositor draws pictures at a scale it has seen from a
    // scaled copy, which may differ in the last bit; the picture is such a frame too.
    play("shot " + expected.string() + "\nshot " + expected.string());
    for (Node* c : controls) c->setVisible(true);
    const Vec2 at{camera.x / ratios().SCALE_RATIO_X, camera.y / ratios().SCALE_RATIO_Y};
    play("down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nup " + std::to_string(at.x) + " " +
         std::to_string(at.y));

    ASSERT_EQ(photos().size(), 1u);
    const Texture kept = decoded(photos()[0]);
    EXPECT_EQ(kept.width(), static_cast<int>(look.size.width));
    EXPECT_EQ(kept.height(), static_cast<int>(look.size.height));
    expectSamePixels(kept, decoded(expected));
    fs::remove(expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureOfTheLook,
                         ::testing::Values(Look{"DressupWithSparkles", true, {768, 1024}},
                                           Look{"PhotoStudio", false, {1080, 1920}},
                                           Look{"PhotoStudioSmall", false, {600, 800}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CameraTest, PicturesWithinOneSecondAndAFileAlreadyThereAllKeepTheirOwnNames) {
    openWithPictures<Photo_View>();
    // The headless calendar starts at 2000-01-01 00:00:00 with the frame clock.
    fs::create_directories(pictures);
    const fs::path foreign = pictures / "makeover-20000101-000000-1.png";
    std::ofstream(foreign) << "not mine";
    tapNode("cameraButton");
    wait(0.2);
    tapNode("cameraButton");
    wait(0.2);
    tapNode("cameraButton");

    EXPECT_THAT(photos(), ElementsAre((pictures / "makeover-20000101-000000-2.png").string(),
                                      (pictures / "makeover-20000101-000000-3.png").string(),
                                      (pictures / "makeover-20000101-000000-4.png").string()));
    std::ifstream in(foreign);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not mine");
}

// --- when the picture cannot be kept ---------------------------------------------------

struct Unkeepable {
    const char* what;
    bool noFolder;  // else a folder that cannot be made, under a plain file
};

class PictureNotKept : public CameraTest, public ::testing::WithParamInterface<Unkeepable> {};

TEST_P(PictureNotKept, ShowsASignLogsOneLineAndTheGameGoesOn) {
    openWithPictures<Photo_View>();
    fs::path folder;
    if (!GetParam().noFolder) {
        fs::create_directories(pictures);
        std::ofstream(pictures / "a file");
        folder = pictures / "a file" / "Makeover";
    }
    director().setPicturesFolder(folder);
    tapNode("cameraButton");

    EXPECT_THAT(photos(), IsEmpty());
    EXPECT_TRUE(shown("cameraSign"));
    EXPECT_FALSE(shown("photoThumbnail"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], StartsWith("camera: "));
    if (!folder.empty()) {
        EXPECT_THAT(logs[0], HasSubstr(folder.string())) << "names the folder";
    }

    wait(0.5);
    tapNode("cameraButton");
    EXPECT_EQ(logs.size(), 2u) << "one line each time";
    wait(4);
    EXPECT_FALSE(shown("cameraSign"));
    tapNode("backdropButton");
    tapNode("backdropButton");
    EXPECT_EQ(picture("background"), "Photo_bg_2.png");
    EXPECT_EQ(screenName(), "Photo_View");
}

INSTANTIATE_TEST_SUITE_P(Folders, PictureNotKept,
                         ::testing::Values(Unkeepable{"Unwritable", false}, Unkeepable{"NoneOnThisHost", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
