/*
 * Checks that FileExists answers 1 for an ordinary visible file and 0 for folders, hidden names,
 * an empty name and paths that lead nowhere. Letter case does not matter, and wildcards match when
 * a file fits the pattern.
 */
#include "library/files/file_services.h"

#include <sys/stat.h>

#include <filesystem>

#include "library_fixture.h"

using namespace library;

namespace {

using testing_support::WriteText;

class FileServicesTest : public LibraryTest {};

TEST_F(FileServicesTest, FindsOnlyOrdinaryFiles) {
    WriteText("TUMBIX.CFG", "VGA NONE\r\n");
    WriteText("locked.txt", "x");
    // Being read-only does not make a file count as missing. The mode is changed after the text is
    // written, because writing needs permission.
    chmod("locked.txt", 0444);
    WriteText(".hidden", "x");
    std::filesystem::create_directory("RACKS");
    mkfifo("PIPE.CFG", 0644);  // neither a file nor a folder: a system entry

    const struct {
        const char* name;
        int16_t expected;
    } cases[] = {
        {"TUMBIX.CFG", 1},
        {"tumbix.cfg", 1},
        {"locked.txt", 1},
        {"RACKS", 0},
        {".hidden", 0},
        {"", 0},
        {"*.CFG", 1},
        {"TUMBIX.?FG", 1},
        {"*.HSC", 0},
        {"missing", 0},
        {"C:X.CFG", 0},
        {"a:X.CFG", 0},
        {"nowhere/x", 0},
        // A drive letter names this machine's one folder tree, floppy or not.
        {"C:TUMBIX.CFG", 1},
        {"A:TUMBIX.CFG", 1},
        {"a:tumbix.cfg", 1},
        {"A:", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.name), c.expected) << c.name;
}

}  // namespace
