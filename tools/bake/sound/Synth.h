// The sound synthesiser: tones with envelopes, glides, filters and bell-like partials, mixed into
// buffers of samples at 44.1 kHz.
#pragma once

#include <cstdint>
#include <vector>

#include "bake/Source.h"

namespace veil::bake {

inline constexpr int SampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// One sounding note. Times are in seconds, pitches in hertz, levels from 0 to 1.
struct Tone {
    Wave wave = Wave::Sine;
    float duty = 0.5f;  ///< Share of a square wave's period spent high.
    float pitch = 440;
    float pitchEnd = 0;  ///< Glides there over `glide` seconds, when above 0.
    float glide = 0.1f;
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1;  ///< Level held after the decay, until the note is let go.
    float hold = 0.1f;  ///< How long the note is held before its release.
    float release = 0.05f;
    float volume = 1;
    float lowpass = 0;  ///< Cut-off, when above 0; `lowpassEnd` sweeps it over the note.
    float lowpassEnd = 0;
    float highpass = 0;
    float resonance = 0.2f;  ///< 0 is flat, towards 1 rings at the cut-off.
    float vibratoRate = 0;   ///< Per second.
    float vibratoDepth = 0;  ///< Semitones.
    float detune = 0;        ///< Cents of a second copy of the wave, none when 0.
    float pan = 0;           ///< -1 left to 1 right.
    /// Extra sine partials as (ratio to the pitch, level); higher ones fade sooner, like a bell.
    std::vector<std::pair<float, float>> partials;
    std::uint32_t seed = 1;  ///< Of the noise, so that a bake repeats itself exactly.

    /// How long the note sounds, its release included.
    float Length() const { return hold + release; }
};

/// Interleaved samples with one or two channels.
struct Sound {
    int channels = 1;
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / channels; }
    float Peak() const;
};

/// Adds `tone` to `sound` from `start` seconds on. With `wrap`, what runs past the end is added
/// at the start, which is how a loop keeps its tails without a seam.
void AddTone(Sound& sound, const Tone& tone, float start, bool wrap = false);

/// Reads a tone's settings from JSON: "wave", "hz" (or "note", such as "C5"), "to" (the glide's
/// end, in hertz or as a note), and the other fields of Tone by name.
Tone ReadTone(const Entry& entry, Tone tone = {});

/// The pitch of a note written as a name, an optional sharp or flat and an octave: "A4", "F#3".
float NotePitch(const std::string& note, const Entry& where);

/// Feeds the sound back into itself after `delay` seconds, each time times `feedback`. With
/// `wrap` it treats the sound as a loop that has already played once.
void AddEcho(Sound& sound, float delay, float feedback, bool wrap = false);

/// Scales the sound so that its loudest sample is `peak`, and fades its ends over a few
/// milliseconds unless it is a loop.
void Finish(Sound& sound, float peak, bool loop);

}  // namespace veil::bake
