// Whole games played through the real entry point with scripted input, clock and random draws.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/BitmapFont.h"
#include "app/Orbitrax.h"
#include "support/FakeClock.h"
#include "support/ScriptedRandom.h"

namespace {

// Picture screens pause 10 ms after each frame; level frames are paced to 17 ms.
constexpr Uint32 pictureFramePauseMs = 10;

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

void push(Uint8 type, SDLKey key)
{
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

int scoreInCaption(const std::string& caption)
{
    const size_t at = caption.find("Score:");
    return at == std::string::npos ? 0 : std::stoi(caption.substr(at + 6));
}

// What a player would see and do: names the picture on screen, reads the
// caption during play, and plays by a simple policy.
class ScriptedPlayer {
public:
    enum class Policy { idle, sweepAndFire };

    // `finalBonus` is what the score screen should add to the last caption's score.
    ScriptedPlayer(Policy policy, int finalBonus) : policy(policy), finalBonus(finalBonus) {}

    void onDelay()
    {
        if (FakeClock::lastDelayMs == pictureFramePauseMs) {
            onPictureFrame();
        } else {
            onLevelFrame();
        }
    }

    std::vector<std::string> screens;   // each picture screen in the order shown
    std::vector<std::string> captions;  // the latest caption of each level
    bool scoreShownAsExpected = false;

private:
    static std::string currentCaption()
    {
        char* title = nullptr;
        char* icon = nullptr;
        SDL_WM_GetCaption(&title, &icon);
        return title ? title : "";
    }

    void onPictureFrame()
    {
        if (inLevel) {
            // The level set its final caption on the way out.
            captions.back() = currentCaption();
            inLevel = false;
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
            levelFrames = 0;
        }
        captions.back() = currentCaption();
        ++levelFrames;
        if (policy == Policy::sweepAndFire) {
            if (levelFrames == 1) {
                push(SDL_KEYDOWN, SDLK_SPACE);
            }
            // Turn every 45 frames: about 135 pixels each way.
            if (levelFrames % 45 == 2) {
                const bool right = (levelFrames / 45) % 2 == 0;
                push(SDL_KEYDOWN, right ? SDLK_RIGHT : SDLK_LEFT);
            }
        }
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
    int framesOnScreen = 0;
    bool inLevel = false;
    int levelFrames = 0;
};

TEST(WholeGameTest, ClearingAllThreeLevelsWinsWithTheLevelBonuses)
{
    FakeClock clock(0);
    ScriptedRandom random;
    ScriptedRandom::fallback = 999;  // no bombs and no mothership: a peaceful sky
    // The third level's bonus comes after its last caption.
    ScriptedPlayer player(ScriptedPlayer::Policy::sweepAndFire, 1000);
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

}  // namespace
