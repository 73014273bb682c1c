// Sounds described in JSON.
//
// An effect:  {"peak": 0.7, "echo": {"delay": s, "feedback": k}, "tones": [tone, ...]}
//   where a tone has "at" (seconds), the fields of ReadTone, and may "repeat":
//   {"count": n, "every": s, "rise": semitones, "fade": k} for bubbles, rings and runs.
//
// A piece of music, which loops:
//   {"tempo": bpm, "beatsPerBar": 4, "peak": 0.8, "echo": {...},
//    "instruments": {"bass": {tone fields; "legato": share of each note held}, ...},
//    "sections": {"A": {"bars": 4, "parts": [
//        {"play": "lead", "notes": "E5:1 G5:0.5 r:0.5 C5+E5:2 | ...", "volume": k, "pan": p},
//        {"play": "kick", "steps": "x...o...", "step": 0.25}]}},
//    "form": ["A", "B", ...]}
//   Notes take beats after the colon, "r" rests and "|" is only for reading; a part's notes fill
//   its section exactly. In "steps", "x" is a hit, "o" a soft one and "." a rest, each "step"
//   beats long, repeated to the end of the section.
#pragma once

#include "bake/sound/Synth.h"

namespace veil::bake {

Sound BuildEffect(const Entry& effect);
Sound BuildMusic(const Entry& music);

}  // namespace veil::bake
