// An in-process editor on the headless platform, in a temporary folder laid
// out with the test fixture, with the VGA block set loaded and rack 1 shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/state/editor_state.h"
#include "platform/backend.h"
#include "support/temp_dir.h"

class EditorFixture : public ::testing::Test {
   protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the platform afresh (with a key script, say) and sets up the
    // display, the block set and rack 1 again; the editor's state is reset.
    void StartEditor(platform::Options options);

    // Keys as the platform names them in PushKey.
    static void Keys(const std::vector<std::string>& keys);
    // The grid of a rack file as its 1259 stored cells, empty when absent.
    std::vector<int16_t> StoredCells(const std::string& fileName) const;
    void WriteRack(const std::string& fileName, const std::vector<int16_t>& grid) const;
    // A grid whose cells in columns 0..43 and rows 0..26 hold distinct numbers
    // above `base`; column 44 and row 27 hold 0.
    static std::vector<int16_t> PatternGrid(int16_t base);
    static std::vector<int16_t> CurrentGrid();

    testing_support::TempDir folder;  // removed after TearDown
    std::string dir;
    std::filesystem::path previousDir;
};
