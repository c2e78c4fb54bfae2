// Renders every sound effect and music track of the game as 16-bit WAV files.
// Nothing is sampled: each sound is built from oscillators, plucked strings,
// filtered noise and a small reverb. make_sounds.sh builds and runs this and
// encodes the results to Ogg Vorbis.
//
//   synth <out-folder>            writes <out>/sfx/*.wav and <out>/music/*.wav
//
// Music tracks are rendered on a circular timeline: notes and reverb that
// ring past the end wrap round to the start, so every track loops without
// a seam.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Turns fixed note and noise recipes into sample buffers and writes them out as normalised WAV
// files. Oscillators, strings and filters fill mono buffers, which take one of two paths. Effects
// are layered with mixIn, optionally given a room, and finished by saveEffect. Songs place each
// note into a pair of circular stereo buffers, one dry and one feeding the reverb, and Song::save
// joins them. The output folder is a global that main sets before either path starts, and random
// draws come from seeded generators, so their order shapes the result.
constexpr int SR = 44100;
constexpr double PI = 3.14159265358979323846;

// ------------------------------------------------------------------ basics
struct Rng {
    // Xorshift state, which must not be zero: shifting and xoring zero gives zero again, so each
    // draw would be 0. The +1 in the constructor makes seed 0 start from 1.
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 2654435761ULL + 1) {}
    double uni() {   // [0, 1)
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // Keeps the top 53 bits, which is as many as a double holds exactly, so the quotient can't
        // round up to 1.0. Callers rely on that when they scale and truncate: int(uni() * 14) is
        // at most 13.
        return double(s >> 11) / double(1ULL << 53);
    }
    double bi() { return uni() * 2 - 1; }
};

// Equal temperament around A4: 69 gives 440 Hz and 81 gives 880 Hz. Fractional notes work too, and
// the bad-match effect uses 58.5.
double midiHz(double m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); }

using Mono = std::vector<float>;

