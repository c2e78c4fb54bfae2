// The SDL2_mixer mixer.
//
// Effects are SDL_mixer chunks on SDL_mixer channels (one slot per mixer
// channel). Music does not use Mix_Music, which plays one stream at a time:
// our own streams are mixed in the music hook, each an Ogg Vorbis decoder
// over the file's bytes with its own volume and pause, resampled to the
// device format by an SDL_AudioStream. The hook runs on the audio thread;
// `streamLock_` guards the streams, everything else is main-thread only.
#include "platform/audio.h"
#include "platform/platform.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>

namespace plat {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceBufferFrames = 1024;
constexpr int kFirstEffectChannels = 32;
constexpr int kMaxEffectChannels = 256;
constexpr int kMaxStreams = 32;

// Through the platform's reader, which refuses files too big to hold.
bool readFile(const std::string& path, std::vector<uint8_t>& out) { return loadBytes(path, out); }

bool isOgg(const std::vector<uint8_t>& b) {
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

// libvorbisfile reads from memory through these.
struct MemFile {
    const std::vector<uint8_t>* bytes = nullptr;
    size_t pos = 0;
};

size_t memRead(void* ptr, size_t size, size_t n, void* src) {
    auto* f = static_cast<MemFile*>(src);
    size_t want = size * n;
    size_t left = f->bytes->size() - f->pos;
    size_t got = std::min(want, left);
    std::memcpy(ptr, f->bytes->data() + f->pos, got);
    f->pos += got;
    return size ? got / size : 0;
}

int memSeek(void* src, ogg_int64_t off, int whence) {
    auto* f = static_cast<MemFile*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f->pos)
                                                                    : ogg_int64_t(f->bytes->size());
    ogg_int64_t p = base + off;
    if (p < 0 || p > ogg_int64_t(f->bytes->size())) return -1;
    f->pos = size_t(p);
    return 0;
}

long memTell(void* src) { return long(static_cast<MemFile*>(src)->pos); }

const ov_callbacks kMemCallbacks = {memRead, memSeek, nullptr, memTell};

// An effect: a chunk in the device format. Ogg chunks point into `pcm`,
// decoded from `ogg` when the effect is first played: most effects a
// screen loads never sound on it, and PCM takes twenty times the bytes.
struct EffectData {
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> pcm;
    std::vector<uint8_t> ogg;
    std::string path;
    ~EffectData() {
        if (chunk) Mix_FreeChunk(chunk);   // safe after the device closed too
    }
};

// A stream: the file's bytes, decoded by each channel that plays it. They
// are read when it starts playing and go when no channel plays it: a
// screen loads several tracks and plays one.
struct StreamData {
    std::string path;
    std::weak_ptr<const std::vector<uint8_t>> bytes;
};

class SdlMixer;
void SDLCALL musicHook(void* self, Uint8* out, int len);
void SDLCALL postMix(void* self, Uint8* out, int len);

class SdlMixer : public Mixer {
public:
    bool open();
    void close();
    ~SdlMixer() override { close(); }

    SoundRef load(const std::string& path, int flags) override;
    Channel cue(const SoundRef& sound) override;
    void setVolume(Channel ch, float volume) override;
    void pause(Channel ch) override;
    void resume(Channel ch) override;
    void stop(Channel ch) override;
    bool playing(Channel ch) override;

    void mixStreams(Uint8* out, int len);
    void measure(const Uint8* out, int len);
    float peak() const { return peak_.load(); }

private:
    struct EffectSlot {
        uint32_t generation = 0;
        bool cued = false;      // handed out, waiting for resume
        bool started = false;   // given to SDL_mixer
        float volume = 1;
        SoundRef sound;         // keeps the chunk alive while it plays
    };
    struct Voice {
        uint32_t generation = 0;
        bool active = false;    // holds a decoder
        bool started = false, paused = false, ended = false;
        bool eof = false, justLooped = false;
        float volume = 1;
        SoundRef sound;
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        MemFile file;
        OggVorbis_File vf{};
        bool vfOpen = false;
        SDL_AudioStream* conv = nullptr;
        int inChannels = 0;

