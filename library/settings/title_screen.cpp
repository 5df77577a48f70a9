#include "library/settings/title_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "library/files/text_routines.h"
#include "library/screen/dialog_box.h"
#include "library/screen/image_drawing.h"
#include "library/screen/push_buttons.h"
#include "library/settings/high_score_file.h"
#include "library/settings/instructions.h"
#include "library/settings/settings.h"
#include "platform/files/files.h"
#include "platform/numbers/numbers.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"

namespace library {

namespace {

const std::string Underscores(20, '_');
const std::string DotLeader = " ...................";
constexpr int TableWidth = 24;
constexpr int NameOffset = 2;     // the frame character and a blank come first
constexpr int FirstTableRow = 7;  // place p stands in row p + 7
constexpr int16_t ErrorColour = 12;

constexpr char Enter = 13;
// Characters that would split or end a line of the high-score file; a name
// holding one would damage the table for every later start.
constexpr std::array<unsigned char, 3> LineBreakers{0, 10, 26};

std::string Prefix(const std::string& text, int length) {
    return text.substr(
        0, static_cast<size_t>(std::clamp<int>(length, 0, static_cast<int>(text.size()))));
}

std::string Repeated(char c, int count) {
    return std::string(static_cast<size_t>(count), c);
}

struct TitleLayout {
    std::vector<std::string> rows;
    std::array<std::string, 6> savedNames;
    std::array<std::string, 6> savedScores;
    int fieldLength = 0;  // name field of the new entry
};

TitleLayout BuildTitle(HighScoreTable& table, int newPlace, char frame) {
    TitleLayout layout;
    std::array<std::string, 6> leaders;
    for (int place = 1; place <= 4; ++place) {
        const int width = 19 - static_cast<int>(table.scores[place].size());
        if (place == newPlace) {
            table.names[place] = Prefix(Underscores, width);
            layout.fieldLength = static_cast<int>(table.names[place].size());
        }
        leaders[place] = Prefix(DotLeader, width - static_cast<int>(table.names[place].size()));
        layout.savedNames[place] = table.names[place];
        // A blank score is the 0 an earlier title put in for display; the
        // file keeps the 0, so that it reads back as the same row.
        layout.savedScores[place] = table.scores[place] == " " ? "0" : table.scores[place];
    }

    const LibraryStartRecord& start = LibraryStart();
    layout.rows.assign(15, std::string());
    layout.rows[0] = start.familyName + " VER" + platform::RealText(start.version);
    layout.rows[FirstTableRow] = Repeated(frame, 5) + " HIGH SCORES " + Repeated(frame, 6);
    for (int place = 1; place <= 4; ++place) {
        if (table.scores[place] == "0") table.scores[place] = " ";
        layout.rows[FirstTableRow + place] = std::string(1, frame) + " " + table.names[place] +
                                             leaders[place] + " " + table.scores[place] + " " +
                                             std::string(1, frame);
    }
    layout.rows[12] = Repeated(frame, TableWidth);
    return layout;
}

void DrawTitle(const std::vector<std::string>& rows, std::span<const int16_t> imageSet) {
    const LibrarySettingsRecord& settings = LibrarySettings();
    const int lastRow = std::min<int>(settings.CellsDown, static_cast<int>(rows.size()) - 1);
    for (int row = 0; row <= lastRow; ++row) {
        const std::string& text = rows[row];
        if (text.empty()) continue;
        const int column = settings.CellsAcross / 2 - static_cast<int>(text.size()) / 2;
        DrawCellText(text, static_cast<int16_t>(column), static_cast<int16_t>(row), imageSet);
    }
}

bool TakesIntoName(const std::string& key) {
    if (key == " ") return true;
    if (key.size() != 1) return false;
    const unsigned char code = static_cast<unsigned char>(key[0]);
    if (std::find(LineBreakers.begin(), LineBreakers.end(), code) != LineBreakers.end())
        return false;
    return code >= 1 && code <= LibrarySettings().NUMBLOCKS;
}

std::string WaitForKey() {
    std::string key;
    while (key.empty()) key = ReadKeyOrButton();
    return key;
}

// The name field lies inside the centred table row (column 2 on the grid of
// 24 or 25 columns the title was laid out for), so that on a wider grid the
// typing stays in its row instead of running over the frame.
int NameFieldColumn() {
    return LibrarySettings().CellsAcross / 2 - TableWidth / 2 + NameOffset;
}

// While a name is typed, closing the window (or SIGTERM, SIGINT) ends the
// entry instead of the program, so that the name typed so far is saved.
struct CloseEndsTheEntry {
    CloseEndsTheEntry() { platform::SetCloseAction(platform::CloseAction::Report); }
    ~CloseEndsTheEntry() { platform::SetCloseAction(platform::CloseAction::EndProgram); }
    CloseEndsTheEntry(const CloseEndsTheEntry&) = delete;
    CloseEndsTheEntry& operator=(const CloseEndsTheEntry&) = delete;
};

// The typed name, in capitals, for the field of `length` cells in `row`;
// `closed` tells whether the window's close ended it rather than Enter.
std::string EnterName(int row, int length, std::span<const int16_t> imageSet, bool& closed) {
    const CloseEndsTheEntry closeEndsTheEntry;
    closed = false;
    const int16_t column = static_cast<int16_t>(NameFieldColumn());
    std::string entry;
    for (;;) {
        DrawCellText(Prefix(entry + Underscores, length), column, static_cast<int16_t>(row),
                     imageSet);
        const bool haveCursor = static_cast<int>(entry.size()) < length;
        const int16_t cursorColumn = static_cast<int16_t>(column + static_cast<int>(entry.size()));
        std::string key;
        while (key.empty()) {
            if (haveCursor) {
                DrawCellText(" ", cursorColumn, static_cast<int16_t>(row), imageSet);
                DrawCellText("_", cursorColumn, static_cast<int16_t>(row), imageSet);
            }
            key = ReadKeyOrButton();
            if (key.empty() && platform::CloseRequested()) {
                closed = true;
                break;
            }
        }
        if (closed) break;
        if (key == KeyBackspace) {
            if (!entry.empty()) entry.pop_back();
        } else if (key.size() == 1 && key[0] == Enter) {
            break;
        } else if (haveCursor && TakesIntoName(key)) {
            entry += key;
        }
    }
    DrawCellText(Prefix(entry + DotLeader, length) + " ", column, static_cast<int16_t>(row),
                 imageSet);
    return entry;
}

// A disk that is full or read-only must not end the player's session: the
// table stays in memory and the game goes on. When the window was closed the
// program is on its way out, and the failure is its last word.
void SaveEntry(const TitleLayout& layout, int place, int32_t score, bool closing) {
    if (IsWriteProtected() == 1) return;
    const std::string failure =
        SaveHighScoreEntry(layout.savedNames[place], score, layout.savedNames, layout.savedScores);
    if (failure.empty()) return;
    const std::string message = failure + " " + platform::ResolveFileName(HighScoreFileName());
    if (closing) platform::FatalError(message);
    MessageBox(message, ErrorColour);
}

}  // namespace

void TitleScreen(int32_t& score, int16_t frameCharacter, std::span<const int16_t> imageSet) {
    HighScoreTable& table = LibraryStart().table;
    const char frame = static_cast<char>(frameCharacter);
    for (;;) {
        platform::ClearScreen();
        const int place = ScorePlace(table, score);
        const bool entered = place <= 4;
        if (entered) InsertScore(table, place, score);
        TitleLayout layout = BuildTitle(table, entered ? place : 0, frame);
        DrawTitle(layout.rows, imageSet);

        std::string key;
        if (entered) {
            bool closed = false;
            const std::string name =
                EnterName(FirstTableRow + place, layout.fieldLength, imageSet, closed);
            table.names[place] = name;
            layout.savedNames[place] = name;
            SaveEntry(layout, place, score, closed);
            score = 0;
            if (closed) ExitToDos();
        } else {
            key = WaitForKey();
        }

        DrawCellText(std::string(23, ' '), 0, 13, imageSet);
        DrawCellText("      F1 FOR HELP      ", 0, 14, imageSet);
        if (key != KeyF1 && key != KeyEsc) key = WaitForKey();

        if (key == KeyF1) {
            ShowInstructions(imageSet);
        } else if (key == KeyEsc) {
            ConfirmExitToDos();
        } else {
            platform::ClearScreen();
            return;
        }
    }
}

}  // namespace library