// Second-order filter. The default coefficients pass the input through unchanged. set() replaces
// only the coefficients and leaves z1 and z2 alone, so a sweep can call it in the middle of a
// sound without restarting the filter. Each independent sound needs its own object.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    enum Kind { LP, HP, BP };
    void set(Kind k, double f, double q) {
        // Limits the frequency to 10..19845 Hz, below half the sample rate, where the formulas
        // still describe a stable filter. Nothing limits q, which is a divisor on the next line
        // and must be above zero.
        f = std::clamp(f, 10.0, SR * 0.45);
        double w = 2 * PI * f / SR, c = std::cos(w), al = std::sin(w) / (2 * q);
        double a0 = 1 + al;
        // The three shapes share their denominator and differ only in b0..b2. The band-pass form
        // has gain 1 at its centre whatever q is, so narrowing the band makes noise quieter but
        // not a tone at the centre.
        if (k == LP) { b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; }
        else if (k == HP) { b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; }
        else { b0 = al; b1 = 0; b2 = -al; }
        b0 /= a0; b1 /= a0; b2 /= a0;
        a1 = -2 * c / a0;
        a2 = (1 - al) / a0;
    }
    double run(double x) {   // transposed direct form II
        double y = b0 * x + z1;
        // Needs z2 from the previous sample, so this line has to run before z2 is overwritten.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

struct OnePole {   // low-pass
    double a = 0, y = 0;
    // The pole moves towards 1 as f falls, which smooths more. Since run() weighs the input by 1 -
    // a, a constant signal keeps its level at any cutoff. Before set() is called, a is 0 and the
    // input passes unchanged.
    void set(double f) { a = std::exp(-2 * PI * std::min(f, SR * 0.45) / SR); }
    double run(double x) { return y = (1 - a) * x + a * y; }
};

// Attack, then exponential decay with time constant tau; cut off with a
// short release after `hold` seconds.
double env(double t, double attack, double tau, double hold = 1e9, double release = 0.05) {
    if (t < 0) return 0;
    // Rises linearly to 1 at `attack`, then falls to about 0.37 after a further `tau` seconds.
    // With attack 0 the first branch is not taken for t >= 0, so there is no division by zero.
    double a = t < attack ? t / attack : std::exp(-(t - attack) / tau);
    // The cut is a linear ramp on top of the decay: with hold 0.5 and release 0.04, the factor is
    // 0.5 at 0.52 s and 0 from 0.54 s on. The default hold lies so far out that the ramp does not
    // start.
    if (t > hold) a *= std::max(0.0, 1 - (t - hold) / release);
    return a;
}

// Sum of decaying sine partials: bells, bars, tines.
struct Partial { double ratio, amp, tau; };
// Adds one sine per entry, each at `ratio` times the base frequency and with its own decay, so
// high partials can die early and leave a pure tone. Amplitudes simply add up, and the sum may
// exceed 1; the save steps scale it later.
Mono partials(double f, const std::vector<Partial>& ps, double len, double attack, double hold = 1e9) {
    Mono out(size_t(len * SR));
    for (const Partial& p : ps) {
        double fr = f * p.ratio;
        // Drops the partial entirely. For note 96 (2093 Hz) the glockenspiel ratio 5.40 gives
        // 11302 Hz and stays, while 8.93 gives 18690 Hz and goes. The limit also keeps sines below
        // half the sample rate, so they can't fold back as false tones.
        if (fr > 12000) continue;   // no piercing overtones
        double ph = 0, dph = 2 * PI * fr / SR;
        for (size_t i = 0; i < out.size(); ++i, ph += dph)
            out[i] += float(p.amp * env(double(i) / SR, attack, p.tau, hold, 0.04) * std::sin(ph));
    }
    return out;
}

// ------------------------------------------------------------- instruments
enum class Ins { Glock, Marimba, Kalimba, ToyPiano, Harp, Uke, PluckBass, Flute, Pad, Bass, SoftSquare,
                 Organ, Kick, Brush, Hat, Shaker, Woodblock };

// Plucked string: a loop of noise one period long is read, averaged and written back, so it
// settles into a pitched, fading tone. `bright` sets how sharp the pluck is, `sustain` how long
// the string rings, and `dur` when it is damped.
Mono pluck(double f, double dur, double bright, double sustain, Rng& rng) {
    // Karplus-Strong with a fractional delay, so high notes stay in tune.
    double len = dur + 0.08;
    Mono out(size_t(len * SR));
    // The two-sample average in the loop adds half a sample of delay, which is taken off here so
    // that the whole trip lasts SR / f samples. For 440 Hz that is 100.23 samples, leaving a delay
    // of 99.73.
    double delay = SR / f - 0.5;
    // Three slots more than the whole part of the delay. The furthest read is id + 1 slots back,
    // so it stays inside the ring, and the index sums below can't go under zero in unsigned
    // arithmetic.
    size_t n = size_t(delay) + 3;
    std::vector<double> line(n);
    OnePole lp;
    // Softens the noise before it enters the loop: bright 0.1 puts the cutoff at 3 times the
    // pitch, 0.55 at 7.5 times.
    lp.set(f * (2 + 10 * bright));
    for (size_t i = 0; i < n; ++i) line[i] = lp.run(rng.bi());
    // Removes the constant offset of the noise. The averaging step doesn't weaken a constant at
    // all, so an offset would fade only through `loss` and linger under the note.
    double mean = 0;
    for (double v : line) mean += v;
    mean /= double(n);
    for (double& v : line) v -= mean;
    size_t w = 0;
    double frac = delay - std::floor(delay);
    size_t id = size_t(std::floor(delay));
    double prev = 0;
    // Applied once per trip, and there are sustain * f trips in `sustain` seconds. With sustain
    // 1.6 and 100 Hz, 160 trips of about 0.958 each multiply to 0.001. Overtones fade sooner
    // because the averaging weakens them further.
    double loss = std::pow(0.001, 1.0 / (sustain * f));   // -60 dB after `sustain` s
    for (size_t i = 0; i < out.size(); ++i) {
        size_t r0 = (w + n - id) % n, r1 = (w + n - id - 1) % n;
        // Interpolates between the samples id and id + 1 slots back. For 440 Hz, id is 99 and frac
        // 0.73, so the older sample gets 73% of the weight. Rounding to a whole slot instead would
        // put high notes audibly out of tune.
        double x = line[r0] * (1 - frac) + line[r1] * frac;
        double y = loss * 0.5 * (x + prev);
        prev = x;
        line[w] = y;
        w = (w + 1) % n;
        double t = double(i) / SR;
        // Fades over the 0.08 s that `len` adds to `dur`, so the buffer ends at silence. Change
        // both numbers together. Only the output is damped, not the string itself.
        double damp = t > dur ? std::max(0.0, 1 - (t - dur) / 0.08) : 1.0;
        out[i] = float(y * damp);
    }
    return out;
}

// Renders one note at a level of very roughly 1; callers apply gain and pan. The buffer usually
// outlasts `dur`, because it includes the release or ring. Glock, Marimba, Kalimba, Woodblock and
// the noise drums ignore `dur`, and Kick, Brush, Hat and Shaker ignore the pitch `m`. Some
// instruments draw from `rng` and others don't, so swapping one changes the random values that
// later notes get.
Mono renderNote(Ins ins, double m, double dur, Rng& rng) {
    double f = midiHz(m);
    switch (ins) {
    case Ins::Glock:
        return partials(f, {{1, 1, 0.9}, {2.76, 0.22, 0.3}, {5.40, 0.08, 0.12}, {8.93, 0.03, 0.06}}, 1.6, 0.001);
    case Ins::Marimba: {
        // Lower bars ring longer: 0.5 s at 440 Hz, about 0.64 s at 220 Hz. The buffer is five time
        // constants long but at most 1.4 s, and that cap applies to notes below about 2300 Hz.
        double tau = 0.5 * std::pow(440.0 / f, 0.35);
        return partials(f, {{1, 1, tau}, {3.93, 0.18, 0.07}, {9.2, 0.03, 0.025}}, std::min(1.4, tau * 5), 0.002);
    }
    case Ins::Kalimba:
        return partials(f, {{1, 1, 0.7}, {5.9, 0.14, 0.06}, {2.0, 0.05, 0.2}}, 1.5, 0.002);
    case Ins::ToyPiano:
        // The only instrument built on partials() that follows `dur`: it passes a hold time, so a
        // note of 0.5 s starts its short release at 0.8 s. The buffer still lasts 1.6 s, with
        // silence after the release.
        return partials(f, {{1, 1, 0.8}, {2.005, 0.45, 0.45}, {3.02, 0.2, 0.25}, {4.27, 0.18, 0.12}},
                        1.6, 0.002, dur + 0.3);
    // The extra 0.6 s lets each string ring over the notes that follow, as undamped harp strings
    // do. The ukulele below is damped at the written length.
    case Ins::Harp: return pluck(f, dur + 0.6, 0.25, 1.6, rng);
    case Ins::Uke: return pluck(f, dur, 0.55, 0.7, rng);
    case Ins::PluckBass: {
        Mono o = pluck(f, dur, 0.1, 1.2, rng);
        return o;
    }
    case Ins::Flute: {
        double len = dur + 0.15;
        Mono out(size_t(len * SR));
        double ph = 0;
        OnePole breath;
        breath.set(3000);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / SR;
            // Vibrato at 5.2 Hz whose depth grows to 0.5% over the first 0.3 s, so the start of
            // the note is steady. It scales the phase step, not the phase, which keeps the wave
            // continuous while the pitch moves.
            double vib = 1 + 0.005 * std::min(1.0, t / 0.3) * std::sin(2 * PI * 5.2 * t);
            ph += 2 * PI * f * vib / SR;
            // Attack and release multiply, so a note shorter than the 0.05 s attack just peaks
            // lower. The release takes 0.12 s and fits in the 0.15 s added to `dur`.
            double a = std::min(1.0, t / 0.05) * (t > dur ? std::max(0.0, 1 - (t - dur) / 0.12) : 1.0);
            double s = std::sin(ph) + 0.18 * std::sin(2 * ph) + 0.07 * std::sin(3 * ph) + 0.02 * std::sin(4 * ph);
            out[i] = float(a * (s + 0.05 * breath.run(rng.bi())));
        }
        return out;
    }
    case Ins::Pad: {
        double len = dur + 0.7;
        Mono out(size_t(len * SR));
        // Phases counted in cycles, 0 to 1. Random starts keep the three sawtooths from lining up
        // in the same way at the start of each note.
        double ph[3] = {rng.uni(), rng.uni(), rng.uni()};
        // Slight detuning makes the voices drift against each other, which sounds like several
        // players. At 440 Hz they run at about 437.4, 440 and 442.4 Hz.
        const double det[3] = {-0.006, 0, 0.0055};
        Biquad lp;
        lp.set(Biquad::LP, std::min(2.5 * f, 2500.0), 0.6);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / SR, s = 0;
            for (int k = 0; k < 3; ++k) {
                ph[k] += f * (1 + det[k]) / SR;
                // The wrap is needed because the next line reads the phase directly as a sawtooth
                // from -1 to 1; without it the value would climb without limit.
                ph[k] -= std::floor(ph[k]);
                s += 2 * ph[k] - 1;
            }
            double a = std::min(1.0, t / 0.35) * (t > dur ? std::max(0.0, 1 - (t - dur) / 0.7) : 1.0);
            out[i] = float(a * lp.run(s / 3));
        }
        return out;
    }
    case Ins::Bass: {
        double len = dur + 0.08;
        Mono out(size_t(len * SR));
        double ph = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / SR;
            ph += 2 * PI * f / SR;
            // Three factors: a 6 ms attack, a level that drops from 1 towards 0.65 to give the
            // note a front edge, and a release of the same 0.08 s that was added to the buffer.
            double a = std::min(1.0, t / 0.006) * (0.65 + 0.35 * std::exp(-t / 0.15)) *
                       (t > dur ? std::max(0.0, 1 - (t - dur) / 0.08) : 1.0);
            out[i] = float(a * (std::sin(ph) + 0.22 * std::sin(2 * ph) + 0.08 * std::sin(3 * ph)));
        }
        return out;
    }
    case Ins::SoftSquare: {
        double len = dur + 0.1;
        Mono out(size_t(len * SR));
        double ph = 0;
        OnePole lp1, lp2;
        lp1.set(f * 5);
        lp2.set(f * 7);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / SR;
            double vib = 1 + 0.004 * std::min(1.0, t / 0.25) * std::sin(2 * PI * 5.5 * t);
            ph += f * vib / SR;
            ph -= std::floor(ph);
            // A pulse that is high for 30% of the cycle. The low value balances it: 0.3 * 1.0 -
            // 0.7 * 0.43 is about 0, so there is hardly any constant offset to cause a thump when
            // the note starts or stops.
            double s = ph < 0.3 ? 1.0 : -0.43;
            double a = std::min(1.0, t / 0.01) * (0.75 + 0.25 * std::exp(-t / 0.1)) *
                       (t > dur ? std::max(0.0, 1 - (t - dur) / 0.1) : 1.0);
            out[i] = float(a * lp2.run(lp1.run(s)));
        }
        return out;
    }
    case Ins::Organ: {
        double len = dur + 0.08;
        Mono out(size_t(len * SR));
        double ph1 = 0, ph2 = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / SR;
            // Two copies 0.3% above and below the pitch beat against each other like paired
            // accordion reeds. At 440 Hz they are 2.64 Hz apart, which is the speed of the
            // beating. The sum is halved below to keep the level of one voice.
            ph1 += 2 * PI * f * 1.003 / SR;
            ph2 += 2 * PI * f * 0.997 / SR;
            auto voice = [](double p) {
                return std::sin(p) + 0.5 * std::sin(2 * p) + 0.25 * std::sin(3 * p) + 0.12 * std::sin(4 * p);
            };
            double a = std::min(1.0, t / 0.03) * (t > dur ? std::max(0.0, 1 - (t - dur) / 0.08) : 1.0);
            out[i] = float(a * 0.5 * (voice(ph1) + voice(ph2)) * (1 + 0.08 * std::sin(2 * PI * 6 * t)));
        }
        return out;
    }
    case Ins::Kick: {
        Mono out(size_t(0.35 * SR));
        double ph = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / SR;
            // The pitch falls from 138 Hz towards 48 Hz and has reached about 81 Hz after 35 ms.
            // Adding up phase steps gives a smooth sweep; computing sin(2 * PI * f * t) with a
            // changing f would give the wrong pitch.
            ph += 2 * PI * (48 + 90 * std::exp(-t / 0.035)) / SR;
            out[i] = float(env(t, 0.002, 0.12) * std::sin(ph));
        }
        return out;
    }
    case Ins::Brush: {
        Mono out(size_t(0.25 * SR));
        Biquad bp;
        bp.set(Biquad::BP, 2500, 0.6);
        double ph = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / SR;
            ph += 2 * PI * 190 / SR;
            // Band-passed noise makes the swish, and a 190 Hz tone that fades more than twice as
            // fast gives it a short body.
            out[i] = float(env(t, 0.004, 0.07) * bp.run(rng.bi()) * 1.2 + env(t, 0.002, 0.03) * 0.3 * std::sin(ph));
        }
        return out;
    }
    case Ins::Hat: {
        Mono out(size_t(0.12 * SR));
        Biquad hp;
        hp.set(Biquad::HP, 7000, 0.7);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = float(env(double(i) / SR, 0.001, 0.025) * hp.run(rng.bi()));
        return out;
    }
    case Ins::Shaker: {
        Mono out(size_t(0.14 * SR));
        Biquad bp;
        bp.set(Biquad::BP, 5500, 1.0);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / SR;
            double a = t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.035);
            out[i] = float(a * bp.run(rng.bi()));
        }
        return out;
    }
    case Ins::Woodblock:
        return partials(f, {{1, 1, 0.035}, {1.58, 0.5, 0.025}, {2.9, 0.2, 0.015}}, 0.2, 0.001);
    }
    // Each enumerator returns inside the switch, so only a value outside the enum gets here. An
    // instrument added to Ins without a case would be silent.
    return {};
}

