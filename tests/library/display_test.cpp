/*
 * Checks how the library enters a screen mode and then loads image sets and palettes for it.
 * SetGraphicsValues fills its output arguments and the shared display record, and LoadImageSet
 * depends on the current mode for the file extension and the cell counts, so the mode has to be
 * set first. The tests write small files of their own, using helpers that build the binary form
 * both loaders expect. Failures are seen through ExitStatusOf, where -1 means that the call
 * returned, and through the text left on the screen.
 */
#include <cmath>

#include "library_fixture.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

using namespace library;

namespace {

using testing_support::Bytes;
using testing_support::MemoryImage;
using testing_support::Words;
using testing_support::WriteFile;

class DisplayTest : public LibraryTest {};

TEST_F(DisplayTest, ModeTableGivesEachModesGeometry) {
    // The highest x is a value of its own for each mode and cannot be worked out from the width:
    // mode 2 reports 630 on a screen 640 pixels wide.
    const struct {
        int16_t mode;
        int16_t maxX, maxY, maxColour;
        const char* extension;
        int16_t rowHeight, columns, bevel;
        int width, height, colours;
    } cases[] = {
        {1, 319, 199, 3, "CGA", 8, 40, 2, 320, 200, 4},
        {2, 630, 199, 1, "CGH", 8, 80, 2, 640, 200, 2},
        {3, 639, 199, 15, "EGA", 8, 80, 2, 640, 200, 16},
        {4, 639, 349, 15, "EGH", 14, 80, 4, 640, 350, 16},
        {5, 319, 199, 255, "VGA", 8, 40, 3, 320, 200, 256},
        {6, 639, 479, 15, "VGH", 16, 80, 4, 640, 480, 16},
        {7, 319, 199, 15, "EGL", 8, 40, 2, 320, 200, 16},
    };
    for (const auto& c : cases) {
        int16_t maxX = 0, maxY = 0, maxColour = 0;
        std::string extension;
        SetGraphicsValues(c.mode, maxX, maxY, maxColour, extension);
        const DisplayRecord& d = Display();
        EXPECT_EQ(maxX, c.maxX) << "mode " << c.mode;
        EXPECT_EQ(maxY, c.maxY) << "mode " << c.mode;
        EXPECT_EQ(maxColour, c.maxColour) << "mode " << c.mode;
        EXPECT_EQ(extension, c.extension) << "mode " << c.mode;
        EXPECT_EQ(d.GraphicsMode, c.mode);
        EXPECT_EQ(d.ScreenMaxX, c.maxX);
        EXPECT_EQ(d.ModeExtension, c.extension);
        EXPECT_EQ(d.TextRowHeight, c.rowHeight) << "mode " << c.mode;
        EXPECT_EQ(d.TextColumns, c.columns) << "mode " << c.mode;
        EXPECT_EQ(d.BevelWidth, c.bevel) << "mode " << c.mode;
        EXPECT_EQ(platform::ScreenMode(), c.mode);
        EXPECT_EQ(platform::ScreenWidth(), c.width) << "mode " << c.mode;
        EXPECT_EQ(platform::ScreenHeight(), c.height) << "mode " << c.mode;
        EXPECT_EQ(platform::ColourCount(), c.colours) << "mode " << c.mode;
    }
}

TEST_F(DisplayTest, TextModeKeepsTheExtensionItHad) {
    // A `before` of -1 means that no mode follows the reset, and the extension is then three zero
    // characters, not an empty string.
    const struct {
        int16_t before;
        std::string extension;
    } cases[] = {{-1, std::string(3, '\0')}, {7, "EGL"}, {5, "VGA"}};
    for (const auto& c : cases) {
        ResetDisplay();
        if (c.before >= 0) SetMode(c.before);
        int16_t maxX = 0, maxY = 0, maxColour = 0;
        std::string extension;
        SetGraphicsValues(0, maxX, maxY, maxColour, extension);
        // In text mode the limits are counts, 80 columns and 25 rows, where the graphics modes
        // give highest coordinates.
        EXPECT_EQ(maxX, 80);
        EXPECT_EQ(maxY, 25);
        EXPECT_EQ(maxColour, 15);
        EXPECT_EQ(extension, c.extension);
        EXPECT_EQ(Display().TextColumns, 80);
        EXPECT_EQ(Display().TextRowHeight, 1);
        EXPECT_EQ(platform::ScreenMode(), 0);
    }
}

TEST_F(DisplayTest, UnknownModeStopsWithItsMessage) {
    for (int16_t mode : {8, -1, 13}) {
        ResetDisplay();
        // Mode 7 is set first so that a refused number can be seen to leave the screen alone. The
        // number has to be checked before the switch.
        SetMode(7);
        EXPECT_EQ(ExitStatusOf([&] { SetMode(mode); }), 1) << mode;
        EXPECT_EQ(platform::ScreenMode(), 7) << "the screen mode stays";
        EXPECT_NE(ScreenText().find("SetGraphicsValues GMODE ERROR"), std::string::npos);
    }
}

// An image set of `count` pictures in slots of `skip` words, header words as given.
Bytes ImageSetFile(int16_t skip, int16_t count, int16_t xSize, int16_t ySize, size_t words) {
    std::vector<int16_t> data(words, 0);
    data[0] = skip;
    data[1] = count;
    data[2] = 1111;
    data[3] = 2222;
    data[4] = xSize;
    data[5] = ySize;
    // From here on each word holds its own index, so a test can tell how far a load got and
    // whether words moved. The header takes words 0 to 5, so `words` must be at least 6.
    for (size_t k = 6; k < words; ++k) data[k] = static_cast<int16_t>(k);
    return MemoryImage(Words(data));
}

TEST_F(DisplayTest, ImageSetNamesTakeTheModesExtensionUnlessTheyHaveADot) {
    // A dot anywhere keeps the name as it is, even as the last or first character, as in ODD. and
    // .HIDDEN7.
    const struct {
        int16_t mode;
        const char* name;
        const char* file;
    } cases[] = {
        {7, "TUMBIX", "TUMBIX.EGL"}, {5, "TUMBIX", "TUMBIX.VGA"}, {1, "TUMBIXH", "TUMBIXH.CGA"},
        {5, "SETS.V1", "SETS.V1"},   {5, "ODD.", "ODD."},         {7, ".HIDDEN7", ".HIDDEN7"},
    };
    for (const auto& c : cases) {
        // The directory is emptied so that a file from an earlier case cannot satisfy a wrongly
        // built name. It is also the working directory, so it has to be entered again once it has
        // been recreated.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        std::filesystem::current_path(dir_);
        SetMode(c.mode);
        WriteFile(c.file, ImageSetFile(27, 5, 7, 7, 200));
        std::vector<int16_t> set(300, -1);
        int16_t skip = 0, count = 0, x = 0, y = 0;
        EXPECT_EQ(ExitStatusOf([&] { LoadImageSet(c.name, set, skip, count, x, y); }), -1)
            << c.name << " in mode " << c.mode;
        EXPECT_EQ(skip, 27) << c.file;
    }
}

TEST_F(DisplayTest, ImageSetHeaderSetsTheSizesAndCellCounts) {
    // Cell counts are the highest coordinate divided by the picture size, rounded down: 319 / 7
    // gives 45, and 319 / 8 gives 39 although 40 such pictures would fill 320 pixels. Both sizes
    // must lie between 1 and 49; a size of 0, -7 or 50 leaves both counts as they were. The header
    // words are passed on unchanged in those cases too, and so is a count of -3.
    const struct {
        int16_t mode;
        int16_t skip, count, xSize, ySize;
        int16_t cellsAcross, cellsDown;  // -1: left as they were (11)
    } cases[] = {
        {5, 27, 143, 7, 7, 45, 28}, {3, 27, 143, 7, 7, 91, 28},   {5, 34, 127, 8, 8, 39, 24},
        {5, 27, 143, 0, 7, -1, -1}, {5, 27, 143, 50, 7, -1, -1},  {5, 27, 143, 7, 50, -1, -1},
        {5, 27, 143, 49, 49, 6, 4}, {5, 27, 143, 1, 1, 319, 199}, {5, 27, 143, -7, 7, -1, -1},
        {6, 5, -3, 7, 7, 91, 68},
    };
    for (const auto& c : cases) {
        ResetLibrarySettings();
        SetMode(c.mode);
        // None of the listed cases works out to 11, so a count that was left alone can be
        // recognised.
        LibrarySettings().CellsAcross = 11;
        LibrarySettings().CellsDown = 11;
        WriteFile("SET.TST", ImageSetFile(c.skip, c.count, c.xSize, c.ySize, 64));
        std::vector<int16_t> set(64, 0);
        int16_t skip = 0, count = 0, x = 0, y = 0;
        LoadImageSet("SET.TST", set, skip, count, x, y);
        const LibrarySettingsRecord& s = LibrarySettings();
        EXPECT_EQ(skip, c.skip);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(x, c.xSize);
        EXPECT_EQ(y, c.ySize);
        EXPECT_EQ(s.SKIPSIZE, c.skip);
        EXPECT_EQ(s.NUMBLOCKS, c.count);
        EXPECT_EQ(s.XSIZE, c.xSize);
        EXPECT_EQ(s.YSIZE, c.ySize);
        EXPECT_EQ(s.CellsAcross, c.cellsAcross < 0 ? 11 : c.cellsAcross)
            << c.xSize << "x" << c.ySize;
        EXPECT_EQ(s.CellsDown, c.cellsDown < 0 ? 11 : c.cellsDown) << c.xSize << "x" << c.ySize;
        EXPECT_EQ(set[2], 1111) << "the whole file lands in the array";
        EXPECT_EQ(set[63], 63);
    }
}

TEST_F(DisplayTest, SecondImageSetReplacesTheParameters) {
    SetMode(5);
    WriteFile("TUMBIX.VGA", ImageSetFile(27, 143, 7, 7, 100));
    WriteFile("TUMBIXH.VGA", ImageSetFile(34, 127, 8, 8, 100));
    std::vector<int16_t> blocks(BlockSetWords), glyphs(GlyphSetWords);
    int16_t skip, count, x, y;
    // Both loads write the same shared settings. After the second one they describe the 8 by 8 set
    // and no longer match `blocks`.
    LoadImageSet("TUMBIX", blocks, skip, count, x, y);
    LoadImageSet("TUMBIXH", glyphs, skip, count, x, y);
    const LibrarySettingsRecord& s = LibrarySettings();
    EXPECT_EQ(s.SKIPSIZE, 34);
    EXPECT_EQ(s.NUMBLOCKS, 127);
    EXPECT_EQ(s.XSIZE, 8);
    EXPECT_EQ(s.YSIZE, 8);
    EXPECT_EQ(s.CellsAcross, 39);
    EXPECT_EQ(s.CellsDown, 24);
    EXPECT_EQ(blocks[0], 27) << "the first array keeps its own set";
}

TEST_F(DisplayTest, LongerImageSetIsCutToTheArray) {
    SetMode(5);
    WriteFile("BIG.SET", ImageSetFile(27, 143, 7, 7, 500));
    // The span covers 100 of the 120 words. The other 20 are a guard that must keep -5 while a
    // 500-word file is loaded.
    std::vector<int16_t> storage(120, -5);
    std::span<int16_t> set(storage.data(), 100);
    int16_t skip, count, x, y;
    LoadImageSet("BIG.SET", set, skip, count, x, y);
    EXPECT_EQ(storage[99], 99);
    for (size_t k = 100; k < storage.size(); ++k) EXPECT_EQ(storage[k], -5) << k;
}

TEST_F(DisplayTest, MissingOrShortImageSetStopsNamingTheFile) {
    SetMode(5);
    Bytes shortFile = ImageSetFile(27, 143, 7, 7, 50);
    // The cut is what causes the error, not the larger array: a complete file of 200 words loads
    // into an array of 300 in the name test above.
    shortFile.resize(shortFile.size() - 10);
    WriteFile("SHORT.VGA", shortFile);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"NONE", "File not found"}, {"SHORT", "Input past end of file"}};
    for (const auto& c : cases) {
        std::vector<int16_t> set(100);
        int16_t skip, count, x, y;
        const int status = ExitStatusOf([&] { LoadImageSet(c.name, set, skip, count, x, y); });
        // The exact status is left open. It must not be 0, a normal end, or -1, a call that
        // returned.
        EXPECT_NE(status, 0);
        EXPECT_NE(status, -1);
        const std::string text = ScreenText();
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // The message has to give the name with the extension added, not the name as passed.
        EXPECT_NE(text.find(std::string(c.name) + ".VGA"), std::string::npos) << text;
    }
}

