// ControlsTest: what each input means by the table, the record the feeders fill, what the page gets.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "platform/input/ControlRecord.h"
#include "platform/input/Controls.h"
#include "support/Events.h"

// Follows an input from the SDL event to the game: Controls::meaning turns the event into a
// control and a pressed flag, and ControlRecord keeps what is held and what changed in the current
// frame. The table of cases covers the first step without a window or a device, as the events are
// filled in by hand. The record is then taken through several frames in order, since each check
// builds on the changes before it. The last test compares the button list for the web page, read
// through a function with C linkage, with its exact text.
extern "C" const char* orbitraxControlsJson();

namespace {

using testevents::button;
using testevents::key;

// The state is a mask that tells which kind of focus changed; a gain of 0 means it was lost, 1
// that it came back.
SDL_Event windowChange(Uint8 gain, Uint8 state)
{
    SDL_Event event = testevents::ofType(SDL_ACTIVEEVENT);
    event.active.gain = gain;
    event.active.state = state;
    return event;
}

SDL_Event mouse(Uint8 type, Uint8 number)
{
    SDL_Event event = testevents::ofType(type);
    event.button.button = number;
    return event;
}

struct MeaningCase {
    const char* name;
    SDL_Event event;
    Control expected;
    bool expectedPressed;
};

// GoogleTest finds this by the type's namespace, so it must stay beside MeaningCase. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const MeaningCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeaningTest : public testing::TestWithParam<MeaningCase> {};

TEST_P(MeaningTest, EachInputMeansItsControl)
{
    const MeaningCase& c = GetParam();
    // Starts as the opposite of the expected value, so a meaning that leaves the flag unwritten
    // fails. This holds for inputs that mean nothing too: a key without a control still reports
    // that it went down.
    bool pressed = !c.expectedPressed;
    EXPECT_EQ(Controls::meaning(c.event, pressed), c.expected);
    EXPECT_EQ(pressed, c.expectedPressed);
}

// The button cases sit at the ends of each range and just outside it: 1 and 3 are left while 0 and
// 4 mean nothing, and 10 and 15 fire while 17 means nothing. For looking away the flag is turned
// round: losing the focus counts as pressed and getting it back as released.
const MeaningCase meaningCases[] = {
    {"escGivesUp", key(SDL_KEYDOWN, SDLK_ESCAPE), Control::giveUp, true},
    {"qGivesUp", key(SDL_KEYDOWN, SDLK_q), Control::giveUp, true},
    {"escUpReleases", key(SDL_KEYUP, SDLK_ESCAPE), Control::giveUp, false},
    {"spaceFires", key(SDL_KEYDOWN, SDLK_SPACE), Control::fire, true},
    {"eGivesALife", key(SDL_KEYDOWN, SDLK_e), Control::extraLife, true},
    {"leftKey", key(SDL_KEYDOWN, SDLK_LEFT), Control::left, true},
    {"rightKeyUp", key(SDL_KEYUP, SDLK_RIGHT), Control::right, false},
    {"pPauses", key(SDL_KEYDOWN, SDLK_p), Control::pause, true},
    {"pauseKeyPauses", key(SDL_KEYDOWN, SDLK_PAUSE), Control::pause, true},
    {"mMutes", key(SDL_KEYDOWN, SDLK_m), Control::mute, true},
    {"otherKeyMeansNothing", key(SDL_KEYDOWN, SDLK_x), Control::none, true},
    {"button0MeansNothing", button(SDL_JOYBUTTONDOWN, 0), Control::none, true},
    {"button1Left", button(SDL_JOYBUTTONDOWN, 1), Control::left, true},
    {"button3Left", button(SDL_JOYBUTTONDOWN, 3), Control::left, true},
    {"button4MeansNothing", button(SDL_JOYBUTTONDOWN, 4), Control::none, true},
    {"button5Right", button(SDL_JOYBUTTONDOWN, 5), Control::right, true},
    {"button7Right", button(SDL_JOYBUTTONDOWN, 7), Control::right, true},
    {"button8Pauses", button(SDL_JOYBUTTONDOWN, 8), Control::pause, true},
    {"button9GivesUp", button(SDL_JOYBUTTONDOWN, 9), Control::giveUp, true},
    {"button10Fires", button(SDL_JOYBUTTONDOWN, 10), Control::fire, true},
    {"button15FiresUp", button(SDL_JOYBUTTONUP, 15), Control::fire, false},
    {"button16EndsPictures", button(SDL_JOYBUTTONDOWN, 16), Control::any, true},
    {"button17MeansNothing", button(SDL_JOYBUTTONDOWN, 17), Control::none, true},
    {"focusLostLooksAway", windowChange(0, SDL_APPINPUTFOCUS), Control::away, true},
    {"minimisedLooksAway", windowChange(0, SDL_APPACTIVE), Control::away, true},
    {"focusBackComesBack", windowChange(1, SDL_APPINPUTFOCUS), Control::away, false},
    {"mouseLeavingMeansNothing", windowChange(0, SDL_APPMOUSEFOCUS), Control::none, true},
#ifdef __EMSCRIPTEN__
    {"enterResumes", key(SDL_KEYDOWN, SDLK_RETURN), Control::resume, true},
    {"clickResumes", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Control::resume, true},
#else
    // Natively Enter and the mouse only end picture screens.
    {"enterMeansNothing", key(SDL_KEYDOWN, SDLK_RETURN), Control::none, true},
    {"clickMeansNothing", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Control::none, true},
#endif
    {"otherEventMeansNothing", testevents::ofType(SDL_VIDEOEXPOSE), Control::none, false},
};

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, MeaningTest, testing::ValuesIn(meaningCases),
                         [](const auto& info) { return info.param.name; });