// ------------------------------------------------------------------ buffers
struct Stereo {
    std::vector<float> l, r;
    // Selects what happens outside the buffer: true folds positions round the ends for looping
    // music, false drops them.
    bool wrap;
    Stereo(size_t n, bool wrapAround) : l(n), r(n), wrap(wrapAround) {}
    size_t size() const { return l.size(); }
    void add(long i, float v, double pan) {   // pan -1 left .. 1 right, equal power
        long n = long(size());
        // The remainder of a negative number is negative in C++, hence the second step: with n =
        // 100, i = -3 gives -3, then 97. Such positions occur when play() moves a note on beat 0
        // slightly early. The buffer must not be empty.
        if (wrap) i = ((i % n) + n) % n;
        else if (i < 0 || i >= n) return;
        // Maps pan to an angle from 0 to 90 degrees. The squares of cosine and sine add up to 1,
        // so loudness holds as a sound moves across; the centre gives both sides about 0.707.
        double a = (pan + 1) * PI / 4;
        l[size_t(i)] += float(v * std::cos(a));
        r[size_t(i)] += float(v * std::sin(a));
    }
    void place(const Mono& m, double t, double gain, double pan) {
        long s = long(std::lround(t * SR));
        for (size_t i = 0; i < m.size(); ++i) add(s + long(i), float(m[i] * gain), pan);
    }
};

// Freeverb-style room: eight combs and four all-passes per side.
struct Reverb {
    // Delay line that feeds back into itself, giving a train of fading echoes. The low-pass in
    // `store` sits inside the loop, so each repeat is duller than the one before, as in a real
    // room. `fb` must stay below 1 or the echoes would grow.
    struct Comb {
        std::vector<float> buf;
        size_t i = 0;
        float store = 0;
        float run(float x, float fb, float damp) {
            float y = buf[i];
            store = y * (1 - damp) + store * damp;
            buf[i] = x + store * fb;
            i = (i + 1) % buf.size();
            return y;
        }
    };
    // Smears the separate echoes of the combs into a dense tail. It is chained in series, while
    // the combs run side by side on the same input.
    struct AllPass {
        std::vector<float> buf;
        size_t i = 0;
        float run(float x) {
            float b = buf[i];
            buf[i] = x + b * 0.5f;
            i = (i + 1) % buf.size();
            return b - x;
        }
    };
    std::vector<Comb> cl, cr;
    std::vector<AllPass> al, ar;
    float fb, damp;
    Reverb(float room, float dampening) : fb(room), damp(dampening) {
        // Delays in samples, so the room they describe depends on SR: 1116 is about 25 ms at 44100
        // Hz and 1617 about 37 ms. They differ so that the echoes of the combs rarely coincide,
        // which would ring as a pitch.
        const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        const int alls[] = {556, 441, 341, 225};
        for (int c : combs) {
            cl.push_back({std::vector<float>(size_t(c)), 0, 0});
            // The right side gets the same delays plus 23 samples. Both sides receive the same
            // mono input, so this offset is what makes their tails differ and the room sound wide.
            cr.push_back({std::vector<float>(size_t(c + 23)), 0, 0});
        }
        for (int a : alls) {
            al.push_back({std::vector<float>(size_t(a)), 0});
            ar.push_back({std::vector<float>(size_t(a + 23)), 0});
        }
    }
    void run(float inL, float inR, float& outL, float& outR) {
        // Both inputs are merged, so the pan of a note survives only in the dry signal. The small
        // factor makes up for the gain of the combs: with feedback 0.82 one comb can build up to
        // about 5.6 times a steady input, and eight of them are added.
        float x = (inL + inR) * 0.015f, yl = 0, yr = 0;
        for (auto& c : cl) yl += c.run(x, fb, damp);
        for (auto& c : cr) yr += c.run(x, fb, damp);
        for (auto& a : al) yl = a.run(yl);
        for (auto& a : ar) yr = a.run(yr);
        outL = yl;
        outR = yr;
    }
    // Adds the reverb of `send` into `out`. A circular buffer is run twice so
    // the tail from its end rings on into its start.
    void apply(const Stereo& send, Stereo& out, float wet) {
        // The length comes from `send`, so `out` must be at least as long. Filter state stays in
        // the object after the call; use a new Reverb for each sound or the old tail leaks into
        // the next.
        size_t n = send.size();
        for (int pass = send.wrap ? 0 : 1; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) {
                float yl, yr;
                run(send.l[i], send.r[i], yl, yr);
                // On a circular buffer, pass 0 only fills the delay lines and its output is thrown
                // away. Pass 1 then starts with the tail of the end still ringing. A plain buffer
                // starts at pass 1 and runs once, from silence.
                if (pass == 1) {
                    out.l[i] += yl * wet;
                    out.r[i] += yr * wet;
                }
            }
    }
};

// ------------------------------------------------------------------ output
bool writeWav(const std::string& path, const std::vector<const std::vector<float>*>& chans) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The first channel sets the length, and the loop below reads that many samples from the
    // others, so they must be at least as long. `chans` must hold at least one channel.
    uint32_t frames = uint32_t(chans[0]->size());
    uint16_t nch = uint16_t(chans.size());
    uint32_t dataBytes = frames * nch * 2;
    // Writes the bytes as they lie in memory. WAV fields are little-endian, so this relies on a
    // little-endian machine; the same goes for the samples below.
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    // Format 1 is uncompressed PCM. The fields after it have to agree with each other: for stereo,
    // 4 bytes per frame and 44100 * 4 = 176400 bytes per second.
    u16(1);
    u16(nch);
    u32(SR);
    u32(SR * nch * 2);
    u16(uint16_t(nch * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i)
        for (auto* c : chans) {
            // Clamping comes first because a value beyond full scale would not fit in 16 bits and
            // would turn into a loud click. Scaling by 32767 keeps +1.0 in range.
            int16_t s = int16_t(std::lround(std::clamp((*c)[i], -1.0f, 1.0f) * 32767.0f));
            std::fwrite(&s, 2, 1, f);
        }
    std::fclose(f);
    return true;
}

float peakOf(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::abs(x));
    return p;
}

// Root of the output tree, set by main before anything is rendered. Files are opened with fopen,
// which doesn't create folders, so sfx and music must already exist below it.
std::string gOut;

// Trims silence at the end, fades both ends and scales to `peak`.
void saveEffect(const std::string& name, Mono m, float peak) {
    // Trimming compares with the sound's own peak, so quiet effects aren't cut shorter than loud
    // ones. For pure silence the limit is 0, no sample is below it, and nothing is trimmed.
    size_t end = m.size();
    float p = peakOf(m);
    while (end > 0 && std::abs(m[end - 1]) < p * 0.004f) --end;   // about -48 dB
    // Keeps at least one sample, so an empty buffer still yields a valid file and the fades below
    // have something to work on.
    m.resize(std::max<size_t>(end, 1));
    // About 1 ms in (44 samples) and 40 ms out (1764 samples), less for shorter sounds. The first
    // and last samples become exactly 0. Many effects are cut short with resize(), and this fade
    // is what stops the cut from clicking.
    size_t fadeIn = std::min<size_t>(m.size(), SR / 1000), fadeOut = std::min<size_t>(m.size(), SR / 25);
    for (size_t i = 0; i < fadeIn; ++i) m[i] *= float(i) / float(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) m[m.size() - 1 - i] *= float(i) / float(fadeOut);
    // The peak is measured again because trimming and fading may have lowered it. The floor of
    // 1e-6 avoids dividing by zero for silence.
    float g = peak / std::max(peakOf(m), 1e-6f);
    for (float& x : m) x *= g;
    writeWav(gOut + "/sfx/" + name + ".wav", {&m});
    std::printf("sfx/%s.wav  %.2f s\n", name.c_str(), double(m.size()) / SR);
}

// ------------------------------------------------------------------ effects

void mixIn(Mono& dst, const Mono& src, double t, double gain) {
    size_t s = size_t(std::max(0.0, t) * SR);
    // Grows the target to fit, so an effect can start from an empty Mono and let its layers set
    // the length. Layers that end earlier leave the length alone.
    if (dst.size() < s + src.size()) dst.resize(s + src.size());
    for (size_t i = 0; i < src.size(); ++i) dst[s + i] += float(src[i] * gain);
}

Mono lowpassed(Mono m, double f) {
    Biquad lp;
    lp.set(Biquad::LP, f, 0.707);
    for (float& x : m) x = float(lp.run(x));
    return m;
}

