#pragma once

#include <filesystem>
#include <vector>

#include "bake/model/Model.h"

namespace veil::bake {

/// Writes binary glTF, which is right-handed, has v downward and keeps its factors linear.
/// Makes the file's folder if need be, and throws std::runtime_error when it cannot write.
void WriteGlb(const Model& model, const std::filesystem::path& file);
/// The same file, in memory.
std::vector<unsigned char> EncodeGlb(const Model& model);

}  // namespace veil::bake
