// How far two screenshots of the same moment differ, to hold a cheaper frame to the same picture.
#pragma once

#include <filesystem>
#include <optional>

namespace veil::measure {

/// The mean absolute difference of two pictures of one size over their red, green and blue, as a
/// share of full scale (0..1); nothing when either cannot be read or their sizes differ.
std::optional<double> MeanAbsoluteDifference(const std::filesystem::path& a,
                                             const std::filesystem::path& b);

}  // namespace veil::measure