        void release() {
            if (vfOpen) ov_clear(&vf);
            vfOpen = false;
            if (conv) SDL_FreeAudioStream(conv);
            conv = nullptr;
            sound.reset();
            bytes.reset();
            active = started = paused = ended = eof = justLooped = false;
        }
        ~Voice() { release(); }
    };

    EffectSlot* effect(Channel ch);
    Voice* voice(Channel ch);   // caller holds streamLock_
    int pull(Voice& v, float* dst, int samples);
    SoundRef loadEffect(const std::string& path, int flags, std::vector<uint8_t>& bytes);
    bool decodeEffect(EffectData& data);
    // Null when the file is not there or unread (`unread` says why) or is no sound.
    SoundRef loadSound(const std::string& path, int flags, std::string& unread);

    bool open_ = false;
    int rate_ = kDeviceRate, channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    std::vector<EffectSlot> effects_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::mutex streamLock_;
    std::vector<float> mix_, pulled_, decoded_;
    std::atomic<float> peak_{0};
};

void SDLCALL musicHook(void* self, Uint8* out, int len) { static_cast<SdlMixer*>(self)->mixStreams(out, len); }
void SDLCALL postMix(void* self, Uint8* out, int len) { static_cast<SdlMixer*>(self)->measure(out, len); }

int toMixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool SdlMixer::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::printf("Audio: no audio device (%s)\n", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kDeviceBufferFrames) != 0) {
        std::printf("Audio: cannot open the mixer (%s)\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    rate_ = rate;
    format_ = format;
    channels_ = channels;
    effects_.assign(size_t(Mix_AllocateChannels(kFirstEffectChannels)), EffectSlot{});
    voices_.clear();
    for (int i = 0; i < kMaxStreams; ++i) voices_.push_back(std::make_unique<Voice>());
    Mix_HookMusic(musicHook, this);
    Mix_SetPostMix(postMix, this);
    open_ = true;
    return true;
}

void SdlMixer::close() {
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    effects_.clear();
    voices_.clear();
    peak_ = 0;
    open_ = false;
}

// False (the bytes dropped, so it is not tried again) when it plays nothing.
bool SdlMixer::decodeEffect(EffectData& data) {
    std::vector<uint8_t> bytes = std::move(data.ogg);
    MemFile file{&bytes, 0};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, kMemCallbacks) != 0) return false;
    vorbis_info* vi = ov_info(&vf, -1);
    SDL_AudioStream* conv =
        SDL_NewAudioStream(AUDIO_F32SYS, Uint8(vi->channels), vi->rate, format_, Uint8(channels_), rate_);
    if (!conv) {
        ov_clear(&vf);
        return false;
    }
    std::vector<float> inter;
    // Silence packs very tightly: a small file may decode to any length.
    int64_t decoded = 0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == OV_HOLE) continue;
        if (n <= 0) break;
        decoded += int64_t(n) * vi->channels * int64_t(sizeof(float));
        if (decoded > kMaxFileBytes) {
            std::printf("Sound %s refused: decodes to more than %lld bytes\n", data.path.c_str(),
                        static_cast<long long>(kMaxFileBytes));
            SDL_FreeAudioStream(conv);
            ov_clear(&vf);
            return false;
        }
        inter.resize(size_t(n) * size_t(vi->channels));
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < vi->channels; ++c) inter[size_t(i * vi->channels + c)] = pcm[c][i];
        SDL_AudioStreamPut(conv, inter.data(), int(inter.size() * sizeof(float)));
    }
    SDL_AudioStreamFlush(conv);
    data.pcm.resize(size_t(SDL_AudioStreamAvailable(conv)));
    int got = SDL_AudioStreamGet(conv, data.pcm.data(), int(data.pcm.size()));
    data.pcm.resize(size_t(std::max(got, 0)));
    SDL_FreeAudioStream(conv);
    ov_clear(&vf);
    if (data.pcm.empty()) return false;
    data.chunk = Mix_QuickLoad_RAW(data.pcm.data(), Uint32(data.pcm.size()));
    return data.chunk != nullptr;
}

