// TUMBIX: the ball-rolling arcade game.
#include "game/flow/game_flow.h"
#include "library/settings/family.h"
#include "platform/program/program.h"

// RunGame is handed over as a function pointer, so RunProgram decides when it is called, and its
// result becomes the process exit status.
int main(int argc, char** argv) {
    const platform::ProgramInfo info{"tumbix", "TUMBIX, a ball-rolling arcade game",
                                     library::FamilyVersionText, true, library::FamilyProduct};
    return platform::RunProgram(argc, argv, info, &game::RunGame);
}