// Palette files hold intensities from 0 to 63 and the screen reports 0 to 255, so 63 becomes 255
// and 7 becomes 28, rounded from 28.33.
int Intensity8(int c) {
    return static_cast<int>(std::lround(c * 255.0 / 63.0));
}

Bytes PaletteFile(const std::vector<uint32_t>& entries) {
    Bytes data;
    for (uint32_t e : entries)
        for (int b = 0; b < 4; ++b) data.push_back(static_cast<uint8_t>(e >> (8 * b)));
    return MemoryImage(data);
}

TEST_F(DisplayTest, PaletteSetsColoursAndSkipsMinusOne) {
    SetMode(5);
    const std::vector<uint8_t> before = platform::ScreenPaletteRgb();
    std::vector<uint32_t> entries(256);
    // Red rises while green falls and blue stays at 7, so swapped components would show. Entry 70
    // holds 6, 57 and 7 and must read back as 24, 231 and 28.
    for (uint32_t i = 0; i < 256; ++i) entries[i] = (i % 64) | ((63 - i % 64) << 8) | (7u << 16);
    entries[3] = 0xFFFFFFFFu;
    entries[200] = 0xFFFFFFFFu;
    WriteFile("00000001.rgb", PaletteFile(entries));
    LoadPalette("00000001.rgb");

    const std::vector<uint8_t> after = platform::ScreenPaletteRgb();
    ASSERT_EQ(after.size(), 256u * 3);
    for (size_t i = 0; i < 256; ++i) {
        if (i == 3 || i == 200) {
            for (size_t k = 0; k < 3; ++k) EXPECT_EQ(after[3 * i + k], before[3 * i + k]) << i;
            continue;
        }
        EXPECT_EQ(after[3 * i], Intensity8(static_cast<int>(i % 64))) << i;
        EXPECT_EQ(after[3 * i + 1], Intensity8(static_cast<int>(63 - i % 64))) << i;
        EXPECT_EQ(after[3 * i + 2], Intensity8(7)) << i;
    }
    EXPECT_EQ(platform::TextScreenRows().at(0), "Just a moment...");
    EXPECT_EQ(platform::TextRow(), 2) << "a line break follows the text";
}

