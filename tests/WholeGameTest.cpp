// Whole games played through the real entry point with scripted input, clock and random draws.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include <algorithm>

#include "app/BitmapFont.h"
#include "app/Orbitrax.h"
#include "app/VoSplashScreen.h"
#include "support/Events.h"
#include "support/FakeClock.h"
#include "support/ScriptedRandom.h"

namespace {

const char* const pictureNames[] = {"welcome", "level1",  "level2",      "level3",
                                    "youwin",  "youlose", "scorescreen", "credits2"};

// The rows below the score's glyphs (drawn at y 100 to 115) tell the pictures apart.
constexpr int fingerprintTop = 120;

Uint64 fingerprint(SDL_Surface* surface)
{
    Uint64 hash = 1469598103934665603ull;
    SDL_LockSurface(surface);
    for (int y = fingerprintTop; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int i = 0; i < surface->w * surface->format->BytesPerPixel; ++i) {
            hash = (hash ^ row[i]) * 1099511628211ull;
        }
    }
    SDL_UnlockSurface(surface);
    return hash;
}

void push(Uint8 type, SDLKey sym)
{
    testevents::push(testevents::key(type, sym));
}

int scoreInCaption(const std::string& caption)
{
    const size_t at = caption.find("Score:");
    return at == std::string::npos ? 0 : std::stoi(caption.substr(at + 6));
}

// Columns of the screen where something is drawn over the background, in
// runs of at least `minWidth` columns: the invaders in the fleet's band, the
// tank on its line. Narrow runs (shots) are left out.
struct Run {
    int left, right, bottom;
    int centre() const { return (left + right) / 2; }
};

std::vector<Run> findRuns(SDL_Surface* screen, SDL_Surface* background, int top, int bottom,
                          int minWidth)
{
    std::vector<Run> runs;
    SDL_LockSurface(screen);
    SDL_LockSurface(background);
    int runStart = -1, runBottom = -1;
    for (int x = 0; x <= screen->w; ++x) {
        int lowest = -1;
        for (int y = top; x < screen->w && y < bottom; ++y) {
            const Uint16* a = static_cast<const Uint16*>(screen->pixels) + y * screen->pitch / 2;
            const Uint16* b =
                static_cast<const Uint16*>(background->pixels) + y * background->pitch / 2;
            if (a[x] != b[x]) lowest = y;
        }
        if (lowest >= 0) {
            if (runStart < 0) runStart = x;
            runBottom = std::max(runBottom, lowest);
        } else if (runStart >= 0) {
            if (x - runStart >= minWidth) runs.push_back({runStart, x - 1, runBottom});
            runStart = -1;
            runBottom = -1;
        }
    }
    SDL_UnlockSurface(background);
    SDL_UnlockSurface(screen);
    return runs;
}

// What a player would see and do: names the picture on screen, reads the
// caption during play, and plays by looking at the screen.
class ScriptedPlayer {
public:
    enum class Policy { idle, aimAndFire };

    // `finalBonus` is what the score screen should add to the last caption's score.
    ScriptedPlayer(Policy policy, int finalBonus) : policy(policy), finalBonus(finalBonus) {}
    ~ScriptedPlayer() { SDL_FreeSurface(background); }

    void onDelay()
    {
        if (FakeClock::lastDelayMs == VoSplashScreen::framePauseMs) {
            onPictureFrame();
        } else {
            onLevelFrame();
        }
    }

    std::vector<std::string> screens;   // each picture screen in the order shown
    std::vector<std::string> captions;  // the final caption of each level
    bool scoreShownAsExpected = false;

private:
    void onPictureFrame()
    {
        if (inLevel) {
            // The level set its final caption on the way out.
            captions.back() = testevents::caption();
            inLevel = false;
            release();
        }
        SDL_Surface* screen = SDL_GetVideoSurface();
        if (fingerprints.empty()) {
            for (const char* name : pictureNames) {
                SDL_Surface* loaded = SDL_LoadBMP((std::string("bitmaps/") + name + ".bmp").c_str());
                SDL_Surface* picture = SDL_DisplayFormat(loaded);
                fingerprints[fingerprint(picture)] = name;
                SDL_FreeSurface(loaded);
                SDL_FreeSurface(picture);
            }
        }
        const auto found = fingerprints.find(fingerprint(screen));
        const std::string name = found == fingerprints.end() ? "?" : found->second;
        if (screens.empty() || screens.back() != name) {
            screens.push_back(name);
            framesOnScreen = 0;
        }
        ++framesOnScreen;
        if (name == "scorescreen" && framesOnScreen == 2) {
            const int lastScore = captions.empty() ? 0 : scoreInCaption(captions.back());
            scoreShownAsExpected = showsScore(screen, lastScore + finalBonus);
        }
        // The result and credits pictures are left to time out; the others
        // are ended by a key press after a few frames.
        const bool timesOut = name == "youwin" || name == "youlose" || name == "credits2";
        if (!timesOut && framesOnScreen == 3) {
            push(SDL_KEYDOWN, SDLK_RETURN);
        }
    }

