/*
 * Turns the text sources of a data folder into the files the programs load, in two steps.
 * CompileSources reads, checks and builds everything into one CompiledAssets and writes nothing;
 * WriteRuntimeFiles takes that finished result and only encodes and writes it. Image sets are
 * built once per display mode and kept in arrays indexed by Mode, which both steps walk in the
 * same way.
 */
#include "tools/assets/compile_sources.h"

#include "library/files/memory_image.h"
#include "platform/files/files.h"
#include "tools/assets/source_text.h"
#include "tools/assets/texts.h"

namespace assets {

namespace {

// The writer finds a file that differs only in case (RACK7.rbl written by the
// editor) by the programs' own name rule and replaces that one.
std::string OutputPath(const std::string& dir, const std::string& name) {
    return dir + "/" + name;
}

// Turns each picture's letters into one mode's colour numbers, then packs them all into one set in
// the order given. The size is counted in words, and a set of exactly limit words still passes.
// The texts what and where serve only the failure message, whose line is 0 because no single
// source line is at fault.
Words BuildSet(const std::vector<const LetterPicture*>& pictures, int size,
               const ColourTable& colours, Mode mode, size_t limit, const std::string& what,
               const std::string& where) {
    std::vector<std::vector<uint8_t>> numbers;
    for (const LetterPicture* picture : pictures)
        numbers.push_back(ColourNumbers(*picture, colours, mode));
    Words set = ImageSet(numbers, size, size, mode);
    if (set.size() > limit)
        Fail(where, 0,
             what + " takes " + std::to_string(set.size()) + " words in " +
                 LayoutOf(mode).extension + "; the programs hold " + std::to_string(limit));
    return set;
}

}  // namespace

CompiledAssets CompileSources(const std::string& dataDir) {
    CompiledAssets a;
    a.colours = ReadColourTable(dataDir + "/colours.txt");
    a.palette = ReadPalette(dataDir + "/palette.txt");
    a.groundLegend = ReadGroundLegend(dataDir + "/ground_codes.txt");
    a.catalogue = ReadCatalogue(dataDir + "/blocks", a.colours, a.groundLegend);
    CheckCatalogue(a.catalogue, a.colours);
    a.glyphs = ReadGlyphs(dataDir + "/glyphs.txt", a.colours);
    std::vector<const LetterPicture*> blocks, glyphs;
    // Numbering starts at 1, so picture n lands at index n - 1 of the set. The optional is
    // dereferenced without a test, so the catalogue check has to come before this. The lists hold
    // pointers into a, whose catalogue and glyphs must stay unchanged until the sets are built.
    for (int n = 1; n <= BlockPictures; ++n) blocks.push_back(&*a.catalogue.blocks[n].picture);
    for (int n = 1; n <= GlyphPictures; ++n) glyphs.push_back(&*a.glyphs.glyphs[n]);
    for (Mode mode : AllModes) {
        int m = static_cast<int>(mode);
        a.blockSets[m] = BuildSet(blocks, BlockSize, a.colours, mode, BlockSetWords,
                                  "the block set", dataDir + "/blocks");
        a.glyphSets[m] = BuildSet(glyphs, GlyphSize, a.colours, mode, GlyphSetWords,
                                  "the glyph set", dataDir + "/glyphs.txt");
    }
    a.rackLegend = ReadRackLegend(dataDir + "/racks/legend.txt");
    for (const std::string& path : RackSources(dataDir + "/racks"))
        a.racks.push_back(ReadRack(path, a.rackLegend));
    CheckCampaign(a.racks, a.catalogue);
    a.chapters = ReadChapters(dataDir + "/racks/chapters.txt");
    // Compares the chapters with the racks, so all racks must be loaded by now.
    CheckChapters(a.chapters, a.racks, dataDir + "/racks/chapters.txt");
    a.instructions = ReadInstructions(dataDir + "/instructions.txt");
    a.highScores = ReadHighScores(dataDir + "/high_scores.txt");
    return a;
}

void WriteRuntimeFiles(const CompiledAssets& a, const std::string& outDir) {
    for (Mode mode : AllModes) {
        int m = static_cast<int>(mode);
        std::string extension = LayoutOf(mode).extension;
        WriteBytes(OutputPath(outDir, "TUMBIX." + extension),
                   platform::MemoryImageBytes(library::PackWords(a.blockSets[m])));
        WriteBytes(OutputPath(outDir, "TUMBIXH." + extension),
                   platform::MemoryImageBytes(library::PackWords(a.glyphSets[m])));
    }
    WriteBytes(OutputPath(outDir, "00000001.rgb"),
               platform::MemoryImageBytes(PaletteData(a.palette)));
    WriteBytes(OutputPath(outDir, "ground.dat"),
               platform::MemoryImageBytes(library::PackWords(GroundTable(a.catalogue))));
    // The file name comes from the rack's own number, not its place in the list: number 7 gives
    // rack7.rbl.
    for (const Rack& rack : a.racks)
        WriteBytes(OutputPath(outDir, "rack" + std::to_string(rack.number) + ".rbl"),
                   RackFileBytes(rack));
    auto text = [](const std::vector<std::string>& lines) {
        std::string t = CrLfText(lines);
        return Bytes(t.begin(), t.end());
    };
    WriteBytes(OutputPath(outDir, "TUMBIX.INS"), text(a.instructions));
    WriteBytes(OutputPath(outDir, "TUMBIX.HSC"), text(a.highScores));
}

}  // namespace assets
