// Tests of combat: shot hits and scoring, the march, bombs, the mothership and losing lives.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/SoundLoader.h"
#include "support/Events.h"
#include "support/GameFixture.h"
#include "support/RecordedSound.h"

namespace {

// Checks the combat rules by placing sprites at chosen pixels on a freshly built level 0, then
// calling one rule of the game directly, such as testTankShots or testBombHits, or running a whole
// frame through runOneFrame. Time and chance come from FakeClock and ScriptedRandom, so intervals,
// bomb draws and the mothership's start can be checked to the exact value. The helpers hand out
// references into the game's own pools and grids, so what a test sets is what the rules read. The
// sound tests load real sounds first, then compare what RecordedSound noted with the game's
// handles.
class CombatTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        buildLevel(0);
        game->lives = 4;
        game->score = 0;
        // The bomb and ram tests count on this place: bombs at (150, 221) and an invader at (146,
        // 214) overlap a tank at (148, 220).
        game->tank->setPosition(148, 220);
    }

    // Puts the shot straight into slot 0 of the pool, without firing it, so no waiting time
    // applies. A second call in the same test takes the same slot again and makes it active once
    // more.
    VoBullet& shotAt(int x, int y)
    {
        VoBullet& shot = *game->tankShots->get(0);
        shot.active = true;
        shot.setPosition(x, y);
        return shot;
    }

    // The index picks the pool slot, so that a test can have two bombs falling in the same frame.
    VoBullet& bombAt(unsigned index, int x, int y)
    {
        VoBullet& bomb = *game->fleet->bombs->get(index);
        bomb.active = true;
        bomb.setPosition(x, y);
        return bomb;
    }

    Invader& invader(int row, int column) { return *game->fleet->invaders[row][column]; }
    ShieldElement& brick(int shield, int index) { return *game->shields->bricks[shield][index]; }

    // The stand-in folder has no sounds; the game's own tell one from another.
    void loadSounds()
    {
        // ORBITRAX_SOURCE_DIR must be a string literal, since it is joined to the folder name at
        // compile time.
        const auto load = [](const char* name) {
            return SoundLoader::load((std::string(ORBITRAX_SOURCE_DIR "/sounds/") + name).c_str());
        };
        game->alienDeathSound = load("aliendeath.wav");
        game->tankHitSound = load("tankhit.wav");
        game->alienSound = load("aliensound.wav");
        game->heartbeatSound = load("heartbeat.wav");
        game->fleet->mothershipSound = load("mothershipsound.wav");
        game->fleet->mothershipHitSound = load("mothershiphit.wav");
    }

    // Runs exactly one frame of the level loop: Esc queued first is taken by
    // that frame, which still finishes.
    void runOneFrame(int levelIndex = 0)
    {
        SDL_Event escape = {};
        escape.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        testevents::push(escape);
        // Giving up leaves quit set, so it is cleared afterwards and the test can go on with the
        // same game.
        game->runLevel(levelIndex);
        game->quit = false;
    }
};

TEST_F(CombatTest, ShieldBrickTakesAShotBeforeAnInvader)
{
    invader(3, 0).setPosition(25, 186);
    VoBullet& shot = shotAt(31, 192);  // over brick 0 of shield 0 and the invader
    game->testTankShots(0);
    EXPECT_FALSE(shot.active);
    // A shot wasted on a shield costs 5 points, and the score may fall below zero: 0 - 5 = -5.
    EXPECT_EQ(game->score, -5);
    EXPECT_FALSE(invader(3, 0).destroyed);
    EXPECT_EQ(brick(0, 0).damage, 0);  // shots do not wear bricks
}

TEST_F(CombatTest, WornOutBrickLetsTheShotThrough)
{
    brick(0, 0).destroyed = true;
    // Both bricks go, so that neither can take the shot at x 31. The invader behind them is then
    // hit and scores the 10 points of level 0.
    brick(0, 1).destroyed = true;
    invader(3, 0).setPosition(25, 186);
    shotAt(31, 192);
    game->testTankShots(0);
    EXPECT_TRUE(invader(3, 0).destroyed);
    EXPECT_EQ(game->score, 10);
}

