// GamepadTest: a desktop gamepad's d-pad, stick and buttons in the level, through a stand-in device.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "platform/input/Controls.h"
#include "platform/input/Gamepad.h"
#include "platform/input/GpioJoystick.h"
#include "support/Events.h"
#include "support/FakeButtonDevice.h"
#include "support/FakeClock.h"
#include "support/FakeGamepad.h"
#include "support/GameFixture.h"

namespace {

constexpr Uint32 buttonA = 1u << 0, buttonB = 1u << 1, buttonY = 1u << 3, shoulder = 1u << 4,
                 back = 1u << 6, start = 1u << 7, guide = 1u << 8;

struct MappingCase {
    const char* name;
    Uint8 hat;
    Sint16 stickX;
    Uint32 buttons;
    ControlSet expected;
};

constexpr ControlSet left = controlBit(Control::left), right = controlBit(Control::right),
                     fire = controlBit(Control::fire), giveUp = controlBit(Control::giveUp),
                     pause = controlBit(Control::pause);

class GamepadMappingTest : public testing::TestWithParam<MappingCase> {};

TEST_P(GamepadMappingTest, PadStateGivesTheGameControls)
{
    const MappingCase& c = GetParam();
    EXPECT_EQ(Controls::padControls(Gamepad::directionOf(c.hat, c.stickX), c.buttons), c.expected);
}

const MappingCase mappingCases[] = {
    {"nothing", SDL_HAT_CENTERED, 0, 0, 0},
    {"dpadLeft", SDL_HAT_LEFT, 0, 0, left},
    {"dpadRight", SDL_HAT_RIGHT, 0, 0, right},
    {"dpadDiagonal", SDL_HAT_RIGHTDOWN, 0, 0, right},
    {"dpadUpIsNoDirection", SDL_HAT_UP, 0, 0, 0},
    {"stickLeft", SDL_HAT_CENTERED, -20000, 0, left},
    {"stickRightFull", SDL_HAT_CENTERED, 32767, 0, right},
    {"stickInsideDeadZone", SDL_HAT_CENTERED, Gamepad::deadZone, 0, 0},
    {"stickInsideDeadZoneLeft", SDL_HAT_CENTERED, -Gamepad::deadZone, 0, 0},
    {"stickJustOutside", SDL_HAT_CENTERED, Gamepad::deadZone + 1, 0, right},
    {"dpadAndStickDisagree", SDL_HAT_LEFT, 30000, 0, 0},
    {"aFires", SDL_HAT_CENTERED, 0, buttonA, fire},
    {"bFires", SDL_HAT_CENTERED, 0, buttonB, fire},
    {"yFires", SDL_HAT_CENTERED, 0, buttonY, fire},
    {"shoulderDoesNothing", SDL_HAT_CENTERED, 0, shoulder, 0},
    {"backGivesUp", SDL_HAT_CENTERED, 0, back, giveUp},
    {"startPauses", SDL_HAT_CENTERED, 0, start, pause},
    {"guideDoesNothing", SDL_HAT_CENTERED, 0, guide, 0},
    {"moveAndFire", SDL_HAT_LEFT, 0, buttonA | buttonB, left | fire},
};

INSTANTIATE_TEST_SUITE_P(Mapping, GamepadMappingTest, testing::ValuesIn(mappingCases),
                         [](const auto& info) { return info.param.name; });

// A level played with the stand-in pad as joystick 0.
class GamepadLevelTest : public GameFixture {
protected:
    void SetUp() override
    {
        if (!FakeGamepad::supported()) {
            GTEST_SKIP() << "this media layer reads no joystick from a named device";
        }
        pad = std::make_unique<FakeGamepad>();
        GameFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        ASSERT_EQ(SDL_NumJoysticks(), 1);
    }
    void TearDown() override
    {
        Gamepad::close();
        if (pad) GameFixture::TearDown();
        pad.reset();
    }

    std::unique_ptr<FakeGamepad> pad;
};

TEST_F(GamepadLevelTest, DpadAndStickMoveTheTankAndAFaceButtonFires)
{
    Gamepad::open();
    ASSERT_TRUE(Gamepad::active());
    buildLevel(0);
    game->lives = 4;
    std::vector<int> tankX;
    bool shotAfterFire = false;
    FakeClock::onDelay = [&](Uint32) {
        tankX.push_back(game->tank->getX());
        switch (FakeClock::delayCalls) {
        case 1: pad->dpadX(-1); break;
        case 3: pad->dpadX(0); break;
        case 4: pad->stickX(30000); break;
        case 6: pad->stickX(Gamepad::deadZone / 2); break;
        case 7: pad->button(1, true); break;  // B: a face button
        case 8:
            shotAfterFire = game->tankShots->get(0)->active;
            pad->button(1, false);
            testevents::push(testevents::key(SDL_KEYDOWN, SDLK_q));
            break;
        }
    };
    game->runLevel(0);
    ASSERT_TRUE(game->quit);
    // The x at the end of each frame: still, left twice, still, right twice,
    // then still while B is held and let go; B did not steer the tank as
    // the handheld's button 1 would.
    const std::vector<int> expected = {148, 145, 142, 142, 145, 148, 148, 148};
    EXPECT_EQ(tankX, expected);
    EXPECT_TRUE(shotAfterFire);
    EXPECT_FALSE(game->fireHeld);
}

TEST_F(GamepadLevelTest, ALevelStartsWithWhatThePadHolds)
{
    Gamepad::open();
    ASSERT_TRUE(Gamepad::active());
    buildLevel(0);
    game->lives = 0;  // the level is entered but runs no frame
    game->tankSpeed = -3;
    game->fireHeld = true;
    pad->stickX(-30000);
    pad->button(0, true);
    game->runLevel(0);
    EXPECT_EQ(game->tankSpeed, -3);
    EXPECT_TRUE(game->fireHeld);

    // Let go while no level ran: the next level starts still.
    pad->stickX(0);
    pad->button(0, false);
    game->runLevel(1);
    EXPECT_EQ(game->tankSpeed, 0);
    EXPECT_FALSE(game->fireHeld);

    // Pressed again before the next level: the stick steers, but the
    // button, which may be the one that ended the title picture, does not
    // fire until it is pressed in play.
    pad->dpadX(1);
    pad->button(1, true);
    game->runLevel(2);
    EXPECT_EQ(game->tankSpeed, 3);
    EXPECT_FALSE(game->fireHeld);
}

TEST_F(GamepadLevelTest, WithTheButtonDeviceOpenJoystickZeroIsNotReadAsAPad)
{
    FakeButtonDevice device;
    GpioJoystick::open();
    Gamepad::open();
    EXPECT_FALSE(Gamepad::active());
    pad->dpadX(-1);
    EXPECT_EQ(Controls::pad(), 0u);
    // The handheld's numbering stands: button 1 steers left.
    bool pressed = false;
    EXPECT_EQ(Controls::meaning(testevents::button(SDL_JOYBUTTONDOWN, 1), pressed), Control::left);
    EXPECT_TRUE(pressed);
}

}  // namespace
