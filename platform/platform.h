// The one list of what both programs need from the machine: display, text,
// keyboard, speaker, clock, random numbers, files, program start and end.
// Everything above this header runs the same on the window and headless backends.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---------------------------------------------------------------- program
struct ProgramInfo {
    const char* name;     // "tumbix" or "tileforg": window title, --help, --version
    const char* title;    // one line saying what the program is, for --help
    const char* version;  // "2.1"
    // Whether a gamepad in the window plays as the keys do.
    bool gamepads = false;
};

// Parses the platform options (removing them from the command line the program
// sees), starts the chosen backend, runs `body` and returns the exit status.
// --help and --version print and return 0 without running `body`.
int RunProgram(int argc, char** argv, const ProgramInfo& info, void (*body)());

// Thrown by EndProgram and caught by RunProgram; never catch it elsewhere.
struct ProgramExit {
    int status;
};

// Ends the program with the given status (0 normal end, 1 error).
[[noreturn]] void EndProgram(int status);

// Shows the message with the built-in font at the current text position
// (followed by a line break) and on standard error, then ends with status 1.
[[noreturn]] void FatalError(const std::string& message);

// The DOS-style file error ("File not found", "Input past end of file", ...)
// followed by the file's name, shown as FatalError does.
[[noreturn]] void FatalFileError(const std::string& dosMessage, const std::string& fileName);

// The program's command line with the platform options removed, arguments
// joined by single blanks (empty when there were none).
const std::string& CommandLine();

// What closing the window does: end the program at once (as "Exit To Dos"
// answered yes), or only report it through CloseRequested().
enum class CloseAction { EndProgram, Report };
void SetCloseAction(CloseAction action);
bool CloseRequested();
// How many closes were asked for so far, so that a program that answered one
// can tell a new one.
int CloseRequests();

// SIGINT asks to close, as the window's close box does. SIGTERM, SIGHUP, and
// SIGINT once a close was asked for, tell the program to end: at the next key
// poll, clock read or wait `routine` runs (it must not wait for keys) and the
// program ends with status 128 + the signal's number. Without a routine these
// first ask to close, and end the program only when a close was asked already.
void SetEndingRoutine(void (*routine)(int signal));

// Stops with a clear message when the executable's bytes no longer match the
// checksum the build stamped into it. Does nothing in unstamped test builds.
void CheckProgramIntegrity();

// ---------------------------------------------------------------- display
// Screen modes by the library's mode code: 0 the 80 x 25 text mode; 1 320x200x4,
// 2 640x200x2, 3 640x200x16, 4 640x350x16, 5 320x200x256, 6 640x480x16, 7 320x200x16.
// Switching clears the screen, homes the text cursor and sets the default
// text colour. Codes outside 0..7 are ignored.
void SetScreenMode(int mode);
int ScreenMode();
int ScreenWidth();   // pixels (80 in the text mode)
int ScreenHeight();  // pixels (25 in the text mode)
int ColourCount();   // 4, 2, 16 or 256 (16 in the text mode)

void ClearScreen();  // clears pixels and text, homes the text cursor

enum class PutAction { Pset, Preset, And, Or, Xor };

// Puts the stored picture that begins at picture[0] (word 0 width in bits per
// plane, word 1 rows, then the rows in the current mode's layout) with its top
// left corner at (x, y). Reads only inside `picture`; a picture that does not
// fit in it draws nothing. Parts outside the screen are clipped.
void PutPicture(int x, int y, std::span<const int16_t> picture, PutAction action);

// Stores the rectangle (x1, y1)-(x2, y2) in the stored-picture layout of the
// current mode. Returns false (storing nothing) when it does not fit in `buffer`.
bool SaveRect(int x1, int y1, int x2, int y2, std::span<int16_t> buffer);

// Moves a picture that is drawn through its mask, as the ball is. When
// `putBack`, puts `background` back at (fromX, fromY) as PutPicture with Pset
// does; then saves the width x height rectangle at (x, y) into `background`
// as SaveRect does, and puts `mask` there with And and `picture` with Or. The
// same as those four calls, in one pass over the rows where all of it lies
// wholly on the screen in the 256-colour layout. Returns what SaveRect would.
bool MoveMaskedPicture(bool putBack, int fromX, int fromY, std::span<int16_t> background, int x,
                       int y, int width, int height, std::span<const int16_t> mask,
                       std::span<const int16_t> picture);

void SetPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // 0 outside the screen
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawBox(int x1, int y1, int x2, int y2, int colour);
void FillBox(int x1, int y1, int x2, int y2, int colour);

// Sets palette entry i from (red, green, blue) intensities 0..63.
void SetPaletteEntry(int index, int red, int green, int blue);

// The built-in 8-pixel-wide font, placed by text row and column (both from 1).
void LocateText(int row, int column);
int TextRow();
int TextColumn();
void SetTextColour(int colour);
int TextColour();
void PrintText(const std::string& text);         // then a line break
void PrintTextNoBreak(const std::string& text);  // cursor stays after the text

