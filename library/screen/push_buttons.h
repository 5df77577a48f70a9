// Bevelled push buttons, the region table searched by key, the shared key
// reader, the keyboard flush and the clock-driven wait.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace library {

struct Region {
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::string Name;
    std::string Key;
};

struct RegionTableRecord {
    std::array<Region, 255> entries;  // 1..254 used
    int16_t RegionCount = 0;
    int16_t RegionBase = 0;
};

RegionTableRecord& RegionTable();
void ResetRegionTable();  // for tests

void DrawBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t width);
void DrawPushButton(int16_t col, int16_t row, const std::string& label, const std::string& name,
                    const std::string& key, int16_t colour);
// Whether buttons and dialog boxes set the text colour in this mode: the CGA
// modes 1 and 2 write in the colour the caller left.
bool SetsTextColour(int16_t mode);
void AddRegion(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& name,
               const std::string& key);
int16_t FindRegion(int16_t x, int16_t y, const std::string& key);
void GetRegion(int16_t entry, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, std::string& name,
               std::string& key);
std::string ReadKeyOrButton();
void ShowButtonPressed(const std::string& name, int16_t pressed);
void FlushKeyboard();
void WaitSeconds(float seconds);

}  // namespace library