    void onLevelFrame()
    {
        if (!inLevel) {
            captions.emplace_back();
            inLevel = true;
        }
        captions.back() = testevents::caption();
        if (policy == Policy::aimAndFire) {
            aimAndFire();
        }
    }

    // Keeps the gun under where the lowest invader above a gap in the
    // shields will be when a shot gets there, and fires only when lined up.
    void aimAndFire()
    {
        SDL_Surface* screen = SDL_GetVideoSurface();
        if (!background) {
            SDL_Surface* loaded = SDL_LoadBMP("bitmaps/invasionbackground.bmp");
            background = SDL_DisplayFormat(loaded);
            SDL_FreeSurface(loaded);
        }
        const std::vector<Run> tanks = findRuns(screen, background, 222, 230, 10);
        const std::vector<Run> invaders = findRuns(screen, background, 20, 186, 8);
        if (tanks.empty() || invaders.empty()) {
            steer(0);
            return;
        }
        trackFleet(invaders);
        const int gun = tanks[0].left + 7;
        // Shots step 4.8, 6 and 7.5 pixels every second frame in levels 1 to 3.
        const double shotPixelsPerFrame = 2.4 * std::pow(1.25, captions.size() - 1);
        const Run* target = nullptr;
        int aim = 0;
        for (const Run& run : invaders) {
            const double framesToHit = (219 - run.bottom) / shotPixelsPerFrame;
            const int predicted = run.centre() + static_cast<int>(fleetVelocity * framesToHit);
            if (!inGap(predicted)) continue;
            if (!target || run.bottom > target->bottom
                || (run.bottom == target->bottom
                    && std::abs(predicted - gun) < std::abs(aim - gun))) {
                target = &run;
                aim = predicted;
            }
        }
        if (!target) {
            steer(0);
            fire(false);
            return;
        }
        steer(aim < gun - 1 ? -1 : aim > gun + 1 ? 1 : 0);
        fire(std::abs(aim - gun) <= 3);
    }

    // Between the shields a shot flies free; above them it hits a brick.
    static bool inGap(int x)
    {
        return (x > 3 && x < 28) || (x > 82 && x < 133) || (x > 187 && x < 238)
               || (x > 292 && x < 316);
    }

    // The fleet steps together: the leftmost invader's moves give its speed.
    void trackFleet(const std::vector<Run>& invaders)
    {
        const int left = invaders.front().left;
        ++framesSinceStep;
        const int step = left - lastLeft;
        if (step != 0 && std::abs(step) <= 6) {
            fleetVelocity = static_cast<double>(step) / framesSinceStep;
            framesSinceStep = 0;
        }
        lastLeft = left;
    }

    void steer(int direction)
    {
        if (direction == heading) return;
        if (heading != 0) push(SDL_KEYUP, heading < 0 ? SDLK_LEFT : SDLK_RIGHT);
        if (direction != 0) push(SDL_KEYDOWN, direction < 0 ? SDLK_LEFT : SDLK_RIGHT);
        heading = direction;
    }

    void fire(bool on)
    {
        if (on == firing) return;
        push(on ? SDL_KEYDOWN : SDL_KEYUP, SDLK_SPACE);
        firing = on;
    }

    void release()
    {
        steer(0);
        fire(false);
    }

    // Draws the expected score over a clean copy of the score picture and
    // compares it with what is on the screen.
    static bool showsScore(SDL_Surface* screen, int score)
    {
        SDL_Surface* shown = SDL_ConvertSurface(screen, screen->format, screen->flags);
        SDL_Surface* loaded = SDL_LoadBMP("bitmaps/scorescreen.bmp");
        SDL_BlitSurface(loaded, nullptr, screen, nullptr);
        SDL_FreeSurface(loaded);
        BitmapFont font;
        const std::string text = std::to_string(score);
        font.drawText(100, 100, text.c_str());
        const bool same = fingerprintAll(shown) == fingerprintAll(screen);
        SDL_BlitSurface(shown, nullptr, screen, nullptr);
        SDL_FreeSurface(shown);
        return same;
    }

