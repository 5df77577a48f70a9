/*
 * Feeds strings to ParseMusic and checks the notes and the state it returns. A call starts from
 * the MusicState it is given, so passing the returned state on is what carries octave, length,
 * tempo and mode from one string to the next. A note's time is 240 / (length * tempo) seconds, of
 * which the articulation decides how much sounds. Bad input is skipped and shows only as missing
 * notes or unchanged state.
 */
#include "platform/speaker/music.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The frequency is in whole hertz, and seconds is the note's full time including the silence at
// its end.
struct NoteCase {
    const char* music;
    int frequency;
    double seconds;
};

// One note from the start state (octave 4, length 4, tempo 120).
TEST(MusicParser, FirstNoteMatchesPitchTableAndLength) {
    // The start state gives 240 / (4 * 120) = 0.5 seconds, and a dot makes that 0.75. N counts
    // semitones from 1 at the C of octave 0, so N34 is semitone 33 = 2 * 12 + 9, the same note as
    // O2A.
    const NoteCase cases[] = {
        {"O2A", 440, 0.5},     {"o0c", 65, 0.5},
        {"O6B", 7902, 0.5},    {"O4C", 1046, 0.5},
        {"O4C#", 1109, 0.5},   {"O4C+", 1109, 0.5},
        {"O4D-", 1109, 0.5},   {"L64 O2 D", 294, 240.0 / (64 * 120)},
        {"L8A", 1760, 0.25},   {"T240 A", 1760, 0.25},
        {"A8", 1760, 0.25},    {"A.", 1760, 0.75},
        {"L1A", 1760, 2.0},    {"N34", 440, 0.5},
        {"N1", 65, 0.5},       {"N84", 7902, 0.5},
        {" o 2 a ", 440, 0.5}, {"O3L32A", 880, 240.0 / (32 * 120)},
    };
    for (const NoteCase& c : cases) {
        MusicResult r = ParseMusic(c.music, MusicState{});
        // ASSERT is needed here, since the lines below index the first note.
        ASSERT_EQ(r.notes.size(), 1u) << c.music;
        EXPECT_EQ(r.notes[0].frequency, c.frequency) << c.music;
        EXPECT_DOUBLE_EQ(r.notes[0].seconds, c.seconds) << c.music;
        // Without an articulation command 7/8 of the time sounds.
        EXPECT_DOUBLE_EQ(r.notes[0].soundSeconds, c.seconds * 7 / 8) << c.music;
    }
}

// A rest is still a note in the list, with frequency 0, so that its time is kept. N0 takes the
// current length, while P4 names its own.
TEST(MusicParser, RestsHaveNoSound) {
    for (const char* music : {"N0", "P4", "n 0"}) {
        MusicResult r = ParseMusic(music, MusicState{});
        ASSERT_EQ(r.notes.size(), 1u) << music;
        EXPECT_EQ(r.notes[0].frequency, 0) << music;
        EXPECT_DOUBLE_EQ(r.notes[0].seconds, 0.5) << music;
        EXPECT_EQ(r.notes[0].soundSeconds, 0) << music;
    }
}

TEST(MusicParser, OctaveStepsStopAtTheEnds) {
    // Steps stop at 0 and 6: "O0<<>" stays at 0 twice and then rises to 1. A bad octave is dropped
    // but parsing goes on, so "O9>" steps from the starting 4 to 5.
    struct Case {
        const char* music;
        int octave;
    } cases[] = {{"O0<", 0},   {"O6>", 6}, {"O3>", 4}, {"O3<", 2},
                 {"O0<<>", 1}, {"O7", 4},  {"O", 4},   {"O9>", 5}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseMusic(c.music, MusicState{}).state.octave, c.octave) << c.music;
}

TEST(MusicParser, OutOfRangeValuesAreIgnored) {
    // The L, T and N values lie just outside what is accepted: 1 to 64, 32 to 255 and 0 to 84.
    MusicState s = ParseMusic("L0 L65 T31 T256 N85 O-1", MusicState{}).state;
    EXPECT_EQ(s.length, 4);
    EXPECT_EQ(s.tempo, 120);
    EXPECT_EQ(s.octave, 4);
    EXPECT_TRUE(ParseMusic("N85", MusicState{}).notes.empty());
}