TEST_F(CombatTest, ShotTakesTheLowestRowThenTheLeftmostColumn)
{
    // Rows 2 and 3 of column 4 and row 3 of column 5 all overlap the shot.
    invader(2, 4).setPosition(100, 100);
    invader(3, 4).setPosition(100, 104);
    // Column 5 stands one pixel further left on the screen than column 4, at 99 against 100.
    // Column 4 is still the one hit, so the order goes by the column's index and not by its x.
    invader(3, 5).setPosition(99, 104);
    shotAt(105, 106);
    game->testTankShots(0);
    EXPECT_FALSE(invader(2, 4).destroyed);
    EXPECT_TRUE(invader(3, 4).destroyed);
    EXPECT_FALSE(invader(3, 5).destroyed);
    EXPECT_FALSE(invader(3, 4).isVisible());
    EXPECT_EQ(game->fleet->remaining, 27);
}

// The parameter is the level index handed to testTankShots, which sets the points. The level on
// the screen stays the one built by SetUp.
class ScoringTest : public CombatTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScoringTest, InvadersAndTheMothershipScoreByLevel)
{
    const int level = GetParam();
    invader(0, 0).setPosition(100, 100);
    shotAt(105, 104);
    game->testTankShots(level);
    // An invader is worth 10, 20 and 30 points on levels 0, 1 and 2.
    EXPECT_EQ(game->score, 10 * level + 10);

    VoSprite& mothership = *game->fleet->mothership;
    game->fleet->mothershipActive = true;
    game->fleet->mothershipChannel = -1;
    mothership.destroyed = false;
    mothership.show();
    mothership.setPosition(150, 5);
    // The intervals start above zero so that the checks for 0 at the end show that the hit stopped
    // both movement and animation.
    mothership.setMoveInterval(10);
    mothership.setAnimationInterval(100);
    VoBullet& shot = shotAt(160, 8);
    game->testTankShots(level);
    // The score adds up over both hits. On level 2 the invader gives 30 and the mothership 50 * 2
    // + 100 = 200, so 230 in all.
    EXPECT_EQ(game->score, 10 * level + 10 + 50 * level + 100);
    EXPECT_FALSE(shot.active);
    EXPECT_FALSE(game->fleet->mothershipActive);
    EXPECT_TRUE(mothership.destroyed);
    EXPECT_FALSE(mothership.isVisible());
    EXPECT_EQ(mothership.moveInterval, 0u);
    EXPECT_EQ(mothership.animationInterval, 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, ScoringTest, ::testing::Values(0, 1, 2));

TEST_F(CombatTest, WaitingMothershipCannotBeShot)
{
    VoSprite& mothership = *game->fleet->mothership;
    mothership.show();  // even visible, it is out of play while not crossing
    shotAt(10, 8);
    game->testTankShots(0);
    EXPECT_EQ(game->score, 0);
    // The shot is still in flight: it was neither used up nor counted, because mothershipActive
    // decides and not visibility.
    EXPECT_TRUE(game->tankShots->get(0)->active);
}

// The count is the one before the kill, so the threshold itself lies one lower: 21 before means 20
// left.
struct SpeedUpCase {
    int remainingBefore;
    Uint32 expectedInterval;
};

class SpeedUpTest : public CombatTest, public ::testing::WithParamInterface<SpeedUpCase> {};

TEST_P(SpeedUpTest, SurvivorsStepFasterAtTheThresholds)
{
    game->fleet->remaining = GetParam().remainingBefore;
    // The kill is reported directly, without a shot. The interval is then read from another
    // invader, in the opposite corner of the grid, to show that the change reaches the survivors.
    game->invaderDestroyed(invader(0, 0));
    EXPECT_EQ(game->fleet->remaining, GetParam().remainingBefore - 1);
    EXPECT_EQ(invader(3, 6).moveInterval, GetParam().expectedInterval);
    EXPECT_EQ(invader(3, 6).animationInterval, 270u);
}

// The step interval changes when 20, 10, 5 or 1 are left, to 170, 120, 70 and 20 ms. The
// neighbouring counts matter as much: going from 20 to 19 or from 3 to 2 on a new level leaves
// 270, so the interval is set on reaching the exact count and not for any count below it.
INSTANTIATE_TEST_SUITE_P(Thresholds, SpeedUpTest,
                         ::testing::Values(SpeedUpCase{28, 270}, SpeedUpCase{21, 170},
                                           SpeedUpCase{20, 270}, SpeedUpCase{11, 120},
                                           SpeedUpCase{6, 70}, SpeedUpCase{2, 20},
                                           SpeedUpCase{3, 270}));

// The sign of the speed is the direction of the march, negative to the left. The x is that of a
// single invader, which is enough to turn the whole fleet.
struct EdgeCase {
    float speed;
    int x;
    bool turns;
};

class EdgeTurnTest : public CombatTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTurnTest, FleetTurnsAndDropsAtTheEdges)
{
    const EdgeCase& c = GetParam();
    game->fleet->speed = c.speed;
    invader(2, 3).setPosition(c.x, 90);
    const int otherY = invader(0, 0).getY();
    game->turnFleetAtEdge();
    const float expectedSpeed = c.turns ? -c.speed : c.speed;
    EXPECT_FLOAT_EQ(game->fleet->speed, expectedSpeed);
    // The drop is checked on an invader far from the edge as well as on the one that reached it,
    // as all living ones go down 5 pixels together.
    EXPECT_EQ(invader(0, 0).getY(), otherY + (c.turns ? 5 : 0));
    EXPECT_EQ(invader(2, 3).getY(), 90 + (c.turns ? 5 : 0));
    // The test sets the fleet's speed alone, so an invader's own velocity can be expected to match
    // it only after a turn has passed the new speed on.
    if (c.turns) {
        EXPECT_FLOAT_EQ(invader(3, 6).getDX(), expectedSpeed);
    }
}