SoundRef SdlMixer::loadEffect(const std::string& path, int flags, std::vector<uint8_t>& bytes) {
    auto data = std::make_shared<EffectData>();
    if (isOgg(bytes)) {
        // A file that is no Ogg Vorbis fails here, as any bad effect does.
        MemFile file{&bytes, 0};
        OggVorbis_File vf;
        if (ov_test_callbacks(&file, &vf, nullptr, 0, kMemCallbacks) != 0) return nullptr;
        ov_clear(&vf);
        data->ogg = std::move(bytes);
        data->path = path;
    } else {
        data->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!data->chunk) return nullptr;
    }
    auto s = std::make_shared<Sound>();
    s->path = path;
    s->flags = flags;
    s->data = data;
    return s;
}

SoundRef SdlMixer::load(const std::string& path, int flags) {
    if (!open_) return nullptr;
    SoundRef s;
    std::string unread;
    try {
        s = loadSound(path, flags, unread);
    } catch (const std::bad_alloc&) {
        std::printf("Sound %s refused: too big for the memory there is\n", path.c_str());
        unread = "too big to hold";
    }
    if (!s) soundFileFailed(path, unread.empty() ? "does not decode" : unread);
    return s;
}

SoundRef SdlMixer::loadSound(const std::string& path, int flags, std::string& unread) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) {
        unread = soundFileUnread(path);
        return nullptr;
    }
    if (!(flags & SOUND_STREAM)) return loadEffect(path, flags, bytes);

    // Only Ogg Vorbis is decoded while it plays. Any other track (WAV) is
    // PCM already and plays from memory like an effect, which can sound on
    // two channels at once just the same.
    if (!isOgg(bytes)) return loadEffect(path, flags & ~SOUND_STREAM, bytes);
    // An Ogg stream must at least open now, so that a bad file fails at
    // load like an effect does.
    MemFile file{&bytes, 0};
    OggVorbis_File vf;
    if (ov_test_callbacks(&file, &vf, nullptr, 0, kMemCallbacks) != 0) return nullptr;
    ov_clear(&vf);
    auto data = std::make_shared<StreamData>();
    data->path = path;
    auto s = std::make_shared<Sound>();
    s->path = path;
    s->flags = flags;
    s->data = data;
    return s;
}

SdlMixer::EffectSlot* SdlMixer::effect(Channel ch) {
    if (!ch || ch.kind != Channel::Effect || size_t(ch.slot) >= effects_.size()) return nullptr;
    EffectSlot& s = effects_[size_t(ch.slot)];
    return s.generation == ch.generation ? &s : nullptr;
}

SdlMixer::Voice* SdlMixer::voice(Channel ch) {
    if (!ch || ch.kind != Channel::Stream || size_t(ch.slot) >= voices_.size()) return nullptr;
    Voice& v = *voices_[size_t(ch.slot)];
    return v.generation == ch.generation && v.active ? &v : nullptr;
}

