#include <array>

#include "library/screen/push_buttons.h"
#include "platform/screen/screen.h"

namespace library {

namespace {

constexpr size_t PressBufferWords = 12001;

// Moves the screen area (x1, y1)-(x2, y2) so that its top left corner lands
// on (toX, toY). Nothing moves when the area does not fit the work buffer.
void MoveArea(int x1, int y1, int x2, int y2, int toX, int toY) {
    std::array<int16_t, PressBufferWords> buffer;
    if (platform::SaveRect(x1, y1, x2, y2, buffer))
        platform::PutPicture(toX, toY, buffer, platform::PutAction::Pset);
}

}  // namespace

void ShowButtonPressed(const std::string& name, int16_t pressed) {
    const RegionTableRecord& t = RegionTable();
    const Region* found = nullptr;
    for (int i = 1; i <= t.RegionCount && i < static_cast<int>(t.entries.size()); ++i) {
        if (t.entries[static_cast<size_t>(i)].Name == name) {
            found = &t.entries[static_cast<size_t>(i)];
            break;
        }
    }
    if (!found) return;
    const int x1 = found->X1, y1 = found->Y1, x2 = found->X2, y2 = found->Y2;
    if (pressed == 1) {
        MoveArea(x1 + 1, y1 + 1, x2 - 2, y2 - 2, x1 + 2, y1 + 2);
        platform::DrawLine(x1 + 1, y1 + 1, x2 - 2, y1 + 1, 0);
        platform::DrawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 2, 0);
    } else {
        MoveArea(x1 + 2, y1 + 2, x2 - 1, y2 - 1, x1 + 1, y1 + 1);
        platform::DrawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1, 0);
        platform::DrawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1, 0);
    }
}

}  // namespace library