// The left edge turns the fleet at x 4 but not at 5, the right edge at 300 but not at 299. The
// last two cases stand at an edge but march away from it. Turning there would send the fleet back
// into the edge it has just left.
INSTANTIATE_TEST_SUITE_P(Boundaries, EdgeTurnTest,
                         ::testing::Values(EdgeCase{-4.3f, 4, true}, EdgeCase{-4.3f, 5, false},
                                           EdgeCase{4.3f, 300, true}, EdgeCase{4.3f, 299, false},
                                           EdgeCase{4.3f, 4, false}, EdgeCase{-4.3f, 300, false}));

TEST_F(CombatTest, SeveralInvadersPastTheEdgeTurnTheFleetOnce)
{
    // Two invaders are past 300 here. If each of them turned the fleet, the speed would flip
    // twice, back to 4.3, and the rows would drop 10 pixels instead of 5.
    game->fleet->speed = 4.3f;
    invader(0, 6).setPosition(301, 30);
    invader(1, 6).setPosition(302, 60);
    invader(1, 0).destroyed = true;
    const int hiddenY = invader(1, 0).getY();
    game->turnFleetAtEdge();
    EXPECT_FLOAT_EQ(game->fleet->speed, -4.3f);
    EXPECT_EQ(invader(0, 6).getY(), 35);
    EXPECT_EQ(invader(1, 6).getY(), 65);
    EXPECT_EQ(invader(1, 0).getY(), hiddenY);  // out of play: not moved
}

TEST_F(CombatTest, EachColumnWithAnInvaderDrawsOncePerFrame)
{
    for (int row = 0; row < Fleet::rows; ++row) {
        invader(row, 3).destroyed = true;
    }
    game->dropBombs();
    // Seven columns less the emptied one make 6 draws. A column without living invaders must not
    // use up a number, or the scripted values would shift to the wrong columns.
    EXPECT_EQ(ScriptedRandom::draws, 6u);
}

