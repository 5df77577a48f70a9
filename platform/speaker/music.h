// The music-string notation of the speaker: a pure translation of a string and
// the notation state carried from string to string into the notes to play.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

enum class Articulation { Normal, Legato, Staccato };

struct MusicState {
    int octave = 4;
    int length = 4;
    int tempo = 120;
    Articulation articulation = Articulation::Normal;
    bool background = false;
};

struct MusicNote {
    int frequency = 0;        // whole Hz, 0 for a rest
    double seconds = 0;       // the note's whole length
    double soundSeconds = 0;  // how long of it sounds
    bool background = false;  // the queue mode in force for this note
};

struct MusicResult {
    std::vector<MusicNote> notes;
    MusicState state;
};

// Never fails: unknown characters are skipped, out-of-range values ignored.
MusicResult ParseMusic(std::string_view music, const MusicState& state);

// Frequency of semitone index (octave * 12 + semitone, C of octave 0 is 0),
// rounded to whole Hz with halves to even.
int NoteFrequency(int index);

// Clock ticks of the PC timer per second.
constexpr double TicksPerSecond = 18.2;

}  // namespace platform
