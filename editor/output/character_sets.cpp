/*
 * Turns keys into blocks through two parallel tables: the same position in CharacterSetKeys and
 * CharacterSetBlocks gives a key and its block. CurrentSet counts from 1 and picks the row for
 * both the strip on screen and the drawing keys. Drawing and erasing change the grid cell under
 * the cursor, mark the rack as changed and move the cursor one column on.
 */
#include "editor/output/character_sets.h"

#include "editor/state/editor_state.h"
#include "library/files/blocks.h"
#include "library/files/text_routines.h"
#include "library/screen/image_drawing.h"
#include "platform/numbers/numbers.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

using library::Capitals;
using library::DrawImageAt;
using library::DrawImageInCell;

namespace editor {

namespace {

void AdvanceCursor() {
    EditorStateRecord& s = EditorState();
    s.CursorColumn = static_cast<int16_t>(s.CursorColumn + 1);
    if (s.CursorColumn > 43) s.CursorColumn = 1;  // wraps on the same row
}

void DrawCursorCell(int16_t block) {
    EditorStateRecord& s = EditorState();
    DrawImageInCell(PictureOfBlock(block), s.CursorColumn, s.CursorRow, s.ImageSet);
}

}  // namespace

// The sets are gone through in rising order, so a later set overwrites a block's name: block 8 is
// first named Z by set 2 and ends as the small z of set 7.
void BuildCharacterSets() {
    EditorStateRecord& s = EditorState();
    platform::ClearScreen();
    for (int16_t set = 1; set <= SetCount; ++set) {
        platform::LocateText(10, 10);
        platform::PrintTextNoBreak(platform::NumberText(set) + " ");
        const std::string_view keys = CharacterSetKeys[set - 1];
        for (size_t i = 0; i < keys.size(); ++i) {
            const int16_t block = CharacterSetBlocks[set - 1][i];
            if (block >= 0 && block <= HighestBlock)
                s.BlockKeyName[static_cast<size_t>(block)] = std::string(1, keys[i]);
        }
    }
}

std::string KeyNameOf(int16_t block) {
    if (block < 0 || block > HighestBlock) return "";
    return EditorState().BlockKeyName[static_cast<size_t>(block)];
}

int16_t PictureOfBlock(int16_t block) {
    if (block > HighestBlock) return BlankImage;
    return library::PictureOfBlock(block);
}

void DrawBlockAt(int16_t block, int16_t x, int16_t y) {
    DrawImageAt(PictureOfBlock(block), x, y, EditorState().ImageSet);
}

void ShowCharacterSet() {
    const int16_t set = EditorState().CurrentSet;
    const std::string_view keys = CharacterSetKeys[set - 1];
    platform::LocateText(25, 1);
    // Key strings differ in length, so all 39 columns are blanked first; set 2 has 18 keys, and
    // columns 19 to 39 would otherwise keep the text of a longer set. This also wipes the key name
    // that ShowStatus puts in column 38.
    platform::PrintTextNoBreak(std::string(StripSlots, ' '));
    platform::LocateText(25, 1);
    platform::PrintTextNoBreak(std::string(keys));
    for (int16_t i = 1; i <= StripSlots; ++i) {
        const int16_t x = static_cast<int16_t>(8 * (i - 1));
        if (static_cast<size_t>(i) <= keys.size())
            DrawBlockAt(CharacterSetBlocks[set - 1][i - 1], x, StripTop);
        else
            DrawBlockAt(BlankImage, x, StripTop);
    }
}

void NextCharacterSet() {
    EditorStateRecord& s = EditorState();
    // Adding 1 after the remainder keeps the set within 1 to 7: 3 gives 4, and 7 gives 0 + 1 = 1.
    s.CurrentSet = static_cast<int16_t>(s.CurrentSet % SetCount + 1);
    ShowCharacterSet();
}

void PreviousCharacterSet() {
    EditorStateRecord& s = EditorState();
    s.CurrentSet = static_cast<int16_t>(s.CurrentSet == 1 ? SetCount : s.CurrentSet - 1);
    ShowCharacterSet();
}

void JumpToCharacterSet(int16_t set) {
    if (set < 1 || set > SetCount) return;
    EditorState().CurrentSet = set;
    ShowCharacterSet();
}

int16_t DrawingKey(const std::string& key) {
    if (key.size() != 1) return 0;  // an extended key never draws
    EditorStateRecord& s = EditorState();
    // A key draws in either case, so the set's small letters are found by capitals too.
    const std::string keys = Capitals(std::string(CharacterSetKeys[s.CurrentSet - 1]));
    // The first match counts: in set 5 the key b becomes B, found at index 12, which gives block
    // 126; the second B at index 13 has the same block.
    const size_t i = keys.find(Capitals(key)[0]);
    if (i == std::string::npos) return 0;
    const int16_t block = CharacterSetBlocks[s.CurrentSet - 1][i];
    RackCell(s.CursorColumn, s.CursorRow) = block;
    s.ChosenBlock = block;
    DrawCursorCell(block);
    s.RackChanged = 1;
    AdvanceCursor();
    return 1;
}

// Unlike DrawingKey, this leaves ChosenBlock as it was. The cell is drawn before the cursor moves,
// because DrawCursorCell takes its place from the cursor.
void EraseCell() {
    EditorStateRecord& s = EditorState();
    RackCell(s.CursorColumn, s.CursorRow) = 0;
    DrawCursorCell(0);
    s.RackChanged = 1;
    AdvanceCursor();
}

}  // namespace editor
