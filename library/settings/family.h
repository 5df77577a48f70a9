// The family both programs belong to. Its name names the configuration, the
// high-score and instructions files and the block image set; its version
// shows on the title screen and in --version. The build reads the version
// from this file too, so it is written here and nowhere else.
#pragma once

#include <array>

#include "platform/program/program.h"

namespace library {

inline constexpr const char* FamilyName = "TUMBIX";
inline constexpr const char* FamilyVersionText = "2.1";
// The same number as the library's start-up takes it.
inline constexpr float FamilyVersion = 2.1f;

// Files every complete copy of the family holds and neither program writes:
// the ground table and the block picture sets.
inline constexpr std::array<const char*, 4> FamilyDataFiles = {"ground.dat", "TUMBIX.CGA",
                                                               "TUMBIX.EGL", "TUMBIX.VGA"};
// What the platform is told of the family: the per-user folder's name and
// the files that mark a folder as the family's.
inline constexpr platform::ProductInfo FamilyProduct{"tumbix", FamilyDataFiles};

}  // namespace library
