/*
 * Makes sound from numbers: ReadTone fills in a tone's settings, AddTone renders it and adds it to
 * whatever the buffer already holds. For each sample the pitch drives the oscillators, and their
 * sum passes through the filters, then the envelope, volume and pan. AddEcho and Finish work on
 * the whole buffer, so they belong after the last tone, with Finish at the end because it sets the
 * peak and the fades. Phases and filter memory live within one AddTone call, so tones don't affect
 * each other.
 */
#include "bake/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace veil::bake {
namespace {

constexpr float TwoPi = 2 * Pi;
constexpr int FilterStep = 16;       ///< Samples between updates of a sweeping filter.
constexpr float FadeIn = 0.0005f;    ///< Seconds at the start of a sound that is not a loop.
constexpr float FadeOut = 0.004f;    ///< Seconds at its end.
constexpr float PartialFade = 2.5f;  ///< How much sooner a partial of twice the pitch dies.

/// Softens the corners of a stepped wave, which would otherwise whistle at high pitches.
float PolyBlep(float t, float step) {
    // `t` is the phase since the jump and `step` the phase per sample, so only the samples next to
    // a jump are changed. Right at the jump this returns -1, which lifts a saw from -1 to 0, the
    // middle of its fall.
    if (t < step) {
        t /= step;
        return t + t - t * t - 1;
    }
    if (t > 1 - step) {
        t = (t - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

class Oscillator {
public:
    Oscillator(Wave wave, float duty, std::uint32_t seed)
        : _wave(wave), _duty(duty), _noise(seed) {}

    float Next(float hertz) {
        // At most half a turn per sample, which is the highest pitch that the sample rate can
        // carry.
        const float step = std::min(hertz / SampleRate, 0.5f);
        const float t = _phase;
        _phase = Fraction(_phase + step);
        switch (_wave) {
            case Wave::Sine: return std::sin(TwoPi * t);
            case Wave::Triangle: return 4 * std::abs(t - 0.5f) - 1;
            case Wave::Saw: return 2 * t - 1 - PolyBlep(t, step);
            case Wave::Square:
                // The wave rises at phase 0 and falls at `_duty`, so it needs one correction for
                // each; the second phase is shifted to be 0 at the fall.
                return (t < _duty ? 1.0f : -1.0f) + PolyBlep(t, step) -
                       PolyBlep(Fraction(t + 1 - _duty), step);
            case Wave::Noise:
                // A xorshift generator, which would stay at 0 for ever if seeded with 0. It steps
                // once per sample, so pitch has no effect on noise.
                _noise ^= _noise << 13;
                _noise ^= _noise >> 17;
                _noise ^= _noise << 5;
                return static_cast<float>(_noise) / 2147483648.0f - 1;
        }
        return 0;
    }

private:
    Wave _wave;
    float _duty;
    float _phase = 0;
    std::uint32_t _noise;
};

/// A state-variable filter that stays stable however its cut-off moves.
class Filter {
public:
    void Tune(float cutoff, float resonance) {
        // The tangent grows without bound towards half the sample rate, so the cut-off stops at
        // 0.45 of it.
        const float g = std::tan(Pi * std::min(cutoff, SampleRate * 0.45f) / SampleRate);
        // The damping goes from 2 without resonance down to 0.1 at 0.95; at 0 the filter would
        // ring without end.
        _k = 2 - 2 * Clamp(resonance, 0.0f, 0.95f);
        _a1 = 1 / (1 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    /// Returns the low-pass output; `high` takes the high-pass one.
    float Run(float x, float& high) {
        const float v3 = x - _ic2;
        const float v1 = _a1 * _ic1 + _a2 * v3;
        const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        // The two memories carry over when Tune is called again, so a sweep doesn't click.
        _ic1 = 2 * v1 - _ic1;
        _ic2 = 2 * v2 - _ic2;
        high = x - _k * v1 - v2;
        return v2;
    }

private:
    float _k = 2, _a1 = 0, _a2 = 0, _a3 = 0, _ic1 = 0, _ic2 = 0;
};

float Envelope(const Tone& tone, float t) {
    const auto level = [&](float s) {
        if (s < tone.attack) return s / tone.attack;
        // After `decay` seconds e^-5, or 0.7 percent, of the fall is left. A decay of 0 drops
        // straight to the sustain level.
        const float fall = tone.decay > 0 ? std::exp(-5 * (s - tone.attack) / tone.decay) : 0;
        return tone.sustain + (1 - tone.sustain) * fall;
    };
    if (t < tone.hold) return level(t);
    if (tone.release <= 0) return 0.0f;
    const float left = Clamp01(1 - (t - tone.hold) / tone.release);
    // Starts from the level reached at the end of the hold, even in mid-attack, so there is no
    // jump. Halfway through the release a quarter of it is left.
    return level(tone.hold) * left * left;
}

float Pitch(const Tone& tone, float t) {
    float hertz = tone.pitch;
    if (tone.pitchEnd > 0) {
        // Moves by equal ratios, as the ear hears pitch: from 440 to 110 Hz, the halfway point is
        // 220. After the glide the clamp holds the end pitch.
        hertz *= std::pow(tone.pitchEnd / tone.pitch, Clamp01(t / std::max(tone.glide, 1e-4f)));
    }
    if (tone.vibratoDepth > 0) {
        hertz *= std::exp2(tone.vibratoDepth * std::sin(TwoPi * tone.vibratoRate * t) / 12);
    }
    return hertz;
}

float Number(const Entry& entry, const std::string& key, float fallback, float low, float high) {
    // The fallback is returned without a check of its range.
    if (!entry.Has(key)) return fallback;
    const float value = entry.Get<float>(key);
    if (value < low || value > high) {
        entry[key].Fail("must be from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

float PitchOf(const Entry& value) {
    return value.IsText() ? NotePitch(value.As<std::string>(), value) : value.As<float>();
}

}  // namespace

float Sound::Peak() const {
    float peak = 0;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void AddTone(Sound& sound, const Tone& tone, float start, bool wrap) {
    const std::size_t frames = sound.Frames();
    // Wrapping divides by the number of frames, so an empty sound must be left alone.
    if (frames == 0) return;
    const long first = std::lround(start * SampleRate);
    const long count = std::lround(tone.Length() * SampleRate);
    // The second oscillator has its own seed, or a detuned noise would just be doubled.
    Oscillator main(tone.wave, tone.duty, tone.seed), second(tone.wave, tone.duty, tone.seed + 7);
    std::vector<Oscillator> partials(tone.partials.size(), Oscillator(Wave::Sine, 0.5f, 1));
    Filter low, high;
    if (tone.highpass > 0) high.Tune(tone.highpass, 0);
    const float detune = std::exp2(tone.detune / 1200);
    // The squares of the two gains add up to 1, so loudness holds as a tone moves across: the
    // middle gives 0.707 to each side, and -1 gives everything to the left. A mono sound ignores
    // both.
    const float left = std::cos((tone.pan + 1) * Pi / 4), right = std::sin((tone.pan + 1) * Pi / 4);
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (!wrap && (at < 0 || at >= static_cast<long>(frames))) {
            if (at >= static_cast<long>(frames)) break;
            continue;
        }
        const float t = static_cast<float>(i) / SampleRate;
        const float hertz = Pitch(tone, t);
        float s = main.Next(hertz);
        if (tone.detune != 0) s = (s + second.Next(hertz * detune)) / 2;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const auto [ratio, level] = tone.partials[p];
            const float fade =
                std::exp(-t * PartialFade * (ratio - 1) / std::max(tone.Length(), 0.05f));
            // A partial at twice the pitch has faded to e^-2.5, about 0.08, by the end of the
            // tone, while one at ratio 1 doesn't fade at all.
            s += level * fade * partials[p].Next(hertz * ratio);
        }
        if (tone.lowpass > 0) {
            // Retuning takes a tangent and a power, so it is done every 16 samples. The first
            // sample always tunes the filter, whose coefficients start at 0.
            if (i % FilterStep == 0) {
                const float end = tone.lowpassEnd > 0 ? tone.lowpassEnd : tone.lowpass;
                low.Tune(tone.lowpass * std::pow(end / tone.lowpass, t / tone.Length()),
                         tone.resonance);
            }
            float ignored = 0;
            s = low.Run(s, ignored);
        }
        // Run takes its input by value, so the same variable can receive the high-pass output.
        if (tone.highpass > 0) high.Run(s, s);
        s *= Envelope(tone, t) * tone.volume;
        // Adding `frames` brings a negative remainder back into range: in 100 frames, -3 becomes
        // 97 and 105 becomes 5.
        const std::size_t frame =
            static_cast<std::size_t>(((at % static_cast<long>(frames)) + frames) % frames);
        if (sound.channels == 1) {
            sound.samples[frame] += s;
        } else {
            sound.samples[frame * 2] += s * left;
            sound.samples[frame * 2 + 1] += s * right;
        }
    }
}

float NotePitch(const std::string& note, const Entry& where) {
    static const int Steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        where.Fail("expected a note such as \"C5\"");
    int semitone = Steps[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#')
        semitone += 1, ++i;
    else if (note[i] == 'b')
        semitone -= 1, ++i;
    // The length is compared first, so "C#" fails before the missing octave is read. Exactly one
    // digit must end the name.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8')
        where.Fail("expected a note such as \"C5\"");
    const int octave = note[i] - '0';
    // Counts semitones from A4 at 440 Hz. C5 is 0 - 9 + 12 = 3 above it, about 523 Hz; "Cb4"
    // counts as -1 and so lands on B3.
    return 440.0f * std::exp2((semitone - 9 + 12 * (octave - 4)) / 12.0f);
}

Tone ReadTone(const Entry& entry, Tone tone) {
    static const std::pair<const char*, Wave> Waves[] = {{"sine", Wave::Sine},
                                                         {"triangle", Wave::Triangle},
                                                         {"square", Wave::Square},
                                                         {"saw", Wave::Saw},
                                                         {"noise", Wave::Noise}};
    if (entry.Has("wave")) {
        const std::string name = entry.Get<std::string>("wave");
        const auto found =
            std::ranges::find(Waves, name, [](const auto& w) { return std::string(w.first); });
        if (found == std::end(Waves))
            entry["wave"].Fail("expected sine, triangle, square, saw or noise");
        tone.wave = found->second;
    }
    if (entry.Has("hz")) tone.pitch = PitchOf(entry["hz"]);
    // Read after "hz", so the note wins if both are given.
    if (entry.Has("note")) tone.pitch = PitchOf(entry["note"]);
    if (entry.Has("to")) tone.pitchEnd = PitchOf(entry["to"]);
    tone.duty = Number(entry, "duty", tone.duty, 0.05f, 0.95f);
    tone.glide = Number(entry, "glide", tone.glide, 0, 10);
    // The least attack is above 0, so a tone read from JSON can't start with a sudden jump.
    tone.attack = Number(entry, "attack", tone.attack, 0.0005f, 10);
    tone.decay = Number(entry, "decay", tone.decay, 0, 10);
    tone.sustain = Number(entry, "sustain", tone.sustain, 0, 1);
    tone.hold = Number(entry, "hold", tone.hold, 0, 60);
    tone.release = Number(entry, "release", tone.release, 0, 10);
    tone.volume = Number(entry, "volume", tone.volume, 0, 4);
    tone.lowpass = Number(entry, "lowpass", tone.lowpass, 0, 20000);
    tone.lowpassEnd = Number(entry, "lowpassEnd", tone.lowpassEnd, 0, 20000);
    tone.highpass = Number(entry, "highpass", tone.highpass, 0, 20000);
    tone.resonance = Number(entry, "resonance", tone.resonance, 0, 0.95f);
    tone.detune = Number(entry, "detune", tone.detune, -100, 100);
    tone.pan = Number(entry, "pan", tone.pan, -1, 1);
    if (entry.Has("vibrato")) {
        const Vec2 vibrato = entry.Get<Vec2>("vibrato");
        tone.vibratoRate = vibrato.x;
        tone.vibratoDepth = vibrato.y;
    }
    if (entry.Has("partials")) {
        // A given list replaces the partials of the starting tone and does not add to them.
        tone.partials.clear();
        for (const Entry& partial : entry["partials"].Items()) {
            const Vec2 p = partial.As<Vec2>();
            if (p.x <= 0) partial.Fail("a ratio must be above 0");
            tone.partials.emplace_back(p.x, p.y);
        }
    }
    if (entry.Has("seed"))
        tone.seed = static_cast<std::uint32_t>(std::max(1, entry.Get<int>("seed")));
    return tone;
}

void AddEcho(Sound& sound, float delay, float feedback, bool wrap) {
    const std::size_t frames = sound.Frames();
    const std::size_t lag = static_cast<std::size_t>(delay * SampleRate);
    if (lag == 0 || lag >= frames) return;
    // Each frame is worked out from this copy, so the second pass over a loop doesn't add the dry
    // sound twice.
    const std::vector<float> dry = sound.samples;
    const int c = sound.channels;
    // A loop is run round twice, so that its start hears the echoes of its end.
    for (int pass = 0; pass < (wrap ? 2 : 1); ++pass) {
        for (std::size_t f = 0; f < frames; ++f) {
            if (!wrap && f < lag) continue;
            // With 100 frames and a lag of 30, frame 10 hears frame 80. Going forwards, the source
            // frame already holds its own echo, so repeats follow at `feedback` squared, cubed and
            // so on.
            const std::size_t from = (f + frames - lag) % frames;
            for (int k = 0; k < c; ++k) {
                // In stereo the echo swaps sides, which widens it.
                const int side = c == 2 ? 1 - k : k;
                sound.samples[f * c + k] =
                    dry[f * c + k] + feedback * sound.samples[from * c + side];
            }
        }
    }
}

void Finish(Sound& sound, float peak, bool loop) {
    const float loudest = sound.Peak();
    // Silence is left as it is, since scaling it would divide by 0.
    if (loudest > 0) {
        for (float& s : sound.samples) s *= peak / loudest;
    }
    if (loop) return;
    const auto fade = [&](float seconds, bool atEnd) {
        // At most half the sound, so that the two fades of a very short one don't overlap. The
        // factor starts at 0, which brings the outermost samples to silence.
        const std::size_t count = std::min<std::size_t>(seconds * SampleRate, sound.Frames() / 2);
        for (std::size_t f = 0; f < count; ++f) {
            const std::size_t frame = atEnd ? sound.Frames() - 1 - f : f;
            for (int c = 0; c < sound.channels; ++c) {
                sound.samples[frame * sound.channels + c] *= static_cast<float>(f) / count;
            }
        }
    };
    fade(FadeIn, false);
    fade(FadeOut, true);
}

}  // namespace veil::bake
