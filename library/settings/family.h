// The family both programs belong to. Its name names the configuration, the
// high-score and instructions files and the block image set; its version
// shows on the title screen and in --version. The build reads the version
// from this file too, so it is written here and nowhere else.
#pragma once

namespace library {

inline constexpr const char* FamilyName = "TUMBIX";
inline constexpr const char* FamilyVersionText = "2.1";
// The same number as the library's start-up takes it.
inline constexpr float FamilyVersion = 2.1f;

}  // namespace library
