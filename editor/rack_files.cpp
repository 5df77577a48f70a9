#include "editor/rack_files.h"

#include <algorithm>
#include <bit>
#include <span>

#include "editor/editor_state.h"
#include "library/files/file_services.h"
#include "library/files/text_routines.h"
#include "library/screen/dialog_box.h"
#include "platform/platform.h"

// The grid's words are handed to the file routines as they lie in memory, and
// the files are little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

std::span<uint8_t> GridBytes() {
    auto& grid = EditorState().RackGrid;
    return {reinterpret_cast<uint8_t*>(grid.data()), grid.size() * sizeof(int16_t)};
}

}  // namespace

std::string RackNumberText(int16_t rack) {
    return TrimBlanks(platform::NumberText(rack));
}

std::string RackReadName(int16_t rack) {
    return "rack" + RackNumberText(rack) + ".rbl";
}

std::string RackWriteName(int16_t rack) {
    return "RACK" + RackNumberText(rack) + ".rbl";
}

void LoadRack(int16_t rack) {
    EditorStateRecord& s = EditorState();
    const std::string name = RackReadName(rack);
    if (FileExists(name)) {
        // The destination is exactly the grid, so a length field larger than
        // the grid is cut to it; cells past the stored length keep their values.
        const platform::ImageRead read = platform::ReadMemoryImage(name, GridBytes());
        switch (read.status) {
            case platform::ImageStatus::Ok:
                break;
            case platform::ImageStatus::NotFound:
                // The file is there but cannot be read: an empty grid in its
                // place would be saved over it.
                platform::FatalFileError("Path/File access error", name);
            case platform::ImageStatus::BadMarker:
                platform::FatalFileError("Bad file mode", name);
            case platform::ImageStatus::Short:
                platform::FatalFileError("Input past end of file", name);
        }
    } else {
        s.RackGrid.fill(0);
    }
    s.RackChanged = 0;
}

int16_t SaveRack(int16_t rack) {
    EditorStateRecord& s = EditorState();
    // Reuse a name that differs only in case, so rack7.rbl and RACK7.rbl stay one file.
    const std::string name = platform::ResolveFileName(RackWriteName(rack));
    const std::span<const uint8_t> data = GridBytes().first(SavedRackLength);
    const std::string failure = platform::WriteMemoryImage(name, data);
    if (!failure.empty()) {
        // The user's work stays in memory and can be saved once the disk is fixed.
        MessageBox(failure + ": " + name, 12);
        return 0;
    }
    s.RackChanged = 0;
    return 1;
}
