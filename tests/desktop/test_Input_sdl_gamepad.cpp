// Game controllers on the SDL back end (dummy video driver, SDL's virtual controller): the stick
// and the d-pad read as the arrow keys, the south button as Space, Start as P; a controller
// plugged in or pulled out while the game runs is taken up or let go.
#include "platform/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A frame of the game: the window system's events are read once a frame, so a frame's time
// passes, then the game's polls take the messages.
void Pump()
{
    SDL_Delay(DISPLAY_FRAME_MS + 1);
    PlatformMessage msg;
    for (int i = 0; i < 50; ++i) Window_PollMessage(&msg);
}

int AttachPad()
{
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "test pad";
    return SDL_JoystickAttachVirtualEx(&d);
}

struct Expect {
    bool left, right, space, p;
};

void ExpectKeys(const Expect& e, const char* what)
{
    EXPECT_EQ(Input_KeyDown(VK_LEFT_), e.left) << what;
    EXPECT_EQ(Input_KeyDown(VK_RIGHT_), e.right) << what;
    EXPECT_EQ(Input_KeyDown(VK_SPACE_), e.space) << what;
    EXPECT_EQ(Input_KeyDown('P'), e.p) << what;
    EXPECT_FALSE(Input_KeyDown(VK_ESCAPE_)) << what;
}

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("TAMZO_SCALE", "1", 1);
        // The dummy display never gives the window the focus that controllers need.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        ASSERT_TRUE(Window_Create(800, 600, true, "pad test")) << SDL_GetError();
    }
    void TearDown() override { Window_Destroy(); }
};

TEST_F(Gamepad, ActsAsTheGameKeysAndFollowsHotPlugging)
{
    int index = AttachPad();
    ASSERT_GE(index, 0) << SDL_GetError();
    Pump();   // the back end opens the controller when told it was added
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);

    struct Case {
        const char* what;
        int axisX;
        int button;   // -1: none
        Expect want;
    } cases[] = {
        {"at rest", 0, -1, {false, false, false, false}},
        {"stick left", -20000, -1, {true, false, false, false}},
        {"stick right", 20000, -1, {false, true, false, false}},
        {"stick barely moved", -6000, -1, {false, false, false, false}},
        {"d-pad left", 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, {true, false, false, false}},
        {"d-pad right", 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {false, true, false, false}},
        {"south button", 0, SDL_CONTROLLER_BUTTON_A, {false, false, true, false}},
        {"start", 0, SDL_CONTROLLER_BUTTON_START, {false, false, false, true}},
        {"east button", 0, SDL_CONTROLLER_BUTTON_B, {false, false, false, false}},
        {"back", 0, SDL_CONTROLLER_BUTTON_BACK, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, (Sint16)c.axisX);
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) SDL_JoystickSetVirtualButton(pad, b, b == c.button);
        Pump();
        ExpectKeys(c.want, c.what);
    }

    // Pulled out while held: nothing stays down, nothing breaks.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    EXPECT_TRUE(Input_KeyDown(VK_SPACE_));
    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Pump();
    ExpectKeys({false, false, false, false}, "after the controller was pulled out");

    // Plugged in again: taken up again.
    index = AttachPad();
    ASSERT_GE(index, 0);
    Pump();
    pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    Pump();
    ExpectKeys({false, false, false, true}, "a controller plugged in again");
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}

} // namespace
