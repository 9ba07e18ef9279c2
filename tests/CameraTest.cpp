/*
 * Drives the dress-up and photo screens through a headless fixture and checks how the camera
 * button takes a picture, or fails to. A test opens a screen, points the director at a temporary
 * folder, and sends taps or scripted touches. It then reads the outcome from the event list, the
 * log lines, the nodes in the active scene and the files on disk. Events and logs pile up until
 * they are cleared, so counts include earlier taps unless a test clears them first. Later tests
 * break the folder, the process's rights or the album's limits and expect a sign, one log line and
 * a game that carries on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "WardrobeFixture.h"
#include "album/AlbumFolder.h"
#include "album/AlbumView.h"
#include "dressup/DressupView.h"
#include "kit/GameState.h"
#include "photo/Photo_View.h"
#include "stage/base/file_locator.h"
#include "stage/director/director.h"
#include "stage/render/png.h"
#include "stage/scene/scroll_view.h"

using namespace stage;
namespace fs = std::filesystem;
using ::testing::AllOf;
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

// Shared base of the suites here. Its helpers read the event list and the scene, so they report
// what has happened so far and hold no state of their own.
class CameraTest : public WardrobeFixture {
protected:
    template <class Screen>
    void openWithPictures(Size size = {768, 1024}) {
        // The screen opens first and the folder is set on its director afterwards, so a test must
        // not tap the camera before this helper returns.
        open<Screen>(size);
        director().setPicturesFolder(pictures);
    }
    void toFinalView() {
        tapNode("showButton");
        wait(1.1);
        // Drops whatever the tap and the wait logged, so photos() and the audio checks after this
        // call see only what the test does next.
        clearEvents();
    }
    // Paths of the pictures reported since the last clearEvents(), oldest first. The 6 is the
    // length of "photo " with its space: "photo /p/a.png" gives "/p/a.png".
    [[nodiscard]] std::vector<std::string> photos() const {
        std::vector<std::string> files;
        for (const auto& e : eventsStartingWith("photo ")) files.push_back(e.substr(6));
        return files;
    }
    // Tells whether a node of that name is in the active scene at all; a node that is there but
    // hidden still counts.
    [[nodiscard]] bool shown(std::string_view name) const {
        return director().activeScene()->findByName(name) != nullptr;
    }
};

// --- where the button is ---------------------------------------------------------------

enum class Moment { DressupFinalView, PhotoStudio, PhotoStudioBarOpen, PhotoFinalView };

// One case of the placement suite: which state of which screen to reach, and the window size to
// open it at.
struct Placement {
    Moment moment;
    Size size;
};

class CameraPlacement : public CameraTest, public ::testing::WithParamInterface<Placement> {};

// Brings the screen to the wanted moment, then compares the camera's box in world coordinates with
// the window and with each control beside it.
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
        // Runs after the optional tap, so the settings bar or the final view has had time to move
        // before the boxes are measured.
        wait(1.1);
    }
    const Rect camera = node("cameraButton").worldBoundingBox();
    const Rect screen{{}, director().visibleSize()};
    EXPECT_TRUE(camera.minX() >= 0 && camera.minY() >= 0 && camera.maxX() <= screen.maxX() &&
                camera.maxY() <= screen.maxY())
        << "camera at " << camera.origin.x << "," << camera.origin.y;

    // Counts the controls really compared. Without the check at the end, a renamed button or an
    // empty layer would let the loop pass without testing anything.
    int controls = 0;
    for (const auto& child : layer()->children()) {
        const std::string& name = child->name();
        // Controls are told by name, or by type for scroll views, whose names follow no pattern.
        // Only direct children of the layer are looked at, so a new kind of control has to match
        // here to be covered.
        const bool control =
            name.ends_with("Button") || name.starts_with("tools[") || dynamic_cast<const ui::ScrollView*>(child.get());
        if (!control || name == "cameraButton") continue;
        const Rect box = child->worldBoundingBox();
        // Controls with no area or parked outside the window cannot be covered, and must not add
        // to the count either.
        if (box.empty() || !box.intersects(screen)) continue;
        ++controls;
        EXPECT_FALSE(box.intersects(camera)) << "the camera covers " << name;
    }
    EXPECT_GE(controls, 2) << "home or show, and more";
}

// Crosses the four moments with three window sizes, giving 12 cases.
std::vector<Placement> everyPlacement() {
    std::vector<Placement> all;
    for (Moment m :
         {Moment::DressupFinalView, Moment::PhotoStudio, Moment::PhotoStudioBarOpen, Moment::PhotoFinalView}) {
        for (Size s : {Size{768, 1024}, Size{1080, 1920}, Size{600, 800}}) all.push_back({m, s});
    }
    return all;
}

// Builds the case's name, such as "PhotoStudio_1080x1920". GoogleTest wants these names unique and
// made of letters, digits and underscores, hence the casts that drop the decimals of the sizes.
std::string placementName(const ::testing::TestParamInfo<Placement>& info) {
    // Indexed by the value of Moment, so the order here must follow the order of the enum.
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
    // The button is not on screen yet, so a tap at this fixed point must take no picture.
    tap(95, 935);
    EXPECT_THAT(photos(), IsEmpty());
    toFinalView();
    EXPECT_TRUE(onScreen("cameraButton"));
}

// --- taking the picture ----------------------------------------------------------------

TEST_F(CameraTest, APictureFlashesSoundsTheShutterAndFliesAThumbnailIntoTheCorner) {
    openWithPictures<Photo_View>();
    // Read before the tap, because the press changes the scale; it is compared twice, during the
    // pulse and after it.
    const float scale = node("cameraButton").scaleX();
    tapNode("cameraButton");
    // ElementsAre takes the whole list in order: the click, then the shutter, and no other sound.
    EXPECT_THAT(eventsStartingWith("audio "), ElementsAre(StartsWith("audio playSound Button.mp3 loop=0"),
                                                          StartsWith("audio playSound Shutter.mp3 loop=0")));
    ASSERT_EQ(photos().size(), 1u);
    EXPECT_THAT(photos()[0], StartsWith((pictures / "makeover-").string()));
    EXPECT_TRUE(fs::is_regular_file(photos()[0]));
    EXPECT_TRUE(shown("cameraFlash"));
    EXPECT_TRUE(shown("photoThumbnail"));
    const auto& thumbnail = nodeAs<Sprite>("photoThumbnail");
    // A fifth of the screen each way is a twenty-fifth of its area: 768 * 1024 / 25 is 31457
    // pixels, so 153 x 204 (31212) would pass and 154 x 205 (31570) would not.
    EXPECT_LE(thumbnail.texture().width() * thumbnail.texture().height(), 768 * 1024 / 25)
        << "a small copy, not the screen's";
    EXPECT_LT(node("cameraButton").scaleX(), scale) << "the press pulse";
    EXPECT_THAT(logs, IsEmpty());

    wait(2.5);
    EXPECT_FALSE(shown("cameraFlash"));
    EXPECT_FALSE(shown("photoThumbnail"));
    EXPECT_FLOAT_EQ(node("cameraButton").scaleX(), scale);
    EXPECT_EQ(picture("background"), "Photo_bg_1.png") << "the studio goes on as before";

    // Sound off must silence the tap without stopping the picture. The events are cleared, so the
    // one photo counted below is the new one.
    MUSIC = 0;
    clearEvents();
    tapNode("cameraButton");
    EXPECT_THAT(eventsStartingWith("audio "), IsEmpty()) << "no click and no shutter with sound off";
    EXPECT_EQ(photos().size(), 1u);
}

// The picture is written beside the frame, one at a time: a second finger on the camera
// while it is written (as fast as any child taps) gets the shutter and the flash, no more.
TEST_F(CameraTest, ATapWhileAPictureIsBeingWrittenFlashesAndSoundsButKeepsNothingMore) {
    openWithPictures<Photo_View>({1080, 1920});
    const Vec2 at = node("cameraButton").worldBoundingBox().center();
    // The script takes design coordinates while the touch dispatcher is given the window's, so
    // both forms of the same point are kept.
    const Vec2 design = toDesign(at);
    // Only the "down" is played, so the first finger still rests on the button while the next
    // lines look at the unfinished write.
    play("down " + std::to_string(design.x) + " " + std::to_string(design.y));
    EXPECT_THAT(photos(), IsEmpty()) << "not written in the frame of the touch";
    EXPECT_TRUE(director().backgroundWork().running("camera"));
    // The second finger goes straight to the dispatcher under its own id, 2, so it is a separate
    // touch from the scripted one that is still down.
    director().touchDispatcher().began(2, at, director().activeScene());
    director().touchDispatcher().ended(2, at);
    play("up " + std::to_string(design.x) + " " + std::to_string(design.y));
    wait(0.1);
    // Two touches and two shutters but one photo event; the count of files in the folder confirms
    // it independently of the events.
    EXPECT_EQ(photos().size(), 1u);
    EXPECT_EQ(count("audio playSound Shutter.mp3"), 2);
    std::error_code ec;
    EXPECT_EQ(keptPictures(pictures, ec).size(), 1u);
    EXPECT_THAT(logs, IsEmpty());
    wait(1.2);
    tapNode("cameraButton");
    EXPECT_EQ(photos().size(), 2u) << "and the next once it is kept";
}

// The headless driver completes what a touch began before the touch's frame: its `photo`
// line comes with the touch's shutter, and a tap at once after it keeps its own picture.
TEST_F(CameraTest, TheDriverPrintsThePhotoWithTheTouchThatTookIt) {
    completeWorkAtTouch = true;
    openWithPictures<Photo_View>({1080, 1920});
    const Vec2 design = toDesign(node("cameraButton").worldBoundingBox().center());
    play("down " + std::to_string(design.x) + " " + std::to_string(design.y));
    EXPECT_FALSE(director().backgroundWork().running("camera"));
    // Finds the first shutter so that the event right behind it can be examined. Both iterators
    // are checked with ASSERT before the dereference, since going past the end would be undefined.
    const auto shutter = std::find_if(events.begin(), events.end(),
                                      [](const std::string& e) { return e.starts_with("audio playSound Shutter"); });
    ASSERT_NE(shutter, events.end());
    ASSERT_NE(shutter + 1, events.end());
    EXPECT_THAT(*(shutter + 1), StartsWith("photo "));
    play("up " + std::to_string(design.x) + " " + std::to_string(design.y));
    tapNode("cameraButton");
    // The events were not cleared, so this counts the scripted touch's picture and the one from
    // the tap straight after it.
    EXPECT_EQ(photos().size(), 2u);
    EXPECT_THAT(logs, IsEmpty());
}

// Reads and decodes a PNG. Errors are recorded as test failures and an empty Texture comes back,
// so the caller goes on and its size checks fail too.
Texture decoded(const fs::path& file) {
    auto bytes = FileLocator(file.parent_path()).read(file.filename().string(), 64u << 20);
    if (auto* error = std::get_if<std::string>(&bytes)) ADD_FAILURE() << file << ": " << *error;
    const FileBytes* data = std::get_if<FileBytes>(&bytes);
    // After a failed read there are no bytes to decode, so the text "unread" stands in as the
    // error and is reported as a second failure.
    auto result = data ? decodePngBytes(data->data(), data->size()) : std::string("unread");
    if (auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << file << ": " << *error;
    return std::holds_alternative<Texture>(result) ? std::move(std::get<Texture>(result)) : Texture();
}

// The sizes are asserted first, so the loop bounds taken from one texture also hold for the other.
// Differing pixels are counted, which makes a mismatch one failure with a number instead of one
// per pixel.
void expectSamePixels(const Texture& a, const Texture& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) different += a.pixelAt(x, y) != b.pixelAt(x, y);
    }
    EXPECT_EQ(different, 0);
}

// One case: the name shown for it, whether it uses the dress-up screen or the photo studio, and
// the window size, which the kept picture must match exactly.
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
    // Measured before the controls are hidden, as the camera button is itself one of them.
    const Vec2 camera = node("cameraButton").worldBoundingBox().center();
    std::vector<Node*> controls;
    for (const auto& child : layer()->children()) {
        // Only controls visible now are collected. Showing every control again afterwards would
        // reveal ones the screen had hidden, and the touch would meet a different screen.
        if (!InThePicture.contains(child->name()) && child->isVisible()) controls.push_back(child.get());
    }
    for (Node* c : controls) c->setVisible(false);
    // Placed beside the pictures folder, not in it, so the reference shot does not mix with the
    // kept pictures. A folder "P" gives "P-shot.png" next to it, which the test removes itself.
    const fs::path expected = pictures.parent_path() / (pictures.filename().string() + "-shot.png");
    // From the second frame on the compositor draws pictures at a scale it has seen from a
    // scaled copy, which may differ in the last bit; the picture is such a frame too.
    play("shot " + expected.string() + "\nshot " + expected.string());
    // The buttons are back before the touch, so a match with the shot proves that the camera
    // leaves them out on its own.
    for (Node* c : controls) c->setVisible(true);
    // Turns the window position into the design coordinates that the script expects, one ratio per
    // axis.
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
    // Takes the first name the camera would choose for this second, so its own pictures have to
    // start at -2.
    const fs::path foreign = pictures / "makeover-20000101-000000-1.png";
    std::ofstream(foreign) << "not mine";
    tapNode("cameraButton");
    // Two waits of 0.2 s keep all three taps within the same second, so only the number at the end
    // can tell the names apart.
    wait(0.2);
    tapNode("cameraButton");
    wait(0.2);
    tapNode("cameraButton");

    EXPECT_THAT(photos(), ElementsAre((pictures / "makeover-20000101-000000-2.png").string(),
                                      (pictures / "makeover-20000101-000000-3.png").string(),
                                      (pictures / "makeover-20000101-000000-4.png").string()));
    // Finding the next free number is not enough: the file that was there first must also keep its
    // content.
    std::ifstream in(foreign);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not mine");
}

// --- when the picture cannot be kept ---------------------------------------------------

// Permission bits do not stop root, which CI runs the tests as: for as long as it lives,
// root's override of them is set aside in this thread's effective capabilities (from where
// it can be taken back), and so in the threads started meanwhile, as the camera's writer is.
class WithoutRootsOverride {
public:
    // Does nothing for an ordinary user, whom the permission bits already bind. If reading or
    // setting the capabilities fails, lowered_ stays false and holds() tells the test to skip.
    WithoutRootsOverride() {
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        // Works on a copy, because saved_ must keep the original sets for the destructor.
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            // Capabilities lie in 32-bit words: cap / 32 picks the word and cap % 32 the bit.
            // CAP_DAC_OVERRIDE is 1, so it clears bit 1 of word 0. The permitted set is left
            // alone, which is what allows the bits to be raised again.
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        }
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    // Restores only what was really lowered. Capabilities belong to a thread, so the object must
    // be destroyed on the thread that made it.
    ~WithoutRootsOverride() {
        if (lowered_) ::syscall(SYS_capset, &header_, saved_);
    }
    // A copy would restore the capabilities when it died, while the other object still claimed to
    // hold them down.
    WithoutRootsOverride(const WithoutRootsOverride&) = delete;
    WithoutRootsOverride& operator=(const WithoutRootsOverride&) = delete;
    // Whether permission bits now hold for this thread.
    [[nodiscard]] bool holds() const { return ::geteuid() != 0 || lowered_; }

private:
    // Version 3 of the interface uses two data structs, hence the arrays of two; pid 0 means the
    // calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

// A pictures folder that cannot take a picture, made under `base`; the folder to use.
struct FolderFault {
    const char* what;
    // Prepares the fault and returns the path to use, which may be empty or not exist. It runs
    // while root still has its override, so it can build what it needs.
    std::function<fs::path(const fs::path& base)> make;
    bool byPermissions = false;  // holds only where permission bits do
    bool fileSizeLimit = false;  // the process may write no more than a few bytes a file
};

// Sets the mode of each directory below `base`, though not of `base` itself.
void chmodAll(const fs::path& base, fs::perms perms) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The mode is changed before the iterator steps on into the directory, so one at 0600 can
        // be entered by then. Links are left out, so nothing outside the tree is changed through
        // them.
        if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), perms, ec);
    }
}

// Each entry makes the folder unusable in a different way. The 300-character name is over the 255
// bytes Linux file systems commonly allow, and the last entry has a good folder but a limit on the
// size of a file.
const FolderFault FolderFaults[] = {
    {"NoneOnThisHost", [](const fs::path&) { return fs::path(); }},
    {"AFileWhereTheFolderShouldBe",
     [](const fs::path& base) {
         std::ofstream(base / "Makeover") << "not a folder";
         return base / "Makeover";
     }},
    {"AFolderUnderAFile",
     [](const fs::path& base) {
         std::ofstream(base / "a file");
         return base / "a file" / "Makeover";
     }},
    {"NameTooLong", [](const fs::path& base) { return base / std::string(300, 'x'); }},
    {"ALoopOfLinks",
     [](const fs::path& base) {
         // Each link points to the other, so resolving either one goes round until the system
         // gives up with an error.
         fs::create_symlink(base / "b", base / "a");
         fs::create_symlink(base / "a", base / "b");
         return base / "a";
     }},
    {"PermissionDeniedOnTheFolder",
     [](const fs::path& base) {
         fs::create_directories(base / "Makeover");
         // Without the execute bit a directory cannot be entered, so no file can be created in it
         // even though the write bit is set.
         fs::permissions(base / "Makeover", fs::perms::owner_read | fs::perms::owner_write);  // 0600
         return base / "Makeover";
     },
     true},
    {"PermissionDeniedOnItsParent",
     [](const fs::path& base) {
         fs::create_directories(base / "Pictures");
         // The parent can be entered and listed but takes no new entries, so "Makeover" cannot be
         // created in it.
         fs::permissions(base / "Pictures", fs::perms::owner_read | fs::perms::owner_exec);  // 0500
         return base / "Pictures" / "Makeover";
     },
     true},
    {"ReadOnly",
     [](const fs::path& base) {
         fs::create_directories(base / "Makeover");
         // Here the folder exists and can be entered, but without the write bit it accepts no new
         // file.
         fs::permissions(base / "Makeover", fs::perms::owner_read | fs::perms::owner_exec);
         return base / "Makeover";
     },
     true},
    {"AWriteCutShort", [](const fs::path& base) { return base / "Makeover"; }, false, true},
};

class PictureNotKept : public CameraTest, public ::testing::WithParamInterface<FolderFault> {
protected:
    void TearDown() override {
        // Comes before the base's TearDown, so that directories left at 0600 or 0500 do not stand
        // in the way of what it does with the folder.
        chmodAll(pictures, fs::perms::owner_all);
        CameraTest::TearDown();
    }
    // Every name under the folder, however deep, but not the folder's own.
    [[nodiscard]] std::set<std::string> everythingIn(const fs::path& base) const {
        std::set<std::string> names;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            names.insert(fs::relative(it->path(), base, ec).string());
        }
        return names;
    }
};

TEST_P(PictureNotKept, ShowsASignLogsOneLineAndTheGameGoesOn) {
    const FolderFault& fault = GetParam();
    openWithPictures<Photo_View>();
    fs::create_directories(pictures);
    // The fault is built first and listed next, so its own files count as already there and only
    // what the camera leaves behind shows as a difference.
    const fs::path folder = fault.make(pictures);
    const std::set<std::string> before = everythingIn(pictures);
    director().setPicturesFolder(folder);

    // Stays in force to the end of the test, so both taps, the folder listing and the album all
    // meet the permission bits; it ends before TearDown.
    const WithoutRootsOverride asAChild;
    if (fault.byPermissions && !asAChild.holds()) GTEST_SKIP() << "root, and its override cannot be set aside";
    rlimit fileSize{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &fileSize), 0);
    // A write past the limit fails as a full disk would: hosts ignore the signal it sends.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (fault.fileSizeLimit) {
        rlimit small = fileSize;
        // Only the soft limit is lowered. The hard limit stays where it was, so the process may
        // raise the soft one again afterwards.
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    tapNode("cameraButton");
    frames(1);

    EXPECT_THAT(photos(), IsEmpty());
    EXPECT_TRUE(shown("cameraSign"));
    EXPECT_EQ(picture("cameraSign"), "camera_sign.png");
    EXPECT_FALSE(shown("photoThumbnail")) << "what flew to the corner was not kept";
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], StartsWith("camera: "));
    // The case with no folder has an empty path, which any line would contain, so the check would
    // prove nothing there.
    if (!folder.empty()) {
        EXPECT_THAT(logs[0], HasSubstr(folder.string())) << "names the folder";
    }
    // The folder may have been made, and left empty.
    std::set<std::string> after = everythingIn(pictures), expected = before;
    // Added to both sets, so it makes no difference whether the folder was created. If nothing was
    // there before and only "Makeover" is there now, both sets are {"Makeover"}; a leftover file
    // inside it would still show.
    after.insert("Makeover");
    expected.insert("Makeover");
    EXPECT_EQ(after, expected) << "no picture, whole or half, and no temporary file";

    wait(0.5);
    tapNode("cameraButton");
    frames(1);
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    std::signal(SIGXFSZ, previous);
    // The log was not cleared between the taps, so two lines in all means one for each.
    EXPECT_EQ(logs.size(), 2u) << "one line each time";
    wait(7);
    EXPECT_FALSE(shown("cameraSign"));
    tapNode("backdropButton");
    tapNode("backdropButton");
    EXPECT_EQ(picture("background"), "Photo_bg_2.png");
    EXPECT_EQ(screenName(), "Photo_View");

    // The album on the same folder: empty, at most a line, and the way back.
    logs.clear();
    // Opened with the file size limit restored but the permission bits still binding, so the album
    // has to cope with the same broken folder.
    director().replaceScene(AlbumView::createScene());
    frames(2);
    EXPECT_TRUE(shown("emptyPicture"));
    EXPECT_LE(logs.size(), 1u);
    for (const std::string& line : logs) EXPECT_THAT(line, StartsWith("album: "));
    tapNode("backButton");
    wait(1.1);
    EXPECT_EQ(screenName(), "HelloWorld");
}

INSTANTIATE_TEST_SUITE_P(Folders, PictureNotKept, ::testing::ValuesIn(FolderFaults),
                         [](const auto& info) { return std::string(info.param.what); });

// --- an album with no room -------------------------------------------------------------

struct NoRoom {
    const char* what;
    AlbumLimits limits;
    const char* reason;
};

class FullAlbum : public CameraTest, public ::testing::WithParamInterface<NoRoom> {};

TEST_P(FullAlbum, KeepsNothingAndTellsAGrownUpHowToMakeRoom) {
    openWithPictures<Photo_View>();
    // Room for exactly two pictures and no demand on free space, so the next two taps succeed and
    // leave the same starting point for each case.
    screen<Photo_View>().camera().limits = {2, 0};
    tapNode("cameraButton");
    wait(1.2);
    tapNode("cameraButton");
    wait(1.2);
    ASSERT_EQ(photos().size(), 2u);
    // Swapped in only now, so the third tap is the first to be judged by the case's own limits.
    screen<Photo_View>().camera().limits = GetParam().limits;
    clearEvents();
    logs.clear();
    tapNode("cameraButton");
    frames(1);
    EXPECT_THAT(photos(), IsEmpty());
    ASSERT_TRUE(shown("cameraSign"));
    EXPECT_EQ(picture("cameraSign"), "album_full.png") << "in words for a grown-up";
    EXPECT_THAT(logs, ElementsAre(AllOf(StartsWith("camera: "), HasSubstr(GetParam().reason))));
    EXPECT_FALSE(shown("photoThumbnail"));
    std::error_code ec;
    EXPECT_EQ(keptPictures(pictures, ec).size(), 2u);
    // With the wait below this brackets the sign's time on screen: still there after 5 s, gone
    // after 7.
    wait(5);
    EXPECT_TRUE(shown("cameraSign")) << "long enough to read";
    wait(2);
    EXPECT_FALSE(shown("cameraSign"));
}

// In the first case the two kept pictures reach the count limit of 2. In the second they are far
// below 100, so only the demand for 2^62 bytes of free space, about 4.6 * 10^18, can refuse the
// picture.
INSTANTIATE_TEST_SUITE_P(
    Limits, FullAlbum,
    ::testing::Values(NoRoom{"ANumberOfPictures", {2, 0}, "the album is full (2 pictures)"},
                      NoRoom{"TheDisksFreeSpace", {100, std::uintmax_t{1} << 62}, "the disk is nearly full"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
