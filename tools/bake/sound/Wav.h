#pragma once

#include "bake/Job.h"
#include "bake/sound/Synth.h"

namespace veil::bake {

/// A 16-bit PCM WAV file at the synthesiser's rate. Samples beyond ±1 are clamped.
Bytes EncodeWav(const Sound& sound);

}  // namespace veil::bake