TEST_F(CombatTest, BombLeavesFromTheLowestLivingInvaderThroughThePoolsGate)
{
    FakeClock::advance(201);  // the pool refuses bombs for 200 ms after it is built
    invader(3, 0).destroyed = true;
    invader(2, 0).setPosition(12, 95);
    ScriptedRandom::fallback = 0;  // every column wins its draw
    game->dropBombs();

    BulletPool& bombs = *game->fleet->bombs;
    VoBullet& bomb = *bombs.get(0);
    ASSERT_TRUE(bomb.active);
    // The bomb starts 7 pixels right of and 9 below the invader's corner: 12 + 7 = 19 and 95 + 9 =
    // 104.
    EXPECT_EQ(bomb.getX(), 19);
    EXPECT_EQ(bomb.getY(), 104);
    EXPECT_FLOAT_EQ(bomb.getDY(), 3.0f);
    EXPECT_EQ(bomb.moveInterval, 20u);
    // The other six columns won their draws too, but the gate had closed.
    for (unsigned i = 1; i < bombs.size(); ++i) {
        EXPECT_FALSE(bombs.get(i)->active) << "bomb " << i;
    }
    // The draw comes before the pool is asked, so a closed gate does not save any numbers.
    EXPECT_EQ(ScriptedRandom::draws, 7u);

    // The gate opens only after more than 200 ms: at exactly 200 the bomb is refused, one
    // millisecond later it leaves. It takes slot 1, because the first bomb still occupies slot 0.
    FakeClock::advance(200);
    game->dropBombs();
    EXPECT_FALSE(bombs.get(1)->active);
    FakeClock::advance(1);
    game->dropBombs();
    EXPECT_TRUE(bombs.get(1)->active);
}

TEST_F(CombatTest, BombsWearABrickOutInEightHitsThenPassThrough)
{
    ShieldElement& target = brick(1, 4);
    for (int hit = 1; hit <= 8; ++hit) {
        VoBullet& bomb = bombAt(0, target.getX() + 1, 185);
        // The result speaks of the tank alone, so a bomb used up by a brick still gives false.
        EXPECT_FALSE(game->testBombHits());
        EXPECT_FALSE(bomb.active);
        // Damage doubles as the picture number and stops at 7. Hits 1 to 7 raise it to 1 to 7, and
        // the eighth leaves it there and marks the brick destroyed instead.
        EXPECT_EQ(target.damage, hit < 8 ? hit : 7);
        EXPECT_EQ(target.getFrameCounter(), static_cast<unsigned>(hit < 8 ? hit : 7));
        EXPECT_EQ(target.destroyed, hit == 8);
    }
    VoBullet& bomb = bombAt(0, target.getX() + 1, 185);
    game->testBombHits();
    // The ninth bomb meets a destroyed brick and stays active.
    EXPECT_TRUE(bomb.active);
}

TEST_F(CombatTest, TwoBombsOnTheTankInOneFrameCostOneLife)
{
    bombAt(0, 150, 221);
    bombAt(1, 156, 221);
    // A whole frame is run because testBombHits only reports that the tank was hit; taking the
    // life is a separate step. Both bombs are used up, but the one report costs one life: 4 - 1 =
    // 3.
    runOneFrame();
    EXPECT_EQ(game->lives, 3);
    EXPECT_FALSE(game->fleet->bombs->get(0)->active);
    EXPECT_FALSE(game->fleet->bombs->get(1)->active);
}

TEST_F(CombatTest, BombAndRamInOneFrameCostTwoLives)
{
    game->lives = 1;
    bombAt(0, 150, 221);
    invader(3, 3).setPosition(146, 214);
    runOneFrame();
    // The bomb takes the last life and the ram another one in the same frame, 1 - 1 - 1 = -1, so
    // the count may go below zero and the frame does not stop halfway.
    EXPECT_EQ(game->lives, -1);
    EXPECT_TRUE(invader(3, 3).destroyed);
    EXPECT_EQ(game->fleet->remaining, 27);
    EXPECT_EQ(game->score, 0);  // a ram scores nothing
    EXPECT_EQ(testevents::caption(), "Level:1  Lives:-1   Score:0  [27]");
}

