// The mouse and fingers as SDL reports them, turned into the director's touches: what the
// desktop window and the page share.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/sdl_touches.h"
#include "stage/input/touch.h"
#include "test_support.h"

namespace stage {
namespace {

class SdlTouchesTest : public testing::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        TouchListener l;
        auto note = [this](const char* phase, const Touch& t) {
            char line[64];
            std::snprintf(line, sizeof line, "%s %d %.0f,%.0f", phase, t.id, static_cast<double>(t.location.x),
                          static_cast<double>(t.location.y));
            heard.emplace_back(line);
        };
        l.onBegan = [note](const Touch& t) { return note("began", t), true; };
        l.onMoved = [note](const Touch& t) { note("moved", t); };
        l.onEnded = [note](const Touch& t) { note("ended", t); };
        scene().addTouchListener(std::move(l));
    }

    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A button pressed or released (`buttons` names it), or a motion (`buttons` held).
    static SDL_Event mouse(Uint32 type, Uint32 which, Uint32 buttons, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.state = buttons;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = static_cast<Uint8>(buttons);
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    // A window of 384 × 512 units showing a frame of 768 × 1024 pixels.
    SdlTouches touches{[] { return WindowScale{{384, 512}, {768, 1024}}; }};
    std::vector<std::string> heard;
};

// Each finger is a touch of its own, placed in the frame with y up; SDL's mouse copies of
// the fingers count for nothing, so a tap counts once; the mouse is a touch beside them.
TEST_F(SdlTouchesTest, EveryFingerAndTheMouseIsATouchOfItsOwnAndFingersAreNotCountedTwice) {
    for (const SDL_Event& e : {
             finger(SDL_FINGERDOWN, 70, 0.25f, 0.75f),
             mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 96, 384),
             finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f),
             mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, SDL_BUTTON_LMASK, 100, 100),
             finger(SDL_FINGERMOTION, 70, 0.5f, 0.25f),
             mouse(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 10, 500),
             mouse(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 20, 20),
             finger(SDL_FINGERUP, 70, 0.5f, 0.25f),
             mouse(SDL_MOUSEMOTION, 0, SDL_BUTTON_LMASK, 20, 490),
             mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 96, 384),
             finger(SDL_FINGERUP, 71, 0.5f, 0.5f),
             mouse(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 20, 490),
             mouse(SDL_MOUSEMOTION, 0, 0, 30, 30),
         }) {
        touches.handle(e);
    }
    EXPECT_EQ(heard,
              (std::vector<std::string>{"began 1 192,256", "began 2 384,512", "moved 1 384,768", "began 0 20,24",
                                        "ended 1 384,768", "moved 0 40,44", "ended 2 384,512", "ended 0 40,44"}));
}

// Moves and ends of a finger or the mouse that never went down reach nobody.
TEST_F(SdlTouchesTest, OnlyTouchesBegunReachTheGame) {
    for (const SDL_Event& e : {
             finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f),
             finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
             mouse(SDL_MOUSEMOTION, 0, SDL_BUTTON_LMASK, 1, 1),
             mouse(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 1, 1),
             finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
             finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
         }) {
        touches.handle(e);
    }
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_TRUE(heard[0].starts_with("began ") && heard[1].starts_with("ended ")) << heard[0] << "; " << heard[1];
}

}  // namespace
}  // namespace stage
