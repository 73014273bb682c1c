/*
 * Makes one job per JSON file of music or effects, each of which loads its file, builds the sound
 * and encodes it as WAV when it is run.
 */
#include "bake/sound/Sounds.h"

#include "bake/Source.h"
#include "bake/sound/Scores.h"
#include "bake/sound/Wav.h"

namespace veil::bake {

std::vector<Job> SoundJobs(const std::filesystem::path& source) {
    std::vector<Job> jobs;
    const auto add = [&](const char* folder, Sound (*build)(const Entry&)) {
        for (const std::filesystem::path& file : FilesIn(source / "sounds" / folder, ".json")) {
            // Both captures are copies, because the job is kept after the loop's `file` and the
            // lambda's `build` are gone.
            const auto bake = [file, build] {
                return std::vector<Bytes>{EncodeWav(build(Entry::Load(file)))};
            };
            jobs.push_back({{file}, {"Sfx/" + file.stem().string() + ".wav"}, bake});
        }
    };
    // The music takes longest, so it starts first.
    add("music", BuildMusic);
    add("effects", BuildEffect);
    return jobs;
}

}  // namespace veil::bake
