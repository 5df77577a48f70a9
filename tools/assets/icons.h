// The desktop icons of both programs, drawn from the block pictures: a small
// scene of blocks on a 16 x 16 grid, enlarged by whole numbers to each size.
#pragma once

#include <array>
#include <string>

#include "tools/assets/compile_sources.h"

namespace assets {

// The sizes of the icon theme's folders (16x16/apps/ ...).
constexpr std::array<int, 5> IconSizes = {16, 32, 48, 64, 128};
constexpr int IconGrid = 16;

// Writes SIZExSIZE/apps/tumbix.png and tileforg.png for every size into the folder.
void WriteIcons(const CompiledAssets& assets, const std::string& outDir);

// The size of the icon built into a program for its window.
constexpr int WindowIconSize = 64;
// Writes the C++ source that builds `program`'s icon at that size into the
// program, the same pixels as the desktop icon of that size.
void WriteWindowIconSource(const CompiledAssets& assets, const std::string& program,
                           const std::string& outFile);

}  // namespace assets