TEST_F(CombatTest, InvaderBitesABrickInEveryFrameOfContact)
{
    ShieldElement& target = brick(2, 0);
    invader(3, 2).setPosition(target.getX() - 14, 185);  // overlaps this brick only
    // Nothing moves between these calls, so the contact lasts through all eight. The brick wears
    // out just as under bombs: damage ends at 7 and the eighth bite destroys it.
    for (int frame = 1; frame <= 8; ++frame) {
        game->testInvaderContacts();
    }
    EXPECT_TRUE(target.destroyed);
    EXPECT_EQ(target.damage, 7);
    EXPECT_EQ(brick(2, 1).damage, 0);
}

struct InvasionCase {
    int y;
    int lives;
    int expectedLives;
};

class InvasionTest : public CombatTest, public ::testing::WithParamInterface<InvasionCase> {};

TEST_P(InvasionTest, LowestInvaderOnTheTankLineEndsTheLevel)
{
    game->lives = GetParam().lives;
    invader(3, 5).setPosition(250, GetParam().y);
    game->testInvasion();
    EXPECT_EQ(game->lives, GetParam().expectedLives);
}

// The line lies at y 210, where 209 does not yet count. Reaching it sets the lives to 0 however
// many there were, 9 as well as 1, rather than taking one off.
INSTANTIATE_TEST_SUITE_P(Line, InvasionTest,
                         ::testing::Values(InvasionCase{209, 4, 4}, InvasionCase{210, 4, 0},
                                           InvasionCase{210, 9, 0}, InvasionCase{239, 1, 0}));

TEST_F(CombatTest, InvasionLooksOnlyAtTheLowestLivingInvaderOfAColumn)
{
    // An invader out of play at the line does not count; its column's lowest living one does.
    invader(3, 1).setPosition(50, 215);
    invader(3, 1).destroyed = true;
    game->testInvasion();
    EXPECT_EQ(game->lives, 4);
}

TEST_F(CombatTest, MothershipSetsOutCrossesAndLeaves)
{
    // The draw must be above 9992 to send the mothership out, so the two values used here lie on
    // either side of the limit.
    ScriptedRandom::values = {9992};
    game->updateMothership();
    EXPECT_FALSE(game->fleet->mothershipActive);

    ScriptedRandom::values = {9993};
    game->updateMothership();
    VoSprite& mothership = *game->fleet->mothership;
    ASSERT_TRUE(game->fleet->mothershipActive);
    EXPECT_TRUE(mothership.isVisible());
    EXPECT_FALSE(mothership.destroyed);
    EXPECT_FLOAT_EQ(mothership.getDX(), 2.0f);
    EXPECT_EQ(mothership.moveInterval, 10u);
    EXPECT_EQ(mothership.animationInterval, 100u);
    const unsigned drawsWhileWaiting = ScriptedRandom::draws;

    int frames = 0;
    // The frame limit keeps a mothership that never leaves from hanging the test. Each pass moves
    // the clock 11 ms, just over the move interval of 10, and so brings one step.
    while (game->fleet->mothershipActive && frames < 1000) {
        FakeClock::advance(11);
        game->updateMothership();
        ++frames;
    }
    // Crossing draws no number; it leaves once its x is past 320: 161 steps of 2.
    EXPECT_EQ(ScriptedRandom::draws, drawsWhileWaiting);
    // From x 0, 160 steps reach 320, which is not yet past it; the next one reaches 322 and ends
    // the crossing.
    EXPECT_EQ(frames, 161);
    EXPECT_TRUE(mothership.destroyed);
    EXPECT_FALSE(mothership.isVisible());
    EXPECT_EQ(mothership.moveInterval, 0u);
}

// What each hit sounds like, through the sound seam: the one sound, once, on
// a free channel.
struct HitSoundCase {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the test object comes in as
    // an argument. It is typed as the base because HitSoundTest is declared further down.
    void (*hit)(CombatTest& test);
    // A member pointer rather than a handle, since the table exists before any game does. The test
    // looks the handle up once the sounds are loaded.
    SoundHandle Game::*sound;
};

