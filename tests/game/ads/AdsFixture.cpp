/*
 * Writes and reads whole files in a test's data folder.
 */
#include "game/ads/AdsFixture.h"

#include <fstream>

#include "engine/core/Files.h"

namespace veil::test {

void DataFolder::Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
}

// A read that yields nothing comes back as empty text.
std::string DataFolder::Read(const std::string& name) const {
    return ReadFile(path / name).value_or("");
}

}  // namespace veil::test
