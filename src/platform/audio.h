// Sound output: sounds are loaded once and played on channels.
//
// Two kinds of sound:
//   * effects (default): decoded into memory at load, each start plays on a
//     mixer channel;
//   * streams (SOUND_STREAM, for music): the compressed Ogg Vorbis bytes are
//     kept and decoded while they play, so one track can sound on two
//     channels at once (a track cross-fading into itself). A WAV file asked
//     for as a stream is loaded like an effect (the flag is dropped).
// Every channel has its own volume, pause and stop; pausing a stream never
// touches an effect and the other way round.
//
// A Channel is a handle: the slot it plays in plus the generation of that
// use of the slot. Once the slot is reused by a newer sound the old handle
// reads as "not playing" and every operation on it does nothing, so a caller
// that keeps an old handle can never stop or re-level somebody else's sound.
// A channel the program forgets plays on to its end.
//
// The calls go to the installed Mixer: the SDL2_mixer one after openAudio(),
// a silent one before (it loads nothing, so nothing plays), or a test's
// FakeMixer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

enum SoundFlags {
    SOUND_LOOP = 1,     // plays again from the start when it ends
    SOUND_STREAM = 2,   // decoded while playing (Ogg Vorbis; WAV plays from memory)
};

// A loaded sound. `data` belongs to the mixer that made it.
struct Sound {
    std::string path;
    int flags = 0;
    std::shared_ptr<void> data;
    bool loop() const { return (flags & SOUND_LOOP) != 0; }
    bool stream() const { return (flags & SOUND_STREAM) != 0; }
};
using SoundRef = std::shared_ptr<Sound>;

struct Channel {
    enum Kind : uint8_t { Effect, Stream };
    int slot = -1;              // -1: no channel
    uint32_t generation = 0;
    Kind kind = Effect;

    explicit operator bool() const { return slot >= 0; }
    friend bool operator==(const Channel&, const Channel&) = default;
};

class Mixer {
public:
    virtual ~Mixer() = default;
    // Null when the file is missing or cannot be decoded (handed to
    // soundFileFailed, but by the silent mixer, which loads nothing).
    virtual SoundRef load(const std::string& path, int flags) = 0;
    // The sound on a new channel that stays paused until resume(); volume 1.
    // An empty handle when the sound is null or no channel is free, or when
    // its file fails as it is read again or decoded (soundFileFailed).
    virtual Channel cue(const SoundRef& sound) = 0;
    virtual void setVolume(Channel ch, float volume) = 0;   // clamped to 0..1
    virtual void pause(Channel ch) = 0;
    virtual void resume(Channel ch) = 0;
    virtual void stop(Channel ch) = 0;
    // Started, not paused and not yet at its end.
    virtual bool playing(Channel ch) = 0;
};

// Opens the audio device through SDL2_mixer and installs its mixer. On
// failure a line goes to standard output, the silent mixer stays and false
// comes back; the game runs on without sound.
bool openAudio();
void closeAudio();   // back to the silent mixer; loaded sounds stay valid but silent
bool audioOpen();

// A sound's file that a mixer could not read or decode, at its load or as
// it is read again or decoded to play: the mixer plays nothing of it and
// hands the path here with why in a few words ("missing", "cannot be
// read", "does not decode"); the silent mixer reads no file, so it hands
// none. Unset: nothing more happens.
void onSoundFileFailed(std::function<void(const std::string& path, const std::string& why)> hook);
void soundFileFailed(const std::string& path, const std::string& why);
// Why the file at path could not be had: "missing", "not as shipped" (one of
// the game's own whose bytes changed) or "cannot be read".
std::string soundFileUnread(const std::string& path);

// Installs a mixer (tests install a FakeMixer); null installs the silent one.
void setMixer(std::shared_ptr<Mixer> mixer);
Mixer& mixer();

// Shorthands for the installed mixer.
SoundRef loadSound(const std::string& path, int flags = 0);
Channel cueSound(const SoundRef& sound);
void setChannelVolume(Channel ch, float volume);
void pauseChannel(Channel ch);
void resumeChannel(Channel ch);
void stopChannel(Channel ch);
bool channelPlaying(Channel ch);

// Peak sample (0..1) of the most recent block the SDL mixer sent to the
// device, music and effects mixed; 0 when audio is not open. Diagnostics.
float audioOutputPeak();

// ------------------------------------------------------------------ testing
// A mixer that plays nothing and records everything. Every load succeeds
// (unless the path is in `failing`: its file fails as a real one does);
// sounds end only when a test says so.
class FakeMixer : public Mixer {
public:
    enum class State { Cued, Playing, Paused, Stopped, Ended };
    struct Record {
        SoundRef sound;
        Channel handle;
        State state = State::Cued;
        float volume = 1;
        std::vector<float> volumeLog;   // every setVolume, in order
    };

    std::vector<std::string> failing;   // paths whose load gives null
    std::vector<std::string> loads;     // every load request, in order
    int cues = 0;

    SoundRef load(const std::string& path, int flags) override;
    Channel cue(const SoundRef& sound) override;
    void setVolume(Channel ch, float volume) override;
    void pause(Channel ch) override;
    void resume(Channel ch) override;
    void stop(Channel ch) override;
    bool playing(Channel ch) override;

    // The sound on `ch` reaches its end by itself.
    void finish(Channel ch);
    // The record of a handle, also after its slot went to a newer sound;
    // null for an empty handle.
    const Record* find(Channel ch) const;
    // Every channel ever cued, oldest first (reused slots keep every record).
    const std::vector<Record>& history() const { return history_; }
    // Channels of sounds whose path ends with `suffix`, oldest first.
    std::vector<const Record*> channelsOf(const std::string& suffix) const;
    // Channels that are playing now.
    std::vector<const Record*> playingNow() const;

private:
    struct Slot { uint32_t generation = 0; int record = -1; };
    std::vector<Slot> effectSlots_, streamSlots_;
    std::vector<Record> history_;
    Record* live(Channel ch);
};

}  // namespace plat