// The lambdas in the table are not members of the fixture, so the protected helpers they use are
// made public here.
class HitSoundTest : public CombatTest, public ::testing::WithParamInterface<HitSoundCase> {
public:
    using CombatTest::bombAt;
    using CombatTest::invader;
    using CombatTest::shotAt;
    using CombatTest::game;
};

TEST_P(HitSoundTest, EachHitPlaysItsSoundOnce)
{
    loadSounds();
    RecordedSound sound;
    const SoundHandle& expected = (*game).*GetParam().sound;
    // Without this check a sound that failed to load could match a played null.
    ASSERT_NE(expected, nullptr);
    GetParam().hit(*this);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0].sound, expected.get());
    EXPECT_EQ(sound.played[0].channel, -1);
    EXPECT_EQ(sound.played[0].loops, 0);
}

const HitSoundCase hitSoundCases[] = {
    {"shotKillsAnInvader",
     [](CombatTest& t) {
         // The cast holds because the one caller, the test above, passes its own HitSoundTest
         // object.
         auto& test = static_cast<HitSoundTest&>(t);
         test.invader(0, 0).setPosition(100, 100);
         test.shotAt(105, 104);
         test.game->testTankShots(0);
     },
     &Game::alienDeathSound},
    {"bombHitsTheTank",
     [](CombatTest& t) {
         auto& test = static_cast<HitSoundTest&>(t);
         test.bombAt(0, 150, 221);
         // A failed ASSERT leaves only this lambda. The test itself goes on and then finds that no
         // sound was played.
         ASSERT_TRUE(test.game->testBombHits());
         test.game->loseLifeToBomb();
     },
     &Game::tankHitSound},
};

INSTANTIATE_TEST_SUITE_P(Sounds, HitSoundTest, ::testing::ValuesIn(hitSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, MothershipSoundsOnItsOwnChannelUntilItIsShot)
{
    loadSounds();
    RecordedSound sound;
    ScriptedRandom::values = {9993};
    game->updateMothership();
    ASSERT_TRUE(game->fleet->mothershipActive);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0].sound, game->fleet->mothershipSound.get());
    EXPECT_EQ(sound.played[0].channel, ReservedChannel::mothership);
    EXPECT_EQ(game->fleet->mothershipChannel, ReservedChannel::mothership);

    game->fleet->mothership->setPosition(150, 5);
    shotAt(160, 8);
    game->testTankShots(0);
    ASSERT_EQ(sound.played.size(), 2u);
    EXPECT_EQ(sound.played[1].sound, game->fleet->mothershipHitSound.get());
    EXPECT_EQ(sound.played[1].channel, -1);
    // The whole list is compared, so the hit must halt the mothership's channel once and no other
    // channel.
    EXPECT_EQ(sound.halted, std::vector<int>{ReservedChannel::mothership});
}

TEST_F(CombatTest, ALevelLoopsItsTwoSoundsOnTheirOwnChannels)
{
    loadSounds();
    RecordedSound sound;
    runOneFrame();
    // The frame may play further sounds, so only the first two are looked at, and their order
    // counts.
    ASSERT_GE(sound.played.size(), 2u);
    EXPECT_EQ(sound.played[0].sound, game->alienSound.get());
    EXPECT_EQ(sound.played[0].channel, ReservedChannel::alienSound);
    // In SDL_mixer a loop count of -1 repeats the sound without end.
    EXPECT_EQ(sound.played[0].loops, -1);
    EXPECT_EQ(sound.played[1].sound, game->heartbeatSound.get());
    EXPECT_EQ(sound.played[1].channel, ReservedChannel::heartbeat);
    EXPECT_EQ(sound.played[1].loops, -1);
}

