// Sounds: the effects (shot, hits, bites, mothership) and the two endless level loops.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "Sounds.h"

#include <algorithm>
#include <vector>

#include "Audio.h"
#include "Fail.h"

namespace sounds {
namespace {

using audio::Track;
using audio::samplesFor;

// Peak levels. Up to a dozen sounds can overlap in the mixer, so every one
// stays well below full scale: effects near -9.5 dBFS, the two loops that
// never stop and the mothership's hum lower still.
constexpr int32_t effectPeak = 10000;
constexpr int32_t quietEffectPeak = 7000;
constexpr int32_t loopPeak = 5000;

// Millihertz of the notes the loops use.
constexpr int64_t noteE2 = 82407, noteF2 = 87307, noteA2 = 110000;

// A quadratic fall from full at 0 to nothing at `length`, in Q15: a fast
// start that tails off gently.
int32_t fadeSquared(int i, int length)
{
    const int64_t left = length - i;
    return static_cast<int32_t>(int64_t(fixed::one) * left * left / (int64_t(length) * length));
}

// The tank's shot: a bright chirp falling from 1.5 kHz, a sine with a
// softened square under it.
Track laser()
{
    const int n = samplesFor(180);
    Track t(static_cast<size_t>(n));
    audio::Oscillator osc;
    audio::LowPass soften;
    for (int i = 0; i < n; ++i) {
        const int64_t left = n - i;
        const int64_t mHz = 300000 + 1200000 * left * left / (int64_t(n) * n);
        const uint32_t phase = osc.next(mHz);
        const int32_t body = fixed::sine(phase) * 6 / 10 + soften.run(audio::square(phase), 20000) * 4 / 10;
        t[static_cast<size_t>(i)] = fixed::mulQ15(body, fadeSquared(i, n));
    }
    audio::fadeEdges(t, 3, 10);
    return t;
}

// A blast: noise whose low-pass closes as it dies, over a falling thump.
// `brightness` (Q16) is where the filter starts; `tauMs` how long it rings.
Track explosion(int ms, int32_t brightness, int tauMs, uint32_t seed)
{
    const int n = samplesFor(ms);
    Track t(static_cast<size_t>(n));
    fixed::Xorshift noise(seed);
    audio::LowPass rumble;
    audio::LowPass rumble2;
    audio::Decay roar(tauMs);
    audio::Decay thumpLevel(tauMs / 2);
    audio::Oscillator thump;
    for (int i = 0; i < n; ++i) {
        const int32_t cutoff = brightness - static_cast<int32_t>(int64_t(brightness - 1200) * i / n);
        const int32_t hiss = rumble2.run(rumble.run(noise.noise(), cutoff), cutoff);
        const int64_t mHz = 30000 + 90000 * int64_t(n - i) / n;
        const int32_t low = fixed::sine(thump.next(mHz));
        t[static_cast<size_t>(i)] = fixed::mulQ15(hiss, roar.next()) * 2 + fixed::mulQ15(low, thumpLevel.next());
    }
    audio::fadeEdges(t, 2, 40);
    return t;
}

Track tankHit()
{
    return explosion(700, 30000, 220, 0x7A4Eu);
}

// An invader shot down: a falling buzz with a crunch of held noise.
Track alienDeath()
{
    const int n = samplesFor(320);
    Track t(static_cast<size_t>(n));
    audio::Oscillator osc;
    fixed::Xorshift noise(0xA11Eu);
    audio::LowPass tone;
    int32_t held = 0;
    const int holdSamples = audio::sampleRate / 3000;  // noise held at 3 kHz
    for (int i = 0; i < n; ++i) {
        const int64_t mHz = 90000 + 810000 * int64_t(n - i) / n;
        if (i % holdSamples == 0) {
            held = noise.noise();
        }
        const int32_t buzz = tone.run(audio::square(osc.next(mHz)), 24000);
        const int32_t crunch = i < n / 2 ? held : fixed::mulQ15(held, audio::fall(i - n / 2, n - n / 2));
        t[static_cast<size_t>(i)] = fixed::mulQ15(buzz * 6 / 10 + crunch * 4 / 10, fadeSquared(i, n));
    }
    audio::fadeEdges(t, 2, 10);
    return t;
}

// Teeth in stone: two short low chomps with grit.
Track alienBite()
{
    Track t;
    fixed::Xorshift noise(0xB17Eu);
    const int64_t pitches[2] = {170000, 130000};
    for (int chomp = 0; chomp < 2; ++chomp) {
        const int n = samplesFor(45);
        Track c(static_cast<size_t>(n));
        audio::Oscillator osc;
        audio::LowPass grit;
        for (int i = 0; i < n; ++i) {
            const int32_t tooth = audio::triangle(osc.next(pitches[chomp]));
            const int32_t body = tooth * 6 / 10 + grit.run(noise.noise(), 14000) * 8 / 10;
            c[static_cast<size_t>(i)] = fixed::mulQ15(body, fadeSquared(i, n));
        }
        audio::fadeEdges(c, 2, 4);
        audio::mixInto(t, c, samplesFor(chomp * 55));
    }
    audio::fadeEdges(t, 1, 2);
    return t;
}

// The mothership shot down: a wobbling siren dropping out of the sky over
// a long blast.
Track mothershipHit()
{
    Track t = explosion(900, 42000, 300, 0x5A0Cu);
    const int n = static_cast<int>(t.size());
    audio::Oscillator osc;
    audio::Oscillator wobble;
    for (int i = 0; i < n; ++i) {
        const int64_t vibrato = int64_t(fixed::sine(wobble.next(12000))) * 60000 / fixed::one;
        const int64_t mHz = 120000 + 600000 * int64_t(n - i) / n + vibrato;
        const int32_t tone = fixed::sine(osc.next(mHz));
        t[static_cast<size_t>(i)] += fixed::mulQ15(tone, fadeSquared(i, n)) * 7 / 10;
    }
    audio::fadeEdges(t, 2, 40);
    return t;
}

// The mothership's crossing: a two-voice hum that swells and wavers, panned
// from the left speaker to the right as it flies across. It steps 2 pixels a
// frame from x 0 until it is past 320: 161 frames, 2.74 s at the game's
// 17 ms frames; the sound lasts a little longer, for frames that run late,
// and the game stops it when the mothership leaves. Returns the stereo
// frames interleaved.
std::vector<int16_t> mothershipCrossing()
{
    const int n = samplesFor(3200);
    const int crossing = samplesFor(2740);
    Track left(static_cast<size_t>(n));
    Track right(static_cast<size_t>(n));
    audio::Oscillator low;
    audio::Oscillator high;
    audio::Oscillator waver;
    for (int i = 0; i < n; ++i) {
        const int64_t bend = int64_t(fixed::sine(waver.next(6000))) * 90000 / fixed::one;
        const int64_t mHz = 420000 + bend;
        const uint32_t p = low.next(mHz);
        const int32_t voice = fixed::sine(p) * 6 / 10 + fixed::sine(p * 3) * 15 / 100 +
                              fixed::sine(high.next(mHz * 3 / 2)) * 25 / 100;
        // Constant-power pan: a quarter turn of phase from left to right,
        // over the crossing.
        const uint32_t pan =
            static_cast<uint32_t>(int64_t(0x40000000) * std::min(i, crossing) / crossing);
        left[static_cast<size_t>(i)] = fixed::mulQ15(voice, fixed::cosine(pan));
        right[static_cast<size_t>(i)] = fixed::mulQ15(voice, fixed::sine(pan));
    }
    audio::fadeEdges(left, 60, 120);
    audio::fadeEdges(right, 60, 120);
    // One level for both sides, so the pan is kept.
    Track both;
    for (int i = 0; i < n; ++i) {
        both.push_back(left[static_cast<size_t>(i)]);
        both.push_back(right[static_cast<size_t>(i)]);
    }
    return audio::level(both, quietEffectPeak);
}

// The invaders' march: one bar of four low plucked notes, one per 270 ms
// step of the formation, looping for as long as a level lasts. Each note
// dies away before the next, so the bar starts and ends in silence and
// loops without a seam.
Track march()
{
    const int bar = samplesFor(1080);
    const int64_t notes[4] = {noteA2, noteE2, noteF2, noteE2};
    Track t(static_cast<size_t>(bar), 0);
    for (int k = 0; k < 4; ++k) {
        const int n = samplesFor(200);
        Track note(static_cast<size_t>(n));
        audio::Oscillator osc;
        audio::Decay pluck(60);
        for (int i = 0; i < n; ++i) {
            const uint32_t p = osc.next(notes[k]);
            // Harmonics carry the bass on small speakers.
            const int32_t v = fixed::sine(p) / 2 + fixed::sine(p * 2) / 4 + fixed::sine(p * 3) / 6 +
                              fixed::sine(p * 4) / 12;
            note[static_cast<size_t>(i)] = fixed::mulQ15(v, pluck.next());
        }
        audio::fadeEdges(note, 4, 40);
        audio::mixInto(t, note, static_cast<int>(int64_t(bar) * k / 4));
    }
    return t;
}

// A soft heartbeat, "lub" then "dub", one beat per march bar so the two
// loops stay in step.
Track heartbeat()
{
    const int bar = samplesFor(1080);
    Track t(static_cast<size_t>(bar), 0);
    struct Beat {
        int atMs, lengthMs;
        int64_t fromMilliHz, toMilliHz;
        int loudness;  // percent
    };
    const Beat beats[2] = {{0, 170, 80000, 55000, 100}, {230, 140, 90000, 62000, 70}};
    for (const Beat& b : beats) {
        const int n = samplesFor(b.lengthMs);
        Track thump(static_cast<size_t>(n));
        audio::Oscillator osc;
        audio::Decay body(55);
        for (int i = 0; i < n; ++i) {
            const int64_t mHz = b.fromMilliHz + (b.toMilliHz - b.fromMilliHz) * i / n;
            const uint32_t p = osc.next(mHz);
            const int32_t v = fixed::sine(p) * 6 / 10 + fixed::sine(p * 2) * 3 / 10 + fixed::sine(p * 3) / 10;
            thump[static_cast<size_t>(i)] = fixed::mulQ15(v, body.next()) * b.loudness / 100;
        }
        audio::fadeEdges(thump, 8, 40);
        audio::mixInto(t, thump, samplesFor(b.atMs));
    }
    return t;
}

}  // namespace

void writeAll(const std::string& folder)
{
    auto save = [&folder](const std::vector<int16_t>& samples, int channels, const char* name) {
        if (!audio::writeWav(folder + "/" + name, samples, channels)) {
            fail(std::string("cannot write ") + folder + "/" + name);
        }
    };
    save(audio::level(laser(), quietEffectPeak), 1, "laser.wav");
    save(audio::level(tankHit(), effectPeak), 1, "tankhit.wav");
    save(audio::level(alienDeath(), quietEffectPeak), 1, "aliendeath.wav");
    save(audio::level(alienBite(), quietEffectPeak), 1, "alienbite.wav");
    save(audio::level(mothershipHit(), effectPeak), 1, "mothershiphit.wav");
    save(mothershipCrossing(), 2, "mothershipsound.wav");
    save(audio::level(march(), loopPeak), 1, "aliensound.wav");
    save(audio::level(heartbeat(), loopPeak), 1, "heartbeat.wav");
}

}  // namespace sounds
