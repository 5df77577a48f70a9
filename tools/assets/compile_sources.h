// The whole pipeline: every source of the data folder read and checked, the
// runtime files built from them, and writing them into the play folder.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "library/screen/display.h"
#include "tools/assets/catalogue.h"
#include "tools/assets/chapters.h"
#include "tools/assets/colours.h"
#include "tools/assets/image_files.h"
#include "tools/assets/racks.h"

namespace assets {

// The arrays the programs load the image sets into.
using library::BlockSetWords;
using library::GlyphSetWords;

struct CompiledAssets {
    ColourTable colours;
    Palette palette{};
    GroundLegend groundLegend;
    Catalogue catalogue;
    GlyphSet glyphs;
    std::array<Words, 3> blockSets;  // indexed by Mode
    std::array<Words, 3> glyphSets;
    RackLegend rackLegend;
    std::vector<Rack> racks;
    std::vector<Chapter> chapters;
    std::vector<std::string> instructions;
    std::vector<std::string> highScores;
};

// Reads data/ as laid out in the repository; throws SourceError on a fault.
CompiledAssets CompileSources(const std::string& dataDir);

// TUMBIX.CGA/.EGL/.VGA, TUMBIXH.*, 00000001.rgb, ground.dat, TUMBIX.INS,
// TUMBIX.HSC and rackN.rbl.
void WriteRuntimeFiles(const CompiledAssets& assets, const std::string& outDir);

}  // namespace assets