    static Uint64 fingerprintAll(SDL_Surface* surface)
    {
        Uint64 hash = 0;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            for (int i = 0; i < surface->w * surface->format->BytesPerPixel; ++i) {
                hash = (hash ^ row[i]) * 1099511628211ull;
            }
        }
        SDL_UnlockSurface(surface);
        return hash;
    }

    Policy policy;
    int finalBonus;
    std::map<Uint64, std::string> fingerprints;
    SDL_Surface* background = nullptr;
    int framesOnScreen = 0;
    bool inLevel = false;
    int heading = 0;
    bool firing = false;
    int lastLeft = 0;
    int framesSinceStep = 0;
    double fleetVelocity = 0;
};

TEST(WholeGameTest, ClearingAllThreeLevelsWinsWithTheLevelBonuses)
{
    FakeClock clock(0);
    ScriptedRandom random;
    ScriptedRandom::fallback = 999;  // no bombs and no mothership: a peaceful sky
    // The third level's bonus comes after its last caption.
    ScriptedPlayer player(ScriptedPlayer::Policy::aimAndFire, 1000);
    FakeClock::onDelay = [&player](Uint32) { player.onDelay(); };

    EXPECT_EQ(runOrbitrax(), 0);

    const std::vector<std::string> expectedScreens = {
        "welcome", "level1", "level2", "level3", "youwin", "scorescreen", "credits2"};
    EXPECT_EQ(player.screens, expectedScreens);
    ASSERT_EQ(player.captions.size(), 3u);
    for (int level = 0; level < 3; ++level) {
        const std::string& caption = player.captions[level];
        EXPECT_EQ(caption.rfind("Level:" + std::to_string(level + 1) + "  ", 0), 0u) << caption;
        EXPECT_NE(caption.find("[0]"), std::string::npos) << caption;
    }
    EXPECT_TRUE(player.scoreShownAsExpected);
}

TEST(WholeGameTest, LosingEveryLifeInLevelOneShowsTheLosePicture)
{
    FakeClock clock(0);
    ScriptedRandom random;
    ScriptedRandom::fallback = 0;  // every column wants to bomb in every frame
    ScriptedPlayer player(ScriptedPlayer::Policy::idle, 0);
    FakeClock::onDelay = [&player](Uint32) { player.onDelay(); };

    EXPECT_EQ(runOrbitrax(), 0);

    const std::vector<std::string> expectedScreens = {"welcome", "level1", "youlose",
                                                      "scorescreen", "credits2"};
    EXPECT_EQ(player.screens, expectedScreens);
    ASSERT_EQ(player.captions.size(), 1u);
    // No bonus for a lost level.
    EXPECT_LT(scoreInCaption(player.captions[0]), 1000);
    EXPECT_TRUE(player.scoreShownAsExpected);
}

// Joystick motion would fill the queue that every loop takes one event a
// frame from; only button events are wanted, and a gamepad's stick and d-pad
// are read as state.
TEST(WholeGameTest, JoystickMotionEventsStayOffWhileTheGameRuns)
{
    FakeClock clock(0);
    ScriptedRandom random;
    ScriptedRandom::fallback = 0;
    ScriptedPlayer player(ScriptedPlayer::Policy::idle, 0);
    unsigned looks = 0, motionOn = 0, buttonsOff = 0;
    FakeClock::onDelay = [&](Uint32) {
        ++looks;
        for (Uint8 type : {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION, SDL_MOUSEMOTION}) {
            motionOn += SDL_EventState(type, SDL_QUERY) != SDL_IGNORE;
        }
        for (Uint8 type : {SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP}) {
            buttonsOff += SDL_EventState(type, SDL_QUERY) != SDL_ENABLE;
        }
        player.onDelay();
    };

    EXPECT_EQ(runOrbitrax(), 0);
    EXPECT_GT(looks, 0u);
    EXPECT_EQ(motionOn, 0u);
    EXPECT_EQ(buttonsOff, 0u);
}

}  // namespace
