/*
 * Plays voices on SDL2_mixer channels that loop a silent carrier chunk, while an effect on each
 * channel writes the real, pitch-shifted samples over it. The game thread fills in a Voice and
 * starts its channel; from then on the mixing thread owns the cursor, and the two exchange gains,
 * pitch, position and the finished flag through atomics. The effect can only flag a clip's end, so
 * update() must run regularly to halt the channel and free the voice. Two mixer hooks time each
 * callback for stats().
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace vr {
namespace {

constexpr int kMusicChannel = 0;
// The carrier loops endlessly, so its length puts no limit on a clip's.
constexpr uint64_t kCarrierFrames = 4096;
// The time one buffer lasts, and so the budget for mixing it. 1024 frames at 48000 Hz, for
// instance, would give 21333333 ns.
constexpr uint64_t kPeriodNs = uint64_t(SdlAudioBackend::kBufferFrames) * 1'000'000'000 / SdlAudioBackend::kRate;

uint64_t nowNs() {
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

// Gains above 1 can push a sample out of range, where a bare cast to int16_t would be undefined.
int16_t clamp16(float v) { return int16_t(std::clamp(v, -32768.f, 32767.f)); }

// The voice's effect: overwrites the carrier's silence with the clip, resampled by pitch.
void renderVoice(int, void* stream, int len, void* udata) {
    auto& v = *static_cast<SdlAudioBackend::Voice*>(udata);
    auto* out = static_cast<int16_t*>(stream);
    // A frame is 4 bytes: two 16-bit samples.
    const int n = len / 4;
    const float gl = v.gainLeft.load(std::memory_order_relaxed);
    const float gr = v.gainRight.load(std::memory_order_relaxed);
    // Source frames advanced per output frame. Pitch 1 is a step of 1 because SDL_mixer converts
    // clips to the device rate on loading.
    const double step = std::max(0.f, v.pitch.load(std::memory_order_relaxed));
    const bool loop = v.loop.load(std::memory_order_relaxed);
    const double frames = double(v.frames);
    const int16_t* s = v.samples;
    double c = v.cursor;
    int i = 0;
    for (; i < n; ++i) {
        if (c >= frames) {
            // Testing for an empty clip here also keeps a looping one from reaching fmod with a
            // zero divisor.
            if (!loop || frames <= 0) {
                // Pairs with the acquire loads in alive() and update().
                v.finished.store(true, std::memory_order_release);
                break;
            }
            c = std::fmod(c, frames);
        }
        const uint64_t i0 = uint64_t(c);
        // The last frame blends with the first when looping and with itself otherwise, so nothing
        // past the end is read.
        const uint64_t i1 = i0 + 1 < v.frames ? i0 + 1 : (loop ? 0 : i0);
        const float f = float(c - double(i0));
        // Linear interpolation: a cursor of 10.25 takes three quarters of frame 10 and a quarter
        // of frame 11.
        const float l = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * f;
        const float r = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * f;
        out[2 * i] = clamp16(l * gl);
        out[2 * i + 1] = clamp16(r * gr);
        c += step;
    }
    // Silences what is left after the clip ended; a full buffer leaves zero bytes to clear.
    std::memset(out + 2 * i, 0, size_t(n - i) * 4);
    v.cursor = c;
    v.position.store(c / SdlAudioBackend::kRate, std::memory_order_relaxed);
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        // A machine without sound still plays the game, silently.
        Log::warning(std::string("Audio: no audio subsystem, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // No format changes allowed: SDL converts for the device and the voices can assume S16 stereo.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) < 0) {
        Log::warning(std::string("Audio: cannot open the audio device, playing silently: ") + Mix_GetError());
        // Undoes the earlier steps in reverse; the null result makes the AudioSystem use the
        // silent backend.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::SdlAudioBackend()
    : carrier_(kCarrierFrames * 4, 0), voices_(std::make_unique<std::array<Voice, kChannels>>()) {
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1); // the music channel
    // The chunk points into carrier_ without copying it, so that buffer must not be resized or
    // freed while the chunk is in use.
    carrierChunk_ = std::shared_ptr<Mix_Chunk>(Mix_QuickLoad_RAW(carrier_.data(), Uint32(carrier_.size())),
                                               Mix_FreeChunk);
    Mix_HookMusic(markStart, this);
    Mix_SetPostMix(markEnd, this);
}

SdlAudioBackend::~SdlAudioBackend() {
    // The hooks go first because they hold a pointer to this object, then the channels, whose
    // effects point into voices_. Only then can the carrier chunk and the device go.
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    carrierChunk_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The music hook runs first in every mix callback and the post-mix last: their distance is
// what mixing costs.
void SdlAudioBackend::markStart(void* self, uint8_t*, int) { static_cast<SdlAudioBackend*>(self)->mixStartNs_ = nowNs(); }

void SdlAudioBackend::markEnd(void* self, uint8_t*, int) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    // Nothing to measure until a start has been marked.
    if (!b->mixStartNs_) return;
    const uint64_t spent = nowNs() - b->mixStartNs_;
    b->callbacks_.fetch_add(1, std::memory_order_relaxed);
    b->totalNs_.fetch_add(spent, std::memory_order_relaxed);
    if (spent > kPeriodNs) b->overruns_.fetch_add(1, std::memory_order_relaxed);
    if (spent > b->worstNs_.load(std::memory_order_relaxed)) b->worstNs_.store(spent, std::memory_order_relaxed);
}

MixStats SdlAudioBackend::stats() const {
    MixStats s;
    s.callbacks = callbacks_.load();
    // 200 callbacks totalling 100000000 ns average 0.5 ms; before the first callback the average
    // is 0.
    s.averageMs = s.callbacks ? double(totalNs_.load()) / double(s.callbacks) / 1e6 : 0.0;
    s.worstMs = double(worstNs_.load()) / 1e6;
    s.periodMs = double(kPeriodNs) / 1e6;
    s.overruns = overruns_.load();
    return s;
}

void SdlAudioBackend::resetStats() {
    callbacks_ = 0;
    totalNs_ = 0;
    worstNs_ = 0;
    overruns_ = 0;
}

std::shared_ptr<Mix_Chunk> SdlAudioBackend::decode(const AudioClip& clip) const {
    // The cast relies on the clip's decoded form being a Mix_Chunk, so nothing else may be stored
    // there while this backend is in use.
    if (auto known = std::static_pointer_cast<Mix_Chunk>(clip.decoded())) return known;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), int(clip.bytes().size()));
    // The 1 makes SDL_mixer close rw itself, on failure too.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::error("Audio: cannot decode " + clip.path() + ": " + Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<Mix_Chunk> owned(chunk, Mix_FreeChunk);
    // The clip keeps a share, so ending a voice does not discard the decoded samples.
    clip.setDecoded(owned);
    return owned;
}

// Music always gets its channel, taking it over from the track before; effects get any other.
int SdlAudioBackend::takeChannel(AudioBus bus) {
    if (bus == AudioBus::Music) {
        const Voice& music = (*voices_)[kMusicChannel];
        if (music.busy) stop((music.generation << 8) | VoiceId(kMusicChannel));
        return kMusicChannel;
    }
    // A finished effect still occupies its channel until update() reclaims it; -1 means none is
    // free.
    for (int c = kMusicChannel + 1; c < kChannels; ++c)
        if (!(*voices_)[c].busy) return c;
    return -1;
}

// An id holds the channel in its low 8 bits and the generation above them: generation 3 on channel
// 5 is 0x305. Once the channel is reused the generation is 4, so the old id finds nothing and
// cannot disturb the new sound.
SdlAudioBackend::Voice* SdlAudioBackend::find(VoiceId voice) const {
    const int channel = int(voice & 0xFF);
    if (!voice || channel >= kChannels) return nullptr;
    Voice& v = (*voices_)[channel];
    return v.busy && v.generation == (voice >> 8) ? &v : nullptr;
}

VoiceId SdlAudioBackend::play(const AudioClip& clip, const VoiceParams& params, double offset) {
    // Decoding comes before taking a channel, so a music clip that fails to decode leaves the
    // current track playing.
    auto chunk = decode(clip);
    if (!chunk) return 0;
    const int channel = takeChannel(params.bus);
    if (channel < 0) return 0;
    Voice& v = (*voices_)[channel];
    v.chunk = std::move(chunk);
    v.samples = reinterpret_cast<const int16_t*>(v.chunk->abuf);
    v.frames = v.chunk->alen / 4;
    // The cursor counts frames, the offset seconds. An offset past the end finishes at the first
    // mix, or wraps if looping.
    v.cursor = std::max(0.0, offset) * kRate;
    v.position = std::max(0.0, offset);
    v.finished = false;
    v.generation = (v.generation + 1) & 0xFFFFFF;
    // Generation 0 is skipped because on channel 0 it would form id 0, which means no voice.
    if (!v.generation) v.generation = 1;
    // Must precede setParams(), which ignores voices that are not busy.
    v.busy = true;
    setParams((v.generation << 8) | VoiceId(channel), params);
    // Registered for each play, since SDL_mixer drops a channel's effects when it halts, and only
    // after the fields the effect reads are filled in.
    Mix_RegisterEffect(channel, renderVoice, nullptr, &v);
    if (Mix_PlayChannel(channel, carrierChunk_.get(), -1) < 0) {
        Log::error(std::string("Audio: cannot start a channel: ") + Mix_GetError());
        v.busy = false;
        v.chunk.reset();
        return 0;
    }
    return (v.generation << 8) | VoiceId(channel);
}

void SdlAudioBackend::stop(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    // Halting waits for the mix callback, so the voice is free to reuse afterwards.
    Mix_HaltChannel(int(voice & 0xFF));
    v->busy = false;
    v->chunk.reset();
}

void SdlAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (!find(voice)) return;
    // A paused channel is not rendered, so cursor and position hold and the voice stays alive.
    if (paused) Mix_Pause(int(voice & 0xFF));
    else Mix_Resume(int(voice & 0xFF));
}

// The bus in params is not applied here, as the channel was chosen at play().
void SdlAudioBackend::setParams(VoiceId voice, const VoiceParams& params) {
    Voice* v = find(voice);
    if (!v) return;
    v->gainLeft.store(params.gainLeft, std::memory_order_relaxed);
    v->gainRight.store(params.gainRight, std::memory_order_relaxed);
    v->pitch.store(params.pitch, std::memory_order_relaxed);
    v->loop.store(params.loop, std::memory_order_relaxed);
}

bool SdlAudioBackend::alive(VoiceId voice) const {
    const Voice* v = find(voice);
    // A finished voice counts as dead at once, though liveVoices() includes it until update()
    // reclaims it.
    return v && !v->finished.load(std::memory_order_acquire);
}

double SdlAudioBackend::position(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->position.load(std::memory_order_relaxed) : 0.0;
}

int SdlAudioBackend::liveVoices() const {
    return int(std::count_if(voices_->begin(), voices_->end(), [](const Voice& v) { return v.busy; }));
}

// The time step is unused because the mixing thread moves the cursors. Halting happens here since
// a mix callback must not call SDL_mixer functions.
void SdlAudioBackend::update(float) {
    for (int c = 0; c < kChannels; ++c) {
        Voice& v = (*voices_)[c];
        if (v.busy && v.finished.load(std::memory_order_acquire)) stop((v.generation << 8) | VoiceId(c));
    }
}

} // namespace vr
