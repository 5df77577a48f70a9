// The game's start over folders holding TUMBIX.HSC, a TUMBIX.OHS that an
// older editor left, both or neither: which table the first title enters a
// name into, and what is left on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

namespace ts = testing_support;

TEST(GameHighScoreFile, ATableLeftAsideComesBackAndBothAreLeftAlone) {
    const std::string table = "ANN\r\n-1\r\nBEN\r\n-2\r\nCY\r\n-3\r\nDOT\r\n-4\r\n";
    const std::string aside = "EVE\r\n-5\r\nFAY\r\n-6\r\nGUS\r\n-7\r\nHAL\r\n-8\r\n";
    const std::string intoTable = "JO\r\n0\r\nANN\r\n-1\r\nBEN\r\n-2\r\nCY\r\n-3\r\n";
    const std::string intoAside = "JO\r\n0\r\nEVE\r\n-5\r\nFAY\r\n-6\r\nGUS\r\n-7\r\n";
    const struct {
        const char* name;
        const std::string* hsc;  // nullptr: absent
        const std::string* ohs;
        int status;
        const std::string* hscAfter;
        const std::string* ohsAfter;
    } cases[] = {
        {"the usual case", &table, nullptr, 0, &intoTable, nullptr},
        {"left aside by an older editor", nullptr, &aside, 0, &intoAside, nullptr},
        {"both", &table, &aside, 0, &intoTable, &aside},
        {"neither", nullptr, nullptr, 1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ts::TempDir dir("game-scores");
        ts::LayOutFixture(dir);
        std::filesystem::remove(dir + "/TUMBIX.HSC");
        if (c.hsc) ts::WriteText(dir + "/TUMBIX.HSC", *c.hsc);
        if (c.ohs) ts::WriteText(dir + "/TUMBIX.OHS", *c.ohs);
        // Every score of the table is below 0, so the first title takes a name.
        const auto run = ts::RunHeadless(ts::TumbixBinary(), dir,
                                         "key Enter\nwait 5\ntype jo\nkey Enter\nwait 0.5\n"
                                         "key Esc\nwait 0.5\nkey y\nwait 0.5\n");
        EXPECT_EQ(run.status, c.status) << run.output;
        if (c.status == 1) {
            EXPECT_NE(run.output.find("File not found TUMBIX.HSC"), std::string::npos)
                << run.output;
        }
        EXPECT_EQ(ts::FileExistsAt(dir + "/TUMBIX.HSC"), c.hscAfter != nullptr);
        if (c.hscAfter) {
            EXPECT_EQ(ts::ReadText(dir + "/TUMBIX.HSC"), *c.hscAfter);
        }
        EXPECT_EQ(ts::FileExistsAt(dir + "/TUMBIX.OHS"), c.ohsAfter != nullptr);
        if (c.ohsAfter) {
            EXPECT_EQ(ts::ReadText(dir + "/TUMBIX.OHS"), *c.ohsAfter);
        }
    }
}

}  // namespace
