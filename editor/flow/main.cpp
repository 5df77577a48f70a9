// TILEFORG: the rack editor of TUMBIX.
#include "editor/flow/editor_startup.h"
#include "library/settings/family.h"
#include "platform/program/program.h"

// RunEditor is handed over as a callback and finishes in a loop that never returns, so leaving
// goes through EndProgram.
int main(int argc, char** argv) {
    const platform::ProgramInfo info{"tileforg", "TILEFORG, the rack editor of TUMBIX",
                                     library::FamilyVersionText, false, library::FamilyProduct};
    return platform::RunProgram(argc, argv, info, &editor::RunEditor);
}