// What a `.txt` shot shows: the characters printed with the built-in font, one
// string per text row, trailing blanks removed.
std::vector<std::string> TextScreenRows();

// The characters and colours of the text cells that a rectangle of pixels (of
// characters in the text mode) touches, so that whatever covers it for a while
// (a dialog box) gives the character grid back together with the pixels.
struct TextCells {
    int firstRow = 1, firstColumn = 1;
    int rows = 0, columns = 0;
    std::vector<uint8_t> characters;
    std::vector<uint8_t> attributes;
};
TextCells SaveTextCells(int x1, int y1, int x2, int y2);
void RestoreTextCells(const TextCells& cells);
// Blanks the cells that lie wholly inside the rectangle, as a filled box
// drawn over printed text leaves them on the screen.
void ClearTextCells(int x1, int y1, int x2, int y2);
// The current screen as 8-bit colour numbers, row after row, and its palette
// as 8-bit RGB (three bytes a colour, ColourCount() colours).
std::vector<uint8_t> ScreenPixels();
std::vector<uint8_t> ScreenPaletteRgb();

// ---------------------------------------------------------------- keyboard
// Non-waiting key read: "" when no key waits, one character, or the two
// characters 0 and the scan code for an extended key.
std::string InKey();

// ----------------------------------------------------------------- pointer
// The mouse, in pixels of the mode's screen (the text mode's 640 x 400).
enum class PointerAction : uint8_t { Move, Press, Release, Wheel };
enum class PointerButton : uint8_t { Left, Right };
struct PointerEvent {
    PointerAction action = PointerAction::Move;
    PointerButton button = PointerButton::Left;  // Press and Release
    int x = 0;
    int y = 0;
    int notches = 0;         // Wheel: away from the user above 0, towards the user below
    uint64_t afterKeys = 0;  // set by the platform: the keys that came before it
};
// The oldest of the pointer's events not yet taken, when no more than
// `keysRead` keys came before it (KeysRead(): none still waits in front of
// it); false otherwise. It polls nothing: a program waits for the pointer
// with its key polls.
bool TakePointerEvent(PointerEvent& event, uint64_t keysRead);
// How many keys InKey has handed out since the start.
uint64_t KeysRead();

// Line input at the text cursor: prints prompt + "? ", echoes typing,
// Backspace edits, Enter ends (and moves to the next line).
std::string InputLine(const std::string& prompt);
// The same into a 16-bit whole number: an empty reply gives 0; a reply that is
// not a number or does not fit 16 bits prints "Redo from start" and asks again.
int16_t InputNumber(const std::string& prompt);
// The same over a picture that must stay as it is (the playfield): every reply
// is wiped when Enter ends it, pixels and text cells put back as they were; a
// reply that is not a number from `lowest` to `highest` shows "Redo from start"
// on the prompt's row and is asked for again on the row below, so however many
// replies are refused nothing piles up and the screen does not scroll (a reply
// too long for the rows below the prompt is wiped all the same).
int16_t InputNumberOverScreen(const std::string& prompt, int16_t lowest, int16_t highest);
// InputNumberOverScreen for any 16-bit number, giving up when a close is asked
// for while it waits (with CloseAction::Report): false, and `value` is left as
// it was. The screen is put back as it was in either case.
bool InputNumberUnlessClosed(const std::string& prompt, int16_t& value);

// ---------------------------------------------------------------- speaker
// One tone queue, foreground (the caller waits until the queue has played) or
// background (the caller goes on at once). Durations in clock ticks (1/18.2 s).
void PlayTone(double frequency, double ticks);
// Music strings: A-G with # + -, O, > <, L, N (N0 a rest), T, MB, MF, P and
// dots; blanks ignored, either case; state kept from string to string.
void PlayMusic(const std::string& music);
void Bell();

// ---------------------------------------------------------------- clock
// Time of day in seconds after midnight, in steps of the PC timer (1/18.2 s).
float Timer();
// A real-time wait (headless: the virtual clock moves on), pumping the window.
void Sleep(double seconds);

// ---------------------------------------------------------------- random
void Randomize(double seed);  // --seed N replaces the seed by N
float Rnd();                  // uniform in [0, 1)

// ---------------------------------------------------------------- numbers
// A whole number as text with its sign place: " 5", "-5" (no trailing blank).
std::string NumberText(long value);
// A single-precision real as the platform writes it: " 2.1", "-0.5".
std::string RealText(float value);
// Nearest whole number, a half going to the even neighbour.
long RoundHalfEven(double value);

// ---------------------------------------------------------------- text
// Whether two texts are equal when a capital letter A-Z and its small letter
// count as one: the one comparison without regard to case (file names, key
// names, region names, file extensions).
bool SameIgnoringCase(std::string_view a, std::string_view b);

