// The catalogue reads well in every mode: the ball stands out on every block
// wherever it stands, blocks that do different things never look the same in
// CGA (where shape must carry what four colours cannot), and the time bar
// shows clearly on black in VGA.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "support/test_support.h"
#include "tools/assets/compile_sources.h"

namespace {

using assets::Mode;

const assets::CompiledAssets& Compiled() {
    static const assets::CompiledAssets compiled = assets::CompileSources(TUMBIX_DATA_DIR);
    return compiled;
}

using Rgb = std::array<uint8_t, 3>;

// Colours closer than this count as one: a player sees no edge between them.
constexpr double SameColourDistance = 40.0;

double Distance(const Rgb& a, const Rgb& b) {
    double sum = 0;
    for (int c = 0; c < 3; ++c) sum += (a[c] - b[c]) * (a[c] - b[c]);
    return std::sqrt(sum);
}

// The picture the game draws for a block number (14 is drawn blank).
std::vector<uint8_t> DrawnPicture(int block, Mode mode) {
    const auto& a = Compiled();
    const int drawn = block == assets::BallMask ? assets::BlankBlock : block;
    return assets::ColourNumbers(*a.catalogue.blocks[drawn].picture, a.colours, mode);
}

const char* ModeName(Mode mode) {
    return mode == Mode::Cga ? "CGA" : mode == Mode::Ega ? "EGA" : "VGA";
}

class BallStandsOut : public ::testing::TestWithParam<Mode> {};

// Ground on which the ball never stays: it is lost in a hole, and an exit or
// the final goal ends the rack the moment it is entered.
bool EndsTheStay(int16_t code) {
    return code == 0 || code == 4 || code == 8;
}

// The ball's reference point on each of the 49 pixels of a block, in a field
// of that block: at least half of the ball's own pixels differ in colour from
// what the ball covers.
TEST_P(BallStandsOut, OnEveryBlockAtEveryPosition) {
    const Mode mode = GetParam();
    const auto& a = Compiled();
    const auto screen = assets::ScreenColours(mode, a.palette);
    const std::vector<uint8_t> ball = DrawnPicture(assets::Ball, mode);
    int ballPixels = 0;
    for (uint8_t c : ball) ballPixels += c != 0 ? 1 : 0;
    std::ostringstream faults;
    for (int block = 1; block <= 141; ++block) {
        const std::vector<uint8_t> under = DrawnPicture(block, mode);
        int worst = ballPixels, worstDx = 0, worstDy = 0;
        for (int dy = 0; dy < 7; ++dy)
            for (int dx = 0; dx < 7; ++dx) {
                if (EndsTheStay(a.catalogue.blocks[block].GroundAt(dx, dy))) continue;
                int differ = 0;
                for (int py = 0; py < 7; ++py)
                    for (int px = 0; px < 7; ++px) {
                        const uint8_t own = ball[static_cast<size_t>(py * 7 + px)];
                        if (own == 0) continue;
                        // The picture spans x - 3 .. x + 3 and y - 6 .. y.
                        const int ux = ((dx - 3 + px) % 7 + 7) % 7;
                        const int uy = ((dy - 6 + py) % 7 + 7) % 7;
                        const uint8_t below = under[static_cast<size_t>(uy * 7 + ux)];
                        if (Distance(screen[own], screen[below]) >= SameColourDistance) ++differ;
                    }
                if (differ < worst) {
                    worst = differ;
                    worstDx = dx;
                    worstDy = dy;
                }
            }
        if (2 * worst < ballPixels)
            faults << " block " << block << " (" << worst << " of " << ballPixels
                   << " pixels differ at " << worstDx << "," << worstDy << ")";
    }
    EXPECT_EQ(faults.str(), "") << "in " << ModeName(mode) << " the ball is lost on";
}

INSTANTIATE_TEST_SUITE_P(Modes, BallStandsOut, ::testing::Values(Mode::Cga, Mode::Ega, Mode::Vga),
                         [](const auto& info) { return std::string(ModeName(info.param)); });

// What a block does, as the player must tell it apart: the kinds of ground it
// holds (every slope direction a kind of its own, all flat floors one kind),
// and whether it is a pad.
std::set<int> FunctionOf(int block) {
    const auto& map = Compiled().catalogue.blocks[block].ground;
    std::set<int> kinds;
    for (int16_t code : map) {
        const bool flat = code == 1 || (code >= 15 && code <= 19);
        kinds.insert(flat ? 1 : code);
    }
    if (block == assets::PadLeft || block == assets::PadRight) kinds.insert(-1);
    return kinds;
}

// Two pictures that agree in this share of their pixels or more look alike.
constexpr double AlikeShare = 0.8;

TEST(CgaLooks, BlocksThatDoDifferentThingsLookDifferent) {
    std::ostringstream faults;
    for (int a = 1; a <= 141; ++a)
        for (int b = a + 1; b <= 141; ++b) {
            if (a == assets::BallMask || b == assets::BallMask) continue;
            if (FunctionOf(a) == FunctionOf(b)) continue;
            const std::vector<uint8_t> pa = DrawnPicture(a, Mode::Cga);
            const std::vector<uint8_t> pb = DrawnPicture(b, Mode::Cga);
            int same = 0;
            for (size_t i = 0; i < pa.size(); ++i) same += pa[i] == pb[i] ? 1 : 0;
            if (same >= AlikeShare * static_cast<double>(pa.size()))
                faults << " " << a << "/" << b << " (" << same << " of 49)";
        }
    EXPECT_EQ(faults.str(), "") << "blocks that look alike in CGA but do different things:";
}

// WCAG's relative luminance and contrast ratio; 4.5 is what it asks of text.
double Luminance(const Rgb& c) {
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double s = c[i] / 255.0;
        sum += weights[i] * (s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4));
    }
    return sum;
}

TEST(TimeBar, StandsOutOnBlackInVga) {
    const auto screen = assets::ScreenColours(Mode::Vga, Compiled().palette);
    const double contrast = (Luminance(screen[1]) + 0.05) / (Luminance(screen[0]) + 0.05);
    EXPECT_GE(contrast, 4.5) << "colour 1 of the palette on black";
}

}  // namespace
