/*
 * Runs small scripts through a HeadlessHost and compares the timed lines it prints, its errors and
 * its exit status. A board with one named node and a logging touch listener stands in for a game,
 * so each touch that gets through the host, the director and the dispatcher shows up as a log line
 * in the design's coordinates. Time in those lines is counted in frames of 1/60 second, which
 * makes them exact enough to compare as text. The remaining tests cover what surrounds a run:
 * parsing the command line, the usage text, the check for unreadable input and the frame-time
 * report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <variant>
#include <vector>

#include "stage/base/log.h"
#include "stage/director/application.h"
#include "stage/director/director.h"
#include "stage/host/frame_times.h"
#include "stage/host/headless_host.h"
#include "stage/host/script.h"
#include "stage/input/touch.h"
#include "stage/scene/layer.h"
#include "stage/scene/scene.h"
#include "test_support.h"

namespace stage {
namespace {

// The node's numbers turn up in the expected output: with the anchor in its middle, a 100 by 50
// node at 200,300 has its box from 200 - 50 = 150 and 300 - 25 = 275. The listener takes touches
// anywhere on the screen, not just on the node.
class Board : public Layer {
public:
    Board() {
        auto target = Node::create();
        target->setName("target");
        target->setContentSize({100, 50});
        target->setAnchorPoint({0.5f, 0.5f});
        target->setPosition(200, 300);
        addChild(std::move(target), 2);
        TouchListener l;
        l.onBegan = [](const Touch& t) {
            log("began %.0f %.0f", static_cast<double>(t.location.x), static_cast<double>(t.location.y));
            // Returning true claims the touch, which is what brings its moves and its end to this
            // listener.
            return true;
        };
        l.onMoved = [](const Touch& t) {
            // %g keeps fractions where the other two lines round to whole numbers; the path test
            // needs to see 2.5.
            log("moved %g %g", static_cast<double>(t.location.x), static_cast<double>(t.location.y));
        };
        l.onEnded = [](const Touch& t) {
            log("ended %.0f %.0f", static_cast<double>(t.location.x), static_cast<double>(t.location.y));
        };
        addTouchListener(std::move(l));
    }
};

// The scene is a plain Scene without a name, so the "scene Board" the host prints comes from the
// layer inside it. Both background calls only log, to show in the output that they arrived and in
// which order.
class BoardApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        auto scene = Scene::create();
        scene->addChild(std::make_unique<Board>());
        director().runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override { log("to background"); }
    void applicationWillEnterForeground() override { log("to foreground"); }
};

struct Outcome {
    int status;
    std::string out, err;
};

// Refuses before any scene is run, so there is no board that could log a touch.
class RefusingApp : public BoardApp {
public:
    bool applicationDidFinishLaunching() override { return false; }
};

// A size of nullopt leaves the frame at the design size, one point to one pixel; a given size
// makes the host scale between the two.
HostOptions boardOptions(std::optional<Size> size, Size design = {768, 1024}) {
    HostOptions options;
    options.designSize = design;
    options.program = "board";
    options.headless = true;
    options.size = size;
    return options;
}

// Plays a whole script in one call, with string streams for input, output and errors. The fixed
// reporter text is what the 'state' command prints. The app is declared after the host and so is
// destroyed before it.
template <class App = BoardApp>
Outcome play(const std::string& script, HostOptions options) {
    HeadlessHost host(std::move(options));
    host.setStateReporter([] { return std::string("A=1 B=2"); });
    App app;
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = host.run(app, in, out, err);
    return {status, out.str(), err.str()};
}

// The overload for the usual board: a call with the script alone lands here, with the frame at the
// design size and therefore no scaling.
Outcome play(const std::string& script, Size size = {768, 1024}) { return play(script, boardOptions(size)); }

// The wait is 30 frames, and the tap puts its end one frame after its beginning: 31/60 = 0.517.
// The next line starts at 32/60 = 0.533, and the four commands from there on take no time, so they
// share that stamp. The comment and the empty line print nothing.
TEST(HeadlessHost, PrintsTimedEventLinesForAScript) {
    const Outcome r = play(
        "# a comment\n"
        "\n"
        "wait 0.5\n"
        "tap 384 512\n"
        "background\n"
        "foreground\n"
        "state\n"
        "tree target\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "[0.000] scene Board\n"
              "[0.500] log began 384 512\n"
              "[0.517] log ended 384 512\n"
              "[0.533] log to background\n"
              "[0.533] log to foreground\n"
              "[0.533] state A=1 B=2\n"
              "[0.533] node 2 Node target pic=- pos=200,300 scale=1,1 rot=0 opacity=255 visible=1 z=2 "
              "box=150,275,100,50\n");
}

// The frame is half the design each way, so the tap at 768,1024 arrives as 384,512. tapnode aims
// at the middle of the node's box, which is 200,300 at any frame size.
TEST(HeadlessHost, CoordinatesFollowTheScreenRatiosAndTapnodeFindsTheNode) {
    const Outcome r = play("tap 768 1024\ntapnode target\n", {384, 512});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("log began 384 512"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("log began 200 300"), std::string::npos) << r.out;
}

// The two ratios differ on purpose of the check: 300 / 100 = 3 across and 400 / 200 = 2 down turn
// 50,100 into 150,200, so swapped axes would show. Without a size both ratios are 1.
TEST(HeadlessHost, PointsAreOnTheProgramsDesignGridWhichIsTheFrameUnlessASizeIsGiven) {
    const Outcome scaled = play("tap 50 100\n", boardOptions(Size{300, 400}, {100, 200}));
    EXPECT_NE(scaled.out.find("log began 150 200"), std::string::npos) << scaled.out;
    const Outcome own = play("tap 100 200\n", boardOptions(std::nullopt, {100, 200}));
    EXPECT_NE(own.out.find("log began 100 200"), std::string::npos) << own.out;
}

TEST(HeadlessHost, AGameThatDoesNotLaunchIsNamedByTheProgram) {
    const Outcome r = play<RefusingApp>("tap 10 10\n", boardOptions(std::nullopt));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "board: the game did not launch\n");
    EXPECT_EQ(r.out.find("began"), std::string::npos) << r.out;
}

TEST(HostOptions, TheCommandLineGoesOnTopOfTheProgramsOptions) {
    HostOptions program = boardOptions(std::nullopt, {100, 200});
    program.headless = false;
    std::vector<std::string> words{"board", "--headless", "--size", "300x400", "--full-density", "walk.txt"};
    std::vector<char*> argv;
    // argv points into the strings of words, so words must stay as it is until the parse is done.
    for (auto& w : words) argv.push_back(w.data());
    auto parsed = parseHostOptions(static_cast<int>(argv.size()), argv.data(), program);
    ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed));
    const auto& options = std::get<HostOptions>(parsed);
    EXPECT_EQ(options.program, "board");
    EXPECT_EQ(options.designSize, (Size{100, 200}));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.size, (Size{300, 400}));
    EXPECT_TRUE(options.fullDensity);
    // The parser works on its own copy; the program's options are the same after the call as
    // before.
    EXPECT_FALSE(program.fullDensity);
    EXPECT_EQ(options.script, std::filesystem::path("walk.txt"));
    EXPECT_FALSE(options.resources.empty());

    // New contents for words leave the old pointers dangling, so argv is emptied and filled again.
    // Assigning to parsed below likewise ends the life of what the reference options names, which
    // must not be read after that.
    words = {"board", "--size", "wide"};
    argv.clear();
    for (auto& w : words) argv.push_back(w.data());
    parsed = parseHostOptions(static_cast<int>(argv.size()), argv.data(), program);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), "--size takes WIDTHxHEIGHT, e.g. 100x200");
}

// Puts the program's name in front, as main's arguments have it. The pointers are taken after the
// insertion because inserting may move the strings.
std::variant<HostOptions, std::string> parseWords(std::vector<std::string> words) {
    words.insert(words.begin(), "board");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return parseHostOptions(static_cast<int>(argv.size()), argv.data(), boardOptions(std::nullopt));
}

// Words are read from left to right. --version stops the reading, so the --bogus after it goes
// unnoticed while the --fullscreen before it still counts; a --bogus in front fails before --help
// is reached. After --resources the next word is its value, even when it looks like an option.
TEST(HostOptions, HelpAndVersionAnswerWhateverFollowsAndAValueIsNeverTakenForAnOption) {
    const struct {
        std::vector<std::string> words;
        HostRequest request;
        bool fullscreen;
        std::string resources, error;
    } cases[] = {
        {{"--fullscreen"}, HostRequest::Play, true, "", ""},
        {{"--help"}, HostRequest::Help, false, "", ""},
        {{"--fullscreen", "--version", "--bogus"}, HostRequest::Version, true, "", ""},
        {{"--bogus", "--help"}, HostRequest::Play, false, "", "unknown option '--bogus'"},
        {{"--resources", "--help"}, HostRequest::Play, false, "--help", ""},
    };
    for (const auto& c : cases) {
        const auto parsed = parseWords(c.words);
        const std::string line = ::testing::PrintToString(c.words);
        // A row with an error checks nothing but the message; its request and fullscreen columns
        // are not looked at.
        if (!c.error.empty()) {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
            EXPECT_EQ(std::get<std::string>(parsed), c.error);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed)) << line << ": " << std::get<std::string>(parsed);
        const auto& options = std::get<HostOptions>(parsed);
        EXPECT_EQ(options.request, c.request) << line;
        EXPECT_EQ(options.fullscreen, c.fullscreen) << line;
        // An empty resources column means the row does not care which folder was chosen.
        if (!c.resources.empty()) {
            EXPECT_EQ(options.resources, c.resources) << line;
        }
    }
}

// Timing adds its lines after the script's, and changes none of them.
TEST(HeadlessHost, FrameTimesAreCountedAndTheWorstNamedAfterTheScriptsOwnLines) {
    const std::string script = "wait 0.5\ntap 384 512\nstate\n";
    // The stamps come from counted frames and not from a clock, so two runs of one script print
    // the same text and the plain output can be compared as a prefix of the timed one.
    const Outcome plain = play(script);
    HostOptions options = boardOptions(Size{768, 1024});
    options.frameTimes = 2;
    const Outcome timed = play(script, options);
    ASSERT_EQ(timed.status, 0) << timed.err;
    ASSERT_TRUE(timed.out.starts_with(plain.out)) << timed.out;
    std::istringstream rest(timed.out.substr(plain.out.size()));
    std::vector<std::string> lines;
    // Cuts off the time stamp, up to and including the first space.
    for (std::string line; std::getline(rest, line);) lines.push_back(line.substr(line.find(' ') + 1));
    // One summary and the two worst frames for each of touch, logic and compose: 1 + 2 * 3 = 7.
    // The summary's count of 32 is 30 frames of waiting and 2 for the tap. The measured times
    // differ from run to run, so only the fixed parts of each line are compared.
    ASSERT_EQ(lines.size(), 7u) << timed.out;
    EXPECT_TRUE(lines[0].starts_with("frame-times count=32 touch-over=")) << lines[0];
    for (int i = 1; i <= 6; ++i) {
        const char* kind = i <= 2 ? "touch" : i <= 4 ? "logic" : "compose";
        EXPECT_TRUE(lines[i].starts_with(std::string("frame-time worst=") + kind + " frame=")) << lines[i];
        EXPECT_TRUE(lines[i].ends_with(" scene=Board")) << lines[i];
    }

    const auto parsed = parseWords({"--frame-times", "many"});
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), "--frame-times takes how many of the worst frames to print, e.g. 10");
}

// The worst frames come longest first, ties in the run's order; over counts each cost alone
// and the whole frame.
TEST(FrameTimes, CountsFramesOverTheBudgetAndListsTheWorstOfEach) {
    FrameTimes times;
    const struct {
        double touch, logic, compose;
    } frames[] = {
        {0, 0.001, 0.017}, {0, 0.020, 0.001}, {0.012, 0.010, 0.010}, {0.001, 0.020, 0.002}, {0, 0.002, 0.003}};
    unsigned long n = 0;
    // Values in braces are evaluated from left to right, so n / 60.0 sees n already raised: the
    // first frame is number 1 at 0.017.
    for (const auto& f : frames) times.add({++n, n / 60.0, f.touch, f.logic, f.compose, "S"});
    const std::vector<std::string> lines = times.report(1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "frame-times count=5 touch-over=0 logic-over=2 compose-over=1 frame-over=4 touch-max=12.000ms "
              "logic-max=20.000ms compose-max=17.000ms");
    EXPECT_EQ(lines[1],
              "frame-time worst=touch frame=3 at=0.050 touch=12.000ms logic=10.000ms compose=10.000ms scene=S");
    EXPECT_EQ(lines[2], "frame-time worst=logic frame=2 at=0.033 touch=0.000ms logic=20.000ms compose=1.000ms scene=S");
    EXPECT_EQ(lines[3],
              "frame-time worst=compose frame=1 at=0.017 touch=0.000ms logic=1.000ms compose=17.000ms scene=S");
}

// What --help says is what the command line takes: every option of the usage line, with a
// value of the kind it names, is accepted.
TEST(HostOptions, EveryOptionTheUsageNamesIsTaken) {
    const std::string usage = hostUsage(boardOptions(std::nullopt));
    const std::string line = usage.substr(0, usage.find('\n'));
    ASSERT_TRUE(line.starts_with("usage: board [")) << line;
    std::istringstream words(line);
    int options = 0;
    for (std::string word; words >> word;) {
        if (!word.starts_with("[--")) continue;
        // For "[--headless]" this leaves "--headless". In "[--size" there is no closing bracket,
        // find gives npos, and the rest of the word is taken.
        std::vector<std::string> args{word.substr(1, word.find(']') - 1)};
        // A word that does not close its bracket is followed by its value. "." serves for the
        // values that are neither a size nor a number, as a path that exists.
        if (word.back() != ']') {
            std::string value;
            words >> value;
            args.emplace_back(value == "WxH]" ? "300x400" : value == "N]" ? "3" : ".");
        }
        const auto parsed = parseWords(args);
        ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed)) << word << ": " << std::get<std::string>(parsed);
        // If the parser did not take the value as the option's own, it would end up as the script.
        EXPECT_FALSE(std::get<HostOptions>(parsed).script) << word << " was taken for a script";
        EXPECT_NE(usage.find("\n  " + args[0] + " "), std::string::npos) << args[0] << " has no line of its own";
        ++options;
    }
    // Without a lower bound the test would pass on a usage line in which the loop found no options
    // at all.
    EXPECT_GE(options, 8) << line;
}

// The points between are whole design-grid numbers, halves to even: 0 2.5 5 7.5 10 gives 0 2 5 8 10.
TEST(HeadlessHost, APathMovesToItsFirstPointThenEvenlyAlongEachLeg) {
    // The first path makes 1 + 2 * 3 = 7 moves and the second 1 + 4 = 5. With the 'down' before
    // them that is 13 frames, so the 'up' comes at 13/60 = 0.217.
    const Outcome r = play("down 0 0\npath 0 0 30 0 30 60 3\npath 0 0 10 0 4\nup 30 60\n", Size{384, 512});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string moves;
    for (std::size_t at = r.out.find("moved"); at != std::string::npos; at = r.out.find("moved", at + 1)) {
        // Skips the six characters of "moved " and copies up to the end of the line.
        moves += r.out.substr(at + 6, r.out.find('\n', at) - at - 6) + ";";
    }
    // Half-size screen: every design point is halved.
    EXPECT_EQ(moves, "0 0;5 0;10 0;15 0;15 10;15 20;15 30;0 0;1 0;2.5 0;4 0;5 0;");
    EXPECT_NE(r.out.find("[0.217] log ended 15 30"), std::string::npos) << r.out;
}

TEST(HeadlessHost, APathNeedsPairsTwoPointsAndFewEnoughMoves) {
    const Outcome r = play(
        "path 1 2 3 4 5 6\n"
        "path 1 2 3\n"
        "path 1 2 3 4 0\n"
        "path 0 0 1 1 2 2 6000\n"
        "path 0 0 1 1 2 2 5000\n" +
        [] {
            std::string many = "path";
            // 1001 pairs, one more than a path may have.
            for (int i = 0; i < 1001; ++i) many += " 1 1";
            return many + " 1\n";
        }());
    EXPECT_EQ(r.status, 2);
    for (int line : {1, 2}) {
        EXPECT_NE(r.err.find("error line " + std::to_string(line) +
                             ": 'path' takes two or more pairs of coordinates and then the number of moves"),
                  std::string::npos)
            << r.err;
    }
    EXPECT_NE(r.err.find("error line 3: the number of moves must be 1 to 10000"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("error line 4: a path makes at most 10000 moves"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("error line 5"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("error line 6: a path has at most 1000 points"), std::string::npos) << r.err;
}

// A second finger is a touch of its own: the current touch going down does not take it over,
// and each finger's moves and end reach the listener that claimed it.
TEST(HeadlessHost, FingersAreTouchesOfTheirOwnBesideTheCurrentOne) {
    // 'down' and 'move' without a finger act on finger 0, which is why "finger 0 up" ends the
    // touch begun at 20,20. Each good line takes a frame.
    const Outcome r = play(
        "finger 1 down 10 10\n"
        "down 20 20\n"
        "finger 1 move 30 30\n"
        "move 40 40\n"
        "finger 1 up 30 30\n"
        "finger 0 up 40 40\n"
        "finger 1 down 1e9 5\n"
        "finger 10 down 1 1\n"
        "finger one down 1 1\n"
        "finger 1 press 1 1\n"
        "finger 1 down 1\n");
    EXPECT_EQ(r.status, 2);
    // Comparing the whole output also shows that the five bad lines at the end sent no touch
    // before they were refused.
    EXPECT_EQ(r.out,
              "[0.000] scene Board\n"
              "[0.000] log began 10 10\n"
              "[0.017] log began 20 20\n"
              "[0.033] log moved 30 30\n"
              "[0.050] log moved 40 40\n"
              "[0.067] log ended 30 30\n"
              "[0.083] log ended 40 40\n");
    for (const char* error :
         {"error line 7: coordinates out of range", "error line 8: a finger is a number from 0 to 9",
          "error line 9: a finger is a number from 0 to 9", "error line 10: 'press' is not down, move or up",
          "error line 11: 'finger' takes 4 arguments, got 3"}) {
        EXPECT_NE(r.err.find(error), std::string::npos) << error << "\n" << r.err;
    }
}

TEST(HeadlessHost, BadLinesAreNamedWithTheirNumberAndTheRestStillRuns) {
    // Each line but the last is wrong in its own way: an unknown command, a missing number, a word
    // for a number, a node that is not there, a drag of zero moves, a wait and a coordinate out of
    // range.
    const Outcome r = play(
        "jump 1 2\n"
        "tap 1\n"
        "wait soon\n"
        "tapnode nobody\n"
        "drag 0 0 10 10 0\n"
        "wait 1e12\n"
        "tap 1e9 5\n"
        "tap 10 10\n");
    EXPECT_EQ(r.status, 2);
    for (int line = 1; line <= 7; ++line) {
        EXPECT_NE(r.err.find("error line " + std::to_string(line) + ": "), std::string::npos) << line << "\n" << r.err;
    }
    EXPECT_EQ(r.err.find("error line 8"), std::string::npos);
    EXPECT_NE(r.out.find("log began 10 10"), std::string::npos);
}

// A script that never ends its line ('/dev/zero', a runaway generator) is read no further
// than the cap: one short error naming the line, status 2, and nothing after it runs.
TEST(HeadlessHost, ALineLongerThanTheCapEndsTheScriptWithoutReadingOn) {
    // Endless 'x's, counting what is taken.
    class Endless : public std::streambuf {
    public:
        std::size_t taken = 0;

    protected:
        int_type underflow() override { return traits_type::to_int_type('x'); }
        // With no buffer set, the stream comes here for each character it consumes, which makes
        // the count exact. The inherited version would step through a buffer that does not exist;
        // underflow only peeks and is not counted.
        int_type uflow() override {
            ++taken;
            return traits_type::to_int_type('x');
        }
    } endless;
    std::istream in(&endless);
    HeadlessHost host(boardOptions(std::nullopt));
    BoardApp app;
    std::ostringstream out, err;
    EXPECT_EQ(host.run(app, in, out, err), 2);
    EXPECT_EQ(err.str(), "error line 1: line too long\n");
    // One byte past the cap is enough to know that the line is too long.
    EXPECT_LE(endless.taken, script::MaxLineBytes + 1);

    // A line of exactly the cap is accepted, as blank here; one space more is refused. The tap
    // before it has already run, since lines are played as they are read.
    const std::string blank(script::MaxLineBytes, ' ');
    const Outcome r = play("tap 10 10\n" + blank + "\n" + blank + " \ntap 20 20\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error line 3: line too long\n");
    EXPECT_NE(r.out.find("log began 10 10"), std::string::npos);
    EXPECT_EQ(r.out.find("log began 20 20"), std::string::npos);

    const Outcome word = play("jump" + std::string(50000, 'x') + "\n");
    EXPECT_LT(word.err.size(), 120u) << "a long word is cut in the error";
}

TEST(HostOptions, AResourceFolderOrScriptThatCannotBeReadIsNamedBeforeTheGameStarts) {
    // Inside stage, testing means the project's own helpers; GoogleTest's namespace needs the
    // leading colons, as in ::testing::PrintToString.
    testing::TempFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before anything looks at it.
    std::ofstream(folder.path() / "walk.txt") << "wait 1\n";
    const struct {
        std::filesystem::path resources;
        std::optional<std::filesystem::path> script;
        std::optional<std::string> problem;
    } cases[] = {
        {folder.path(), folder.path() / "walk.txt", std::nullopt},
        {folder.path(), std::nullopt, std::nullopt},
        {folder.path() / "none", std::nullopt,
         "the resource folder '" + (folder.path() / "none").string() + "' does not exist"},
        {folder.path() / "walk.txt", std::nullopt,
         "the resource folder '" + (folder.path() / "walk.txt").string() + "' is not a folder"},
        {folder.path(), folder.path(), "cannot read the script '" + folder.path().string() + "': it is a folder"},
    };
    // A problem of nullopt stands for input that can be read, with or without a script.
    for (const auto& c : cases) {
        HostOptions options = boardOptions(std::nullopt);
        options.resources = c.resources;
        options.script = c.script;
        EXPECT_EQ(unreadableInput(options), c.problem) << c.resources;
    }
}

}  // namespace
}  // namespace stage
