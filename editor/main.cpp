// TILEFORG: the rack editor of TUMBIX.
#include "editor/editor_startup.h"
#include "library/settings/family.h"
#include "platform/platform.h"

// Passes the program's name, title and version to RunProgram with RunEditor as the routine; its
// result becomes the exit code.
int main(int argc, char** argv) {
    const platform::ProgramInfo info{"tileforg", "TILEFORG, the rack editor of TUMBIX",
                                     library::FamilyVersionText};
    return platform::RunProgram(argc, argv, info, &editor::RunEditor);
}
