/*
 * Translates a music string in one pass from left to right. ParseMusic takes a command character
 * through Reader, which skips blanks and folds case, then reads that command's operands. Notes and
 * rests go through AddNote, which times them by the tempo and articulation in force at that point,
 * so a state change affects only what follows it. The final state is returned with the notes,
 * ready for the next string.
 */
#include "platform/speaker/music.h"

#include <cctype>
#include <cmath>

#include "platform/numbers/numbers.h"

namespace platform {

namespace {

// Octave 6, C to B; each lower octave halves it.
constexpr int TopOctave[12] = {4186, 4435, 4699, 4978, 5274, 5588,
                               5920, 6272, 6645, 7040, 7459, 7902};
// Semitone of each letter A..G.
constexpr int LetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

struct Reader {
    std::string_view text;
    size_t at = 0;

    void SkipBlanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    }
    int Peek() {
        SkipBlanks();
        // The cast keeps characters above 127 from reaching toupper as negative values, and leaves
        // -1 to mean the end alone.
        return at < text.size() ? std::toupper(static_cast<unsigned char>(text[at])) : -1;
    }
    // A number when one follows, else -1; huge numbers saturate rather than wrap.
    long Number() {
        SkipBlanks();
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
        long value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            // Growth stops at seven digits, at most 9999999, while the remaining digits are still
            // consumed so that none is left over as a command.
            if (value < 1000000) value = value * 10 + (text[at] - '0');
            ++at;
        }
        return value;
    }
    int Dots() {
        int dots = 0;
        while (Peek() == '.') {
            ++dots;
            ++at;
        }
        return dots;
    }
};

double SoundFraction(Articulation a) {
    switch (a) {
        case Articulation::Legato:
            return 1.0;
        case Articulation::Staccato:
            return 0.75;
        case Articulation::Normal:
            break;
    }
    return 0.875;
}

void AddNote(MusicResult& result, int frequency, int length, int dots) {
    // Length 4 at tempo 120 gives 240 / 480 = 0.5 seconds.
    double seconds = 240.0 / (static_cast<double>(length) * result.state.tempo);
    // Each dot multiplies the whole length, so two dots give 2.25 times, not 1.75; dots past the
    // eighth add nothing.
    for (int i = 0; i < dots && i < 8; ++i) seconds *= 1.5;
    MusicNote note;
    note.frequency = frequency;
    note.seconds = seconds;
    note.soundSeconds = frequency > 0 ? seconds * SoundFraction(result.state.articulation) : 0;
    note.background = result.state.background;
    result.notes.push_back(note);
}

// A length given after a note or pause, or the current one when absent or out of range.
int LengthAfter(Reader& r, int current) {
    // An out-of-range number is consumed all the same: C99 plays C at the current length.
    long n = r.Number();
    return (n >= 1 && n <= 64) ? static_cast<int>(n) : current;
}

}  // namespace

int NoteFrequency(int index) {
    // Rounds down for negative indexes too: C- in octave 0 is index -1, giving octave -1 and
    // semitone 11, where plain division would give semitone -1, outside the table.
    int octave = index >= 0 ? index / 12 : (index - 11) / 12;
    int semitone = index - octave * 12;
    return static_cast<int>(RoundHalfEven(TopOctave[semitone] * std::pow(2.0, octave - 6)));
}

MusicResult ParseMusic(std::string_view music, const MusicState& state) {
    MusicResult result;
    result.state = state;
    MusicState& s = result.state;
    Reader r{music};
    for (;;) {
        int c = r.Peek();
        if (c < 0) break;
        ++r.at;
        if (c >= 'A' && c <= 'G') {
            // A in octave 4 is 48 + 9 = 57, which sounds at 7040 / 4 = 1760 Hz.
            int index = s.octave * 12 + LetterSemitone[c - 'A'];
            int m = r.Peek();
            if (m == '#' || m == '+') {
                ++index;
                ++r.at;
            } else if (m == '-') {
                --index;
                ++r.at;
            }
            int length = LengthAfter(r, s.length);
            AddNote(result, NoteFrequency(index), length, r.Dots());
            continue;
        }
        switch (c) {
            case 'O': {
                long n = r.Number();
                // A missing number reads as -1, so it fails the range test and the octave stays.
                if (n >= 0 && n <= 6) s.octave = static_cast<int>(n);
                break;
            }
            case '>':
                if (s.octave < 6) ++s.octave;
                break;
            case '<':
                if (s.octave > 0) --s.octave;
                break;
            case 'L': {
                long n = r.Number();
                if (n >= 1 && n <= 64) s.length = static_cast<int>(n);
                break;
            }
            case 'T': {
                long n = r.Number();
                if (n >= 32 && n <= 255) s.tempo = static_cast<int>(n);
                break;
            }
            case 'N': {
                long n = r.Number();
                if (n < 0 || n > 84) break;
                int dots = r.Dots();
                // N counts from 1, so N1 is index 0 and N84 is index 83, the B of octave 6.
                AddNote(result, n == 0 ? 0 : NoteFrequency(static_cast<int>(n) - 1), s.length,
                        dots);
                break;
            }
            case 'P': {
                long n = r.Number();
                int length = (n >= 1 && n <= 64) ? static_cast<int>(n) : s.length;
                AddNote(result, 0, length, r.Dots());
                break;
            }
            case 'M': {
                int m = r.Peek();
                if (m == 'B')
                    s.background = true;
                else if (m == 'F')
                    s.background = false;
                else if (m == 'N')
                    s.articulation = Articulation::Normal;
                else if (m == 'L')
                    s.articulation = Articulation::Legato;
                else if (m == 'S')
                    s.articulation = Articulation::Staccato;
                else
                    break;
                // Reached only for a known mode letter; otherwise the letter stays unread and is
                // taken as the next command, so MC plays a C.
                ++r.at;
                break;
            }
            default:
                break;  // not part of the notation: skipped
        }
    }
    return result;
}

}  // namespace platform