Channel SdlMixer::cue(const SoundRef& sound) {
    if (!open_ || !sound || !sound->data) return {};
    if (sound->stream()) {
        auto* data = static_cast<StreamData*>(sound->data.get());
        auto bytes = data->bytes.lock();
        if (!bytes) {
            auto read = std::make_shared<std::vector<uint8_t>>();
            // Read again as it starts: the file may have gone since its load.
            if (!readFile(data->path, *read)) {
                soundFileFailed(data->path, soundFileUnread(data->path));
                return {};
            }
            data->bytes = bytes = std::move(read);
        }
        std::lock_guard<std::mutex> lock(streamLock_);
        size_t i = 0;
        while (i < voices_.size() && voices_[i]->active && !voices_[i]->ended) ++i;
        if (i == voices_.size()) return {};
        Voice& v = *voices_[i];
        v.release();
        v.bytes = bytes;
        v.file = MemFile{v.bytes.get(), 0};
        if (ov_open_callbacks(&v.file, &v.vf, nullptr, 0, kMemCallbacks) != 0) {
            v.release();
            soundFileFailed(data->path, "does not decode");
            return {};
        }
        v.vfOpen = true;
        vorbis_info* vi = ov_info(&v.vf, -1);
        v.inChannels = vi->channels;
        v.conv = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(vi->channels), vi->rate, AUDIO_F32SYS,
                                    Uint8(channels_), rate_);
        if (!v.conv) {
            v.release();
            return {};
        }
        v.sound = sound;
        v.volume = 1;
        v.active = true;
        ++v.generation;
        return Channel{int(i), v.generation, Channel::Stream};
    }

    auto* data = static_cast<EffectData*>(sound->data.get());
    if (!data->chunk) {
        if (data->ogg.empty()) return {};   // failed before, and told then
        if (!decodeEffect(*data)) {
            soundFileFailed(sound->path, "does not decode");
            return {};
        }
    }
    size_t i = 0;
    for (; i < effects_.size(); ++i) {
        const EffectSlot& s = effects_[i];
        if (!s.cued && !(s.started && Mix_Playing(int(i)))) break;
    }
    if (i == effects_.size()) {
        if (effects_.size() >= size_t(kMaxEffectChannels)) return {};
        int n = Mix_AllocateChannels(int(std::min(effects_.size() * 2, size_t(kMaxEffectChannels))));
        effects_.resize(size_t(n));
        if (i >= effects_.size()) return {};
    }
    EffectSlot& s = effects_[i];
    ++s.generation;
    s.cued = true;
    s.started = false;
    s.volume = 1;
    s.sound = sound;
    return Channel{int(i), s.generation, Channel::Effect};
}

void SdlMixer::setVolume(Channel ch, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (ch.kind == Channel::Stream) {
        std::lock_guard<std::mutex> lock(streamLock_);
        if (Voice* v = voice(ch)) v->volume = volume;
        return;
    }
    if (EffectSlot* s = effect(ch)) {
        s->volume = volume;
        if (s->started) Mix_Volume(ch.slot, toMixVolume(volume));
    }
}

void SdlMixer::pause(Channel ch) {
    if (ch.kind == Channel::Stream) {
        std::lock_guard<std::mutex> lock(streamLock_);
        if (Voice* v = voice(ch); v && v->started) v->paused = true;
        return;
    }
    if (EffectSlot* s = effect(ch); s && s->started) Mix_Pause(ch.slot);
}

void SdlMixer::resume(Channel ch) {
    if (ch.kind == Channel::Stream) {
        std::lock_guard<std::mutex> lock(streamLock_);
        if (Voice* v = voice(ch)) {
            v->started = true;
            v->paused = false;
        }
        return;
    }
    EffectSlot* s = effect(ch);
    if (!s) return;
    if (s->cued) {
        s->cued = false;
        auto* data = static_cast<EffectData*>(s->sound->data.get());
        Mix_Volume(ch.slot, toMixVolume(s->volume));
        s->started = Mix_PlayChannel(ch.slot, data->chunk, s->sound->loop() ? -1 : 0) >= 0;
    } else if (s->started) {
        Mix_Resume(ch.slot);
    }
}

void SdlMixer::stop(Channel ch) {
    if (ch.kind == Channel::Stream) {
        std::lock_guard<std::mutex> lock(streamLock_);
        if (Voice* v = voice(ch)) v->release();
        return;
    }
    if (EffectSlot* s = effect(ch)) {
        if (s->started) Mix_HaltChannel(ch.slot);
        s->cued = s->started = false;
        s->sound.reset();
    }
}

bool SdlMixer::playing(Channel ch) {
    if (ch.kind == Channel::Stream) {
        std::lock_guard<std::mutex> lock(streamLock_);
        Voice* v = voice(ch);
        return v && v->started && !v->paused && !v->ended;
    }
    EffectSlot* s = effect(ch);
    return s && s->started && Mix_Playing(ch.slot) && !Mix_Paused(ch.slot);
}