// The crossing sound is played once, so it must last as long as a crossing
// at the paced frame rate.
TEST_F(CombatTest, MothershipSoundLastsTheWholeCrossing)
{
    ScriptedRandom::values = {9993};
    game->updateMothership();
    ASSERT_TRUE(game->fleet->mothershipActive);
    Uint32 crossingMs = 0;
    while (game->fleet->mothershipActive && crossingMs < 60000) {
        // The clock moves by whole frames, as in the paced game, so a step falls due only when a
        // frame comes round and the crossing takes longer than its move intervals alone would add
        // up to.
        FakeClock::advance(FramePacer::frameIntervalMs);
        crossingMs += FramePacer::frameIntervalMs;
        game->updateMothership();
    }
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(ORBITRAX_SOURCE_DIR "/sounds/mothershipsound.wav", &spec, &samples,
                          &bytes),
              nullptr)
        << SDL_GetError();
    const Uint32 frameBytes = 2u * spec.channels;  // 16-bit samples
    // The product is taken in 64 bits because frames times 1000 passes the 32-bit range above
    // 4,294,967 frames, about 97 seconds at 44100 Hz. The division rounds down, so the sound is
    // never counted as longer than it is.
    const Uint32 soundMs = Uint32(Uint64(bytes / frameBytes) * 1000 / Uint32(spec.freq));
    SDL_FreeWAV(samples);
    EXPECT_GE(soundMs, crossingMs);
}

TEST_F(CombatTest, LevelGoesOnWhileTheMothershipCrossesAfterTheLastInvader)
{
    keepOnlyInvader(0, 0);
    invader(0, 0).destroyed = true;
    invader(0, 0).hide();
    game->fleet->remaining = 0;
    int frames = 0;
    // The hook counts the waits of the level loop and moves the clock 5 ms in each, without which
    // the mothership's steps would not fall due.
    FakeClock::onDelay = [&frames](Uint32) {
        ++frames;
        FakeClock::advance(5);
    };
    // With nothing crossing, the first frame's loop test ends the level.
    game->runLevel(0);
    EXPECT_EQ(frames, 0);

    game->fleet->mothershipActive = true;
    VoSprite& mothership = *game->fleet->mothership;
    mothership.show();
    mothership.destroyed = false;
    // From 300 it takes 11 steps of 2 to get past 320, so the second run lasts several frames
    // before the level can end.
    mothership.setPosition(300, 5);
    mothership.setVelocity(2.0f, 0);
    mothership.setMoveInterval(10);
    game->runLevel(0);
    EXPECT_FALSE(game->fleet->mothershipActive);
    EXPECT_GT(frames, 5);
    // Lives are left, so the level ended because the crossing was over and not because the game
    // was lost.
    EXPECT_GT(game->lives, 0);
}

TEST_F(CombatTest, SecondHitRestartsTheExplosionAndTheStackResumesTheFirst)
{
    VoSprite& explosion = *game->tankExplosion;
    auto step = [&explosion]() {
        // One millisecond over the explosion's frame time, so each step shows the next picture.
        FakeClock::advance(91);
        explosion.update();
        return explosion.getFrameCounter();
    };
    game->explodeTank();
    EXPECT_EQ(explosion.getFrameCounter(), 2u);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(step(), 4u);
    game->explodeTank();  // hit again while exploding
    EXPECT_EQ(explosion.getFrameCounter(), 2u);
    // The second explosion runs to its end, 3, 4, 5. The first then starts over at 2 instead of
    // going on from 4, where it was cut off, and after its 5 the idle animation returns with
    // picture 0.
    const unsigned expected[] = {3, 4, 5, 2, 3, 4, 5, 0};
    for (unsigned frame : expected) {
        EXPECT_EQ(step(), frame);
    }
    // The idle state has to come back whole: it loops over pictures 0 to 1 every 120 ms. A state
    // left on the stack would show here as the explosion's values.
    EXPECT_TRUE(explosion.looping);
    EXPECT_EQ(explosion.firstFrame, 0u);
    EXPECT_EQ(explosion.lastFrame, 1u);
    EXPECT_EQ(explosion.animationInterval, 120u);
}

}  // namespace
