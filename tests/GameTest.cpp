// Tests of the game object, the level sequence, the controls, the caption and the level's pacing.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/input/GpioJoystick.h"
#include "support/Events.h"
#include "support/FakeButtonDevice.h"
#include "support/GameFixture.h"
#include "support/ScriptedFeeder.h"

namespace {

using GameTest = GameFixture;

using testevents::button;
using testevents::key;
using testevents::push;

// Shields start 105 pixels apart and bricks 5 apart: the first brick of the second shield is
// expected at 30 + 105 = 135, and the one after it at 140.
TEST_F(GameTest, ConstructorBuildsThirtyBricksInThreeShields)
{
    for (int s = 0; s < ShieldWall::shields; ++s) {
        for (int b = 0; b < ShieldWall::bricksPerShield; ++b) {
            const ShieldElement& brick = *game->shields->bricks[s][b];
            EXPECT_EQ(brick.getX(), 30 + 105 * s + 5 * b);
            EXPECT_EQ(brick.getY(), 190);
            EXPECT_EQ(brick.damage, 0);
            EXPECT_EQ(brick.frameCount, 8u);
            EXPECT_FALSE(brick.destroyed);
        }
    }
}

// Checks the state before any level is built. The single tank shot has no fire interval, so its
// own flight is what limits the rate of fire, while the 16 bombs are spaced by an interval of 200.
TEST_F(GameTest, ConstructorSetsPoolsSpeedsAndTheIdleExplosion)
{
    EXPECT_EQ(game->screen, SDL_GetVideoSurface());
    EXPECT_EQ(game->screen->w, 320);
    EXPECT_EQ(game->screen->h, 240);
    EXPECT_EQ(game->screen->format->BitsPerPixel, 16);
    EXPECT_EQ(game->tankShots->size(), 1u);
    EXPECT_EQ(game->tankShots->fireInterval, 0u);
    EXPECT_EQ(game->fleet->bombs->size(), 16u);
    EXPECT_EQ(game->fleet->bombs->fireInterval, 200u);
    EXPECT_FLOAT_EQ(game->shotSpeed, -4.8f);
    EXPECT_FLOAT_EQ(game->fleet->speed, 4.3f);
    EXPECT_FALSE(game->fireHeld);
    EXPECT_EQ(game->tankSpeed, 0);
    const VoSprite& explosion = *game->tankExplosion;
    EXPECT_EQ(explosion.frameCount, 6u);
    EXPECT_EQ(explosion.firstFrame, 0u);
    EXPECT_EQ(explosion.lastFrame, 1u);
    EXPECT_TRUE(explosion.looping);
    EXPECT_EQ(explosion.animationInterval, 120u);
    // No sound files here: every chunk is null and the game still builds.
    EXPECT_EQ(game->laserSound, nullptr);
}

class FormationTest : public GameFixture, public ::testing::WithParamInterface<int> {};

// Builds a level directly, without playing it, and compares each invader with the formula for its
// row and column.
TEST_P(FormationTest, EachLevelBuildsItsFormationAndAWaitingMothership)
{
    const int level = GetParam();
    const int bombChances[] = {4, 12, 25};
    // The constructor leaves the speed at +4.3. Flipping the sign first shows that building a
    // level keeps the fleet's direction, as each invader's getDX must then be -4.3.
    game->fleet->speed = -4.3f;  // the direction the previous level left
    buildLevel(level);
    EXPECT_EQ(game->fleet->remaining, 28);
    for (int row = 0; row < Fleet::rows; ++row) {
        for (int column = 0; column < Fleet::columns; ++column) {
            const Invader& invader = *game->fleet->invaders[row][column];
            // The spacing grows with the level number. On level 2 the invader in column 6 stands
            // at 10 + 6 * 37 = 232, and row 3 lies at 30 + 3 * 32 = 126.
            EXPECT_EQ(invader.getX(), 10 + column * (35 + level));
            EXPECT_EQ(invader.getY(), 30 + row * (30 + level));
            EXPECT_EQ(invader.bombChance, bombChances[level]);
            // All invaders must point at the fleet's one pool of bombs, not at pools of their own.
            EXPECT_EQ(invader.bombPool, game->fleet->bombs.get());
            EXPECT_FLOAT_EQ(invader.getDX(), -4.3f);
            EXPECT_EQ(invader.moveInterval, 270u);
            EXPECT_EQ(invader.animationInterval, 270u);
            EXPECT_EQ(invader.frameCount, 2u);
        }
    }
    const VoSprite& mothership = *game->fleet->mothership;
    // A waiting mothership is inactive, invisible and marked destroyed, all three at once.
    EXPECT_FALSE(game->fleet->mothershipActive);
    EXPECT_FALSE(mothership.isVisible());
    EXPECT_TRUE(mothership.destroyed);
    EXPECT_EQ(mothership.getX(), 0);
    EXPECT_EQ(mothership.getY(), 5);
    EXPECT_EQ(mothership.frameCount, 4u);
}

INSTANTIATE_TEST_SUITE_P(Levels, FormationTest, ::testing::Values(0, 1, 2));

// Plays a whole game: title pictures end with a key press, and each level
// gets `action` on its first frame.
enum class LevelAction { clear, lose, quit };

// The length of `actions` is itself an expectation: the test requires exactly that many levels to
// start.
struct SequenceCase {
    const char* name;
    std::vector<LevelAction> actions;  // one per level that gets played
    int expectedResult;
    int expectedScore;
    int expectedTitles;
};

class SequenceTest : public GameFixture, public ::testing::WithParamInterface<SequenceCase> {};

// Runs the real play() to its end and steers it from the clock's delay hook, the one place where
// the test gets control while the game is looping.
TEST_P(SequenceTest, PlaysLevelsInOrderAndReportsTheOutcome)
{
    const SequenceCase& c = GetParam();
    int titles = 0;
    int levelsStarted = 0;
    bool inLevel = false;
    Game& g = *game;
    FakeClock::onDelay = [&](Uint32) {
        // An empty first slot means that no formation is built, so this delay belongs to a title
        // picture. The slot must be looked at before any action touches the invaders.
        if (!g.fleet->invaders[0][0]) {
            // Between levels: a title picture is up.
            if (inLevel || titles == levelsStarted) {
                // A picture may delay many times but is counted once. The first delay finds titles
                // and levelsStarted both 0 and counts 1; the next finds 1 against 0 and skips.
                // After a level, inLevel is still true, which counts the next picture.
                inLevel = false;
                ++titles;
            }
            // The key is pushed on each delay of a picture, so the picture ends even if an earlier
            // press was thrown away.
            push(key(SDL_KEYDOWN, SDLK_a));
            return;
        }
        // Later delays of the same level do nothing, so the scripted action happens once per
        // level.
        if (inLevel) {
            return;
        }
        inLevel = true;
        // at() throws when the game starts more levels than the case lists, so an unexpected extra
        // level fails the test instead of reading past the end.
        const LevelAction action = c.actions.at(levelsStarted++);
        if (action == LevelAction::clear) {
            // The invaders are marked destroyed without being shot, so they add nothing to the
            // score and the totals below come from cleared levels alone.
            for (auto& row : g.fleet->invaders) {
                for (auto& invader : row) {
                    invader->destroyed = true;
                }
            }
            g.fleet->remaining = 0;
        } else if (action == LevelAction::lose) {
            g.lives = 0;
        } else {
            push(key(SDL_KEYDOWN, SDLK_ESCAPE));
        }
    };
    const int result = game->play();
    EXPECT_EQ(result, c.expectedResult);
    EXPECT_EQ(game->score, c.expectedScore);
    EXPECT_EQ(titles, c.expectedTitles);
    EXPECT_EQ(levelsStarted, static_cast<int>(c.actions.size()));
    // Invaders are released after every level, however it ended.
    EXPECT_EQ(game->fleet->invaders[3][6], nullptr);
}

// Each cleared level is worth 1000. Winning gives 3 * 1000 after three pictures; losing in the
// second level keeps the first 1000 after two pictures; quitting in the first gives 0 after one.
// Only a win returns 1.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SequenceTest,
    ::testing::Values(
        SequenceCase{"won", {LevelAction::clear, LevelAction::clear, LevelAction::clear}, 1, 3000,
                     3},
        SequenceCase{"lostInLevel2", {LevelAction::clear, LevelAction::lose}, 0, 1000, 2},
        SequenceCase{"quitInLevel1", {LevelAction::quit}, 0, 0, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameTest, EveryClearedLevelSpeedsUpTheShots)
{
    FakeClock::onDelay = [this](Uint32) {
        if (!game->fleet->invaders[0][0]) {
            push(key(SDL_KEYDOWN, SDLK_a));
        } else {
            game->fleet->remaining = 0;  // the loop test ends the level
        }
    };
    ASSERT_EQ(game->play(), 1);
    EXPECT_NEAR(game->shotSpeed, -4.8f * 1.25f * 1.25f * 1.25f, 1e-4);
}

// The game's reaction to one frame's news in the controls record, after a
// frame that set the tank going (`startWay`: -1 left, +1 right, 0 not at all).
struct ReactionCase {
    // `news` lists the changes of one frame in the order they arrive, which matters when a control
    // goes down and up within the frame.
    const char* name;
    int startWay;
    ScriptedFeeder::Frame news;
    int startLives;
    int expectedSpeed;
    bool expectedFire;
    bool expectedQuit;
    int expectedLives;
};

void PrintTo(const ReactionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReactionTest : public GameFixture, public ::testing::WithParamInterface<ReactionCase> {};

// Feeds two frames: the first sets the tank going or is empty, the second carries the case's news.
// The expectations look at the state after the second.
TEST_P(ReactionTest, OneFramesNewsChangesTheTankFireLivesAndQuit)
{
    const ReactionCase& c = GetParam();
    ScriptedFeeder feeder;
    game->controlFeeder = &feeder;
    game->lives = c.startLives;
    game->cheatCount = 0;
    // For a startWay of 0 this picks right, but the value goes unused because the first frame is
    // then empty.
    const Control way = c.startWay < 0 ? Control::left : Control::right;
    feeder.frames = {c.startWay == 0 ? ScriptedFeeder::Frame{} : ScriptedFeeder::Frame{{way, true}},
                     c.news};
    // Feeding comes before taking, as takeControls reads the record that the feeder has just
    // filled.
    for (int frame = 0; frame < 2; ++frame) {
        feeder.feedFrame(game->controls);
        game->takeControls();
    }
    EXPECT_EQ(game->tankSpeed, c.expectedSpeed);
    EXPECT_EQ(game->fireHeld, c.expectedFire);
    EXPECT_EQ(game->quit, c.expectedQuit);
    EXPECT_EQ(game->lives, c.expectedLives);
    // The cheat counter must rise by one for each life granted and not for a refused one: from 9
    // to 10 lives it reaches 1, and at 10 it stays 0.
    EXPECT_EQ(game->cheatCount, c.expectedLives - c.startLives);
}

constexpr Control left = Control::left, right = Control::right, fire = Control::fire;

const ReactionCase reactionCases[] = {
    {"giveUpQuits", 0, {{Control::giveUp, true}}, 3, 0, false, true, 3},
    {"giveUpReleasedDoesNothing", 0, {{Control::giveUp, false}}, 3, 0, false, false, 3},
    {"fireFires", 0, {{fire, true}}, 3, 0, true, false, 3},
    {"fireDownAndUpInOneFrameLetsGo", 0, {{fire, true}, {fire, false}}, 3, 0, false, false, 3},
    {"fireUpAndDownInOneFrameHolds", 0, {{fire, false}, {fire, true}}, 3, 0, true, false, 3},
    {"extraLifeAtNine", 0, {{Control::extraLife, true}}, 9, 0, false, false, 10},
    {"extraLifeAtTenDoesNothing", 0, {{Control::extraLife, true}}, 10, 0, false, false, 10},
    {"rightTurnsRight", -1, {{right, true}}, 3, 3, false, false, 3},
    {"leftTurnsLeft", 1, {{left, true}}, 3, -3, false, false, 3},
    {"rightUpStopsRight", 1, {{right, false}}, 3, 0, false, false, 3},
    {"rightUpKeepsLeft", -1, {{right, false}}, 3, -3, false, false, 3},
    {"leftUpStopsLeft", -1, {{left, false}}, 3, 0, false, false, 3},
    {"leftUpKeepsRight", 1, {{left, false}}, 3, 3, false, false, 3},
    // A pad swinging from left to right in one look.
    {"leftUpRightDown", -1, {{left, false}, {right, true}}, 3, 3, false, false, 3},
    // One input lets go while another presses, in either order.
    {"leftDownThenUpStops", 0, {{left, true}, {left, false}}, 3, 0, false, false, 3},
    {"leftUpThenDownGoes", -1, {{left, false}, {left, true}}, 3, -3, false, false, 3},
    {"nothingKeepsGoing", 1, {}, 3, 3, false, false, 3},
    {"pictureOnlyControlDoesNothing", -1, {{Control::any, true}}, 3, -3, false, false, 3},
};

INSTANTIATE_TEST_SUITE_P(Controls, ReactionTest, ::testing::ValuesIn(reactionCases),
                         [](const auto& info) { return info.param.name; });

// The program's own feeder: one queued event a frame, as keys and buttons come.
void playOneEvent(Game& game, const SDL_Event& event)
{
    // Queues the event first, because the feeder takes it from SDL's queue. With one event a
    // frame, the queue must be empty beforehand for this event to be the one played.
    push(event);
    game.controlFeeder->feedFrame(game.controls);
    game.takeControls();
}

// Runs the key and then joystick button 12 through the same press and release, so either input
// must both start and stop the firing.
TEST_F(GameTest, FireIsHeldUntilItsKeyOrButtonIsReleased)
{
    const SDL_Event sequence[] = {key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE),
                                  button(SDL_JOYBUTTONDOWN, 12),
                                  button(SDL_JOYBUTTONUP, 12)};
    const bool expected[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        playOneEvent(*game, sequence[i]);
        EXPECT_EQ(game->fireHeld, expected[i]) << "event " << i;
    }
}

// The later press wins, turning the tank left while right is still down. Letting go of right must
// then leave -3 and not stop the tank.
TEST_F(GameTest, ReleasingOneDirectionKeepsTheOther)
{
    playOneEvent(*game, key(SDL_KEYDOWN, SDLK_RIGHT));
    playOneEvent(*game, key(SDL_KEYDOWN, SDLK_LEFT));
    playOneEvent(*game, key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_EQ(game->tankSpeed, -3);
}

// `pressed` is news for one frame and `held` lasts: after the second feed, left is no longer
// pressed but still held, and only now does fire show as pressed.
TEST_F(GameTest, TheFeederTakesOneEventAFrame)
{
    push(key(SDL_KEYDOWN, SDLK_LEFT));
    push(key(SDL_KEYDOWN, SDLK_SPACE));
    game->controlFeeder->feedFrame(game->controls);
    EXPECT_TRUE(game->controls.pressed(Control::left));
    EXPECT_FALSE(game->controls.pressed(Control::fire));
    game->controlFeeder->feedFrame(game->controls);
    EXPECT_FALSE(game->controls.pressed(Control::left));
    EXPECT_TRUE(game->controls.held(Control::left));
    EXPECT_TRUE(game->controls.pressed(Control::fire));
}

// What is held when a level starts, as the keyboard and the button device
// have it, whatever the previous level left in the game's fields; fire is
// only ever let go.
struct HeldCase {
    const char* name;
    std::vector<SDLKey> keys;
    // Bit n stands for button n: 1u << 12 is fire, 1u << 2 left and 1u << 6 right.
    Uint32 buttonWord;
    int startSpeed;
    bool startFire;
    int expectedSpeed;
    bool expectedFire;
};

void PrintTo(const HeldCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeldAtLevelStartTest : public GameFixture, public ::testing::WithParamInterface<HeldCase> {
protected:
    // SDL_GetKeyState returns SDL's own array, so the keys written by the test are cleared before
    // the fixture's own clean-up; otherwise they would still count as held.
    void TearDown() override
    {
        Uint8* keys = SDL_GetKeyState(nullptr);
        for (SDLKey k : GetParam().keys) keys[k] = 0;
        GameFixture::TearDown();
    }
};

// Sets up the buttons, then the keys, then what the previous level left behind, and enters a level
// that ends at once. Whatever remains in the fields comes from the start of runLevel.
TEST_P(HeldAtLevelStartTest, LevelTakesTheHeldControlsFromTheKeysAndButtons)
{
    const HeldCase& c = GetParam();
    FakeButtonDevice device;
    GpioJoystick::open();
    const Uint32 word = c.buttonWord;
    // The device gives the word as four bytes, lowest first: 1u << 12 is 0x1000 and goes out as
    // 0x00, 0x10, 0x00, 0x00.
    device.give({Uint8(word), Uint8(word >> 8), Uint8(word >> 16), Uint8(word >> 24)});
    GpioJoystick::update();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Thrown away, as a title picture throws its events away.
    }
    // Writing into SDL's array makes no events, so with the queue drained the level can learn of
    // these keys only by looking at their state.
    Uint8* keys = SDL_GetKeyState(nullptr);
    for (SDLKey k : c.keys) keys[k] = 1;
    buildLevel(1);
    game->lives = 0;  // the level is entered but runs no frame
    game->tankSpeed = c.startSpeed;
    game->fireHeld = c.startFire;
    game->runLevel(1);
    EXPECT_EQ(game->tankSpeed, c.expectedSpeed);
    EXPECT_EQ(game->fireHeld, c.expectedFire);
}

const HeldCase heldCases[] = {
    {"releasedDuringTheTitleStops", {}, 0, 3, true, 0, false},
    {"rightStillHeldKeepsGoing", {SDLK_RIGHT}, 0, 3, false, 3, false},
    {"leftHeldTurnsLeft", {SDLK_LEFT}, 0, 3, false, -3, false},
    {"bothHeldKeepTheWayItWent", {SDLK_LEFT, SDLK_RIGHT}, 0, 3, false, 3, false},
    {"spaceStillHeldKeepsFiring", {SDLK_SPACE}, 0, 0, true, 0, true},
    // Fire that ended the picture and is still held does not shoot the shield.
    {"spaceHeldDoesNotStartFiring", {SDLK_SPACE}, 0, 0, false, 0, false},
    {"otherKeysHoldNothing", {SDLK_e, SDLK_q}, 0, -3, true, 0, false},
    {"fireButtonStillHeld", {}, 1u << 12, 0, true, 0, true},
    {"fireButtonReleased", {}, 0, 0, true, 0, false},
    {"leftButtonHeld", {}, 1u << 2, 0, false, -3, false},
    {"rightButtonHeldWhileLeftWasGoing", {}, 1u << 6, -3, false, 3, false},
    {"unusedButtonsHoldNothing", {}, (1u << 0) | (1u << 4) | (1u << 9), 3, true, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Held, HeldAtLevelStartTest, ::testing::ValuesIn(heldCases),
                         [](const auto& info) { return info.param.name; });

// `level` counts from 0 while the caption counts from 1, so level 2 is shown as Level:3.
struct CaptionCase {
    int level, lives, score, remaining, cheats;
    const char* expected;
};

class CaptionTest : public GameFixture, public ::testing::WithParamInterface<CaptionCase> {};

// Checks both the game's own text and the window title, so a caption that was written but not
// handed on would fail.
TEST_P(CaptionTest, CaptionShowsTheFrameValues)
{
    const CaptionCase& c = GetParam();
    game->lives = c.lives;
    game->score = c.score;
    game->fleet->remaining = c.remaining;
    game->cheatCount = c.cheats;
    game->updateCaption(c.level);
    EXPECT_STREQ(game->caption, c.expected);
    EXPECT_EQ(testevents::caption(), c.expected);
}

// The rows include negative numbers and both ends of the int range, where INT_MIN has no positive
// counterpart in an int. The (C) mark appears only for a cheat count above 0.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionTest,
    ::testing::Values(CaptionCase{0, 4, 0, 28, 0, "Level:1  Lives:4   Score:0  [28]"},
                      CaptionCase{2, 1, 2130, 3, 0, "Level:3  Lives:1   Score:2130  [3]"},
                      CaptionCase{1, -1, -5, 0, 0, "Level:2  Lives:-1   Score:-5  [0]"},
                      CaptionCase{0, 10, 40, 24, 6, "Level:1  Lives:10   Score:40  [24] (C)"},
                      CaptionCase{2, 0, INT_MIN, INT_MAX, 1,
                                  "Level:3  Lives:0   Score:-2147483648  [2147483647] (C)"},
                      CaptionCase{0, INT_MAX, 1000000009, -90, 0,
                                  "Level:1  Lives:2147483647   Score:1000000009  [-90]"}));

struct ClampCase {
    int startX, speed, expectedX;
};

class TankClampTest : public GameFixture, public ::testing::WithParamInterface<ClampCase> {};

// Moves the tank once and checks where it stops. From 4 at speed -3 it would reach 1 and is held
// at 2. From -3, two pixels short of the rightmost place, it would pass it by one and is held
// there.
TEST_P(TankClampTest, TankStaysBetweenTwoAndTheRightEdge)
{
    const ClampCase& c = GetParam();
    const int rightmost = 320 - game->tank->getWidth();
    game->tank->setPosition(c.startX < 0 ? rightmost + c.startX + 1 : c.startX, 220);
    game->tankSpeed = c.speed;
    game->moveTank();
    EXPECT_EQ(game->tank->getX(), c.expectedX < 0 ? rightmost + c.expectedX + 1 : c.expectedX);
    EXPECT_EQ(game->tank->getY(), 220);
}

// Negative x values count from the rightmost place: -1 is 320 - width.
INSTANTIATE_TEST_SUITE_P(Clamp, TankClampTest,
                         ::testing::Values(ClampCase{2, -3, 2}, ClampCase{4, -3, 2},
                                           ClampCase{5, -3, 2}, ClampCase{6, -3, 3},
                                           ClampCase{148, 3, 151}, ClampCase{-1, 3, -1},
                                           ClampCase{-3, 3, -1}, ClampCase{-5, 3, -2}));

// With the tank at 100, 220 the shot starts 7 pixels to the right and 1 above, at 107, 219, and
// flies straight up with the game's shot speed.
TEST_F(GameTest, FiringPlacesOneShotAboveTheGun)
{
    game->tank->setPosition(100, 220);
    game->fireHeld = true;
    game->fireTankShot();
    VoBullet& shot = *game->tankShots->get(0);
    ASSERT_TRUE(shot.active);
    EXPECT_EQ(shot.getX(), 107);
    EXPECT_EQ(shot.getY(), 219);
    EXPECT_FLOAT_EQ(shot.getDY(), game->shotSpeed);
    EXPECT_FLOAT_EQ(shot.getDX(), 0);
    EXPECT_EQ(shot.moveInterval, 20u);

    // The one shot is in flight: holding fire launches nothing more.
    game->tank->setPosition(200, 220);
    // The tank has moved to 200, so a shot launched again would jump to 207; staying at 107 proves
    // that the one in flight was left alone.
    game->fireTankShot();
    EXPECT_EQ(shot.getX(), 107);

    // Now the pool is free but fire is not held, which separates the two conditions for a launch.
    shot.active = false;
    game->fireHeld = false;
    game->fireTankShot();
    EXPECT_FALSE(shot.active);
}

// Even a level that runs no frame puts the tank at its starting place and sets the caption; only
// the loop is skipped, as the count of delays shows.
TEST_F(GameTest, LevelEnteredWithoutLivesRunsNoFrame)
{
    buildLevel(0);
    game->lives = 0;
    game->runLevel(1);
    EXPECT_EQ(FakeClock::delayCalls, 0u);
    EXPECT_EQ(game->tank->getX(), 148);
    EXPECT_EQ(game->tank->getY(), 220);
    EXPECT_EQ(testevents::caption(), "Level:2  Lives:0   Score:0  [28]");
}

TEST_F(GameTest, QuitLetsTheFrameFinishAndCaptionsTheEnd)
{
    buildLevel(0);
    game->lives = 4;
    game->score = 0;
    // One press is enough for the whole run: the tank keeps its 3 pixels a frame until a release
    // or a press the other way.
    push(key(SDL_KEYDOWN, SDLK_RIGHT));
    FakeClock::onDelay = [](Uint32) {
        // The count includes the current call, so the key is queued in the fourth delay and the
        // fifth frame is the one to take it. That frame still moves the tank, ending at 148 + 15 =
        // 163.
        if (FakeClock::delayCalls == 4) {
            push(key(SDL_KEYDOWN, SDLK_q));
        }
    };
    game->runLevel(0);
    EXPECT_TRUE(game->quit);
    // Five frames ran, the fifth taking the quit: the tank moved in all five.
    EXPECT_EQ(game->tank->getX(), 148 + 5 * 3);
    EXPECT_EQ(testevents::caption(), "Level:1  Lives:4   Score:0  [28]");
}

// Ends the loop from inside the sixtieth delay by setting quit directly, so no event is involved
// and the number of delays is exact.
TEST_F(GameTest, LevelLoopSleepsTheRestOfEachFrame)
{
    buildLevel(0);
    game->lives = 4;
    FakeClock::onDelay = [this](Uint32) {
        if (FakeClock::delayCalls == 60) game->quit = true;
    };
    game->runLevel(0);
    // Frames take no time on the scripted clock: each sleeps its full 17 ms.
    EXPECT_EQ(FakeClock::delayCalls, 60u);
    // The total of 1020 ms catches a frame that slept too short or too long, which the number of
    // calls alone would miss.
    EXPECT_EQ(FakeClock::sleptMs, 60u * 17u);
}

}  // namespace