Mono roomy(const Mono& m, float wet, float room = 0.78f) {
    // One extra second gives the reverb space to ring out. saveEffect later trims whatever part of
    // it is inaudible.
    Stereo dry(m.size() + SR, false), send(m.size() + SR, false);
    for (size_t i = 0; i < m.size(); ++i) {
        dry.l[i] = m[i];
        send.l[i] = send.r[i] = m[i];
    }
    Reverb rv(room, 0.35f);
    rv.apply(send, dry, wet);
    Mono out(dry.size());
    // The dry sound was put on the left only, so averaging both sides yields half of it, and the
    // last term adds the other half. The result is m at full level plus the mean of the left and
    // right reverb.
    for (size_t i = 0; i < out.size(); ++i) out[i] = dry.l[i] * 0.5f + dry.r[i] * 0.5f + (i < m.size() ? m[i] * 0.5f : 0);
    return out;
}

// A pitch glide: sine from f0 to f1 (exponential), with an envelope.
Mono glide(double f0, double f1, double len, double attack, double tau, double harmonics = 0) {
    Mono out(size_t(len * SR));
    double ph = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SR;
        // Moves by equal ratios, which the ear hears as an even glide: halfway from 180 to 90 Hz
        // it is at about 127 Hz, not 135. Both ends must be above zero.
        double f = f0 * std::pow(f1 / f0, std::min(1.0, t / len));
        ph += 2 * PI * f / SR;
        out[i] = float(env(t, attack, tau) * (std::sin(ph) + harmonics * std::sin(2 * ph)));
    }
    return out;
}

// Band-passed noise whose centre moves from f0 through fMid to f1.
Mono whoosh(double len, double f0, double fMid, double f1, double q, Rng& rng) {
    Mono out(size_t(len * SR));
    Biquad bp;
    for (size_t i = 0; i < out.size(); ++i) {
        double p = double(i) / double(out.size());
        // Two glides joined in the middle, each by equal ratios. From 500 through 2600 Hz, a
        // quarter of the way in, the centre is at about 1140 Hz.
        double f = p < 0.5 ? f0 * std::pow(fMid / f0, p * 2) : fMid * std::pow(f1 / fMid, (p - 0.5) * 2);
        // Recomputing the filter costs several trigonometric calls, so it happens every 32
        // samples, under 1 ms, which is too fine to hear as steps. Sample 0 is included, so the
        // filter is set before its first use.
        if (i % 32 == 0) bp.set(Biquad::BP, f, q);
        double a = std::sin(PI * p);
        out[i] = float(a * a * bp.run(rng.bi()));
    }
    return out;
}

// A small dog's "arf": a harmonic voice with a rising-then-falling pitch
// through three formants.
Mono woof(double f0, double len, Rng& rng) {
    Mono src(size_t(len * SR));
    double ph = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        double t = double(i) / SR, p = t / len;
        // Pitch relative to f0 climbs from 0.8 to 1.2 in the first fifth, then sinks to 0.76. For
        // f0 = 560 that is 448, 672 and about 426 Hz. Both branches give 1.2 at p = 0.2, so there
        // is no jump.
        double f = f0 * (p < 0.2 ? 0.8 + p * 2.0 : 1.2 - (p - 0.2) * 0.55);
        ph += 2 * PI * f / SR;
        double s = 0;
        // Adds harmonics up to 5 kHz, each weaker than the last; at 560 Hz that makes eight. The
        // count changes as the pitch moves.
        for (int h = 1; h * f < 5000; ++h) s += std::sin(h * ph) / std::pow(h, 1.1);
        double a = std::min(1.0, t / 0.012) * std::pow(std::max(0.0, 1 - p), 1.5);
        src[i] = float(a * (s + 0.35 * rng.bi()));
    }
    Mono out(src.size());
    Biquad f1, f2, f3;
    for (size_t i = 0; i < src.size(); ++i) {
        double p = double(i) / double(src.size());
        if (i % 32 == 0) {
            // The lowest formant opens from 550 to 900 Hz and is back at 550 by p = 0.625, like a
            // mouth opening and closing. The other two stay put, which is what makes it sound like
            // a voice.
            f1.set(Biquad::BP, 550 + 350 * std::sin(PI * std::min(1.0, p * 1.6)), 4);
            f2.set(Biquad::BP, 1350, 6);
            f3.set(Biquad::BP, 2700, 8);
        }
        out[i] = float(f1.run(src[i]) + 0.6 * f2.run(src[i]) + 0.25 * f3.run(src[i]));
    }
    return lowpassed(out, 4500);
}

Mono note(Ins ins, double m, double dur, Rng& rng) { return renderNote(ins, m, dur, rng); }

