/*
 * Checks how numbers become text and how reals become whole numbers, with tables of input and
 * exact result. Both text functions reserve the first place for the sign, a blank or a minus. The
 * rounding table concentrates on halves and on values where adding 0.5 would go wrong.
 */
#include "platform/numbers/numbers.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(NumberText, SignPlace) {
    struct Case {
        long value;
        const char* text;
    } cases[] = {{5, " 5"},         {-5, "-5"},         {0, " 0"},
                 {32767, " 32767"}, {-32768, "-32768"}, {99, " 99"}};
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text);
}

// Seven significant digits are kept, so 12345678 becomes 1.234568E+07, and the zero before the
// point is dropped. The pairs 9999999 and 1e7, and .01 and .001, sit on either side of a change to
// exponent form.
TEST(RealText, AsBasicWritesASingle) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {2.1f, " 2.1"},
        {-0.5f, "-.5"},
        {0.5f, " .5"},
        {0, " 0"},
        {100, " 100"},
        {-3, "-3"},
        {1.0f / 3, " .3333333"},
        {123456.7f, " 123456.7"},
        {9999999, " 9999999"},
        {1e7f, " 1E+07"},
        {12345678, " 1.234568E+07"},
        {0.01f, " .01"},
        {0.001f, " 1E-03"},
        {-0.00125f, "-1.25E-03"},
        {43200.5f, " 43200.5"},
        {2.0f / 3, " .6666667"},
    };
    for (const Case& c : cases) EXPECT_EQ(RealText(c.value), c.text) << c.value;
}

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2. A value too big for the result,
// such as 1e30, is held at 9200000000000000000, a little below the largest 64-bit long.
TEST(RoundHalfEven, Table) {
    struct Case {
        double value;
        long rounded;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-0.5, 0},
                 {-1.5, -2},
                 {-2.5, -2},
                 {2.4, 2},
                 {2.6, 3},
                 {-2.6, -3},
                 {7, 7},
                 {-0.0, 0},
                 // The double just below a half, which adding a half would round up.
                 {0.49999999999999994, 0},
                 {-0.49999999999999994, 0},
                 // Either side of 2^52, where every double is whole.
                 {4503599627370495.5, 4503599627370496L},
                 {4503599627370494.5, 4503599627370494L},
                 {-4503599627370495.5, -4503599627370496L},
                 {4503599627370497.0, 4503599627370497L},
                 {-9007199254740994.0, -9007199254740994L},
                 {1e30, 9200000000000000000L}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace platform
