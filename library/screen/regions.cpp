#include <algorithm>

#include "library/screen/dialog_box.h"
#include "library/screen/push_buttons.h"
#include "platform/numbers/numbers.h"
#include "platform/program/program.h"

namespace library {

namespace {

constexpr int16_t LastEntry = 254;

// The entries a lookup may consider, kept inside the table's storage.
int FirstSearched(const RegionTableRecord& t) {
    return std::max<int>(t.RegionBase, 1);
}
int LastSearched(const RegionTableRecord& t) {
    return std::min<int>(t.RegionCount, LastEntry);
}

[[noreturn]] void TooManyRegions() {
    // The message box needs a region for its own button: the table is
    // emptied first, so showing the message cannot run into the limit again.
    RegionTableRecord& t = RegionTable();
    t.RegionCount = 0;
    t.RegionBase = 1;
    MessageBox("Too many regions on the screen at once", 12);
    platform::EndProgram(0);
}

}  // namespace

RegionTableRecord& RegionTable() {
    static RegionTableRecord table;
    return table;
}

void ResetRegionTable() {
    RegionTable() = RegionTableRecord{};
}

void AddRegion(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& name,
               const std::string& key) {
    RegionTableRecord& t = RegionTable();
    if (t.RegionBase == 0) t.RegionBase = 1;
    if (t.RegionCount > LastEntry - 1) TooManyRegions();

    if (t.RegionCount < 0) t.RegionCount = 0;  // never an entry below the table
    int entry = 0;
    for (int i = FirstSearched(t); i <= LastSearched(t); ++i)
        if (platform::SameIgnoringCase(t.entries[static_cast<size_t>(i)].Name, name)) entry = i;
    if (entry == 0) entry = ++t.RegionCount;
    t.entries[static_cast<size_t>(entry)] = Region{x1, y1, x2, y2, name, key};
}

int16_t FindRegion(int16_t x, int16_t y, const std::string& key) {
    RegionTableRecord& t = RegionTable();
    if (t.RegionBase == 0) t.RegionBase = 1;
    // An empty key must not choose an entry whose key is empty.
    const std::string wanted = key.empty() ? std::string(1, '\xFF') : key;
    for (int i = FirstSearched(t); i <= LastSearched(t); ++i) {
        const Region& r = t.entries[static_cast<size_t>(i)];
        const bool inside = r.X1 <= x && x <= r.X2 && r.Y1 <= y && y <= r.Y2;
        if (inside || r.Key == wanted) return static_cast<int16_t>(i);
    }
    return 0;
}

void GetRegion(int16_t entry, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, std::string& name,
               std::string& key) {
    const RegionTableRecord& t = RegionTable();
    const Region r =
        entry >= 0 && entry <= LastEntry ? t.entries[static_cast<size_t>(entry)] : Region{};
    x1 = r.X1, y1 = r.Y1, x2 = r.X2, y2 = r.Y2;
    name = r.Name;
    key = r.Key;
}

}  // namespace library