TEST(MusicParser, StateCarriesOverBetweenStrings) {
    MusicResult first = ParseMusic("MB L64 O5 T200", MusicState{});
    EXPECT_TRUE(first.notes.empty());
    MusicResult second = ParseMusic("A", first.state);
    ASSERT_EQ(second.notes.size(), 1u);
    EXPECT_EQ(second.notes[0].frequency, 3520);
    EXPECT_DOUBLE_EQ(second.notes[0].seconds, 240.0 / (64 * 200));
    EXPECT_TRUE(second.notes[0].background);
    // MF switches off the background flag that arrived with the state.
    EXPECT_FALSE(ParseMusic("MF A", second.state).notes[0].background);
}

TEST(MusicParser, ArticulationSetsHowMuchSounds) {
    struct Case {
        const char* music;
        double fraction;
    } cases[] = {{"MN A", 0.875}, {"ML A", 1.0}, {"MS A", 0.75}};
    for (const Case& c : cases) {
        // at(0) throws if no note was parsed, where an index would read past the end.
        MusicNote n = ParseMusic(c.music, MusicState{}).notes.at(0);
        EXPECT_DOUBLE_EQ(n.soundSeconds, n.seconds * c.fraction) << c.music;
    }
}

TEST(MusicParser, ThousandPointTune) {
    // Four groups of A, lower A and rest make 12 notes, and the last pair makes 14. N0 leaves the
    // octave alone, so the following > returns from 2 to 3.
    MusicResult r = ParseMusic("O3L32A<AN0>A<AN0>A<AN0>A<AN0>A<A", MusicState{});
    ASSERT_EQ(r.notes.size(), 14u);
    const int expected[] = {880, 440, 0, 880, 440, 0, 880, 440, 0, 880, 440, 0, 880, 440};
    for (size_t i = 0; i < r.notes.size(); ++i) EXPECT_EQ(r.notes[i].frequency, expected[i]) << i;
    EXPECT_EQ(r.state.octave, 2);
}

TEST(MusicParser, JumpStrings) {
    MusicState s;
    s = ParseMusic("MB L64 N 23", s).state;
    MusicResult r = ParseMusic("MB L64 N 20", s);
    ASSERT_EQ(r.notes.size(), 1u);
    // N counts from 1 and NoteFrequency from 0, so N 20 is semitone 19. The blank before the
    // number is skipped.
    EXPECT_EQ(r.notes[0].frequency, NoteFrequency(19));
    EXPECT_TRUE(r.notes[0].background);
}

TEST(MusicParser, NeverFailsOnGarbage) {
    // Covers commands without their number, a number too big for an integer, and bytes that are
    // negative where char is signed.
    const char* inputs[] = {
        "",       "XYZ!@$%^&*()",          "N",  "L",    "T",    "O",  "M",           "MX", "A#-+",
        "......", "N99999999999999999999", "C-", "O0C-", "O6B#", "P0", "\xff\x80\x01"};
    for (const char* in : inputs) {
        MusicResult r = ParseMusic(in, MusicState{});
        for (const MusicNote& n : r.notes) {
            EXPECT_GE(n.frequency, 0) << in;
            EXPECT_GT(n.seconds, 0) << in;
        }
    }
    // A flat may go one semitone below the lowest C, 65, without being dropped.
    EXPECT_EQ(ParseMusic("O0C-", MusicState{}).notes.at(0).frequency, 62);
}

TEST(MusicParser, HalvesRoundToEven) {
    // The exact half goes to the even 1046, where plain rounding up would give 1047.
    EXPECT_EQ(NoteFrequency(48), 1046);  // 4186 / 4 = 1046.5
    EXPECT_EQ(NoteFrequency(57), 1760);
    EXPECT_EQ(NoteFrequency(0), 65);
}

}  // namespace
}  // namespace platform