void makeEffects() {
    // One generator serves all effects in turn. Adding or removing a random draw in one effect
    // therefore changes the noise and random notes of those after it, even if their code is
    // untouched.
    Rng rng(7);
    {   // chip lands: a soft low tap
        Mono m = note(Ins::Marimba, 67, 0.1, rng);
        // The marimba note rings for over a second, so it is cut to a short tap here. This has to
        // come before mixIn, or the cut could also clip layers added later.
        m.resize(size_t(0.16 * SR));
        Mono thud = glide(180, 90, 0.08, 0.002, 0.025);
        mixIn(m, thud, 0, 0.5);
        saveEffect("chipmove", lowpassed(m, 3000), 0.42f);
    }
    {   // a chip joins the chain: a small rising tine
        Mono m = note(Ins::Kalimba, 86, 0.1, rng);
        m.resize(size_t(0.18 * SR));
        saveEffect("chipmove2", m, 0.45f);
    }
    {   // a chip pops
        Mono m = glide(1100, 380, 0.06, 0.001, 0.03, 0.15);
        mixIn(m, glide(1500, 700, 0.05, 0.001, 0.02), 0.035, 0.4);
        saveEffect("chipdestroy1", lowpassed(m, 5000), 0.5f);
    }
    {   // a bonus chip appears: a quick sparkling arpeggio
        Mono m;
        int notes[] = {84, 88, 91, 96, 100};
        for (int i = 0; i < 5; ++i) mixIn(m, note(Ins::Glock, notes[i], 0.2, rng), i * 0.045, 0.8 - i * 0.08);
        for (int i = 0; i < 14; ++i)
            mixIn(m, note(Ins::Glock, 96 + int(rng.uni() * 14), 0.1, rng), 0.12 + rng.uni() * 0.35, 0.12);
        saveEffect("createbonus1", roomy(m, 0.5f), 0.75f);
    }
    // A power-up slot fills: a rising swell ending on a chime; three flavours.
    const int powerTop[3][3] = {{84, 88, 91}, {86, 90, 93}, {81, 85, 88}};
    for (int v = 0; v < 3; ++v) {
        Mono m = glide(midiHz(powerTop[v][0] - 17), midiHz(powerTop[v][0]), 0.32, 0.08, 0.6, 0.3);
        // The swell is still at about two thirds of its level when its buffer ends, so this fades
        // the last 50 ms to avoid a click as the chimes take over.
        for (size_t i = 0; i < m.size(); ++i) m[i] *= float(std::min(1.0, double(m.size() - i) / (0.05 * SR)));
        for (int k = 0; k < 3; ++k) mixIn(m, note(Ins::Glock, powerTop[v][k], 0.3, rng), 0.3 + k * 0.06, 0.7);
        for (int k = 0; k < 8; ++k)
            mixIn(m, note(Ins::Glock, 98 + int(rng.uni() * 8), 0.1, rng), 0.35 + rng.uni() * 0.4, 0.1);
        // The first variant has no number: createpowerup, createpowerup2, createpowerup3.
        saveEffect(v == 0 ? "createpowerup" : "createpowerup" + std::to_string(v + 1), roomy(m, 0.45f), 0.72f);
    }
    {   // a breakable tile cracks: a woody knock and a few crumbs
        Mono m = glide(200, 95, 0.12, 0.002, 0.05);
        mixIn(m, note(Ins::Woodblock, 72, 0.05, rng), 0, 0.6);
        for (int i = 0; i < 5; ++i) {
            Mono g(size_t(0.03 * SR));
            Biquad bp;
            // Each crumb gets a new filter with its own centre between 1200 and 2700 Hz, so the
            // five sound like different pieces.
            bp.set(Biquad::BP, 1200 + rng.uni() * 1500, 2);
            for (size_t k = 0; k < g.size(); ++k) g[k] = float(env(double(k) / SR, 0.001, 0.006) * bp.run(rng.bi()));
            mixIn(m, g, 0.03 + i * 0.035 + rng.uni() * 0.01, 0.5 - i * 0.07);
        }
        saveEffect("tile-break", lowpassed(m, 5000), 0.65f);
    }
    // The hammer tool: a toy-hammer "bonk", three pitches.
    const double bonk[3] = {76, 79, 74};
    for (int v = 0; v < 3; ++v) {
        Mono m = note(Ins::Woodblock, bonk[v], 0.1, rng);
        // The body under the knock starts an octave below its pitch and drops another seven
        // semitones; a fixed low thump follows below for weight.
        mixIn(m, glide(midiHz(bonk[v] - 12), midiHz(bonk[v] - 19), 0.1, 0.001, 0.04), 0, 0.7);
        mixIn(m, glide(130, 60, 0.2, 0.003, 0.07), 0.005, 0.6);
        saveEffect("hammer-break-" + std::to_string(v + 1), roomy(lowpassed(m, 4000), 0.2f), 0.72f);
    }
    {   // a chain comes off: two light clinks
        Mono m = partials(2350, {{1, 1, 0.12}, {1.63, 0.5, 0.08}, {2.41, 0.25, 0.05}}, 0.4, 0.001);
        mixIn(m, partials(2900, {{1, 1, 0.1}, {1.5, 0.4, 0.06}}, 0.35, 0.001), 0.07, 0.7);
        saveEffect("chain-break", roomy(lowpassed(m, 7000), 0.3f), 0.55f);
    }
    {   // a puzzle piece is collected / pieces join: two happy notes
        Mono m = note(Ins::Marimba, 79, 0.2, rng);
        mixIn(m, note(Ins::Marimba, 84, 0.3, rng), 0.09, 1.0);
        mixIn(m, note(Ins::Glock, 96, 0.3, rng), 0.09, 0.3);
        saveEffect("puzzle-matched", roomy(m, 0.35f), 0.7f);
    }
    {   // a jigsaw piece is picked up
        Mono m = note(Ins::Kalimba, 81, 0.05, rng);
        m.resize(size_t(0.12 * SR));
        mixIn(m, note(Ins::Woodblock, 84, 0.05, rng), 0, 0.4);
        saveEffect("puzzle-clicked", m, 0.5f);
    }
    // Bomb bonus chips: a soft round "whump", bigger for each kind.
    for (int v = 0; v < 3; ++v) {
        double len = 0.45 + 0.2 * v;
        Mono m = glide(150 - 15 * v, 42, len, 0.004, 0.12 + 0.06 * v);
        Mono puff(size_t(len * SR));
        Biquad lp;
        for (size_t i = 0; i < puff.size(); ++i) {
            double t = double(i) / SR;
            // The noise starts with a cutoff of 1100 Hz that falls quickly towards 200 Hz, so a
            // bright burst turns into a dull rumble.
            if (i % 32 == 0) lp.set(Biquad::LP, 200 + 900 * std::exp(-t / 0.08), 0.7);
            puff[i] = float(env(t, 0.005, 0.09 + 0.04 * v) * lp.run(rng.bi()));
        }
        mixIn(m, puff, 0, 0.8);
        if (v == 2)
            for (int k = 0; k < 6; ++k)
                mixIn(m, note(Ins::Glock, 91 + int(rng.uni() * 10), 0.1, rng), 0.1 + rng.uni() * 0.3, 0.05);
        saveEffect("bomb" + std::to_string(v + 1), roomy(m, 0.25f), 0.78f);
    }
    {   // a fire emitter flies: a whoosh
        Mono m = whoosh(0.42, 500, 2600, 1100, 1.4, rng);
        saveEffect("szu", roomy(m, 0.2f), 0.6f);
    }
    // Cross-fire bonus: a zip upwards and a tumbling sparkle, longer each kind.
    for (int v = 0; v < 3; ++v) {
        Mono m = whoosh(0.3 + 0.1 * v, 700, 3500, 2500, 2.0, rng);
        const int fall[7] = {96, 93, 91, 88, 86, 84, 79};
        // Plays 3, 5 and 7 notes for the three kinds. The last uses the whole table, so a further
        // kind needs a longer `fall`.
        for (int k = 0; k < 3 + 2 * v; ++k) mixIn(m, note(Ins::Glock, fall[k], 0.1, rng), 0.12 + k * 0.05, 0.35);
        saveEffect("crossfire" + std::to_string(v + 1), roomy(m, 0.35f), 0.7f);
    }
    {   // firework: a soft pop, then twinkling crackles
        Mono m = glide(300, 80, 0.15, 0.002, 0.05);
        Mono n(size_t(0.1 * SR));
        Biquad lp;
        lp.set(Biquad::LP, 1500, 0.7);
        for (size_t i = 0; i < n.size(); ++i) n[i] = float(env(double(i) / SR, 0.002, 0.03) * lp.run(rng.bi()));
        mixIn(m, n, 0, 0.8);
        for (int k = 0; k < 28; ++k) {
            // The power crowds the crackles towards the start: a draw of 0.25 lands at 0.19 s, not
            // at 0.31 s. Their level falls with time as well, from 0.25 to about 0.03.
            double t = 0.08 + std::pow(rng.uni(), 1.5) * 0.9;
            double g = 0.25 * (1 - (t - 0.08) / 1.0);
            if (k % 3 == 0) mixIn(m, note(Ins::Glock, 93 + int(rng.uni() * 12), 0.05, rng), t, g * 0.6);
            else mixIn(m, partials(3000 + rng.uni() * 3000, {{1, 1, 0.01}}, 0.04, 0.0005), t, g);
        }
        saveEffect("firework", roomy(lowpassed(m, 8000), 0.4f), 0.7f);
    }
    {   // a swap with no match: a gentle "uh-oh"
        Mono m = glide(midiHz(64), midiHz(63), 0.16, 0.01, 0.1, 0.3);
        mixIn(m, glide(midiHz(60), midiHz(58.5), 0.28, 0.01, 0.14, 0.3), 0.17, 1.0);
        saveEffect("bad-match", roomy(lowpassed(m, 2000), 0.2f), 0.6f);
    }
    {   // a level begins: a puppy's "arf!" and a rising chime
        Mono m = woof(560, 0.16, rng);
        const int up[4] = {72, 76, 79, 84};
        for (int k = 0; k < 4; ++k) mixIn(m, note(Ins::Marimba, up[k], 0.15, rng), 0.2 + k * 0.08, 0.5);
        mixIn(m, note(Ins::Glock, 96, 0.3, rng), 0.44, 0.25);
        saveEffect("level-begin", roomy(m, 0.35f), 0.8f);
    }
    {   // the vanish tool: a rising shimmer
        Mono m;
        const int pent[5] = {0, 2, 4, 7, 9};
        for (int k = 0; k < 14; ++k) {
            int p = 84 + pent[k % 5] + 12 * (k / 10);
            mixIn(m, note(Ins::Glock, p + (k >= 5 && k < 10 ? 12 : 0), 0.1, rng), k * 0.045, 0.35);
        }
        mixIn(m, whoosh(0.6, 2000, 6000, 4000, 3, rng), 0, 0.15);
        saveEffect("magic1", roomy(m, 0.55f), 0.7f);
    }
    {   // the change tool: a wand sweep, falling then rising
        Mono m;
        const int seq[10] = {96, 93, 91, 88, 86, 88, 91, 93, 96, 100};
        for (int k = 0; k < 10; ++k) mixIn(m, note(Ins::Glock, seq[k], 0.1, rng), k * 0.05, 0.35);
        mixIn(m, glide(400, 1600, 0.5, 0.1, 0.3), 0.05, 0.15);
        saveEffect("magic2", roomy(m, 0.55f), 0.7f);
    }
    // The shuffle tool: a flutter of soft flaps and bubbles.
    for (int v = 0; v < 2; ++v) {
        Mono m;
        for (int k = 0; k < 9; ++k) {
            Mono g(size_t(0.05 * SR));
            Biquad bp;
            bp.set(Biquad::BP, 900 + rng.uni() * 700, 1.2);
            for (size_t i = 0; i < g.size(); ++i) g[i] = float(env(double(i) / SR, 0.004, 0.012) * bp.run(rng.bi()));
            mixIn(m, g, k * (0.045 + 0.01 * v), 0.8);
            // The first variant puts bubbles on the even flaps, the second on the odd ones, and
            // each bubble is higher than the last.
            if (k % 2 == v) mixIn(m, glide(500 + 80 * k, 900 + 80 * k, 0.05, 0.003, 0.02), k * 0.05, 0.25);
        }
        saveEffect("shuffle" + std::to_string(v + 1), roomy(m, 0.3f), 0.6f);
    }
    {   // level completed: a little fanfare, a warm chord and two happy yips
        Mono m;
        struct N { double t; int p; double d; };
        const N mel[] = {{0.00, 72, 0.12}, {0.13, 76, 0.12}, {0.26, 79, 0.12}, {0.39, 84, 0.3}, {0.78, 83, 0.12},
                         {0.91, 84, 0.12}, {1.04, 86, 0.3}, {1.43, 88, 0.8}};
        for (const N& n : mel) {
            mixIn(m, note(Ins::Marimba, n.p, n.d, rng), n.t, 0.7);
            mixIn(m, note(Ins::Glock, n.p + 12, n.d, rng), n.t, 0.22);
        }
        // Chord and bass enter at 1.43 s together with the last, long melody note. If the times in
        // `mel` change, these need to move too.
        for (int p : {60, 64, 67, 72}) mixIn(m, note(Ins::Pad, p, 1.3, rng), 1.43, 0.18);
        mixIn(m, note(Ins::Bass, 48, 1.3, rng), 1.43, 0.35);
        for (int k = 0; k < 10; ++k)
            mixIn(m, note(Ins::Glock, 96 + int(rng.uni() * 12), 0.1, rng), 1.5 + rng.uni() * 1.0, 0.08);
        mixIn(m, woof(620, 0.14, rng), 2.55, 0.45);
        mixIn(m, woof(700, 0.13, rng), 2.78, 0.45);
        saveEffect("level-completed", roomy(m, 0.45f), 0.92f);
    }
}

