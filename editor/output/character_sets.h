// The seven character sets (which key puts which block), the key name of each
// block, the strip that shows the current set, and drawing and erasing cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

constexpr int16_t SetCount = 7;
constexpr int16_t StripSlots = 39;
constexpr int16_t StripTop = 182;

// Blanks and small letters belong to the strings.
constexpr std::array<std::string_view, SetCount> CharacterSetKeys = {
    "QWERASDFZXCVTYUIOP[]GHJKL;BN,.><- ", "ZXCVASYHNM,.<>QW- ",
    "QWEASDZXCRTYUIOFGHVBNJKL,.- ",       "QWEASDZXCRTYUIOP[FGHVBJKL,.- ",
    "QWER ASDFGH BBNM TY JK ,.-zxcv",     "QWEE DFGHJK UIOP L; [] ,.-zxcv",
    "QWER DFGH TYUI JKL; [] ,.-zxcv"};

// Block of each key position, set after set; positions past a set's key
// string are unused (0).
constexpr std::array<std::array<int16_t, StripSlots>, SetCount> CharacterSetBlocks = {{
    {19, 20, 21, 22, 15, 16, 17, 18, 4,  5, 6, 7,  38, 39, 36, 37, 25,
     26, 23, 24, 32, 33, 42, 43, 27, 28, 2, 3, 11, 1,  40, 41, 13, 14},
    {8, 9, 10, 12, 34, 35, 29, 30, 31, 93, 11, 1, 94, 95, 96, 97, 13, 14},
    {44, 45, 46, 53, 54, 55, 47, 48, 49, 50, 51, 52, 65, 66,
     67, 59, 60, 61, 62, 63, 64, 56, 57, 58, 11, 1,  13, 14},
    {71, 72, 73, 77, 78, 79, 68, 69, 70, 74, 75, 76, 83, 84, 85,
     86, 87, 88, 89, 90, 91, 92, 80, 81, 82, 11, 1,  13, 14},
    {120, 121, 100, 101, 14, 118, 119, 106, 107, 100, 101, 14, 126, 126, 104,
     105, 14,  98,  99,  14, 102, 103, 14,  11,  1,   13,  8,  9,   10,  12},
    {115, 114, 127, 127, 14, 111, 110, 117, 116, 123, 122, 14, 111, 110, 125,
     124, 14,  113, 112, 14, 109, 108, 14,  11,  1,   13,  8,  9,   10,  12},
    {128, 129, 130, 131, 14, 132, 133, 130, 131, 14, 134, 135, 136, 137, 14,
     134, 135, 138, 139, 14, 140, 141, 14,  11,  1,  13,  8,   9,   10,  12},
}};

// Fills BlockKeyName, each block keeping the key of its last occurrence, and
// shows the count of sets done at text row 10, column 10.
void BuildCharacterSets();

// The key name of any block number: empty for numbers without an entry.
std::string KeyNameOf(int16_t block);
// The picture that shows a block: its own for 1..141 except 14, else the blank.
int16_t PictureOfBlock(int16_t block);

void DrawBlockAt(int16_t block, int16_t x, int16_t y);
void ShowCharacterSet();

void NextCharacterSet();
void PreviousCharacterSet();
void JumpToCharacterSet(int16_t set);

// Puts the current set's block for the key under the cursor; 1 when the key
// belongs to the set, else 0 (nothing changed).
int16_t DrawingKey(const std::string& key);
void EraseCell();

}  // namespace editor
