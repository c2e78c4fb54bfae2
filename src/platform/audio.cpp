// The installed mixer and the silent one that stands in before audio opens.
#include "platform/audio.h"

#include "platform/internal.h"
#include "platform/platform.h"

#include <algorithm>

namespace plat {

namespace {

// Loads nothing, so every sound request of the game plays nothing.
class SilentMixer : public Mixer {
public:
    SoundRef load(const std::string&, int) override { return nullptr; }
    Channel cue(const SoundRef&) override { return {}; }
    void setVolume(Channel, float) override {}
    void pause(Channel) override {}
    void resume(Channel) override {}
    void stop(Channel) override {}
    bool playing(Channel) override { return false; }
};

// Made on first use, so a sound call from any static initialiser already finds a mixer. The
// pointer is never null: it starts as the silent mixer, and setMixer swaps null for a new one.
std::shared_ptr<Mixer>& current() {
    static std::shared_ptr<Mixer> m = std::make_shared<SilentMixer>();
    return m;
}

std::function<void(const std::string&, const std::string&)>& failedHook() {
    static std::function<void(const std::string&, const std::string&)> hook;
    return hook;
}

}  // namespace

void onSoundFileFailed(std::function<void(const std::string& path, const std::string& why)> hook) {
    failedHook() = std::move(hook);
}

void soundFileFailed(const std::string& path, const std::string& why) {
    // Calling an empty std::function throws, so an unset hook has to be tested for first.
    if (failedHook()) failedHook()(path, why);
}

std::string soundFileUnread(const std::string& path) {
    if (fileType(path) == 0) return "missing";
    // One of the game's own whose bytes are not the ones shipped says so.
    const std::string why = shippedName(path).empty() ? "" : whyUnreadable(path);
    // Any other reason is folded into "cannot be read", so callers get one of three fixed answers.
    return why == "not as shipped" ? why : "cannot be read";
}

void setMixer(std::shared_ptr<Mixer> m) {
    current() = m ? std::move(m) : std::make_shared<SilentMixer>();
}

// The reference lasts only while something still owns that mixer; setMixer drops the share held
// here.
Mixer& mixer() { return *current(); }

SoundRef loadSound(const std::string& path, int flags) { return mixer().load(path, flags); }
Channel cueSound(const SoundRef& sound) { return mixer().cue(sound); }
void setChannelVolume(Channel ch, float volume) { mixer().setVolume(ch, volume); }
void pauseChannel(Channel ch) { mixer().pause(ch); }
void resumeChannel(Channel ch) { mixer().resume(ch); }
void stopChannel(Channel ch) { mixer().stop(ch); }
bool channelPlaying(Channel ch) { return mixer().playing(ch); }

// ----------------------------------------------------------------- FakeMixer
SoundRef FakeMixer::load(const std::string& path, int flags) {
    // Noted before any check, so failed requests are in the list too.
    loads.push_back(path);
    // One of the game's own sounds is read, as a real mixer reads it: its
    // bytes go through the check on the way.
    std::string bytes;
    // A path that is not one of the game's own is never opened, so a test can load made-up names
    // and still get a sound.
    const bool unread = !shippedName(path).empty() && !detail::readFile(path, bytes);
    if (unread || std::find(failing.begin(), failing.end(), path) != failing.end()) {
        soundFileFailed(path, soundFileUnread(path));
        return nullptr;
    }
    auto s = std::make_shared<Sound>();
    s->path = path;
    s->flags = flags;
    return s;
}

Channel FakeMixer::cue(const SoundRef& sound) {
    if (!sound) return {};
    ++cues;
    bool stream = sound->stream();
    auto& slots = stream ? streamSlots_ : effectSlots_;
    // Like a real mixer: the lowest slot whose sound is over is reused.
    size_t i = 0;
    // A slot's state is that of its latest record. Cued and paused sounds still hold their slot:
    // with slot 0 paused, 1 ended and 2 stopped, the loop breaks at 1.
    for (; i < slots.size(); ++i) {
        const Record& r = history_[size_t(slots[i].record)];
        if (r.state == State::Stopped || r.state == State::Ended) break;
    }
    // Slots grow on demand, so a cue never fails for want of a channel.
    if (i == slots.size()) slots.push_back({});
    Slot& slot = slots[i];
    // This makes older handles to the slot stale: the first use of slot 0 gets generation 1, the
    // next gets 2, and live() then refuses the handle with 1.
    ++slot.generation;
    // Taken before the push_back below, so it is the index the new record will get. An index
    // survives the vector's reallocation, where a pointer would not.
    slot.record = int(history_.size());
    Record rec;
    rec.sound = sound;
    rec.handle = Channel{int(i), slot.generation, stream ? Channel::Stream : Channel::Effect};
    history_.push_back(rec);
    return rec.handle;
}

FakeMixer::Record* FakeMixer::live(Channel ch) {
    if (!ch) return nullptr;
    // Effects and streams number their slots separately, so slot 0 exists in both and the kind
    // must choose the list.
    auto& slots = ch.kind == Channel::Stream ? streamSlots_ : effectSlots_;
    if (size_t(ch.slot) >= slots.size() || slots[size_t(ch.slot)].generation != ch.generation)
        return nullptr;
    // Points into history_, so it is good only until the next cue().
    return &history_[size_t(slots[size_t(ch.slot)].record)];
}

const FakeMixer::Record* FakeMixer::find(Channel ch) const {
    for (const Record& r : history_)
        if (r.handle == ch && ch) return &r;
    return nullptr;
}

void FakeMixer::setVolume(Channel ch, float volume) {
    if (Record* r = live(ch)) {
        // Clamped before it is logged: a request for 1.5 is recorded as 1.
        r->volume = std::clamp(volume, 0.0f, 1.0f);
        r->volumeLog.push_back(r->volume);
    }
}

void FakeMixer::pause(Channel ch) {
    // A cued sound stays cued when paused; resume() starts it either way.
    if (Record* r = live(ch); r && r->state == State::Playing) r->state = State::Paused;
}

void FakeMixer::resume(Channel ch) {
    if (Record* r = live(ch); r && (r->state == State::Cued || r->state == State::Paused))
        r->state = State::Playing;
}

void FakeMixer::stop(Channel ch) {
    // Stopped and Ended are both final, and neither replaces the other, so a record keeps how its
    // sound finished.
    if (Record* r = live(ch); r && r->state != State::Ended) r->state = State::Stopped;
}

bool FakeMixer::playing(Channel ch) {
    Record* r = live(ch);
    return r && r->state == State::Playing;
}

void FakeMixer::finish(Channel ch) {
    if (Record* r = live(ch); r && r->state != State::Stopped) r->state = State::Ended;
}

std::vector<const FakeMixer::Record*> FakeMixer::channelsOf(const std::string& suffix) const {
    std::vector<const Record*> out;
    for (const Record& r : history_) {
        const std::string& p = r.sound->path;
        // The length test comes first because the unsigned subtraction would wrap for a path
        // shorter than the suffix, and compare would throw.
        if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(&r);
    }
    return out;
}

std::vector<const FakeMixer::Record*> FakeMixer::playingNow() const {
    std::vector<const Record*> out;
    for (const Record& r : history_)
        if (r.state == State::Playing) out.push_back(&r);
    return out;
}

}  // namespace plat