// -------------------------------------------------------------------- music
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// Scale degree (1 = tonic, 8 = tonic an octave up, 0 and below go down) to
// semitones above the key's tonic.
int degreeSemis(int d) {
    int i = d - 1;
    // Division rounded down, because plain integer division rounds towards zero. Degree 0 gives i
    // = -1, octave -1 and table index 6, so -12 + 11 = -1, the note just below the tonic. Degree 8
    // gives 12.
    int oct = i >= 0 ? i / 7 : -((-i + 6) / 7);
    return 12 * oct + kMajor[i - 7 * oct];
}

// `beat` counts from the start of the song, not the bar, and `semis` from the tonic of the key.
// Rests are kept as entries so that melody() can add up the full length of a bar.
struct MelNote { double beat, len; int semis; bool rest; };

// Melody text: tokens "deg/len" with len in beats (a missing len repeats the
// last one), "'" and "," after the degree for octaves up and down, "#" or
// "b" before it for accidentals, "r" for a rest; "|" is ignored.
std::vector<MelNote> parseMelody(const std::string& text, double startBeat) {
    std::vector<MelNote> out;
    // `len` lives outside the loop so that a token without a length takes over the previous one.
    // The first token of a text falls back to 1 beat.
    double beat = startBeat, len = 1;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '|')) ++i;
        if (i >= text.size()) break;
        int acc = 0;
        if (text[i] == '#') { acc = 1; ++i; }
        else if (text[i] == 'b') { acc = -1; ++i; }
        bool rest = text[i] == 'r';
        int deg = 0;
        if (rest) ++i;
        else
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) deg = deg * 10 + (text[i++] - '0');
        int oct = 0;
        while (i < text.size() && (text[i] == '\'' || text[i] == ',')) oct += text[i++] == '\'' ? 1 : -1;
        if (i < text.size() && text[i] == '/') {
            ++i;
            size_t used = 0;
            // stod reads the longest number at that point and reports its size, so ".5 1/.5"
            // yields 0.5 and moves on by two characters. It throws if no number follows the slash.
            len = std::stod(text.substr(i), &used);
            i += used;
        }
        // For "5,/.5" degree 5 is 7 semitones and the comma takes off 12, giving -5 for half a
        // beat.
        out.push_back({beat, len, rest ? 0 : degreeSemis(deg) + 12 * oct + acc, rest});
        beat += len;
    }
    return out;
}

struct Bar {
    int chord;          // scale degree of the root
    std::string mel;    // melody of the bar
    // Adds a fourth chord tone, so chord() returns four notes instead of three. Code that indexes
    // its result has to allow for both sizes.
    bool seventh = false;
};

class Song {
public:
    // The buffers get exactly the length of the written bars and wrap round, which is what makes
    // the loop fit: 32 bars of 4 beats at 112 bpm are about 68.6 s. The seed comes from key and
    // bar count, so each song has its own random sequence, independent of the effects and the
    // other songs.
    Song(std::string name, int key, double bpm, int beatsPerBar, int bars, bool swing = false)
        : name_(std::move(name)), key_(key), bpm_(bpm), bpb_(beatsPerBar), swing_(swing),
          out_(size_t(std::lround(bars * beatsPerBar * 60.0 / bpm * SR)), true),
          send_(out_.size(), true), rng_(uint64_t(key * 131 + bars)) {}

    double sec(double beat) const {
        if (swing_) {   // long-short eighths
            double whole = std::floor(beat), f = beat - whole;
            // Stretches the first half of a beat to two thirds and squeezes the second half into
            // the rest: 0.5 becomes 0.667 and 0.75 becomes 0.833. Whole beats stay where they are,
            // so bars keep their length and the loop still closes.
            f = f < 0.5 ? f * 4.0 / 3.0 : 2.0 / 3.0 + (f - 0.5) * 2.0 / 3.0;
            beat = whole + f;
        }
        return beat * 60.0 / bpm_;
    }
    double barBeat(int bar) const { return double(bar * bpb_); }
    int key() const { return key_; }
    int bpb() const { return bpb_; }

    void play(Ins ins, double beat, double len, int midi, double gain, double pan, double sendAmt = 0.25) {
        // Start and end are converted separately, since under swing the same length in beats lasts
        // longer in the first half of a beat than in the second.
        double t0 = sec(beat), t1 = sec(beat + len);
        // A little life: tiny timing and level changes.
        t0 += rng_.bi() * 0.004;
        gain *= 1 + rng_.bi() * 0.06;
        // Measured from the shifted start, so the end stays near its beat however the start moves.
        // The 10 ms gap separates repeated notes, and the minimum keeps very short ones audible.
        Mono m = renderNote(ins, midi, std::max(0.03, t1 - t0 - 0.01), rng_);
        out_.place(m, t0, gain, pan);
        // The send copy goes through the reverb only and is not heard directly. An amount of 0
        // leaves the note dry, as for the kick.
        if (sendAmt > 0) send_.place(m, t0, gain * sendAmt, pan);
    }

    void melody(Ins ins, int bar, const std::string& text, int octave, double gain, double pan, double sendAmt = 0.3) {
        auto notes = parseMelody(text, barBeat(bar));
        // Rests count here. A bar of the wrong length is only reported on stderr and still played,
        // so it would overlap or leave a gap before the next one. The tolerance absorbs rounding
        // in sums of fractions.
        double total = 0;
        for (const MelNote& n : notes) total += n.len;
        if (std::abs(total - bpb_) > 1e-9)
            std::fprintf(stderr, "%s bar %d: melody lasts %.2f beats\n", name_.c_str(), bar + 1, total);
        for (const MelNote& n : notes)
            if (!n.rest) play(ins, n.beat, n.len, key_ + 12 * octave + n.semis, gain, pan, sendAmt);
    }

    // Chord tones (midi) of a diatonic chord, spread upwards from near `low`.
    std::vector<int> chord(const Bar& b, int low) const {
        // Stacks every other scale degree, so the key decides between major and minor. In F (65)
        // chord 5 gives degrees 5, 7 and 9, notes 72, 76 and 79; with low = 57 they fold to 60, 64
        // and 67.
        std::vector<int> degs = {b.chord, b.chord + 2, b.chord + 4};
        if (b.seventh) degs.push_back(b.chord + 6);
        std::vector<int> out;
        for (int d : degs) {
            int m = key_ + degreeSemis(d);
            while (m < low) m += 12;
            while (m >= low + 12) m -= 12;
            out.push_back(m);
        }
        // After folding, the root may not be the lowest tone, so the result is ordered by pitch:
        // c[0] is the lowest note, not necessarily the root. Use root() for bass lines.
        std::sort(out.begin(), out.end());
        return out;
    }
    int root(const Bar& b, int low) const {
        int m = key_ + degreeSemis(b.chord);
        while (m < low) m += 12;
        while (m >= low + 12) m -= 12;
        return m;
    }

    void save(float wet, float room = 0.82f) {
        Reverb rv(room, 0.3f);
        // Adds the reverb into out_ itself, so save() is meant to be called once, after the last
        // note; a second call would add the room again.
        rv.apply(send_, out_, wet);
        // One gain for both sides, taken from the louder, keeps the stereo balance.
        float p = std::max(peakOf(out_.l), peakOf(out_.r));
        float g = 0.84f / std::max(p, 1e-6f);
        for (auto* c : {&out_.l, &out_.r})
            for (float& x : *c) x *= g;
        writeWav(gOut + "/music/" + name_ + ".wav", {&out_.l, &out_.r});
        std::printf("music/%s.wav  %.1f s\n", name_.c_str(), double(out_.size()) / SR);
    }

private:
    std::string name_;
    int key_;
    double bpm_;
    int bpb_;
    bool swing_;
    // out_ must stay declared before send_: members are initialised in declaration order, and the
    // constructor sizes send_ from out_.size().
    Stereo out_, send_;
    Rng rng_;
};

