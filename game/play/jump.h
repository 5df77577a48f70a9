// The jump of ground code 9: a scripted hop of 23 steps run to its end.
#pragma once

namespace game {

constexpr int JumpSteps = 23;

void Jump();

}  // namespace game