TEST(ControlRecordTest, HoldsTheLatestChangeAndForgetsNewsAtEachFrame)
{
    ControlRecord record;
    // The mask sets what is held without making news of it, so left is held but not pressed. The
    // bit of Control::none is dropped.
    record.holdOnly(controlBit(Control::left) | controlBit(Control::none));
    EXPECT_TRUE(record.held(Control::left));
    EXPECT_FALSE(record.pressed(Control::left));
    EXPECT_FALSE(record.held(Control::none));

    // A new frame clears pressed and released but leaves held as it was.
    record.startFrame();
    record.change(Control::fire, true);
    record.change(Control::left, false);
    EXPECT_TRUE(record.pressed(Control::fire));
    EXPECT_TRUE(record.held(Control::fire));
    EXPECT_TRUE(record.released(Control::left));
    EXPECT_FALSE(record.held(Control::left));
    EXPECT_FALSE(record.pressed(Control::left));
    // What another input lets go is let go, whoever pressed it.
    record.change(Control::fire, false);
    EXPECT_FALSE(record.held(Control::fire));
    // A tap that goes down and up within one frame is no longer held but still counts as pressed,
    // so a quick shot is not lost.
    EXPECT_TRUE(record.pressed(Control::fire));

    record.startFrame();
    EXPECT_FALSE(record.pressed(Control::fire));
    EXPECT_FALSE(record.released(Control::left));
    EXPECT_FALSE(record.held(Control::fire));
    // An input that means nothing is no news.
    record.change(Control::none, true);
    EXPECT_FALSE(record.pressed(Control::none));
    EXPECT_FALSE(record.held(Control::none));
}

// The page's pad and touch controls press device buttons by these numbers, so
// they are the handheld's: 1-3 left, 5-7 right, 10-15 fire, 8 pauses, 9 gives
// up, and 16 for a button that only ends a picture screen. The extra life and
// the mute are keys.
TEST(ControlsTest, ThePageGetsEachControlsDeviceButtons)
{
    // The text is compared as a whole, so the order of the names counts as well. Controls without
    // a device button keep their name with an empty list, while away and resume do not appear at
    // all.
    EXPECT_STREQ(orbitraxControlsJson(),
                 "{\"left\":[1,2,3],\"right\":[5,6,7],\"fire\":[10,11,12,13,14,15],"
                 "\"giveUp\":[9],\"extraLife\":[],\"pause\":[8],\"mute\":[],\"any\":[16]}");
}

}  // namespace
