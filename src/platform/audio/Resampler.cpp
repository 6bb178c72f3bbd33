// Resampler: the media layer's WAV loading and conversion, the rate converted by a library filter.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/audio/Resampler.h"

#ifndef __EMSCRIPTEN__
#include <speex/speex_resampler.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

struct SdlDeleter {
    void operator()(Uint8* bytes) const { SDL_free(bytes); }
};
// The mixer frees a chunk's samples with SDL_free, so they are allocated
// with SDL_malloc.
using SdlBytes = std::unique_ptr<Uint8[], SdlDeleter>;

struct WavDeleter {
    void operator()(Uint8* bytes) const { SDL_FreeWAV(bytes); }
};

struct ResamplerDeleter {
    void operator()(SpeexResamplerState* state) const { speex_resampler_destroy(state); }
};

struct Samples {
    SdlBytes bytes;
    std::size_t size = 0;  // bytes
};

// `size` bytes of `format` converted by the media layer (rate unchanged).
Samples convert(const Uint8* bytes, std::size_t size, Uint16 fromFormat, int fromChannels,
                Uint16 toFormat, int toChannels, int rateHz)
{
    Samples out;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, fromFormat, Uint8(fromChannels), rateHz, toFormat,
                          Uint8(toChannels), rateHz) < 0) {
        return out;
    }
    const std::size_t frameBytes = std::size_t(fromFormat & 0xFF) / 8 * fromChannels;
    if (frameBytes == 0) {
        SDL_SetError("samples of no size");
        return out;
    }
    cvt.len = int(size / frameBytes * frameBytes);
    // At least one byte, so that an empty sound still gets a buffer of its own.
    out.bytes.reset(static_cast<Uint8*>(SDL_malloc(std::size_t(cvt.len) * cvt.len_mult + 1)));
    if (!out.bytes) {
        SDL_SetError("out of memory for the sound's samples");
        return out;
    }
    std::memcpy(out.bytes.get(), bytes, std::size_t(cvt.len));
    cvt.buf = out.bytes.get();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        out.bytes.reset();
        return out;
    }
    out.size = cvt.needed ? std::size_t(cvt.len_cvt) : std::size_t(cvt.len);
    return out;
}

// Interleaved 16-bit samples of `channels` from `fromHz` to `toHz`, as many
// frames as the same playing time holds at the new rate.
Samples resample(const Samples& in, int channels, int fromHz, int toHz)
{
    Samples out;
    int error = 0;
    std::unique_ptr<SpeexResamplerState, ResamplerDeleter> state(
        speex_resampler_init(spx_uint32_t(channels), spx_uint32_t(fromHz), spx_uint32_t(toHz),
                             Resampler::quality, &error));
    if (!state) {
        SDL_SetError("resampler: %s", speex_resampler_strerror(error));
        return out;
    }
    // The output starts with the first sample's own value, not with the
    // filter's delay.
    speex_resampler_skip_zeros(state.get());
    const std::size_t frameBytes = 2 * std::size_t(channels);
    const std::uint64_t inFrames = in.size / frameBytes;
    const std::uint64_t outFrames = (inFrames * std::uint64_t(toHz) + std::uint64_t(fromHz) - 1) /
                                    std::uint64_t(fromHz);
    out.size = std::size_t(outFrames) * frameBytes;
    out.bytes.reset(static_cast<Uint8*>(SDL_calloc(out.size + 1, 1)));
    if (!out.bytes) {
        SDL_SetError("out of memory for the resampled sound");
        return out;
    }
    const auto* from = reinterpret_cast<const spx_int16_t*>(in.bytes.get());
    auto* to = reinterpret_cast<spx_int16_t*>(out.bytes.get());
    std::uint64_t inDone = 0;
    std::uint64_t outDone = 0;
    // The filter holds back its last input; silence after the end pushes it
    // out. A round that moves nothing ends the work, leaving silence, so that
    // no input can hold the loop.
    const spx_uint32_t tailFrames =
        spx_uint32_t(speex_resampler_get_input_latency(state.get())) + 1;
    while (outDone < outFrames) {
        const bool tail = inDone == inFrames;
        spx_uint32_t inLength = tail ? tailFrames : spx_uint32_t(inFrames - inDone);
        spx_uint32_t outLength = spx_uint32_t(outFrames - outDone);
        speex_resampler_process_interleaved_int(state.get(),
                                                tail ? nullptr : from + inDone * channels,
                                                &inLength, to + outDone * channels, &outLength);
        if (outLength == 0 && (tail || inLength == 0)) break;
        if (!tail) inDone += inLength;
        outDone += outLength;
    }
    return out;
}

}  // namespace

Mix_Chunk* Resampler::load(SDL_RWops* source)
{
    int mixerHz = 0;
    Uint16 mixerFormat = 0;
    int mixerChannels = 0;
    if (Mix_QuerySpec(&mixerHz, &mixerFormat, &mixerChannels) == 0) {
        SDL_RWclose(source);
        SDL_SetError("the mixer is not open");
        return nullptr;
    }
    SDL_AudioSpec file;
    Uint8* wavBytes = nullptr;
    Uint32 wavSize = 0;
    if (!SDL_LoadWAV_RW(source, 1, &file, &wavBytes, &wavSize)) {
        return nullptr;
    }
    const std::unique_ptr<Uint8, WavDeleter> wav(wavBytes);
    // The rate is converted on 16-bit samples of the file's own channels, the
    // fewest there are to filter; the mixer's channels come last.
    Samples samples = convert(wav.get(), wavSize, file.format, file.channels, AUDIO_S16SYS,
                              file.channels, file.freq);
    if (samples.bytes && file.freq != mixerHz) {
        samples = resample(samples, file.channels, file.freq, mixerHz);
    }
    if (samples.bytes) {
        samples = convert(samples.bytes.get(), samples.size, AUDIO_S16SYS, file.channels,
                          mixerFormat, mixerChannels, mixerHz);
    }
    if (!samples.bytes) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.bytes.get(), Uint32(samples.size));
    if (!chunk) {
        return nullptr;
    }
    // Freed with the chunk, as the mixer's own loader does.
    chunk->allocated = 1;
    samples.bytes.release();
    return chunk;
}

#else

// The browser decodes a WAV at its own rate and resamples it to its audio
// output itself, at the sound's true pitch.
Mix_Chunk* Resampler::load(SDL_RWops* source)
{
    return Mix_LoadWAV_RW(source, 1);
}

#endif
