/*
 * Checks effect sources and lists the jobs that bake them. EffectJobs only finds the files; the
 * checks run when a job's function is called, after which templates and materials are passed on
 * byte for byte, while models are built and encoded as GLB. CheckTemplate walks a tree of objects
 * and CheckMaterial a single flat one, and both hand colour, texture and blend to CheckSurface.
 * The checks return nothing: where a typed Get drops its result, it is called for the SourceError
 * it throws on a wrong type.
 */
#include "bake/effects/Effects.h"

#include "bake/figure/Prop.h"
#include "bake/model/GlbWriter.h"

namespace veil::bake {

namespace fs = std::filesystem;

namespace {

/// A number, or a range given as [low, high].
void CheckRange(const Entry& value) {
    // Anything but a plain number must be a list of exactly two numbers, which As<Vec2> enforces.
    if (value.IsNumber()) return;
    const Vec2 range = value.As<Vec2>();
    // Equal ends are accepted: [2, 2] passes and [3, 1] fails.
    if (range.x > range.y) value.Fail("the low end comes first");
}

void CheckBlend(const Entry& owner) {
    if (!owner.Has("blend")) return;
    const std::string blend = owner.Get<std::string>("blend");
    // Failing on the blend entry, not its owner, makes the reported path end in "/blend".
    if (blend != "alpha" && blend != "additive") owner["blend"].Fail("expected alpha or additive");
}

void CheckParticles(const Entry& particles) {
    // This must come first: it also refuses a value that is not an object. Has is false for such a
    // value, so the optional checks below would all be skipped without a word.
    particles.AllowOnly({"duration",
                         "looping",
                         "playOnAwake",
                         "startDelay",
                         "startLifetime",
                         "startSpeed",
                         "startSize",
                         "startRotation",
                         "startColor",
                         "startColorB",
                         "gravityModifier",
                         "drag",
                         "simulationSpace",
                         "maxParticles",
                         "rateOverTime",
                         "bursts",
                         "shape",
                         "shapeRadius",
                         "coneAngle",
                         "colorOverLifeStart",
                         "colorOverLifeEnd",
                         "sizeOverLifeStart",
                         "sizeOverLifeEnd"});
    // Every particle field may be left out; only those present are checked.
    for (const char* key :
         {"startDelay", "startLifetime", "startSpeed", "startSize", "startRotation"}) {
        if (particles.Has(key)) CheckRange(particles[key]);
    }
    for (const char* key :
         {"startColor", "startColorB", "colorOverLifeStart", "colorOverLifeEnd"}) {
        if (particles.Has(key)) particles.Get<Color>(key);
    }
    for (const char* key : {"duration", "gravityModifier", "drag", "rateOverTime", "shapeRadius",
                            "coneAngle", "sizeOverLifeStart", "sizeOverLifeEnd"}) {
        if (particles.Has(key)) particles.Get<float>(key);
    }
    for (const char* key : {"looping", "playOnAwake"}) {
        if (particles.Has(key)) particles.Get<bool>(key);
    }
    // Has guards the read, since Get without a fallback throws on a missing key. 0 fails and 1
    // passes.
    if (particles.Has("maxParticles") && particles.Get<int>("maxParticles") < 1) {
        particles["maxParticles"].Fail("must be 1 or more");
    }
    if (particles.Has("simulationSpace")) {
        const std::string space = particles.Get<std::string>("simulationSpace");
        if (space != "local" && space != "world")
            particles["simulationSpace"].Fail("expected local or world");
    }
    if (particles.Has("shape")) {
        const std::string shape = particles.Get<std::string>("shape");
        if (shape != "point" && shape != "sphere" && shape != "hemisphere" && shape != "cone") {
            particles["shape"].Fail("expected point, sphere, hemisphere or cone");
        }
    }
    if (particles.Has("bursts")) {
        // An empty list of bursts passes; a value that is not a list fails in Items.
        for (const Entry& burst : particles["bursts"].Items()) {
            burst.AllowOnly({"time", "count"});
            // Unlike the particle fields, `time` and `count` are required in each burst, because
            // they are read without asking Has. A time of 0 is allowed, a count of 0 is not.
            if (burst.Get<float>("time") < 0) burst["time"].Fail("must not be below 0");
            if (burst.Get<int>("count") < 1) burst["count"].Fail("must be 1 or more");
        }
    }
}

// The allowed keys are left to the callers, because they differ: a material file may also have
// "name" and "unlit", which a template's material may not.
void CheckSurface(const Entry& material) {
    if (material.Has("color")) material.Get<Color>("color");
    if (material.Has("texture")) material.Get<std::string>("texture");
    CheckBlend(material);
}

}  // namespace

void CheckTemplate(const Entry& object) {
    object.AllowOnly({"name", "model", "scale", "bullet", "particles", "material", "children"});
    // The name is the only required key, and through the recursion below it is required of every
    // child as well.
    object.Get<std::string>("name");
    if (object.Has("model")) object.Get<std::string>("model");
    // A scale of 0 is refused, whereas the bullet's numbers below may be 0.
    if (object.Has("scale") && object.Get<float>("scale") <= 0)
        object["scale"].Fail("must be above 0");
    if (object.Has("bullet")) {
        const Entry bullet = object["bullet"];
        bullet.AllowOnly({"speed", "maxLife", "radius", "passThroughProps"});
        for (const char* key : {"speed", "maxLife", "radius"}) {
            if (bullet.Has(key) && bullet.Get<float>(key) < 0)
                bullet[key].Fail("must not be below 0");
        }
        if (bullet.Has("passThroughProps")) bullet.Get<bool>("passThroughProps");
    }
    if (object.Has("particles")) CheckParticles(object["particles"]);
    if (object.Has("material")) {
        object["material"].AllowOnly({"texture", "color", "blend"});
        CheckSurface(object["material"]);
    }
    if (object.Has("children")) {
        // Each child is held to the same rules as the root, to any depth. Its path grows with it,
        // so a mistake is reported at, say, "/children/1/scale".
        for (const Entry& child : object["children"].Items()) CheckTemplate(child);
    }
}

void CheckMaterial(const Entry& material) {
    material.AllowOnly({"name", "color", "texture", "blend", "unlit"});
    material.Get<std::string>("name");
    if (material.Has("unlit")) material.Get<bool>("unlit");
    CheckSurface(material);
}

std::vector<Job> EffectJobs(const fs::path& source) {
    const fs::path folder = source / "effects";
    std::vector<Job> jobs;
    // Capturing by reference is fine here because this lambda is used only within the function.
    // The job's own lambda outlives it, so that one copies `file` and `check`.
    const auto checked = [&](const char* from, const char* to, void (*check)(const Entry&)) {
        for (const fs::path& file : FilesIn(folder / from, ".json")) {
            jobs.push_back({{file}, {fs::path(to) / file.filename()}, [file, check] {
                                // The check throws before the bytes are read, so a source with a
                                // mistake yields no output.
                                check(Entry::Load(file));
                                return std::vector<Bytes>{ReadBytes(file)};
                            }});
        }
    };
    checked("templates", "Templates", CheckTemplate);
    checked("materials", "Materials", CheckMaterial);
    for (const fs::path& file : FilesIn(folder / "models", ".json")) {
        // The stem names both the output and the prop: models/Bolt.json becomes Effects/Bolt.glb,
        // built with the name "Bolt".
        const std::string name = file.stem().string();
        jobs.push_back({{file}, {"Effects/" + name + ".glb"}, [file, name] {
                            return std::vector<Bytes>{
                                EncodeGlb(BuildProp(Entry::Load(file), name))};
                        }});
    }
    return jobs;
}

}  // namespace veil::bake