// ---------------------------------------------------------------- files
// Names are matched without regard to case by one rule: among the names in the
// folder that equal the one asked for without regard to case, the first in
// byte order ("RACK7.rbl" before "rack7.rbl"), whichever spelling is asked for.
// Every write goes to a temporary file in the target's folder that is renamed
// over the old one; a write to a symbolic link replaces the file it links to.

// The name as the name rule finds it on disk, else the name unchanged (a file
// to be created gets the spelling asked for).
std::string ResolveFileName(const std::string& name);

// Replaces the file (or creates it) with exactly these bytes: written to an
// unnamed or hidden temporary file beside the target, flushed to disk and
// renamed over it, so that a reader, a crash or a kill never finds half a
// file. "" on success, else the DOS-style message; the old file is then kept.
std::string ReplaceFile(const std::string& name, std::string_view bytes);

// A text file read line by line: only the lines asked for are read, and a
// line is cut after LongestTextLine characters (the rest of it is skipped), so
// a huge file costs no more memory than a small one.
constexpr size_t LongestTextLine = 32767;
struct TextReader;
struct TextFile {
    std::string name;
    std::unique_ptr<TextReader> reader;  // closed when the TextFile goes
    TextFile();
    TextFile(TextFile&&) noexcept;
    TextFile& operator=(TextFile&&) noexcept;
    ~TextFile();
};
// Opens a text file for reading; a missing one ends the program ("File not
// found"), and so does one that is not an ordinary readable file (a folder, a
// device, a pipe: "Path/File access error").
TextFile OpenTextFile(const std::string& name);
// The next line without its CR LF; past the last one ends the program ("Input
// past end of file").
std::string ReadTextLine(TextFile& file);
bool AtEndOfFile(const TextFile& file);

// Writes the lines, each ended by CR LF. Returns "" on success or the DOS-style
// message of the failure; the old file is then left as it was.
std::string WriteTextFile(const std::string& name, const std::vector<std::string>& lines);

// NotFound: no such file; AccessError: a folder, device or pipe, or a file that
// cannot be read; Short: the header, or the data the destination needs, is cut off.
enum class ImageStatus { Ok, NotFound, AccessError, BadMarker, Short };
struct ImageRead {
    ImageStatus status = ImageStatus::NotFound;
    uint16_t declaredLength = 0;  // the header's length field
    size_t copied = 0;            // bytes stored into the destination
};
// Reads a memory-image file's data into `destination`: the length field's
// bytes, or as many as the destination holds when it says more. Only the
// header and those bytes are read, however long the file. A file that holds
// all the destination takes is whole, whatever its length field says beyond.
// With `checkMarker` false the first header byte is not looked at.
ImageRead ReadMemoryImage(const std::string& name, std::span<uint8_t> destination,
                          bool checkMarker = true);
// Writes a memory-image file (marker, segment 0, offset 0, length, data).
std::string WriteMemoryImage(const std::string& name, std::span<const uint8_t> data);

// Returns "" or "File not found" / "File already exists" / another DOS message.
std::string RenameFile(const std::string& from, const std::string& to);
// Returns "" (also when there was no such file) or the DOS message.
std::string RemoveFile(const std::string& name);

// A file's bytes kept in memory, so that a change of several files can be
// taken back exactly: the file comes back as it was, or goes when there was none.
struct FileCopy {
    std::string name;
    bool existed = false;
    std::string bytes;
};
// "" or why no copy could be taken: not an ordinary file, unreadable, or
// longer than maxBytes ("File too large").
std::string KeepFileCopy(const std::string& name, size_t maxBytes, FileCopy& copy);
std::string RestoreFileCopy(const FileCopy& copy);
// Returns 0 or a DOS error code (3 path not found).
int ChangeDirectory(const std::string& path);
// Directory search with wildcards * and ? and a DOS attribute mask (1 read-only,
// 2 hidden, 4 system, 16 directory, 32 archive): 0 when a matching entry exists,
// else 2 (file not found), 3 (path not found) or 18 (no more files).
int FindFirstFile(const std::string& pattern, int attributeMask);

// Held while a file is read, merged with and written back, so that programs
// updating one file side by side never lose each other's changes. It locks the
// folder that holds the file (for a link, the target's folder), which no write
// replaces, as every write replaces the file itself. It waits for another
// holder at most `longestWait` seconds (a holder that keeps it longer is stuck),
// then goes on without the lock (Held() is false then, and where the file
// system has no locks), and is given back when it goes.
class FileUpdateLock {
   public:
    explicit FileUpdateLock(const std::string& name, double longestWait = 10);
    ~FileUpdateLock();
    FileUpdateLock(const FileUpdateLock&) = delete;
    FileUpdateLock& operator=(const FileUpdateLock&) = delete;
    bool Held() const { return descriptor_ >= 0; }

   private:
    int descriptor_ = -1;
};

// ---------------------------------------------------------------- tracing
bool TraceEnabled();
void TraceLine(const std::string& line);  // appended to the --trace file
// A key as input scripts name it ("Up", "Space", "Ctrl+A", "a"); "-" for no key.
std::string KeyName(const std::string& key);

}  // namespace platform
