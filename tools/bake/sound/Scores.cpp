/*
 * Turns the JSON entries of an effect or a piece of music into finished samples, refusing unknown
 * keys and bad values on the way. An effect becomes a flat list of tones with start times, which
 * sets the buffer's length before anything is mixed. Music is measured from its form first and
 * then played section by section into a stereo buffer of exactly that length, with tails wrapping
 * round to the start. Both then add the echo and finish the level last, so that the peak takes the
 * echo into account.
 */
#include "bake/sound/Scores.h"

#include <map>
#include <sstream>

#include <fmt/core.h>

namespace veil::bake {
namespace {

// These match the keys that ReadTone looks up; one added there is refused by AllowOnly until it is
// listed here too.
const std::vector<std::string> ToneKeys = {
    "wave",     "duty",      "hz",      "note",    "to",     "glide",    "attack",
    "decay",    "sustain",   "hold",    "release", "volume", "lowpass",  "lowpassEnd",
    "highpass", "resonance", "vibrato", "detune",  "pan",    "partials", "seed"};

std::vector<std::string> With(std::vector<std::string> keys, const std::vector<std::string>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

struct Echo {
    float delay = 0;
    float feedback = 0;
};

Echo ReadEcho(const Entry& owner) {
    // No echo gives a feedback of 0, which the builders test before they call AddEcho.
    if (!owner.Has("echo")) return {};
    const Entry echo = owner["echo"];
    echo.AllowOnly({"delay", "feedback"});
    const Echo result{echo.Get<float>("delay"), echo.Get<float>("feedback")};
    if (result.delay <= 0 || result.delay > 2) echo["delay"].Fail("must be above 0 and at most 2");
    // Staying below 1 makes the repeats die away, and keeps the logarithm in BuildEffect negative
    // so that its length is finite.
    if (result.feedback < 0 || result.feedback > 0.8f)
        echo["feedback"].Fail("must be from 0 to 0.8");
    return result;
}

float Peak(const Entry& owner, float fallback) {
    const float peak = owner.Get("peak", fallback);
    if (peak <= 0 || peak > 0.95f) owner["peak"].Fail("must be above 0 and at most 0.95");
    return peak;
}

struct Placed {
    Tone tone;
    float at = 0;
};

std::vector<Placed> ReadEffectTone(const Entry& entry) {
    entry.AllowOnly(With(ToneKeys, {"at", "repeat"}));
    const Placed first{ReadTone(entry), entry.Get("at", 0.0f)};
    if (first.at < 0) entry["at"].Fail("must not be below 0");
    std::vector<Placed> copies{first};
    if (!entry.Has("repeat")) return copies;
    const Entry repeat = entry["repeat"];
    repeat.AllowOnly({"count", "every", "rise", "fade"});
    const int count = repeat.Get<int>("count");
    if (count < 1 || count > 64) repeat["count"].Fail("must be from 1 to 64");
    // Each copy is made from the one before, so the changes compound, and `count` includes the
    // first tone. With count 3, every 0.1, rise 12 and fade 0.5, the tones start at 0, 0.1 and 0.2
    // s, at 1, 2 and 4 times the pitch and 1, 0.5 and 0.25 times the volume.
    for (int i = 1; i < count; ++i) {
        Placed copy = copies.back();
        copy.at += repeat.Get<float>("every");
        const float rise = std::exp2(repeat.Get("rise", 0.0f) / 12);
        copy.tone.pitch *= rise;
        // Scaling both ends keeps the interval of a glide; a pitchEnd of 0 stays 0, which means no
        // glide.
        copy.tone.pitchEnd *= rise;
        copy.tone.volume *= repeat.Get("fade", 1.0f);
        // A new seed keeps repeated noise from being the same samples again.
        copy.tone.seed += 1;
        copies.push_back(copy);
    }
    return copies;
}

struct Instrument {
    Tone tone;
    // The share of a note's length for which it is held before its release begins.
    float legato = 0.9f;
};

std::map<std::string, Instrument> ReadInstruments(const Entry& list) {
    std::map<std::string, Instrument> instruments;
    for (const auto& [name, entry] : list.Members()) {
        entry.AllowOnly(With(ToneKeys, {"legato"}));
        instruments[name] = {ReadTone(entry), entry.Get("legato", 0.9f)};
    }
    return instruments;
}

struct Timing {
    float secondsPerBeat = 0.5f;
    int beatsPerBar = 4;
};

/// A list of notes and rests: each note starts a tone of the instrument.
float PlayNotes(Sound& sound, const Entry& part, const Instrument& instrument, const Tone& base,
                float start, const Timing& timing) {
    // Words are split at white space, so "|" must stand apart from the notes. The beats played are
    // returned for the caller to compare with the section.
    std::istringstream words(part.Get<std::string>("notes"));
    float beat = 0;
    for (std::string word; words >> word;) {
        if (word == "|") continue;
        const std::size_t colon = word.find(':');
        if (colon == std::string::npos)
            part["notes"].Fail("\"" + word + "\" has no length, such as \":1\"");
        float beats = 0;
        try {
            beats = std::stof(word.substr(colon + 1));
        } catch (const std::exception&) {
            part["notes"].Fail("\"" + word + "\" has no length, such as \":1\"");
        }
        const std::string pitches = word.substr(0, colon);
        if (pitches != "r") {
            std::istringstream chord(pitches);
            // Every note of a chord starts at the same beat and lasts equally long.
            for (std::string note; std::getline(chord, note, '+');) {
                Tone tone = base;
                tone.pitch = NotePitch(note, part["notes"]);
                // Keeps the instrument's glide as a ratio: one from 440 to 220 Hz, played at 880,
                // falls to 440.
                if (base.pitchEnd > 0) tone.pitchEnd = tone.pitch * base.pitchEnd / base.pitch;
                // Replaces the instrument's own hold. One beat at 120 bpm with a legato of 0.9
                // holds for 0.45 s, and the release follows after that.
                tone.hold = beats * timing.secondsPerBeat * instrument.legato;
                AddTone(sound, tone, start + beat * timing.secondsPerBeat, true);
            }
        }
        beat += beats;
    }
    return beat;
}

/// A drum pattern, repeated to fill `beats`.
void PlaySteps(Sound& sound, const Entry& part, const Tone& base, float start, float beats,
               const Timing& timing) {
    const std::string steps = part.Get<std::string>("steps");
    const float step = part.Get("step", 0.25f);
    if (steps.empty() || step <= 0) part.Fail("needs steps, each of a length above 0");
    // A section of 16 beats with steps of 0.25 has 64 steps, so a pattern of 8 plays eight times.
    // A pattern that doesn't divide evenly is cut off at the end.
    const int count = static_cast<int>(std::lround(beats / step));
    for (int i = 0; i < count; ++i) {
        const char hit = steps[i % steps.size()];
        if (hit == '.') continue;
        if (hit != 'x' && hit != 'o') part["steps"].Fail("expected x, o or . for each step");
        Tone tone = base;
        if (hit == 'o') tone.volume *= 0.5f;
        // Four seeds in turn make neighbouring noise hits differ slightly. The tone keeps the
        // instrument's hold, whatever the step's length.
        tone.seed += static_cast<std::uint32_t>(i % 4);
        AddTone(sound, tone, start + i * step * timing.secondsPerBeat, true);
    }
}

}  // namespace

Sound BuildEffect(const Entry& effect) {
    effect.AllowOnly({"peak", "echo", "tones"});
    const Echo echo = ReadEcho(effect);
    std::vector<Placed> tones;
    for (const Entry& entry : effect["tones"].Items()) {
        for (const Placed& placed : ReadEffectTone(entry)) tones.push_back(placed);
    }
    if (tones.empty()) effect["tones"].Fail("needs a tone");
    // The buffer must hold the last tone to end, not the last to start. An echo with feedback 0.5
    // then adds 7 delays, as 0.5 to the 7th is 0.0078, the first power below 0.01.
    float length = 0;
    for (const Placed& placed : tones) length = std::max(length, placed.at + placed.tone.Length());
    // Long enough for the echo to die away below a hundredth.
    if (echo.feedback > 0)
        length += echo.delay * std::ceil(std::log(0.01f) / std::log(echo.feedback));

    // The extra sample covers a tone whose start and length both round up, and gives even a sound
    // of no length one frame.
    Sound sound{.channels = 1, .samples = std::vector<float>(std::lround(length * SampleRate) + 1)};
    for (const Placed& placed : tones) AddTone(sound, placed.tone, placed.at);
    if (echo.feedback > 0) AddEcho(sound, echo.delay, echo.feedback);
    Finish(sound, Peak(effect, 0.7f), false);
    return sound;
}

Sound BuildMusic(const Entry& music) {
    music.AllowOnly({"tempo", "beatsPerBar", "peak", "echo", "instruments", "sections", "form"});
    const float tempo = music.Get<float>("tempo");
    if (tempo < 40 || tempo > 240) music["tempo"].Fail("must be from 40 to 240");
    const Timing timing{60 / tempo, music.Get("beatsPerBar", 4)};
    const std::map<std::string, Instrument> instruments = ReadInstruments(music["instruments"]);

    // The form is gone through once just to count beats, because AddTone wraps at the buffer's end
    // and so needs the final length before the first tone. Four bars of 4 beats at 120 bpm make 16
    // beats, or 8 seconds.
    float beats = 0;
    for (const Entry& name : music["form"].Items()) {
        beats += music["sections"][name.As<std::string>()].Get<int>("bars") * timing.beatsPerBar;
    }
    if (beats <= 0) music["form"].Fail("plays nothing");
    const std::size_t frames = std::lround(beats * timing.secondsPerBeat * SampleRate);
    Sound sound{.channels = 2, .samples = std::vector<float>(frames * 2)};

    float start = 0;
    for (const Entry& name : music["form"].Items()) {
        const Entry section = music["sections"][name.As<std::string>()];
        section.AllowOnly({"bars", "parts"});
        const float sectionBeats =
            static_cast<float>(section.Get<int>("bars") * timing.beatsPerBar);
        for (const Entry& part : section["parts"].Items()) {
            part.AllowOnly({"play", "notes", "steps", "step", "volume", "pan"});
            const auto found = instruments.find(part.Get<std::string>("play"));
            if (found == instruments.end()) part["play"].Fail("is not one of the instruments");
            // A copy, so one part's settings don't reach the next. The part's volume multiplies
            // the instrument's, while its pan replaces it.
            Tone base = found->second.tone;
            base.volume *= part.Get("volume", 1.0f);
            base.pan = part.Get("pan", base.pan);
            const float seconds = start * timing.secondsPerBeat;
            if (part.Has("steps")) {
                PlaySteps(sound, part, base, seconds, sectionBeats, timing);
            } else if (const float played =
                           PlayNotes(sound, part, found->second, base, seconds, timing);
                       std::abs(played - sectionBeats) > 1e-3f) {
                // Only notes can miss the length, since steps are fitted to the section. The
                // tolerance lets rounded lengths pass: three notes of 0.3333 make 0.9999 beats.
                part["notes"].Fail(
                    fmt::format("lasts {} beats, but its section {}", played, sectionBeats));
            }
        }
        start += sectionBeats;
    }
    const Echo echo = ReadEcho(music);
    if (echo.feedback > 0) AddEcho(sound, echo.delay, echo.feedback, true);
    // As a loop it gets no fades, which would be heard as a gap at each turn.
    Finish(sound, Peak(music, 0.8f), true);
    return sound;
}

}  // namespace veil::bake