// Fills `dst` with up to `samples` floats of the voice in the device layout;
// returns how many it gave. Decodes as needed, looping at the end.
int SdlMixer::pull(Voice& v, float* dst, int samples) {
    const int want = samples * int(sizeof(float));
    while (!v.eof && SDL_AudioStreamAvailable(v.conv) < want) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&v.vf, &pcm, 2048, &section);
        if (n > 0) {
            v.justLooped = false;
            decoded_.resize(size_t(n) * size_t(v.inChannels));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < v.inChannels; ++c) decoded_[size_t(i * v.inChannels + c)] = pcm[c][i];
            SDL_AudioStreamPut(v.conv, decoded_.data(), int(decoded_.size() * sizeof(float)));
        } else if (n == OV_HOLE) {
            continue;
        } else if (n == 0 && v.sound->loop() && !v.justLooped && ov_pcm_seek(&v.vf, 0) == 0) {
            v.justLooped = true;   // a file with no samples must not spin here
        } else {
            SDL_AudioStreamFlush(v.conv);
            v.eof = true;
        }
    }
    int got = SDL_AudioStreamGet(v.conv, dst, want);
    return got > 0 ? got / int(sizeof(float)) : 0;
}

void SdlMixer::mixStreams(Uint8* out, int len) {
    const int sampleBytes = SDL_AUDIO_BITSIZE(format_) / 8;
    const int samples = len / sampleBytes;
    mix_.assign(size_t(samples), 0.0f);
    pulled_.resize(size_t(samples));
    bool any = false;
    {
        std::lock_guard<std::mutex> lock(streamLock_);
        for (auto& vp : voices_) {
            Voice& v = *vp;
            if (!v.active || !v.started || v.paused || v.ended) continue;
            int got = pull(v, pulled_.data(), samples);
            for (int i = 0; i < got; ++i) mix_[size_t(i)] += pulled_[size_t(i)] * v.volume;
            if (got < samples && v.eof) v.ended = true;
            any = any || got > 0;
        }
    }
    if (!any) return;   // SDL_mixer has already filled `out` with silence
    switch (format_) {
    case AUDIO_S16SYS: {
        auto* o = reinterpret_cast<Sint16*>(out);
        for (int i = 0; i < samples; ++i)
            o[i] = Sint16(std::lround(std::clamp(mix_[size_t(i)], -1.0f, 1.0f) * 32767.0f));
        break;
    }
    case AUDIO_F32SYS:
        std::memcpy(out, mix_.data(), size_t(samples) * sizeof(float));
        break;
    case AUDIO_S32SYS: {
        auto* o = reinterpret_cast<Sint32*>(out);
        for (int i = 0; i < samples; ++i)
            o[i] = Sint32(std::llround(double(std::clamp(mix_[size_t(i)], -1.0f, 1.0f)) * 2147483647.0));
        break;
    }
    case AUDIO_U8:
        for (int i = 0; i < samples; ++i)
            out[i] = Uint8(std::lround(std::clamp(mix_[size_t(i)], -1.0f, 1.0f) * 127.0f) + 128);
        break;
    default:
        break;   // a device format we do not write: music stays silent
    }
}

void SdlMixer::measure(const Uint8* out, int len) {
    float p = 0;
    switch (format_) {
    case AUDIO_S16SYS: {
        auto* s = reinterpret_cast<const Sint16*>(out);
        for (int i = 0; i < len / 2; ++i) p = std::max(p, std::abs(float(s[i])) / 32768.0f);
        break;
    }
    case AUDIO_F32SYS: {
        auto* s = reinterpret_cast<const float*>(out);
        for (int i = 0; i < len / 4; ++i) p = std::max(p, std::abs(s[i]));
        break;
    }
    default:
        break;
    }
    peak_ = p;
}

std::shared_ptr<SdlMixer>& sdlMixer() {
    static std::shared_ptr<SdlMixer> m;
    return m;
}

}  // namespace

bool openAudio() {
    if (sdlMixer()) return true;
    auto m = std::make_shared<SdlMixer>();
    if (!m->open()) return false;
    sdlMixer() = m;
    setMixer(m);
    return true;
}

void closeAudio() {
    if (!sdlMixer()) return;
    if (&mixer() == sdlMixer().get()) setMixer(nullptr);
    sdlMixer()->close();
    sdlMixer().reset();
}

bool audioOpen() { return sdlMixer() != nullptr; }

float audioOutputPeak() { return sdlMixer() ? sdlMixer()->peak() : 0.0f; }

}  // namespace plat
