/*
 * Checks the small text helpers for trimming, searching, splitting, replacing, capitals and
 * reading numbers. Each is run over a table of inputs, with the stress on empty texts, empty
 * separators and overlapping matches, where the results differ from what standard string searches
 * would give.
 */
#include "library/files/text_routines.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace library;

namespace {

// `other` is the separator for the splitting routines and stays empty for those that take a single
// text.
struct Case {
    std::string text, other, expected;
};

// Tabs and line ends are not blanks here: they stay, and they also shield blanks behind them.
TEST(TrimBlanks, RemovesOnlyBlanksAtBothEnds) {
    const Case cases[] = {
        {" 120", "", "120"}, {"  a b  ", "", "a b"}, {"   ", "", ""},      {"", "", ""},
        {"\tx ", "", "\tx"}, {" x\t", "", "x\t"},    {"\r\n", "", "\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimBlanks(c.text), c.expected) << "[" << c.text << "]";
}

// An empty part is found in any text with characters in it but not in an empty text, unlike with
// std::string::find.
TEST(ContainsText, FindsPartsExactly) {
    struct {
        std::string text, part;
        int16_t expected;
    } cases[] = {
        {"VGA SPEAKER", "VGA", 1},
        {"vga speaker", "VGA", 0},
        {"x", "", 1},
        {"", "", 0},
        {"", "a", 0},
        {"a|b", "|", 1},
        {"abc", "abcd", 0},
        {"SETS.V1", ".", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainsText(c.text, c.part), c.expected) << c.text << " / " << c.part;
}

// Without a match, or with an empty separator, the whole text comes back; a separator at the very
// start gives an empty text.
TEST(TextBeforeFirst, SplitsAtTheFirstSeparator) {
    const Case cases[] = {
        {"XSIZE 7", " ", "XSIZE"},
        {"NUMBLOCKS", " ", "NUMBLOCKS"},
        {" XSIZE 7", " ", ""},
        {"A  B", " ", "A"},
        {"abc", "", "abc"},
        {"a--b--c", "--", "a"},
        {"", " ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBeforeFirst(c.text, c.other), c.expected) << "[" << c.text << "]";
}

// Matches are taken from the left without overlap. "aaa" holds one "aa" at the start, which leaves
// "a", where a search from the right would leave nothing.
TEST(TextAfterLast, SplitsAfterTheLastSeparator) {
    const Case cases[] = {
        {"NUMBLOCKS 12 40", " ", "40"},
        {"WRITEPROTECTED YES ", " ", ""},
        {"SKIPSIZE", " ", "SKIPSIZE"},
        {"aaa", "aa", "a"},
        {"aaaa", "aa", ""},
        {"abc", "", "abc"},
        {"a", "abc", "a"},
        {"A  B", " ", "B"},
        {" ", " ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextAfterLast(c.text, c.other), c.expected) << "[" << c.text << "]";
}

// The search goes on behind the inserted text, so replacing "a" by "aa" ends after two steps with
// "aaaa". An empty search text changes nothing.
TEST(ReplaceAll, NeverSearchesInsertedText) {
    struct {
        std::string text, find, replacement, expected;
    } cases[] = {
        {"a|b|c", "|", "--", "a--b--c"}, {"aa", "a", "aa", "aaaa"},
        {"abc", "", "x", "abc"},         {"abcabc", "abc", "", ""},
        {"xyz", "q", "r", "xyz"},        {"Rack #", "#", "12", "Rack 12"},
        {"ab", "abc", "x", "ab"},        {"aaa", "aa", "b", "ba"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.find, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.find << " / " << c.replacement;
    }
}

// The brace follows 'z' in ASCII and so tests the end of the range; bytes above 127 and a leading
// zero pass through.
TEST(Capitals, TurnsOnlySmallLettersIntoCapitals) {
    const Case cases[] = {
        {"wait", "", "WAIT"},         {"WriteProtected yes", "", "WRITEPROTECTED YES"},
        {"a1{z}", "", "A1{Z}"},       {std::string{'\0', 'b'}, "", std::string{'\0', 'B'}},
        {"\xe9\x1b", "", "\xe9\x1b"}, {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Capitals(c.text), c.expected) << "[" << c.text << "]";
}

// Leading blanks are skipped but a tab is not, and only one sign is taken. Exponents are not
// known, so "1E3" stops at 1.
TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    const struct {
        std::string text;
        double expected;
    } cases[] = {
        {"120", 120}, {" 120 ", 120}, {"-7", -7},     {"+3.25", 3.25}, {".5", 0.5},
        {"5.", 5},    {"12ABC", 12},  {"3.7.2", 3.7}, {"X12", 0},      {"", 0},
        {" ", 0},     {"-", 0},       {"+-3", 0},     {"1E3", 1},      {"\t5", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << "[" << c.text << "]";
    // Too large for double gives infinity rather than an error, and too small gives 0.
    EXPECT_EQ(LeadingNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0);
}

}  // namespace
