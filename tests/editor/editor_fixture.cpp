/*
 * Starts a real editor inside the test process and gives the tests ways to feed it keys and to
 * compare grids. SetUp must lay out the files and enter the temporary folder before StartEditor,
 * which loads the image set and rack 1 by names without a folder. A test may call StartEditor
 * again for other platform options, but must then make its state changes afterwards, since the
 * editor state is reset.
 */
#include "editor_fixture.h"

#include "editor/flow/rack_files.h"
#include "editor/output/character_sets.h"
#include "editor/output/editor_screen.h"
#include "library/screen/display.h"
#include "platform/backend.h"
#include "read_back.h"
#include "support/test_support.h"

using namespace editor;
using namespace library;

namespace ts = testing_support;

void EditorFixture::SetUp() {
    folder = ts::TempDir("editor");
    dir = folder.Path();
    ts::LayOutFixture(dir);
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    platform::Options options;
    StartEditor(options);
}

void EditorFixture::StartEditor(platform::Options options) {
    // Long enough for every test; a test left waiting for a key ends soon.
    options.idleLimitSeconds = 30;
    platform::StartForTests(options);
    ts::ResetLibraryRecords();
    ResetEditorState();
    EditorStateRecord& s = EditorState();
    s.GraphicsMode = 5;
    int16_t maxX = 0, maxY = 0, maxColour = 0;
    std::string extension;
    // The call needs somewhere to put its results, but nothing here reads them.
    SetGraphicsValues(5, maxX, maxY, maxColour, extension);
    LoadImageSet("TUMBIX", s.ImageSet, s.SkipSize, s.NumBlocks, s.XSize, s.YSize);
    BuildCharacterSets();
    LoadRack(1);
    RedrawRack();
}

void EditorFixture::TearDown() {
    // The working directory belongs to the whole process, so it has to leave the temporary folder
    // before that folder is removed.
    std::filesystem::current_path(previousDir);
}

void EditorFixture::Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) platform::PushKey(key);
}

std::vector<int16_t> EditorFixture::StoredCells(const std::string& fileName) const {
    return RackFileCells(dir + "/" + fileName);
}

void EditorFixture::WriteRack(const std::string& fileName, const std::vector<int16_t>& grid) const {
    ts::WriteFile(dir + "/" + fileName, ts::RackFile(grid));
}

// Rows are 45 cells apart though 44 are filled. With base 0, column 1 of row 1 is entry 46 and
// holds 1 + 1 + 44 = 46, and the last filled cell, column 43 of row 26, holds 1188. A base above
// 31579 would push that cell past the int16_t range.
std::vector<int16_t> EditorFixture::PatternGrid(int16_t base) {
    std::vector<int16_t> grid(RackCells, 0);
    for (int row = 0; row < 27; ++row)
        for (int col = 0; col < 44; ++col)
            grid[static_cast<size_t>(col + 45 * row)] =
                static_cast<int16_t>(base + 1 + col + 44 * row);
    return grid;
}

// Returns a copy, so a grid taken before an edit can be compared with one taken after it.
std::vector<int16_t> EditorFixture::CurrentGrid() {
    const auto& grid = EditorState().RackGrid;
    return std::vector<int16_t>(grid.begin(), grid.end());
}
