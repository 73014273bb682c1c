/*
 * Checks the shipped effect templates and the trail material against the bake's own validators,
 * then feeds the template validator small faulty texts. Each fault must be refused with a
 * SourceError that names the file and the path of the offending entry.
 */
#include <gtest/gtest.h>

#include "bake/effects/Effects.h"

namespace veil::bake {
namespace {

const std::filesystem::path Effects = std::filesystem::path(VEILSKIN_ASSETS) / "effects";

TEST(Effects, TheTemplatesAreWhatTheGameReads) {
    for (const std::string name : {"Bullet", "GoopSpray", "VictoryConfetti"}) {
        EXPECT_NO_THROW(CheckTemplate(Entry::Load(Effects / "templates" / (name + ".json"))))
            << name;
    }
    EXPECT_NO_THROW(CheckMaterial(Entry::Load(Effects / "materials" / "BulletTrail.json")));
    // Without it a seeker that senses a hider behind a sofa would keep shooting the sofa.
    EXPECT_TRUE(
        Entry::Load(Effects / "templates" / "Bullet.json")["bullet"].Get<bool>("passThroughProps"));
    // The paint code takes the first particle system below the root as its splatter.
    EXPECT_TRUE(Entry::Load(Effects / "templates" / "GoopSpray.json")["children"].Items()[0].Has(
        "particles"));
}

// The faults are an unknown key, a pair in descending order, an unknown blend name inside a child,
// and a number where a flag belongs.
TEST(Effects, NamesTheEntryThatTheGameWouldNotUnderstand) {
    const struct {
        std::string text;
        std::string named;
    } cases[] = {
        {R"({"name": "A", "particles": {"startSpeeds": 3}})", "/particles/startSpeeds"},
        {R"({"name": "A", "particles": {"startSize": [2, 1]}})", "/particles/startSize"},
        {R"({"name": "A", "children": [{"name": "B", "material": {"blend": "glow"}}]})",
         "/children/0/material/blend"},
        {R"({"name": "A", "bullet": {"passThroughProps": 1}})", "/bullet/passThroughProps"},
    };
    for (const auto& c : cases) {
        try {
            CheckTemplate(Entry::Parse(c.text, "Effect.json"));
            // Reached only when the faulty text was accepted; without this line such a case would
            // pass silently.
            ADD_FAILURE() << c.named;
        } catch (const SourceError& error) {
            // Looks for the file name and path together, so the right path under a wrong file name
            // fails.
            EXPECT_NE(std::string(error.what()).find("Effect.json: " + c.named), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace veil::bake
