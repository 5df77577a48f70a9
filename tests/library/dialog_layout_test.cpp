/*
 * Pins down the text layout of a dialog box through three calls that take strings and return plain
 * values, so no screen or fixture is needed. One gives the box width a message asks for, one
 * breaks the message into lines for a given width, and one splits the button text into labels with
 * the width of their row. A bar separates pieces in all three, and a message without bars is
 * divided at blanks instead.
 */
#include "library/screen/dialog_layout.h"

#include <gtest/gtest.h>

using namespace library;

namespace {

using Lines = std::vector<std::string>;

std::string Repeat(char c, size_t n) {
    return std::string(n, c);
}

// Widths start at 30, and an odd sum goes up to the next even number: a first word of 29 gives 29
// + 2 = 31, so 32, and a middle word of 40 gives 43, so 44.
TEST(DialogLayout, MessageWidthComesFromTheLongestMeasuredWord) {
    const struct {
        std::string message;
        int16_t expected;
    } cases[] = {
        {"Game Paused", 30},
        {"", 30},
        {Repeat('x', 29) + " end", 32},  // first word: length + 2
        {Repeat('x', 28) + " end", 30},
        {"x " + Repeat('y', 27) + " z", 30},  // a word between blanks: length + 3
        {"x " + Repeat('y', 28) + " z", 32},
        {"x " + Repeat('y', 40) + " z", 44},
        {"x " + Repeat('y', 60), 30},  // the last word is not measured
        {"abc|" + Repeat('y', 40) + "|z", 44},
        {"a|" + Repeat('y', 60), 64},  // the last piece is measured too
        {"a|" + Repeat('y', 27), 30},
        {"a|" + Repeat('y', 28), 32},
        {Repeat('y', 40) + "|", 42},
        {"a b|" + Repeat('y', 30) + "|c", 34},  // with bars, blanks do not separate
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogMessageWidth(c.message), c.expected) << "[" << c.message << "]";
}

// A piece with no characters is dropped, while a piece holding only a blank stays as an empty
// line, so "a||b" gives two lines and "a| |b" gives three. Blanks inside a piece are kept.
TEST(DialogLayout, BarsSplitTheMessageIntoTrimmedLines) {
    Lines fifteen;
    std::string numbered;
    for (int i = 1; i <= 15; ++i) {
        if (i > 1) numbered += '|';
        numbered += std::to_string(i);
    }
    // Fifteen pieces go in and 14 lines come out; the surplus is dropped without an error.
    for (int i = 1; i <= 14; ++i) fifteen.push_back(std::to_string(i));
    const struct {
        std::string message;
        Lines expected;
    } cases[] = {
        {"a|b", {"a", "b"}},
        {" a | b ", {"a", "b"}},
        {"a||b", {"a", "b"}},
        {"|a", {"a"}},
        {"a| |b", {"a", "", "b"}},
        {"a|", {"a"}},
        {"a| ", {"a", ""}},
        {"|", {}},
        {"Rack 3|completed!|Bonus  120", {"Rack 3", "completed!", "Bonus  120"}},
        {numbered, fifteen},
    };
    for (const auto& c : cases) EXPECT_EQ(DialogLines(c.message, 30), c.expected) << c.message;
}

TEST(DialogLayout, WithoutBarsTheMessageWrapsAtBlanks) {
    // 600 characters need more than 20 lines of 28, so this reaches the limit of 14 lines in the
    // wrapping path as well.
    Lines many = DialogLines(
        [] {
            std::string s;
            for (int i = 0; i < 200; ++i) s += "ab ";
            return s;
        }(),
        30);
    EXPECT_EQ(many.size(), 14u);
    for (const std::string& line : many) EXPECT_LE(line.size(), 28u);

    // The line limit is the width less 2. At width 40 a line of 33 characters cannot take "
    // eight", which would make 39, and at width 30 a word of 60 letters is cut into 28, 28 and 4.
    const struct {
        std::string message;
        int16_t width;
        Lines expected;
    } cases[] = {
        {"Game Paused", 30, {"Game Paused"}},
        {"", 30, {""}},
        {"   ", 30, {""}},
        {"The rack contained no block on which to begin.",
         30,
         {"The rack contained no block", "on which to begin."}},
        {Repeat('x', 60), 30, {Repeat('x', 28), Repeat('x', 28), Repeat('x', 4)}},
        {Repeat('a', 28) + " bbb", 30, {Repeat('a', 28), "bbb"}},
        // The character at which a line falls due is not looked at as a blank.
        {Repeat('a', 28) + "b ccc", 30, {Repeat('a', 28), "b ccc"}},
        // A last word as long as the line limit plus one stays whole.
        {Repeat('x', 29), 30, {Repeat('x', 29)}},
        {Repeat(' ', 40), 30, {""}},
        {"one two three four five six seven eight nine",
         40,
         {"one two three four five six seven", "eight nine"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogLines(c.message, c.width), c.expected) << "[" << c.message << "]";
}

// Each label counts its length plus 2, with 2 more between neighbours: YES and NO give 5 + 2 + 4 =
// 11. That equals length plus 4 per label, less 2, which leaves -2 when bars yield no label.
// Labels stop at the first one that would take the row past 50: four of nine letters make exactly
// 50, a fourth of ten would make 54. A text without a bar is a single label and escapes that
// limit.
TEST(DialogLayout, ButtonLabelsAndTheWidthOfTheirRow) {
    const std::string ten = Repeat('B', 10), nine = Repeat('N', 9);
    const struct {
        std::string buttons;
        Lines labels;
        int16_t width;
    } cases[] = {
        {"", {}, 0},
        {"OK", {"OK"}, 4},
        {"ON", {"ON"}, 4},
        {"YES|NO", {"YES", "NO"}, 11},
        {" YES | NO ", {" YES ", " NO "}, 15},
        {"||OK|", {"OK"}, 4},
        {"|", {}, -2},
        {"A|B|C|D|E|F|G|H|I|J|K", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, 48},
        {ten + "|" + ten + "|" + ten + "|" + ten, {ten, ten, ten}, 40},
        {nine + "|" + nine + "|" + nine + "|" + nine, {nine, nine, nine, nine}, 50},
        {nine + "|" + nine + "|" + nine + "|" + nine + "|" + nine, {nine, nine, nine, nine}, 50},
        {Repeat('W', 60), {Repeat('W', 60)}, 62},
        {Repeat('W', 60) + "|X", {}, -2},
    };
    for (const auto& c : cases) {
        const DialogButtonRow row = DialogButtons(c.buttons);
        EXPECT_EQ(row.labels, c.labels) << "[" << c.buttons << "]";
        EXPECT_EQ(row.width, c.width) << "[" << c.buttons << "]";
    }
}

}  // namespace