std::vector<Bar> join(std::initializer_list<std::vector<Bar>> parts) {
    std::vector<Bar> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Title screen: F major, 112 bpm. Glockenspiel tune over harp, bass and brushes.
void songTitle() {
    std::vector<Bar> A = {
        {1, "5,/.5 1/.5 3/1 5/1 3/.5 5/.5"}, {6, "6/1.5 5/.5 3/1 1/1"}, {4, "4/.5 5/.5 6/1 1'/1 6/1"},
        {5, "5/2 r/1 5,/.5 7,/.5"}, {1, "1/.5 3/.5 5/1 1'/1 7/.5 6/.5"}, {6, "5/1 6/.5 5/.5 3/2"},
        {2, "2/1 4/1 6/1 4/1"}, {5, "5/1 7,/1 2/1 5/1"}};
    // The repeat differs only in its last two bars, which lead home to the tonic instead of
    // stopping on chord 5.
    std::vector<Bar> A2 = A;
    A2[6] = {5, "2/1 4/1 7,/1 2/1", true};
    A2[7] = {1, "1/3 r/1"};
    std::vector<Bar> B = {
        {4, "1'/1.5 6/.5 4/1 6/1"}, {5, "5/1.5 7/.5 2'/1 7/1"}, {3, "5/1 3/1 7,/1 3/1"}, {6, "6/3 r/1"},
        {2, "4/1.5 6/.5 2'/1 6/1"}, {5, "5/1.5 2/.5 7,/1 2/1"}, {4, "4/1 6/1 1'/1 6/.5 4/.5"}, {5, "5/2 7/1 2'/1"}};
    auto plan = join({A, A2, B, A});
    Song s("title-screen", 65, 112, 4, int(plan.size()));
    for (int i = 0; i < int(plan.size()); ++i) {
        const Bar& b = plan[size_t(i)];
        double bb = s.barBeat(i);
        // These bar ranges follow the order in `plan`, eight bars per part: 8 to 15 are A2 and 16
        // to 23 are B. Reordering the parts means changing them as well.
        bool second = i >= 8 && i < 16, bridge = i >= 16 && i < 24;
        s.melody(bridge ? Ins::Marimba : Ins::Glock, i, b.mel, 1, bridge ? 0.5 : 0.42, 0.15);
        if (second) s.melody(Ins::Flute, i, b.mel, 0, 0.16, -0.3, 0.4);
        // Harp broken chords in eighths.
        auto c = s.chord(b, 57);
        int pat[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k) s.play(Ins::Harp, bb + k * 0.5, 0.5, c[size_t(pat[k]) % c.size()] + (k == 5 ? 12 : 0), 0.2, -0.35);
        int r = s.root(b, 41);
        s.play(Ins::Bass, bb, 1.5, r, 0.5, 0, 0.05);
        s.play(Ins::Bass, bb + 2, 1.5, r + 7, 0.42, 0, 0.05);
        // The pitch 0 is a filler, since the kick, brush and hat ignore it.
        s.play(Ins::Kick, bb, 0.5, 0, 0.45, 0, 0);
        s.play(Ins::Kick, bb + 2, 0.5, 0, 0.38, 0, 0);
        s.play(Ins::Brush, bb + 1, 0.5, 0, 0.22, 0.1, 0.1);
        s.play(Ins::Brush, bb + 3, 0.5, 0, 0.22, 0.1, 0.1);
        for (int k = 0; k < 8; ++k) s.play(Ins::Hat, bb + k * 0.5, 0.25, 0, k % 2 ? 0.07 : 0.11, 0.4, 0);
    }
    s.save(0.35f);
}

// Dog stage: G major waltz, 96 bpm. Kalimba tune, marimba "oom-pah-pah".
void songMainMenu() {
    std::vector<Bar> A = {{1, "5/2 3/1"}, {4, "4/1 6/1 1'/1"}, {1, "5/2 3/1"}, {5, "2/3"},
                          {1, "3/1 5/1 1'/1"}, {4, "6/2 4/1"}, {5, "5/1 7,/1 2/1"}, {1, "1/3"}};
    std::vector<Bar> B = {{6, "6/2 1'/1"}, {3, "7/2 5/1"}, {4, "6/1 4/1 1/1"}, {1, "3/3"},
                          {2, "4/1 6/1 2'/1"}, {5, "7/2 5/1"}, {1, "1'/2 5/1"}, {5, "2/2 5,/1"}};
    std::vector<Bar> Aend = A;
    // The final A ends on chord 5 instead of the tonic, so the last bar pulls back into the first
    // when the track loops.
    Aend[7] = {5, "2/2 5,/1"};
    auto plan = join({A, A, B, B, Aend});
    Song s("main-menu", 67, 96, 3, int(plan.size()));
    for (int i = 0; i < int(plan.size()); ++i) {
        const Bar& b = plan[size_t(i)];
        double bb = s.barBeat(i);
        bool second = (i >= 8 && i < 16) || (i >= 24 && i < 32);
        s.melody(i >= 16 && i < 32 ? Ins::Flute : Ins::Kalimba, i, b.mel, 0, i >= 16 && i < 32 ? 0.3 : 0.55, 0.1);
        if (second) s.melody(Ins::Glock, i, b.mel, 1, 0.12, 0.4, 0.5);
        auto c = s.chord(b, 59);
        s.play(Ins::PluckBass, bb, 1, s.root(b, 43), 0.6, -0.1, 0.05);
        for (int k = 1; k < 3; ++k)
            for (int n : c) s.play(Ins::Marimba, bb + k, 0.9, n, 0.13, -0.3);
        s.play(Ins::Shaker, bb + 1, 0.5, 0, 0.1, 0.35, 0);
        s.play(Ins::Shaker, bb + 2, 0.5, 0, 0.08, 0.35, 0);
    }
    s.save(0.4f);
}

// Story: D major, 80 bpm, gentle. Flute over harp arpeggios and a soft pad.
void songStory() {
    std::vector<Bar> A = {
        {1, "3/2 2/1 1/1"}, {5, "2/3 5,/1"}, {6, "1/1.5 2/.5 3/1 6/1"}, {4, "6/2 4/1 1/1"},
        {1, "3/1.5 4/.5 5/2"}, {5, "5/1 4/1 2/2"}, {4, "1/1.5 2/.5 4/1 6/1"}, {5, "5/3 r/1"}};
    std::vector<Bar> B = {
        {6, "6/1.5 5/.5 3/2"}, {4, "4/1 6/1 1'/2"}, {1, "5/1.5 3/.5 1/2"}, {5, "2/2 7,/1 5,/1"},
        {6, "1/1 3/1 6/2"}, {4, "6/1 5/1 4/2"}, {2, "4/1 2/1 6/2"}, {5, "5/2 7/1 2'/1"}};
    auto plan = join({A, B, A});
    Song s("story", 62, 80, 4, int(plan.size()));
    for (int i = 0; i < int(plan.size()); ++i) {
        const Bar& b = plan[size_t(i)];
        double bb = s.barBeat(i);
        s.melody(i >= 8 && i < 16 ? Ins::Kalimba : Ins::Flute, i, b.mel, 1, i >= 8 && i < 16 ? 0.4 : 0.3, 0.1, 0.45);
        auto c = s.chord(b, 50);
        int seq[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        // Extends the three chord tones by two an octave up, giving the five entries that `seq`
        // climbs and descends. Bars with a seventh would have a fourth tone, which this leaves
        // out.
        std::vector<int> up = {c[0], c[1], c[2], c[0] + 12, c[1] + 12};
        for (int k = 0; k < 8; ++k) s.play(Ins::Harp, bb + k * 0.5, 0.5, up[size_t(seq[k])], 0.2, -0.3, 0.4);
        for (int n : s.chord(b, 57)) s.play(Ins::Pad, bb, 4, n, 0.07, 0.3, 0.5);
        s.play(Ins::Bass, bb, 3.6, s.root(b, 38), 0.4, 0, 0.1);
        if (i % 2 == 1) s.play(Ins::Shaker, bb + 2, 0.5, 0, 0.05, 0.4, 0.2);
    }
    s.save(0.5f, 0.86f);
}

// Level music 1: B-flat major, 124 bpm. Marimba tune, ukulele off-beats.
void songMeadow() {
    std::vector<Bar> A = {
        {1, "1/.5 1/.5 3/.5 5/.5 5/1 3/1"}, {4, "4/.5 4/.5 6/.5 1'/.5 1'/1 6/1"},
        {5, "5/.5 5/.5 7/.5 2'/.5 2'/1 7/1"}, {1, "1'/1.5 5/.5 3/2"},
        {6, "6/.5 6/.5 1'/.5 6/.5 3/1 1/1"}, {4, "4/.5 6/.5 1'/.5 6/.5 4/2"},
        {2, "2/.5 4/.5 6/.5 4/.5 2/1 4/1"}, {5, "5/1 7,/1 2/1 r/1"}};
    std::vector<Bar> B = {
        {6, "3'/1.5 1'/1.5 6/1"}, {3, "5/1.5 3/1.5 7,/1"}, {4, "1'/1.5 6/1.5 4/1"}, {1, "5/1 3/.5 5/.5 1'/2"},
        {2, "6/1.5 4/1.5 2/1"}, {5, "7/1.5 5/1.5 2/1"}, {4, "4/.5 6/.5 1'/.5 6/.5 4/.5 6/.5 1'/1"},
        {5, "2'/1 7/1 5/2"}};
    auto plan = join({A, A, B, A});
    Song s("level-meadow", 58, 124, 4, int(plan.size()));
    for (int i = 0; i < int(plan.size()); ++i) {
        const Bar& b = plan[size_t(i)];
        double bb = s.barBeat(i);
        bool bridge = i >= 16 && i < 24;
        s.melody(bridge ? Ins::ToyPiano : Ins::Marimba, i, b.mel, 1, bridge ? 0.32 : 0.5, 0.1);
        if (i >= 8 && i < 16) s.melody(Ins::Glock, i, b.mel, 2, 0.1, 0.45, 0.4);
        auto c = s.chord(b, 60);
        for (int k = 0; k < 4; ++k)
            for (size_t n = 0; n < c.size(); ++n)
                s.play(Ins::Uke, bb + k + 0.5 + n * 0.012, 0.4, c[n], 0.13, -0.4, 0.15);
        int r = s.root(b, 34);
        const int bassLine[4] = {0, 7, 12, 7};
        for (int k = 0; k < 4; ++k) s.play(Ins::PluckBass, bb + k, 0.9, r + bassLine[k], 0.55, 0, 0.03);
        s.play(Ins::Kick, bb, 0.5, 0, 0.5, 0, 0);
        s.play(Ins::Kick, bb + 2, 0.5, 0, 0.42, 0, 0);
        s.play(Ins::Brush, bb + 1, 0.5, 0, 0.28, 0.1, 0.1);
        s.play(Ins::Brush, bb + 3, 0.5, 0, 0.28, 0.1, 0.1);
        for (int k = 0; k < 8; ++k) s.play(Ins::Hat, bb + k * 0.5, 0.25, 0, k % 2 ? 0.12 : 0.08, 0.45, 0);
        if (i % 4 == 3) s.play(Ins::Shaker, bb + 3.5, 0.5, 0, 0.15, -0.4, 0.1);
    }
    s.save(0.3f);
}

// Level music 2: A major shuffle, 104 bpm. Toy piano, organ stabs, walking bass.
void songPuddles() {
    std::vector<Bar> A = {
        {1, "5/.5 6/.5 5/.5 3/.5 1/1 3/1"}, {6, "6/.5 1'/.5 6/.5 3/.5 1/2"},
        {2, "2/.5 4/.5 6/.5 4/.5 2/1 6,/1"}, {5, "7,/1 2/1 5/2"},
        {3, "3/.5 5/.5 7/.5 5/.5 3/1 5/1"}, {6, "6/.5 1'/.5 3'/.5 1'/.5 6/2"},
        {2, "4/1 6/.5 4/.5 2/1 4/1"}, {5, "5/1 4/.5 2/.5 7,/1 5,/1", true}};
    std::vector<Bar> B = {
        {4, "1'/1 6/1 4/1.5 r/.5"}, {1, "3/.5 5/.5 1'/1 5/1.5 r/.5"}, {4, "6/1 1'/1 4'/1.5 r/.5"},
        {1, "3'/1 1'/1 5/2"}, {2, "6/.5 4/.5 2/.5 4/.5 6/1 2'/1"}, {5, "7/.5 5/.5 2/.5 5/.5 7/2"},
        {3, "7/1 5/1 3/1 5/1"}, {5, "2'/1 7/1 5/1 2/1", true}};
    auto plan = join({A, A, B, A});
    Song s("level-puddles", 57, 104, 4, int(plan.size()), true);
    for (int i = 0; i < int(plan.size()); ++i) {
        const Bar& b = plan[size_t(i)];
        double bb = s.barBeat(i);
        bool bridge = i >= 16 && i < 24;
        s.melody(bridge ? Ins::Kalimba : Ins::ToyPiano, i, b.mel, 1, bridge ? 0.45 : 0.36, -0.1);
        if (i >= 8 && i < 16) s.melody(Ins::Marimba, i, b.mel, 0, 0.2, 0.35);
        auto c = s.chord(b, 60);
        for (int k : {1, 3})
            for (int n : c) s.play(Ins::Organ, bb + k, 0.45, n, 0.05, 0.35, 0.2);
        // Walking bass: root, third, fifth, a step towards the next root.
        int r = s.root(b, 40);
        // The modulo lets the last bar look ahead to the first, so the bass also walks smoothly
        // across the loop point.
        const Bar& next = plan[size_t((i + 1) % int(plan.size()))];
        int nr = s.root(next, 40);
        // The third is four semitones on chord 1 and three on chord 2; adding 12 before the modulo
        // keeps it positive. The last note lies one semitone from the next root, on the side the
        // line comes from. In bar 1 the root is 45 and the next is 42, giving 45, 49, 52, 43.
        int walk[4] = {r, r + (degreeSemis(b.chord + 2) - degreeSemis(b.chord) + 12) % 12,
                       r + 7, nr + (nr > r ? -1 : 1)};
        for (int k = 0; k < 4; ++k) s.play(Ins::PluckBass, bb + k, 0.95, walk[k], 0.55, 0, 0.03);
        s.play(Ins::Kick, bb, 0.5, 0, 0.4, 0, 0);
        s.play(Ins::Kick, bb + 2, 0.5, 0, 0.32, 0, 0);
        s.play(Ins::Brush, bb + 1, 0.5, 0, 0.25, 0.1, 0.1);
        s.play(Ins::Brush, bb + 3, 0.5, 0, 0.25, 0.1, 0.1);
        for (int k = 0; k < 8; ++k) s.play(Ins::Hat, bb + k * 0.5, 0.25, 0, k % 2 ? 0.07 : 0.12, 0.4, 0);
    }
    s.save(0.3f);
}

// Level music 3: C major jig in 6/8, eighths at 220 bpm. Soft square lead,
// accordion-like chords, woodblock.
void songPicnic() {
    std::vector<Bar> A = {
        {1, "5/2 3/1 1/2 3/1"}, {4, "4/2 6/1 1'/2 6/1"}, {1, "5/1 4/1 3/1 5/2 3/1"}, {5, "2/3 7,/2 5,/1"},
        {1, "1/1 3/1 5/1 1'/2 5/1"}, {4, "6/1 5/1 4/1 6/2 4/1"}, {5, "5/1 4/1 2/1 7,/2 2/1"}, {1, "1/3 r/3"}};
    std::vector<Bar> B = {
        {6, "6/2 1'/1 3'/2 1'/1"}, {4, "1'/2 6/1 4/2 6/1"}, {1, "5/2 3/1 5/2 1'/1"}, {5, "7/3 5/3"},
        {6, "3'/1 2'/1 1'/1 6/2 1'/1"}, {2, "2'/1 1'/1 6/1 4/2 6/1"}, {5, "5/2 7/1 2'/2 7/1"}, {5, "5/3 r/3"}};
    std::vector<Bar> Aend = A;
    Aend[7] = {5, "2/3 5,/3"};
    auto plan = join({A, B, A, B, Aend});
    // A beat is an eighth here, six to the bar, so lengths in this song count eighths and a bar
    // lasts about 1.64 s.
    Song s("level-picnic", 60, 220, 6, int(plan.size()));
    for (int i = 0; i < int(plan.size()); ++i) {
        const Bar& b = plan[size_t(i)];
        double bb = s.barBeat(i);
        bool b2 = i >= 24 && i < 32;
        s.melody(b2 ? Ins::Flute : Ins::SoftSquare, i, b.mel, 1, b2 ? 0.3 : 0.2, 0.1, 0.3);
        if (i >= 16 && i < 24) s.melody(Ins::Glock, i, b.mel, 2, 0.09, -0.4, 0.4);
        auto c = s.chord(b, 57);
        for (int k : {1, 2, 4, 5})
            for (int n : c) s.play(Ins::Organ, bb + k, 0.8, n, 0.035, -0.3, 0.2);
        int r = s.root(b, 36);
        s.play(Ins::Bass, bb, 2.6, r, 0.5, 0, 0.03);
        s.play(Ins::Bass, bb + 3, 2.6, r + 7, 0.42, 0, 0.03);
        s.play(Ins::Kick, bb, 1, 0, 0.45, 0, 0);
        // Unlike the other percussion here, the woodblock is pitched, so 84 matters.
        s.play(Ins::Woodblock, bb + 3, 1, 84, 0.12, 0.4, 0.2);
        for (int k = 0; k < 6; ++k) s.play(Ins::Shaker, bb + k, 1, 0, k % 3 == 0 ? 0.11 : 0.06, 0.4, 0);
    }
    s.save(0.32f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: synth <out-folder> [sfx|music]\n");
        return 2;
    }
    gOut = argv[1];
    // An optional second argument limits the run to one group. A word other than sfx or music
    // matches neither test, so nothing is rendered. Since effects and songs don't share a
    // generator, rendering one group alone gives the same sounds as a full run.
    std::string only = argc > 2 ? argv[2] : "";
    if (only.empty() || only == "sfx") makeEffects();
    if (only.empty() || only == "music") {
        songTitle();
        songMainMenu();
        songStory();
        songMeadow();
        songPuddles();
        songPicnic();
    }
    return 0;
}
