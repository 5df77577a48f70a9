// TILEFORG: the rack editor of TUMBIX.
#include "editor/editor_startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    const platform::ProgramInfo info{"tileforg", "TILEFORG, the rack editor of TUMBIX", "2.1"};
    return platform::RunProgram(argc, argv, info, &editor::RunEditor);
}