TEST_F(DisplayTest, PaletteWithAnInvalidEntryIsRefused) {
    // The first three are one step too high in red, green and blue, and the fourth sets a bit in
    // the top byte. The last shows that a value next to the skip mark 0xFFFFFFFF is not taken for
    // it.
    const uint32_t bad[] = {64u, 64u << 8, 64u << 16, 1u << 24, 0xFFFFFFFEu};
    for (uint32_t entry : bad) {
        SetMode(5);
        const std::vector<uint8_t> before = platform::ScreenPaletteRgb();
        // The other entries are valid and would turn their colours white. Seventeen of them come
        // before the bad one, so an unchanged palette shows that the whole file is checked before
        // a colour is set.
        std::vector<uint32_t> entries(256, 0x3F3F3Fu);
        entries[17] = entry;
        WriteFile("00000001.rgb", PaletteFile(entries));
        const int status = ExitStatusOf([] { LoadPalette("00000001.rgb"); });
        EXPECT_EQ(status, 1) << std::hex << entry;
        EXPECT_NE(ScreenText().find("00000001.rgb"), std::string::npos) << ScreenText();
        EXPECT_EQ(platform::ScreenPaletteRgb(), before) << "nothing changes";
    }
}

TEST_F(DisplayTest, ShortPaletteFileLeavesTheColoursItDoesNotHold) {
    SetMode(5);
    const std::vector<uint8_t> before = platform::ScreenPaletteRgb();
    WriteFile("00000001.rgb", PaletteFile({0x00003Fu, 0x003F00u}));
    LoadPalette("00000001.rgb");
    const std::vector<uint8_t> after = platform::ScreenPaletteRgb();
    // Two entries account for the first six bytes, three per colour. From byte 6 on nothing may
    // differ.
    EXPECT_EQ(std::vector<int>(after.begin(), after.begin() + 6),
              std::vector<int>({255, 0, 0, 0, 255, 0}));
    EXPECT_TRUE(std::equal(after.begin() + 6, after.end(), before.begin() + 6));
}

TEST_F(DisplayTest, FileWithoutTheImageMarkerIsRefused) {
    SetMode(5);
    Bytes file = ImageSetFile(27, 5, 7, 7, 50);
    // Changing the first byte is enough to make both loaders refuse the file.
    file[0] = 0x42;
    WriteFile("ODD.VGA", file);
    WriteFile("00000001.rgb", file);
    std::vector<int16_t> set(100);
    int16_t skip, count, x, y;
    EXPECT_EQ(ExitStatusOf([&] { LoadImageSet("ODD", set, skip, count, x, y); }), 1);
    EXPECT_NE(ScreenText().find("ODD.VGA"), std::string::npos) << ScreenText();
    EXPECT_EQ(ExitStatusOf([] { LoadPalette("00000001.rgb"); }), 1);
}

TEST_F(DisplayTest, MissingPaletteStopsNamingTheFile) {
    SetMode(5);
    EXPECT_EQ(ExitStatusOf([] { LoadPalette("00000001.rgb"); }), 1);
    EXPECT_NE(ScreenText().find("File not found"), std::string::npos);
    EXPECT_NE(ScreenText().find("00000001.rgb"), std::string::npos);
}

}  // namespace
