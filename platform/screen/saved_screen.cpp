// The whole screen kept and given back as one copy of its record.
#include "platform/core_state.h"
#include "platform/screen/screen.h"

namespace platform {

SavedScreen::SavedScreen() = default;
SavedScreen::SavedScreen(SavedScreen&&) noexcept = default;
SavedScreen& SavedScreen::operator=(SavedScreen&&) noexcept = default;
SavedScreen::~SavedScreen() = default;

SavedScreen SaveScreen() {
    SavedScreen saved;
    saved.record = std::make_unique<ScreenRecord>(ScreenState());
    return saved;
}

void RestoreScreen(const SavedScreen& saved) {
    if (saved.record) ScreenState() = *saved.record;
}

}  // namespace platform
