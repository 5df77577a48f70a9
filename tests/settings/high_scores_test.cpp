// Placing scores, the calibration count and loading the high-score table.
#include <gtest/gtest.h>

#include "library/settings/title_screen.h"
#include "platform/text/text.h"
#include "settings/settings_fixture.h"
#include "support/test_support.h"

using namespace library;

namespace settings_test {
namespace {

// Table places count from 1, so the first score given goes to scores[1] and slot 0 stays as
// constructed; names are left alone.
HighScoreTable TableOf(const std::vector<std::string>& scores) {
    HighScoreTable table;
    for (size_t i = 0; i < scores.size(); ++i) table.scores[i + 1] = scores[i];
    return table;
}

// The place runs from 1 to 4 inside the table; 5 means that the score ranks below all four.
struct PlaceCase {
    std::vector<std::string> scores;
    int32_t score;
    int place;
};
// GoogleTest finds this overload through the namespace of PlaceCase. The quotes make an empty text
// and a single blank tell apart in a failure.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.score << " to " << c.place << " among";
    for (const std::string& s : c.scores) *os << " '" << s << "'";
}

class ScorePlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// The expected place is one below the last entry that is equal or better, so a tie goes under the
// older entries: 300 among 500, 300, 300, 0 takes place 4.
TEST_P(ScorePlaceTest, PlaceBelowEveryEqualOrBetterScore) {
    EXPECT_EQ(ScorePlace(TableOf(GetParam().scores), GetParam().score), GetParam().place);
}

// In the unsorted row, 7 beats the -20 in place 2, yet the 10 in place 3 is still better, so the
// answer is 4. The 3000000000 does not fit in 32 bits and must still rank above 2147483647, the
// largest score a game can bring.
INSTANTIATE_TEST_SUITE_P(
    Table, ScorePlaceTest,
    ::testing::Values(
        PlaceCase{{"500", "300", "300", "0"}, 300, 4},
        PlaceCase{{"500", "300", "300", "0"}, 501, 1},
        PlaceCase{{"500", "300", "300", "0"}, 500, 2}, PlaceCase{{"500", "300", "300", "0"}, 1, 4},
        PlaceCase{{"500", "300", "300", "0"}, 0, 5}, PlaceCase{{"0", "0", "0", "0"}, 0, 5},
        PlaceCase{{"", " ", "", " "}, 0, 5},  // empty texts count as 0
        PlaceCase{{"", " ", "", " "}, 1, 1}, PlaceCase{{"30", "20", "10", "5"}, 1234, 1},
        PlaceCase{{"30", "-20", "10", "5"}, 7, 4},  // an unsorted file is read as it is
        PlaceCase{{"30", "20", "10", "5"}, -1, 5},
        PlaceCase{{"3000000000", "2", "1", "0"}, 2147483647, 2}));

// The passes are wider than the count, so that cases beyond the 16-bit range can be given.
struct CalibrationCase {
    long passes;
    int16_t count;
};
void PrintTo(const CalibrationCase& c, std::ostream* os) {
    *os << c.passes;
}

class CalibrationTest : public ::testing::TestWithParam<CalibrationCase> {};

// A tie goes to the even hundred: 250 is 2.5 and gives 2, while 350 is 3.5 and gives 4. From 32767
// passes on the count stays at 328; a counter that wrapped would turn 65600 into 64 passes and
// give 1.
TEST_P(CalibrationTest, HundredsOfPassesRoundedHalfToEven) {
    EXPECT_EQ(CalibrationFromPasses(GetParam().passes), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Passes, CalibrationTest,
                         ::testing::Values(CalibrationCase{249, 2}, CalibrationCase{250, 2},
                                           CalibrationCase{251, 3}, CalibrationCase{350, 4},
                                           CalibrationCase{0, 0}, CalibrationCase{49, 0},
                                           CalibrationCase{32767, 328},
                                           // A machine too fast for the 16-bit counter.
                                           CalibrationCase{32768, 328}, CalibrationCase{65600, 328},
                                           CalibrationCase{1000000, 328}));

// The calibration watches the clock for up to two seconds.
class InitLibraryTest : public SettingsTest {
   protected:
    // The base must run first, since it makes the folder and enters it. The second start only
    // replaces the default idle limit of 2 seconds by 10, which leaves room for the calibration.
    void SetUp() override {
        SettingsTest::SetUp();
        Start({}, 10);
    }
};

TEST_F(InitLibraryTest, RecordsFamilyAndMeasuresTheClockLoop) {
    // Start has already put this same family name and version into the record; without the reset
    // the checks below could pass on those old values.
    ResetLibraryStart();
    // No calibration gives -1, so a count that was never written fails the lower bound.
    int16_t count = -1;
    InitLibrary("TUMBIX", 2.1f, count, 0);
    EXPECT_EQ(LibraryStart().familyName, "TUMBIX");
    EXPECT_FLOAT_EQ(LibraryStart().version, 2.1f);
    // Every clock read of the virtual clock takes 1 ms: about 1000 passes.
    EXPECT_GE(count, 9);
    // About 1000 passes make 10 hundreds, with one either way allowed.
    EXPECT_LE(count, 11);
    // With 0 as its last argument InitLibrary leaves the table empty, though the folder holds no
    // file.
    for (int place = 1; place <= 5; ++place) EXPECT_EQ(LibraryStart().table.scores[place], "");
}

// The file alternates names and scores, eight lines for four places. Blanks around both are
// trimmed, an empty name is accepted, and the ninth line is ignored.
TEST_F(InitLibraryTest, LoadsAndTrimsTheTable) {
    testing_support::WriteText(Path("TUMBIX.HSC"), "  ANNA \r\n 120 \r\nBO\r\n90\r\n\r\n0\r\n" +
                                                       std::string(18, static_cast<char>(254)) +
                                                       "\r\n 0 \r\nextra\r\n");
    int16_t count = 0;
    InitLibrary("TUMBIX", 2.1f, count, 1);
    const HighScoreTable& table = LibraryStart().table;
    EXPECT_EQ(table.names[1], "ANNA");
    EXPECT_EQ(table.scores[1], "120");
    EXPECT_EQ(table.names[2], "BO");
    EXPECT_EQ(table.scores[2], "90");
    EXPECT_EQ(table.names[3], "");
    EXPECT_EQ(table.scores[3], "0");
    // Character 254 is not a blank, so trimming leaves all 18 of them.
    EXPECT_EQ(table.names[4], std::string(18, static_cast<char>(254)));
    EXPECT_EQ(table.scores[4], "0");
}

struct BadFileCase {
    const char* contents;  // nullptr: no file
    const char* message;
};
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.message << (c.contents && *c.contents ? " (cut short)" : "");
}

// InitLibraryTest already derives from GoogleTest's Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class BadHighScoreFileTest : public InitLibraryTest,
                             public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadHighScoreFileTest, StopsWithThePlatformMessage) {
    if (GetParam().contents) testing_support::WriteText(Path("TUMBIX.HSC"), GetParam().contents);
    int16_t count = 0;
    // A last argument of 1 makes the table file necessary. RunUntilIdle catches the exit, so the
    // screen can still be read afterwards.
    int status = RunUntilIdle([&] { InitLibrary("TUMBIX", 2.1f, count, 1); });
    EXPECT_EQ(status, 1);
    std::string shown;
    for (const std::string& row : platform::TextScreenRows()) shown += row + "\n";
    EXPECT_NE(shown.find(GetParam().message), std::string::npos) << shown;
    EXPECT_NE(shown.find("TUMBIX.HSC"), std::string::npos) << shown;
}

// The third file has seven lines and breaks off where the score of D, the eighth, should stand.
INSTANTIATE_TEST_SUITE_P(Files, BadHighScoreFileTest,
                         ::testing::Values(BadFileCase{nullptr, "File not found"},
                                           BadFileCase{"", "Input past end of file"},
                                           BadFileCase{"A\r\n1\r\nB\r\n2\r\nC\r\n3\r\nD\r\n",
                                                       "Input past end of file"}));

TEST_F(InitLibraryTest, EditorDoesNotNeedTheFile) {
    int16_t count = 0;
    // Here -1 is the good result: InitLibrary came back by itself with no file in the folder,
    // where a last argument of 1 ends with status 1.
    EXPECT_EQ(RunUntilIdle([&] { InitLibrary("TUMBIX", 2.1f, count, 0); }), -1);
}

}  // namespace
}  // namespace settings_test
